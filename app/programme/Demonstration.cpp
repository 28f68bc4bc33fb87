#include "Demonstration.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "Unit2.h"

std::filesystem::path CheminDemonstration() {
  const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return std::filesystem::path(QFile::encodeName(donnees).toStdString()) / "quintrel" / "demo" /
         "handling.dat";
}

std::string EcrireStock(const std::filesystem::path& fichier) {
  // "x": created here or not at all, so two starts at once cannot both write it.
  std::FILE* f = std::fopen(fichier.c_str(), "wbx");
  if (!f) return "impossible de créer " + fichier.string() + " : " + std::strerror(errno);
  const std::string_view texte = DefaultHandlingText();
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
  const int erreur = errno;
  if (std::fclose(f) != 0 || !ecrit) {
    const int cause = ecrit ? errno : erreur;
    std::remove(fichier.c_str());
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
