// The reader and writer through real Windows files: no text-mode translation anywhere, so the
// bytes are those of every other platform.
#include <gtest/gtest.h>

#include <string>

#include "AtomicFile.h"
#include "Catalogue.h"
#include "EcritureFichier.h"
#include "Fichiers.h"
#include "HandlingWriter.h"
#include "Unit2.h"

namespace {

// The stock text as the editor starts: read as defaults, then from a file as an opened one.
std::string EcrireApresLecture(const std::filesystem::path& fichier) {
  Catalogue catalogue;
  ReadHandlingText(catalogue, DefaultHandlingText(), ModeLecture::Defauts);
  std::string octets;
  EXPECT_EQ(LireFichier(fichier, octets), "");
  ReturnCarRecords(catalogue);
  ReadHandlingText(catalogue, octets, ModeLecture::Valeurs);
  AttachCarRecords(catalogue);
  const auto resultat = WriteHandlingFile(catalogue, fichier);
  EXPECT_TRUE(resultat.ok) << resultat.raison;
  EXPECT_EQ(LireFichier(fichier, octets), "");
  return octets;
}

std::string AvecCRLF(std::string_view texte) {
  std::string sortie;
  for (const char c : texte) {
    if (c == '\n') sortie += '\r';
    sortie += c;
  }
  return sortie;
}

TEST(LectureEcritureWindows, MemesOctetsPourLeTexteDOrigineEnLFCommeEnCRLF) {
  DossierTemporaire dossier;
  const auto fichier = dossier.chemin() / "handling.dat";
  const std::string stock(DefaultHandlingText());

  EcrireTout(fichier, stock);
  ASSERT_EQ(LireTout(fichier).size(), stock.size());  // written and read back untranslated
  const std::string depuisLF = EcrireApresLecture(fichier);

  EcrireTout(fichier, AvecCRLF(stock));
  const std::string depuisCRLF = EcrireApresLecture(fichier);

  EXPECT_EQ(depuisCRLF, depuisLF);
  // The writer's own bytes, the same on every platform: CR LF after each line, never doubled.
  Catalogue catalogue;
  ReadHandlingText(catalogue, stock, ModeLecture::Defauts);
  ReturnCarRecords(catalogue);
  AttachCarRecords(catalogue);
  EXPECT_EQ(depuisLF, TexteHandling(catalogue));
  EXPECT_EQ(depuisLF.find("\r\r"), std::string::npos);
  EXPECT_EQ(std::count(depuisLF.begin(), depuisLF.end(), '\n'),
            std::count(depuisLF.begin(), depuisLF.end(), '\r'));
  EXPECT_EQ(dossier.contenu(), "handling.dat");
}

}  // namespace
