#include "Demonstration.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "Unit2.h"

namespace {

// The file opened for writing if it did not exist, else null: two starts at once cannot both
// write it. Windows' C library has no "x" mode, and takes wide names.
std::FILE* CreerNouveau(const std::filesystem::path& fichier) {
#ifdef _WIN32
  const int descripteur = _wopen(fichier.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                 _S_IREAD | _S_IWRITE);
  return descripteur < 0 ? nullptr : _fdopen(descripteur, "wb");
#else
  return std::fopen(fichier.c_str(), "wbx");
#endif
}

}  // namespace

std::filesystem::path CheminDemonstration() {
  const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return std::filesystem::path(QFile::encodeName(donnees).toStdString()) / "quintrel" / "demo" /
         "handling.dat";
}

std::string EcrireStock(const std::filesystem::path& fichier) {
  std::FILE* f = CreerNouveau(fichier);
  if (!f) return "impossible de créer " + fichier.string() + " : " + std::strerror(errno);
  const std::string_view texte = DefaultHandlingText();
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
  const int erreur = errno;
  if (std::fclose(f) != 0 || !ecrit) {
    const int cause = ecrit ? errno : erreur;
    std::error_code ignoree;
    std::filesystem::remove(fichier, ignoree);
    return "impossible d'écrire " + fichier.string() + " : " + std::strerror(cause);
  }
  return {};
}

std::string PreparerDemonstration(const std::filesystem::path& fichier) {
  std::error_code erreur;
  if (std::filesystem::exists(fichier, erreur)) return {};
  std::filesystem::create_directories(fichier.parent_path(), erreur);
  if (erreur)
    return "impossible de créer le dossier " + fichier.parent_path().string() + " : " +
           erreur.message();
  const std::string raison = EcrireStock(fichier);
  // Another start wrote it meanwhile: that copy is as good.
  if (!raison.empty() && std::filesystem::exists(fichier, erreur)) return {};
  return raison;
}
