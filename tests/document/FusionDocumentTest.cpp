// A merge as one step of the document: the records only the other file has go in with it and
// out with its undo.
#include <gtest/gtest.h>

#include <QUndoStack>
#include <string>
#include <vector>

#include "Aides.h"
#include "Document.h"
#include "Fusion.h"
#include "HandlingWriter.h"

namespace {

// A small stock text: two cars, a bike with its car line, one anim group.
const std::string kStock = LigneVoiture("ALPHA", "a") + "\n" + LigneVoiture("BETA", "b") + "\n" +
                           LigneVoiture("GAMMA", "g") + "\n" + LigneSpeciale('!', "GAMMA", "m") +
                           "\n" + LigneGroupe(0, "z") + "\n";

class FusionDocument : public ::testing::Test {
 protected:
  // Opens `mien` and merges `leur` into it, both read over the stock text, as one step.
  BilanFusion Fusionner(const std::string& mien, const std::string& leur) {
    document.lireDefauts(kStock);
    document.ouvrir("mien.dat", mien);
    avant = TexteHandling(document.catalogue());
    Catalogue base, autre;
    LireCatalogue(base, kStock, "");
    LireCatalogue(autre, kStock, leur);
    const Fusion fusion = ::Fusionner(base, document.catalogue(), autre);
    return document.fusionner("Fusion de leur.dat", ChangementsChoisis(fusion, {}));
  }

  const CAISSE* Voiture(const char* nom) const {
    return TrouverRecord<CAISSE>(document.catalogue(), nom);
  }

  Document document;
  std::string avant;
};

TEST_F(FusionDocument, RecordsOnlyTheirsHasComeInWithTheStepAndGoOutWithItsUndo) {
  const std::string leur = Jeton(kStock, "b3", "9.5") + LigneVoiture("NOUVO", "n") + "\n" +
                           LigneVoiture("MOTOX", "x") + "\n" + LigneSpeciale('!', "MOTOX", "y") +
                           "\n" + LigneGroupe(31, "w") + "\n";
  std::vector<Changement> annonces;
  QObject::connect(&document, &Document::modifie,
                   [&](const Changement& c) { annonces.push_back(c); });
  const BilanFusion bilan = Fusionner(kStock, leur);

  EXPECT_EQ(bilan.valeurs, 1u);
  EXPECT_EQ(bilan.records, 1u);
  EXPECT_EQ(bilan.vehicules, 2u);  // the new bike counts once
  EXPECT_EQ(bilan.groupes, 1u);
  ASSERT_EQ(document.pile()->count(), 1);
  ASSERT_EQ(annonces.size(), 1u);
  EXPECT_TRUE(annonces.back().records);
  const std::string apres = TexteHandling(document.catalogue());
  ASSERT_NE(Voiture("NOUVO"), nullptr);
  ASSERT_EQ(document.catalogue().Motos.count("MOTOX"), 1u);
  const MOTO* moto = document.catalogue().Motos.at("MOTOX");
  EXPECT_EQ(moto->voiture, Voiture("MOTOX"));
  EXPECT_EQ(document.catalogue().Voitures.count("MOTOX"), 0u);  // filed under its bike
  EXPECT_EQ(document.catalogue().AnimGroups.count(31), 1u);
  // Added as an opened file adds them: their values are their defaults.
  EXPECT_EQ(Voiture("NOUVO")->fMass.valeur, "n0");
  EXPECT_EQ(Voiture("NOUVO")->fMass.origine, "n0");
  EXPECT_TRUE(document.nonEnregistre());

  document.pile()->undo();
  EXPECT_EQ(Voiture("NOUVO"), nullptr);
  EXPECT_EQ(Voiture("MOTOX"), nullptr);
  EXPECT_EQ(document.catalogue().Motos.count("MOTOX"), 0u);
  EXPECT_EQ(document.catalogue().AnimGroups.count(31), 0u);
  EXPECT_EQ(TexteHandling(document.catalogue()), avant);
  EXPECT_FALSE(document.nonEnregistre());
  EXPECT_TRUE(annonces.back().records);

  document.pile()->redo();
  EXPECT_EQ(TexteHandling(document.catalogue()), apres);
  EXPECT_EQ(document.catalogue().Motos.at("MOTOX"), moto);
  EXPECT_TRUE(document.nonEnregistre());
}

TEST_F(FusionDocument, AStepOnAnAddedVehicleStaysGoodThroughUndoAndRedoOfTheMerge) {
  Fusionner(kStock, kStock + LigneVoiture("NOUVO", "n") + "\n");
  CAISSE* nouvo = TrouverRecord<CAISSE>(document.catalogue(), "NOUVO");
  ASSERT_NE(nouvo, nullptr);
  document.ecrire(nouvo->fMass.valeur, "1234.0", Cellule{nouvo, 0}, false, "fMass de NOUVO");
  const std::string edite = TexteHandling(document.catalogue());

  document.pile()->undo();
  document.pile()->undo();
  EXPECT_EQ(TexteHandling(document.catalogue()), avant);
  document.pile()->redo();
  document.pile()->redo();
  EXPECT_EQ(Voiture("NOUVO"), nouvo);
  EXPECT_EQ(nouvo->fMass.valeur, "1234.0");
  EXPECT_EQ(TexteHandling(document.catalogue()), edite);
}

TEST_F(FusionDocument, ABikeLineAddedToACarMineHasGivesTheCarBackOnUndo) {
  // Mine has DELTA as a plain car; theirs makes it a bike.
  const std::string mien = kStock + LigneVoiture("DELTA", "d") + "\n";
  const BilanFusion bilan = Fusionner(mien, mien + LigneSpeciale('!', "DELTA", "e") + "\n");
  EXPECT_EQ(bilan.vehicules, 1u);
  const CAISSE* delta = Voiture("DELTA");
  ASSERT_EQ(document.catalogue().Motos.count("DELTA"), 1u);
  EXPECT_EQ(document.catalogue().Motos.at("DELTA")->voiture, delta);
  EXPECT_EQ(document.catalogue().Voitures.count("DELTA"), 0u);

  document.pile()->undo();
  EXPECT_EQ(document.catalogue().Motos.count("DELTA"), 0u);
  ASSERT_EQ(document.catalogue().Voitures.count("DELTA"), 1u);
  EXPECT_EQ(document.catalogue().Voitures.at("DELTA"), delta);
  EXPECT_EQ(TexteHandling(document.catalogue()), avant);
}

TEST_F(FusionDocument, AMergeUndoneThenReplacedByAnotherStepLeavesNothingBehind) {
  Fusionner(kStock, kStock + LigneVoiture("NOUVO", "n") + "\n" + LigneGroupe(40, "q") + "\n");
  document.pile()->undo();
  // A new step drops the merge, whose records were out: released, the values as before.
  CAISSE* alpha = TrouverRecord<CAISSE>(document.catalogue(), "ALPHA");
  document.ecrire(alpha->fMass.valeur, "7.0", Cellule{alpha, 0}, false, "fMass de ALPHA");
  ASSERT_EQ(document.pile()->count(), 1);
  document.ecrire(alpha->fMass.valeur, "a0", Cellule{alpha, 0}, false, "fMass de ALPHA");
  EXPECT_EQ(TexteHandling(document.catalogue()), avant);
  EXPECT_FALSE(document.nonEnregistre());
  // A merge that changes nothing is no step.
  Catalogue base, autre;
  LireCatalogue(base, kStock, "");
  LireCatalogue(autre, kStock, "");
  const BilanFusion rien = document.fusionner(
      "Fusion de rien", ChangementsChoisis(::Fusionner(base, document.catalogue(), autre), {}));
  EXPECT_EQ(rien.valeurs + rien.vehicules + rien.groupes, 0u);
  EXPECT_EQ(document.pile()->count(), 2);
}

}  // namespace
