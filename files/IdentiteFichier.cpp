#include "IdentiteFichier.h"

#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

// Reads a list or a value whose size the system tells only when asked: asks, then reads, and
// asks again if it grew in between. The bytes, or the errno.
template <class Lire>
int LireTaille(Lire lire, std::string& octets) {
  for (;;) {
    const ssize_t taille = lire(nullptr, 0);
    if (taille < 0) return errno;
    octets.resize(static_cast<std::size_t>(taille));
    const ssize_t lus = lire(octets.data(), octets.size());
    if (lus >= 0) {
      octets.resize(static_cast<std::size_t>(lus));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
}

// Names of a list of attribute names as the system gives them: each ends with a NUL.
std::vector<std::string> Noms(const std::string& liste) {
  std::vector<std::string> noms;
  for (std::size_t debut = 0; debut < liste.size();) {
    const std::size_t fin = liste.find('\0', debut);
    noms.push_back(liste.substr(debut, fin - debut));
    debut = fin == std::string::npos ? liste.size() : fin + 1;
  }
  return noms;
}

// A file system without extended attributes has none to keep.
bool SansAttributs(int erreur) {
  return erreur == ENOTSUP || erreur == EOPNOTSUPP;
}

}  // namespace

int CopierIdentite(const std::filesystem::path& source, const struct stat& infos, int fd) {
  struct stat neuf {};
  if (::fstat(fd, &neuf) != 0) return errno;
  // Before the mode: a change of owner clears the set-id bits.
  if (neuf.st_uid != infos.st_uid || neuf.st_gid != infos.st_gid) {
    if (::fchown(fd, neuf.st_uid != infos.st_uid ? infos.st_uid : static_cast<uid_t>(-1),
                 neuf.st_gid != infos.st_gid ? infos.st_gid : static_cast<gid_t>(-1)) != 0)
      return errno;
  }

  std::string liste;
  std::vector<std::string> gardes, presents;
  if (const int e = LireTaille(
          [&](char* b, std::size_t n) { return ::llistxattr(source.c_str(), b, n); }, liste))
    if (!SansAttributs(e)) return e;
  gardes = Noms(liste);
  liste.clear();
  if (const int e =
          LireTaille([&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); }, liste))
    if (!SansAttributs(e)) return e;
  presents = Noms(liste);
  // What the new file got from its folder (a default ACL) and the old one did not have.
  for (const std::string& nom : presents)
    if (std::find(gardes.begin(), gardes.end(), nom) == gardes.end() &&
        ::fremovexattr(fd, nom.c_str()) != 0 && errno != ENODATA)
      return errno;

  if (::fchmod(fd, infos.st_mode & 07777) != 0) return errno;
  // After the mode: an access ACL sets the mode's group bits to its mask, as the old file has
  // them.
  for (const std::string& nom : gardes) {
    std::string valeur;
    if (const int e = LireTaille(
            [&](char* b, std::size_t n) { return ::lgetxattr(source.c_str(), nom.c_str(), b, n); },
            valeur)) {
      if (e == ENODATA) continue;  // removed since the list was read
      return e;
    }
    if (::fsetxattr(fd, nom.c_str(), valeur.data(), valeur.size(), 0) != 0) return errno;
  }
  return 0;
}
