#include "EnPlace.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "EcriturePosix.h"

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

// The old bytes of a file written in place, kept where the user may write until the write is
// done. The file stays if the program dies meanwhile: it may then be the only whole copy.
class CopieDeSecurite {
 public:
  // An empty string when the copy is on disk, else the reason.
  std::string creer(const fs::path& cible, std::string_view octets) {
    const fs::path dossier = DossierCopiesDeSecurite();
    std::error_code ec;
    fs::create_directories(dossier, ec);
    if (ec)
      return Raison(("copie de sécurité impossible dans " + dossier.string()).c_str(), ec.value());
    static std::atomic<unsigned> compteur{0};
    std::string nom = cible.filename().string().substr(0, 200);
    nom.append(".").append(std::to_string(::getpid())).append(".");
    nom.append(std::to_string(compteur++)).append(".copie");
    chemin_ = dossier / nom;
    const int fd = ::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int erreur = fd < 0 ? errno : 0;
    if (fd >= 0) {
      erreur = EcrireA(fd, octets, 0);
      if (!erreur && ::fsync(fd) != 0) erreur = errno;
      if (::close(fd) != 0 && !erreur) erreur = errno;
      if (erreur) ::unlink(chemin_.c_str());
    }
    if (!erreur) return {};
    chemin_.clear();
    return Raison(("copie de sécurité impossible dans " + dossier.string()).c_str(), erreur);
  }
  const fs::path& chemin() const { return chemin_; }
  void supprimer() {
    if (!chemin_.empty()) ::unlink(chemin_.c_str());
    chemin_.clear();
  }

 private:
  fs::path chemin_;
};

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

std::string EcrireEnPlace(const fs::path& cible, const struct stat& infos,
                          std::string_view contenu) {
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
    raison = copie.creer(cible, ancien);
  if (!raison.empty()) {
    ::close(fd);
    return raison;
  }

  int erreur = RemplacerContenu(fd, contenu);
  bool remis = false;
  if (erreur) remis = RemplacerContenu(fd, ancien) == 0;
  if (::close(fd) != 0 && !erreur) erreur = errno;
  if (!erreur) {
    copie.supprimer();
    return {};
  }
  raison = Raison(RaisonEcriture(erreur), erreur);
  if (remis) {
    copie.supprimer();
    return raison + " ; l'ancien contenu a été remis en place";
  }
  return raison + " ; l'ancien contenu est gardé dans " + copie.chemin().string();
}
