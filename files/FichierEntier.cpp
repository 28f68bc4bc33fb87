#include "FichierEntier.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kPasOrdinaire = "ce n'est pas un fichier ordinaire";
constexpr const char* kDossier = "le chemin désigne un dossier";
constexpr const char* kTropGrand = "fichier trop grand";

const char* RaisonLecture(int erreur) {
  switch (erreur) {
    case ENOENT:
    case ENOTDIR:
      return "fichier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EISDIR:
      return kDossier;
    default:
      return "erreur de lecture";
  }
}

#ifndef _WIN32
// "fichier introuvable (No such file or directory)": our words, then the system's.
std::string Raison(int erreur) {
  return std::string(RaisonLecture(erreur)) + " (" + std::generic_category().message(erreur) + ")";
}
#endif

}  // namespace

#ifndef _WIN32

namespace {

// Opens the file for reading without blocking and checks what it is: the descriptor (and the
// size it had when opened) when it may be read whole, else -1 and the reason.
int OuvrirLisible(const fs::path& chemin, std::uintmax_t tailleMax, std::uintmax_t& taille,
                  std::string& raison) {
  // O_NONBLOCK: opening a pipe with no writer, or a device, must not wait; what it is gets
  // checked on the open descriptor, so the file cannot be swapped in between.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    raison = Raison(errno);
    return -1;
  }
  struct stat infos {};
  if (::fstat(fd, &infos) != 0)
    raison = Raison(errno);
  else if (S_ISDIR(infos.st_mode))
    raison = kDossier;
  else if (!S_ISREG(infos.st_mode))
    raison = kPasOrdinaire;
  else if (static_cast<std::uintmax_t>(infos.st_size) > tailleMax)
    raison = kTropGrand;
  if (!raison.empty()) {
    ::close(fd);
    return -1;
  }
  taille = static_cast<std::uintmax_t>(infos.st_size);
  return fd;
}

}  // namespace

std::string VerifierFichierLisible(const fs::path& chemin, std::uintmax_t tailleMax) {
  std::uintmax_t taille = 0;
  std::string raison;
  const int fd = OuvrirLisible(chemin, tailleMax, taille, raison);
  if (fd >= 0) ::close(fd);
  return raison;
}

std::string LireFichierEntier(const fs::path& chemin, std::uintmax_t tailleMax,
                              std::string& contenu) {
  contenu.clear();
  std::uintmax_t taille = 0;
  std::string raison;
  const int fd = OuvrirLisible(chemin, tailleMax, taille, raison);
  if (fd < 0) return raison;

  contenu.resize(static_cast<std::size_t>(taille));
  std::size_t lus = 0;
  while (lus < contenu.size()) {
    const ssize_t n = ::read(fd, contenu.data() + lus, contenu.size() - lus);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      raison = Raison(errno);
      contenu.clear();
      ::close(fd);
      return raison;
    }
    if (n == 0) break;  // the file shrank since it was opened: what is left is all of it
    lus += static_cast<std::size_t>(n);
  }
  contenu.resize(lus);
  ::close(fd);
  return {};
}

#else

// Windows: nothing there blocks on opening a file by name; the same checks through the
// standard library.
namespace {

// The checks, by name: the size the file has, or the reason.
std::string VerifierParNom(const fs::path& chemin, std::uintmax_t tailleMax,
                           std::uintmax_t& taille) {
  std::error_code ec;
  const auto etat = fs::status(chemin, ec);
  if (!fs::exists(etat)) return RaisonLecture(ENOENT);
  if (fs::is_directory(etat)) return kDossier;
  if (!fs::is_regular_file(etat)) return kPasOrdinaire;
  taille = fs::file_size(chemin, ec);
  if (ec) return RaisonLecture(EACCES);
  if (taille > tailleMax) return kTropGrand;
  return {};
}

}  // namespace

std::string VerifierFichierLisible(const fs::path& chemin, std::uintmax_t tailleMax) {
  std::uintmax_t taille = 0;
  std::string raison = VerifierParNom(chemin, tailleMax, taille);
  if (raison.empty() && !std::ifstream(chemin, std::ios::binary)) raison = RaisonLecture(EACCES);
  return raison;
}

std::string LireFichierEntier(const fs::path& chemin, std::uintmax_t tailleMax,
                              std::string& contenu) {
  contenu.clear();
  std::uintmax_t taille = 0;
  if (std::string raison = VerifierParNom(chemin, tailleMax, taille); !raison.empty())
    return raison;
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) return RaisonLecture(EACCES);
  contenu.resize(static_cast<std::size_t>(taille));
  entree.read(contenu.data(), static_cast<std::streamsize>(taille));
  if (entree.bad()) {
    contenu.clear();
    return RaisonLecture(EIO);
  }
  contenu.resize(static_cast<std::size_t>(entree.gcount()));
  return {};
}

#endif
