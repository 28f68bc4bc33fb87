// RemplacerFichier on POSIX systems: a new file beside the target, given the target's identity,
// renamed over it; written in place when that cannot keep the file as it was.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "AtomicFile.h"
#include "EcriturePosix.h"
#include "EnPlace.h"
#include "IdentiteFichier.h"
#include "NomTemporaire.h"

namespace fs = std::filesystem;

namespace {

// The file a save to `chemin` must write: every symbolic link of the last component followed,
// so that a link stays a link; a link to a missing file leads to that file. 0 or the errno.
int SuivreLiens(const fs::path& chemin, fs::path& cible) {
  cible = chemin;
  for (int saut = 0; saut < 40; ++saut) {
    struct stat infos {};
    if (::lstat(cible.c_str(), &infos) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(infos.st_mode)) return 0;
    std::error_code ec;
    const fs::path lien = fs::read_symlink(cible, ec);
    if (ec) return ec.value();
    cible = lien.is_absolute() ? lien : cible.parent_path() / lien;
  }
  return ELOOP;
}

fs::path Dossier(const fs::path& cible) {
  return cible.parent_path().empty() ? fs::path(".") : cible.parent_path();
}

// Removes the temporary files of earlier saves of this target whose process is gone (killed
// in the middle of a save). One that a running process may still own is left alone.
void RetirerTemporairesAbandonnes(const fs::path& cible) {
  const std::string nomCible = cible.filename().string();
  std::error_code ec;
  for (auto it = fs::directory_iterator(Dossier(cible), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    const auto pid = ProcessusDuTemporaire(nom, nomCible);
    if (!pid || *pid == ::getpid() || *pid <= 0) continue;
    if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
    struct stat infos {};
    if (::lstat(it->path().c_str(), &infos) == 0 && S_ISREG(infos.st_mode))
      ::unlink(it->path().c_str());
  }
}

// The new file: unnamed (O_TMPFILE) until it is complete where the file system allows it, so
// that a save cut short leaves nothing; otherwise under a unique name.
class Temporaire {
 public:
  Temporaire() = default;
  Temporaire(const Temporaire&) = delete;
  Temporaire& operator=(const Temporaire&) = delete;
  ~Temporaire() {
    if (fd_ >= 0) ::close(fd_);
    if (!nom_.empty()) ::unlink(nom_.c_str());
  }

  // 0 or the errno.
  int creer(const fs::path& cible, mode_t mode) {
    cible_ = cible;
    // The unnamed file gets its name through /proc (linkat by descriptor needs a privilege).
    if (::access("/proc/self/fd", X_OK) == 0) {
      fd_ = ::open(Dossier(cible).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      if (fd_ >= 0) return 0;
      // Kernels and file systems without O_TMPFILE answer one of these.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    for (int essai = 0; essai < 100; ++essai) {
      const fs::path nom = NomTemporaire(cible);
      fd_ = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ >= 0) {
        nom_ = nom;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int fd() const { return fd_; }

  // Closes the file and puts it at the target's name; 0 or the errno.
  int remplacer() {
    const int fd = fd_;
    fd_ = -1;
    int erreur = nom_.empty() ? Nommer(fd) : 0;
    if (::close(fd) != 0 && !erreur) erreur = errno;
    if (!erreur && ::rename(nom_.c_str(), cible_.c_str()) != 0) erreur = errno;
    if (!erreur) nom_.clear();
    return erreur;
  }

 private:
  // Gives the unnamed file a name of ours: rename then puts it in place, as linkat cannot
  // replace a name. 0 or the errno.
  int Nommer(int fd) {
    const std::string parFd = "/proc/self/fd/" + std::to_string(fd);
    for (int essai = 0; essai < 100; ++essai) {
      const fs::path nom = NomTemporaire(cible_);
      if (::linkat(AT_FDCWD, parFd.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        nom_ = nom;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  fs::path cible_, nom_;
  int fd_ = -1;
};

// Writes the new file beside the target and renames it over it; `infos` is the target's stat
// when there is one. 0 or the errno.
int RemplacerParRenommage(const fs::path& cible, const struct stat* infos,
                          std::string_view contenu) {
  Temporaire temporaire;
  // A new file gets the usual mode less the umask, as if it had been created directly.
  if (const int e = temporaire.creer(cible, infos ? 0600 : 0666)) return e;
  if (const int e = EcrireA(temporaire.fd(), contenu, 0)) return e;
  if (infos)
    if (const int e = CopierIdentite(cible, *infos, temporaire.fd())) return e;
  if (::fsync(temporaire.fd()) != 0) return errno;
  return temporaire.remplacer();
}

// Makes the rename itself durable; a failure here leaves a good file, so it is not reported.
void SynchroniserDossier(const fs::path& cible) {
  const int fd = ::open(Dossier(cible).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string RemplacerFichier(const fs::path& demande, std::string_view contenu) {
  fs::path cible;
  if (const int e = SuivreLiens(demande, cible)) return Raison(RaisonEcriture(e), e);
  struct stat infos {};
  const bool existe = ::stat(cible.c_str(), &infos) == 0;
  if (!existe && errno != ENOENT) return Raison(RaisonEcriture(errno), errno);
  if (existe && S_ISDIR(infos.st_mode)) return Raison(RaisonEcriture(EISDIR), EISDIR);
  // A pipe or a device would be replaced by a regular file, or written to without end.
  if (existe && !S_ISREG(infos.st_mode)) return kPasOrdinaire;
  // The rename would replace a file the user may not write (marked read-only, or another
  // user's) as long as the folder is writable; a direct write would be refused, and so is this.
  if (existe && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0)
    return Raison(RaisonEcriture(errno), errno);

  RetirerTemporairesAbandonnes(cible);
  // A rename would split a file with several names from its other names.
  if (existe && infos.st_nlink > 1) return EcrireEnPlace(cible, infos, contenu);
  const int erreur = RemplacerParRenommage(cible, existe ? &infos : nullptr, contenu);
  if (erreur == 0) {
    SynchroniserDossier(cible);
    return {};
  }
  // The folder refuses a new file, or the new file cannot have the old one's owner, group or
  // attributes: the file itself is writable, so it is written in place.
  if (existe && (erreur == EACCES || erreur == EPERM)) return EcrireEnPlace(cible, infos, contenu);
  return Raison(RaisonEcriture(erreur), erreur);
}
