/*
 * Tests the demonstration handling file: its path under XDG_DATA_HOME, that PreparerDemonstration
 * writes the default text only when the file is absent and returns an empty string on success or a
 * reason on failure, and that EcrireStock refuses to replace an existing file.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>
#include <string>

#include "Demonstration.h"
#include "Fichiers.h"
#include "Unit2.h"

namespace {

// XDG_DATA_HOME set for the test's life, as the desktop session sets it.
class DonneesDans {
 public:
  // Keeps the old value so the destructor puts it back when the test ends.
  explicit DonneesDans(const std::filesystem::path& dossier) : avant_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dossier.string()));
  }
  ~DonneesDans() { qputenv("XDG_DATA_HOME", avant_); }

 private:
  QByteArray avant_;
};

TEST(Demonstration, IsWrittenOnceInTheUsersDataFolderAndNeverOverwritten) {
  DossierTemporaire dossier;
  DonneesDans donnees(dossier.chemin());
  const auto demo = CheminDemonstration();
  EXPECT_EQ(demo, dossier.chemin() / "quintrel" / "demo" / "handling.dat");
  EXPECT_EQ(PreparerDemonstration(demo), "");
  EXPECT_EQ(LireTout(demo), DefaultHandlingText());
  // The user's edits stay.
  EcrireTout(demo, "ALVINE 1.0\n");
  // A second call must leave the user's edits in place.
  EXPECT_EQ(PreparerDemonstration(demo), "");
  EXPECT_EQ(LireTout(demo), "ALVINE 1.0\n");
}

TEST(Demonstration, AFolderThatCannotBeMadeIsSaid) {
  DossierTemporaire dossier;
  // A file where the data folder should be: refused even to root.
  EcrireTout(dossier.chemin() / "donnees", "");
  // The path passes through a regular file, so making its folders fails whatever the user's
  // rights.
  const auto demo = dossier.chemin() / "donnees" / "quintrel" / "demo" / "handling.dat";
  const std::string raison = PreparerDemonstration(demo);
  // rfind at position 0 checks that the reason starts with the message and the folder's path.
  EXPECT_EQ(raison.rfind("impossible de créer le dossier " + demo.parent_path().string() + " : ", 0), 0u)
      << raison;
}

TEST(Demonstration, TheStockIsNeverWrittenOverAFile) {
  DossierTemporaire dossier;
  const auto fichier = dossier.chemin() / "handling.dat";
  EcrireTout(fichier, "mine");
  // The refusal leaves the existing content as it was.
  EXPECT_EQ(EcrireStock(fichier).rfind("impossible de créer " + fichier.string() + " : ", 0), 0u);
  EXPECT_EQ(LireTout(fichier), "mine");
}

}  // namespace
