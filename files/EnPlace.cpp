#include "EnPlace.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

#include "EcriturePosix.h"
#include "Hachage.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole open file, at most `taille` bytes; 0 or the errno.
int LireTout(int fd, std::size_t taille, std::string& octets) {
  octets.resize(taille);
  std::size_t lus = 0;
  while (lus < taille) {
    const ssize_t n = ::pread(fd, octets.data() + lus, taille - lus, static_cast<off_t>(lus));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    lus += static_cast<std::size_t>(n);
  }
  octets.resize(lus);
  return 0;
}

// The safety copy of a file: one name per file, so copies never pile up.
fs::path NomCopie(const fs::path& cible) {
  std::error_code ec;
  const std::string absolu = fs::absolute(cible, ec).string();
  char hash[17] = {};
  std::to_chars(hash, hash + 16, HashStable(absolu), 16);
  std::string nom = cible.filename().string().substr(0, 200);
  nom.append(".").append(hash).append(".copie");
  return DossierCopiesDeSecurite() / nom;
}

// What a safety copy holds: a note (the file it protects, the size and hash of the new content
// about to be written) and then the old bytes.
constexpr std::string_view kEnteteCopie = "quintrel-copie 1\n";

std::string NoteCopie(const fs::path& cible, std::string_view ancien, std::string_view nouveau) {
  std::error_code ec;
  std::string note(kEnteteCopie);
  note.append("fichier ").append(fs::absolute(cible, ec).string()).append("\n");
  note.append("nouveau ").append(std::to_string(nouveau.size())).append(" ");
  note.append(std::to_string(HashStable(nouveau))).append("\n");
  note.append("ancien ").append(std::to_string(ancien.size())).append("\n");
  return note;
}

struct Copie {
  fs::path fichier;
  std::uintmax_t tailleNouveau = 0;
  std::uint64_t hashNouveau = 0;
  std::string ancien;
  bool complete = false;  // every old byte is there
};

// The line after `debut` up to its line end, the position moved past it.
std::optional<std::string_view> Ligne(std::string_view texte, std::size_t& debut,
                                      std::string_view mot) {
  const std::size_t fin = texte.find('\n', debut);
  if (fin == std::string_view::npos) return std::nullopt;
  const std::string_view ligne = texte.substr(debut, fin - debut);
  if (ligne.substr(0, mot.size() + 1) != std::string(mot) + " ") return std::nullopt;
  debut = fin + 1;
  return ligne.substr(mot.size() + 1);
}

template <class N>
bool Nombre(std::string_view texte, N& n) {
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

std::optional<Copie> LireCopie(std::string_view texte) {
  if (texte.substr(0, kEnteteCopie.size()) != kEnteteCopie) return std::nullopt;
  std::size_t debut = kEnteteCopie.size();
  Copie c;
  std::uintmax_t tailleAncien = 0;
  const auto fichier = Ligne(texte, debut, "fichier");
  if (!fichier) return std::nullopt;
  const auto nouveau = Ligne(texte, debut, "nouveau");
  if (!nouveau) return std::nullopt;
  const std::size_t blanc = nouveau->find(' ');
  if (blanc == std::string_view::npos || !Nombre(nouveau->substr(0, blanc), c.tailleNouveau) ||
      !Nombre(nouveau->substr(blanc + 1), c.hashNouveau))
    return std::nullopt;
  const auto ancien = Ligne(texte, debut, "ancien");
  if (!ancien || !Nombre(*ancien, tailleAncien)) return std::nullopt;
  c.fichier = std::string(*fichier);
  c.ancien = std::string(texte.substr(debut));
  c.complete = c.ancien.size() == tailleAncien;
  return c;
}

// The old bytes of a file written in place, kept where the user may write until the new bytes
// are flushed: a rollback journal. Locked while the save runs, so a start-up elsewhere leaves it
// alone. The file stays if the program dies meanwhile: the next start puts the old bytes back.
class CopieDeSecurite {
 public:
  ~CopieDeSecurite() { fermer(); }
  // An empty string when the copy is on disk, else the reason.
  std::string creer(const fs::path& cible, std::string_view octets, std::string_view nouveau) {
    const fs::path dossier = DossierCopiesDeSecurite();
    std::error_code ec;
    fs::create_directories(dossier, ec);
    if (ec)
      return Raison(("copie de sécurité impossible dans " + dossier.string()).c_str(), ec.value());
    chemin_ = NomCopie(cible);
    fd_ = ::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int erreur = fd_ < 0 ? errno : 0;
    if (!erreur && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) erreur = errno;
    if (!erreur) {
      // The note first, then the old bytes: a copy cut short says so by its size.
      const std::string note = NoteCopie(cible, octets, nouveau);
      erreur = EcrireA(fd_, note, 0);
      if (!erreur) erreur = EcrireA(fd_, octets, static_cast<off_t>(note.size()));
      if (!erreur && ::fsync(fd_) != 0) erreur = errno;
      // The copy's name must outlive a power cut too.
      if (!erreur) {
        const int dossierFd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dossierFd >= 0) {
          ::fsync(dossierFd);
          ::close(dossierFd);
        }
      }
    }
    if (!erreur) return {};
    supprimer();
    return Raison(("copie de sécurité impossible dans " + dossier.string()).c_str(), erreur);
  }
  const fs::path& chemin() const { return chemin_; }
  void supprimer() {
    if (!chemin_.empty()) ::unlink(chemin_.c_str());
    chemin_.clear();
    fermer();
  }
  // Keeps the copy on disk, lets others take it.
  void fermer() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  fs::path chemin_;
  int fd_ = -1;
};

// Rolls back one copy left behind; the French line to tell the user, empty when nothing needs
// saying (the save had finished, or never touched the file).
std::string Retablir(const fs::path& chemin) {
  const int verrou = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (verrou < 0) return {};
  if (::flock(verrou, LOCK_EX | LOCK_NB) != 0) {
    ::close(verrou);  // a save under way in a running program
    return {};
  }
  std::string texte;
  struct stat infos {};
  const bool lu = ::fstat(verrou, &infos) == 0 &&
                  LireTout(verrou, static_cast<std::size_t>(infos.st_size), texte) == 0;
  const std::optional<Copie> copie = lu ? LireCopie(texte) : std::nullopt;
  std::string dit;
  bool retirer = false;
  // Ours, cut short while its note or old bytes were written: the file is written only once
  // its copy is whole, so it was never touched.
  const bool nous = lu && (texte.starts_with(kEnteteCopie) || kEnteteCopie.starts_with(texte));
  if (!copie && !nous) {
    dit = "une copie de sécurité illisible est gardée : " + chemin.string();
  } else if (!copie || !copie->complete) {
    retirer = true;
  } else {
    std::string actuel;
    const int fd = ::open(copie->fichier.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat cible {};
    if (fd < 0 || ::fstat(fd, &cible) != 0 || !S_ISREG(cible.st_mode) ||
        LireTout(fd, static_cast<std::size_t>(cible.st_size), actuel) != 0) {
      dit = "l'enregistrement de " + copie->fichier.string() +
            " a été interrompu et ce fichier ne peut plus être lu ; son ancien contenu est gardé "
            "dans " + chemin.string();
    } else if (actuel == copie->ancien ||
               (actuel.size() == copie->tailleNouveau && HashStable(actuel) == copie->hashNouveau)) {
      retirer = true;  // the old bytes, or the whole new ones: nothing was torn
    } else if (RemplacerContenu(fd, copie->ancien) == 0) {
      retirer = true;
      dit = "l'enregistrement de " + copie->fichier.string() +
            " a été interrompu : l'ancien contenu a été remis en place";
    } else {
      dit = "l'enregistrement de " + copie->fichier.string() +
            " a été interrompu et l'ancien contenu n'a pas pu être remis ; il est gardé dans " +
            chemin.string();
    }
    if (fd >= 0) ::close(fd);
  }
  if (retirer) ::unlink(chemin.c_str());
  ::close(verrou);
  return dit;
}

}  // namespace

fs::path DossierCopiesDeSecurite() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return fs::path(cache) / "quintrel";
  const char* maison = std::getenv("HOME");
  if (!maison || maison[0] != '/') {
    const passwd* compte = ::getpwuid(::geteuid());
    maison = compte ? compte->pw_dir : "/";
  }
  return fs::path(maison) / ".cache" / "quintrel";
}

std::vector<std::string> RetablirCopiesDeSecurite() {
  std::vector<std::string> dits;
  std::error_code ec;
  std::vector<fs::path> copies;
  for (fs::directory_iterator it(DossierCopiesDeSecurite(), ec), fin; !ec && it != fin;
       it.increment(ec))
    if (it->path().extension() == ".copie") copies.push_back(it->path());
  std::sort(copies.begin(), copies.end());
  for (const fs::path& copie : copies)
    if (std::string dit = Retablir(copie); !dit.empty()) dits.push_back(std::move(dit));
  return dits;
}

std::string EcrireEnPlace(const fs::path& cible, const struct stat& infos,
                          std::string_view contenu) {
  // A save of this file interrupted before: its old bytes go back first, so the copy taken
  // below is of a whole file.
  if (fs::exists(NomCopie(cible))) Retablir(NomCopie(cible));
  const int fd = ::open(cible.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Raison(RaisonEcriture(errno), errno);
  struct stat ouvert {};
  std::string raison;
  std::string ancien;
  CopieDeSecurite copie;
  if (::fstat(fd, &ouvert) != 0)
    raison = Raison(RaisonEcriture(errno), errno);
  else if (!S_ISREG(ouvert.st_mode) || ouvert.st_dev != infos.st_dev ||
           ouvert.st_ino != infos.st_ino)
    raison = "le fichier a été remplacé pendant l'enregistrement";
  else if (const int e = LireTout(fd, static_cast<std::size_t>(ouvert.st_size), ancien))
    raison = Raison("lecture de l'ancien contenu impossible", e);
  else
    raison = copie.creer(cible, ancien, contenu);
  if (!raison.empty()) {
    ::close(fd);
    return raison;
  }

  int erreur = RemplacerContenu(fd, contenu);
  bool remis = false;
  if (erreur) remis = RemplacerContenu(fd, ancien) == 0;
  if (::close(fd) != 0 && !erreur) erreur = errno;
  if (!erreur) {
    copie.supprimer();  // the new bytes are flushed: the journal is done
    return {};
  }
  raison = Raison(RaisonEcriture(erreur), erreur);
  if (remis) {
    copie.supprimer();
    return raison + " ; l'ancien contenu a été remis en place";
  }
  const std::string garde = copie.chemin().string();
  copie.fermer();
  return raison + " ; l'ancien contenu est gardé dans " + garde;
}
