/*
 * Maps errno values to French reasons and writes buffers fully with pwrite, retrying interruptions
 * and short writes; RemplacerContenu overwrites from offset zero, truncates and flushes.
 */
#include "EcriturePosix.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

std::string Raison(const char* quoi, int erreur) {
  return std::string(quoi) + " (" + std::generic_category().message(erreur) + ")";
}

const char* RaisonEcriture(int erreur) {
  switch (erreur) {
    case ENOENT:
    case ENOTDIR:
      return "dossier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case ENOSPC:
#ifdef EDQUOT
    // Not every system defines EDQUOT; where it exists, an exhausted quota reads as a full disk.
    case EDQUOT:
#endif
      return "disque plein";
    case EFBIG:
      return "fichier trop volumineux";
    case EROFS:
      return "support en lecture seule";
    case EISDIR:
      return "le chemin désigne un dossier";
    case ENAMETOOLONG:
      return "nom de fichier trop long";
    case ELOOP:
      return "trop de liens symboliques";
    default:
      return "erreur d'écriture";
  }
}

int EcrireA(int fd, std::string_view contenu, off_t position) {
  while (!contenu.empty()) {
    const ssize_t n = ::pwrite(fd, contenu.data(), contenu.size(), position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write of zero bytes would otherwise loop forever without progress, so it ends as EIO.
    if (n == 0) return EIO;
    contenu.remove_prefix(static_cast<std::size_t>(n));
    position += n;
  }
  return 0;
}

int RemplacerContenu(int fd, std::string_view contenu) {
  // Written over the old bytes, then cut: never needs more room than the larger of the two.
  if (const int erreur = EcrireA(fd, contenu, 0)) return erreur;
  // Without the cut, a shorter new content keeps the old tail: with 10 old bytes and 4 new, bytes
  // 4 to 9 would stay.
  if (::ftruncate(fd, static_cast<off_t>(contenu.size())) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}
