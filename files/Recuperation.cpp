/*
 * Reads and writes recovery files as line-based text, chooses their folder and unique names, and
 * manages their lock files and set-aside copies. TexteRecuperation and LireTexteRecuperation are
 * inverses: a header, the path, a fingerprint, a date, one line per value and a closing count that
 * the reader checks, so a truncated write reads back as nullopt. Each "X.recup" shares its lock
 * through Verrou with "X.recup.verrou". A writing program keeps a VerrouRecuperation held, while
 * RecuperationsGardees and SupprimerRecuperationLibre probe it with prendre to tell live files
 * from abandoned ones. Setting aside renames to "X.recup.a-part", and ReprendreRecuperation undoes
 * it.
 */
#include "Recuperation.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h.
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <tuple>

#include "AtomicFile.h"
#include "FichierEntier.h"
#include "Hachage.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntete = "quintrel-recuperation 1";

// The rest of `ligne` after `mot` and one blank, or nullopt when the line is another one.
std::optional<std::string_view> Apres(std::string_view ligne, std::string_view mot) {
  // A line holding just the word and a blank passes and gives an empty rest. For example, ("date
  // 12", "date") gives "12", but "dates 1" fails because the character after "date" is 's'.
  if (ligne.size() <= mot.size() || ligne.substr(0, mot.size()) != mot ||
      ligne[mot.size()] != ' ')
    return std::nullopt;
  return ligne.substr(mot.size() + 1);
}

template <class N>
bool Nombre(std::string_view texte, N& n) {
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The whole text must be the number: "12x" stops early and fails, as do an empty text, a leading
  // '+' or blank, and a value out of N's range.
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

// Splits on single blanks; `n` parts exactly or nothing.
std::vector<std::string_view> Parties(std::string_view texte, std::size_t n) {
  std::vector<std::string_view> parties;
  std::size_t debut = 0;
  while (true) {
    const std::size_t blanc = texte.find(' ', debut);
    // When no blank is left, blank - debut is huge and substr takes the rest. Two blanks in a row
    // or a trailing blank give an empty part: "a  b" splits into 3 parts, so it fails for n = 2.
    parties.push_back(texte.substr(debut, blanc - debut));
    if (blanc == std::string_view::npos) break;
    debut = blanc + 1;
  }
  if (parties.size() != n) parties.clear();
  return parties;
}

constexpr std::string_view kAPart = ".a-part";

fs::path Verrou(const fs::path& recuperation) {
  fs::path v = recuperation;
  v += ".verrou";
  return v;
}

long IdProcessus() {
#ifdef _WIN32
  return static_cast<long>(GetCurrentProcessId());
#else
  return static_cast<long>(::getpid());
#endif
}

}  // namespace

std::string TexteRecuperation(const Recuperation& r) {
  // Every line, the last included, ends in '\n', which the reader requires. A record with no
  // values is five lines ending in "fin 0".
  std::string t(kEntete);
  t.append("\nfichier ").append(r.fichier);
  t.append("\nempreinte ").append(std::to_string(r.taille));
  t.append(" ").append(std::to_string(r.hash));
  t.append("\ndate ").append(std::to_string(r.date));
  for (const ValeurRecuperee& v : r.valeurs) {
    t.append("\nvaleur ").append(v.sorte).append(" ").append(v.nom);
    t.append(" ").append(std::to_string(v.colonne)).append(" ").append(v.valeur);
  }
  // The last line: a file cut short by a crash lacks it.
  t.append("\nfin ").append(std::to_string(r.valeurs.size())).append("\n");
  return t;
}

std::optional<Recuperation> LireTexteRecuperation(std::string_view texte) {
  std::vector<std::string_view> lignes;
  std::size_t debut = 0;
  while (debut < texte.size()) {
    const std::size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) return std::nullopt;  // no line is left unfinished
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  // Header, fichier, empreinte, date and fin make five lines at least. Everything between index 4
  // and the last line must be a value line.
  if (lignes.size() < 5 || lignes[0] != kEntete) return std::nullopt;
  Recuperation r;
  const auto fichier = Apres(lignes[1], "fichier");
  const auto empreinte = Apres(lignes[2], "empreinte");
  const auto date = Apres(lignes[3], "date");
  if (!fichier || !empreinte || !date || !Nombre(*date, r.date)) return std::nullopt;
  r.fichier = std::string(*fichier);
  const auto e = Parties(*empreinte, 2);
  // The fingerprint is "<taille> <hash>", both unsigned decimals as to_string wrote them.
  if (e.empty() || !Nombre(e[0], r.taille) || !Nombre(e[1], r.hash)) return std::nullopt;
  for (std::size_t i = 4; i + 1 < lignes.size(); ++i) {
    const auto valeur = Apres(lignes[i], "valeur");
    if (!valeur) return std::nullopt;
    const auto p = Parties(*valeur, 4);
    ValeurRecuperee v;
    // Since names and values hold no blank, the 4-way split is exact. An empty value is accepted,
    // but an empty kind or name and a negative column are not.
    if (p.empty() || p[0].empty() || p[1].empty() || !Nombre(p[2], v.colonne) || v.colonne < 0)
      return std::nullopt;
    v.sorte = std::string(p[0]);
    v.nom = std::string(p[1]);
    v.valeur = std::string(p[3]);
    r.valeurs.push_back(std::move(v));
  }
  std::size_t compte = 0;
  const auto fin = Apres(lignes.back(), "fin");
  // The count must match the value lines actually read, so a file losing whole lines also fails.
  if (!fin || !Nombre(*fin, compte) || compte != r.valeurs.size()) return std::nullopt;
  return r;
}

fs::path DossierRecuperation() {
#ifdef _WIN32
  // The user's local application data (not the roaming one: these files belong to this machine).
  fs::path local;
  // The returned buffer is freed whether or not the call succeeded. An empty result falls back to
  // LOCALAPPDATA, then to the current folder.
  PWSTR dossier = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &dossier)))
    local = dossier;
  CoTaskMemFree(dossier);
  if (local.empty()) {
    const wchar_t* variable = _wgetenv(L"LOCALAPPDATA");
    local = variable ? variable : L".";
  }
  return local / "quintrel" / "recuperation";
#else
  const char* etat = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is ignored, as the XDG convention asks.
  if (etat && etat[0] == '/') return fs::path(etat) / "quintrel" / "recuperation";
  const char* maison = std::getenv("HOME");
  // An unset or relative HOME falls back to the password entry of the effective user, then to "/".
  if (!maison || maison[0] != '/') {
    const passwd* compte = ::getpwuid(::geteuid());
    maison = compte ? compte->pw_dir : "/";
  }
  return fs::path(maison) / ".local" / "state" / "quintrel" / "recuperation";
#endif
}

fs::path NouveauFichierRecuperation(const fs::path& dossier, const std::string& fichier) {
  // The atomic counter gives calls in the same millisecond, even from other threads, different
  // names. The hash of the full path keeps files with the same basename in different folders
  // apart. A name looks like "handling.cfg.<hex>.4321-<ms>-0.recup".
  static std::atomic<unsigned> compteur{0};
  // The zero-filled buffer ends the string where to_chars stopped, with lowercase digits and no
  // leading zeros.
  char hash[17] = {};
  std::to_chars(hash, hash + 16, HashStable(fichier), 16);
  const auto maintenant = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::string nom = fs::path(fichier).filename().string().substr(0, 100);
  nom.append(".").append(hash).append(".").append(std::to_string(IdProcessus()));
  nom.append("-").append(std::to_string(maintenant.count()));
  nom.append("-").append(std::to_string(compteur++)).append(".recup");
  return dossier / nom;
}

std::vector<fs::path> FichiersRecuperation(const fs::path& dossier) {
  std::vector<fs::path> fichiers;
  std::error_code ec;
  // Any error ends the listing quietly, so a missing folder gives an empty list.
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->path().extension() == ".recup") fichiers.push_back(it->path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

std::string EcrireRecuperation(const fs::path& chemin, std::string_view texte) {
  std::error_code ec;
  // The folder may not exist before the first write.
  fs::create_directories(chemin.parent_path(), ec);
  if (ec) return "dossier de récupération impossible à créer : " + ec.message();
  return RemplacerFichier(chemin, texte);
}

void SupprimerRecuperation(const fs::path& chemin) {
  std::error_code ec;
  fs::remove(chemin, ec);
  fs::remove(Verrou(chemin), ec);
}

fs::path MettreRecuperationAPart(const fs::path& chemin) {
  fs::path aPart = chemin;
  aPart += kAPart;
  std::error_code ec;
  // When the rename fails, the lock file is left in place and the old path returned.
  fs::rename(chemin, aPart, ec);
  if (ec) return chemin;
  fs::remove(Verrou(chemin), ec);
  return aPart;
}

std::vector<RecuperationGardee> RecuperationsGardees(const fs::path& dossier) {
  std::vector<RecuperationGardee> gardees;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    const fs::path& p = it->path();
    RecuperationGardee g;
    // "X.recup.a-part" has the extension ".a-part" and the stem "X.recup". Lock files and anything
    // else are skipped.
    g.aPart = p.extension() == kAPart && p.stem().extension() == ".recup";
    if (!g.aPart && p.extension() != ".recup") continue;
    g.chemin = p;
    if (!g.aPart) {
      // Set-aside files have no lock: the program that wrote them is gone.
      VerrouRecuperation verrou;
      // prendre creates the lock file if it is absent, and the lock is released when the block
      // ends. Because flock works per open file, this program's own held lock also makes it fail.
      g.enUsage = !verrou.prendre(p);
    }
    std::string texte;
    // A read error or an oversized file leaves contenu empty and the file still listed.
    if (LireFichierEntier(p, TailleMaxRecuperation, texte).empty())
      g.contenu = LireTexteRecuperation(texte);
    if (g.contenu) {
      std::error_code absent;
      g.fichierExiste = fs::exists(g.contenu->fichier, absent);
      g.date = g.contenu->date;
    } else {
      std::error_code sansDate;
      const auto quand = fs::last_write_time(p, sansDate);
      if (!sansDate)
        g.date = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::file_clock::to_sys(quand).time_since_epoch())
                     .count();
    }
    gardees.push_back(std::move(g));
  }
  // The latest first: the one a person looks for after a crash.
  std::sort(gardees.begin(), gardees.end(),
            [](const RecuperationGardee& a, const RecuperationGardee& b) {
              // Dates descend and equal dates order by path: dates 5 and 9 list 9 first.
              return std::tie(b.date, a.chemin) < std::tie(a.date, b.chemin);
            });
  return gardees;
}

bool SupprimerRecuperationLibre(const fs::path& chemin) {
  VerrouRecuperation verrou;
  // While another holder has the lock, nothing is removed.
  if (!verrou.prendre(chemin)) return false;
  // Removed while held, so no program starting now takes it; the lock file goes once released
  // (Windows keeps an open file).
  std::error_code ec;
  const bool supprime = fs::remove(chemin, ec) && !ec;
  verrou.liberer();
  fs::remove(Verrou(chemin), ec);
  return supprime;
}

fs::path ReprendreRecuperation(const fs::path& chemin) {
  if (chemin.extension() != kAPart) return chemin;
  // For example, "dir/X.recup.a-part" becomes "dir/X.recup".
  const fs::path recuperation = chemin.parent_path() / chemin.stem();
  std::error_code ec;
  // A file already at that name is never overwritten.
  if (fs::exists(recuperation, ec)) return chemin;
  fs::rename(chemin, recuperation, ec);
  return ec ? chemin : recuperation;
}

bool VerrouRecuperation::prendre(const fs::path& recuperation) {
  // A lock already held is dropped first, so retaking does not leak its handle.
  liberer();
  std::error_code ec;
  fs::create_directories(recuperation.parent_path(), ec);
#ifdef _WIN32
  // Its first byte locked, as flock does on the whole file: the lock ends with the handle, so
  // with the process however it ends. Shared otherwise, so the lock file can be removed.
  HANDLE h = CreateFileW(Verrou(recuperation).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED debut{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &debut)) {
    CloseHandle(h);
    return false;
  }
  poignee_ = h;
  // fd_ is only a held marker here, since tenu and liberer test it.
  fd_ = 0;
  return true;
#else
  // O_CLOEXEC keeps child processes from inheriting the descriptor and holding the lock past this
  // program.
  const int fd = ::open(Verrou(recuperation).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
#endif
}

void VerrouRecuperation::liberer() {
#ifdef _WIN32
  if (fd_ >= 0) CloseHandle(poignee_);
#else
  if (fd_ >= 0) ::close(fd_);
#endif
  // Resetting makes a second liberer, as from the destructor, do nothing.
  fd_ = -1;
}
