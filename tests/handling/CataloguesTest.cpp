#include <gtest/gtest.h>

#include "Aides.h"
#include "EcritureConservee.h"
#include "HandlingReader.h"
#include "Unit2.h"

namespace {

// Every read says its mode, so catalogues read in turn, in any order, never share a value: two
// read side by side (the stock text, then a file each), with a layout-keeping save of the first
// (which reads a catalogue of its own) and a third stock read between their opens.
TEST(Catalogues, TwoCataloguesReadSideBySideHoldIndependentValues) {
  Catalogue a;
  Catalogue b;
  ReadHandlingText(a, DefaultHandlingText(), ModeLecture::Defauts);
  ReadHandlingText(b, DefaultHandlingText(), ModeLecture::Defauts);
  const std::string nom = a.Voitures.begin()->first;
  const std::string masseStock = a.Voitures.at(nom)->fMass.valeur.str();
  ASSERT_NE(masseStock, "a0");

  const std::string fichierA = LigneVoiture(nom, "a") + "\n";
  const std::string fichierB = LigneVoiture(nom, "b") + "\n" + LigneVoiture("NOUVELLE", "n") + "\n";
  OuvrirTexteHandling(a, fichierA);
  a.Voitures.at(nom)->fDragMult.valeur = "9.5";
  const std::string conserve = TexteConserve(a);
  Catalogue c;
  ReadHandlingText(c, DefaultHandlingText(), ModeLecture::Defauts);
  OuvrirTexteHandling(b, fichierB);

  const CAISSE& voitureA = *a.Voitures.at(nom);
  const CAISSE& voitureB = *b.Voitures.at(nom);
  EXPECT_EQ(voitureA.fMass.valeur, "a0");
  EXPECT_EQ(voitureA.fDragMult.valeur, "9.5");
  EXPECT_EQ(voitureB.fMass.valeur, "b0");
  EXPECT_EQ(voitureB.fDragMult.valeur, "b1");
  for (const CAISSE* voiture : {&voitureA, &voitureB}) {
    EXPECT_EQ(voiture->fMass.origine, masseStock);
  }
  EXPECT_EQ(a.Voitures.count("NOUVELLE"), 0u);
  EXPECT_EQ(b.Voitures.count("NOUVELLE"), 1u);
  EXPECT_EQ(c.Voitures.at(nom)->fMass.valeur, masseStock);
  EXPECT_EQ(a.TexteFichier, fichierA);
  EXPECT_EQ(b.TexteFichier, fichierB);
  EXPECT_EQ(c.TexteFichier, "");
  for (const Catalogue* catalogue : {&a, &b, &c}) {
    EXPECT_EQ(catalogue->TexteDefauts, DefaultHandlingText());
  }
  std::string attendu = fichierA;
  attendu.replace(attendu.find(" a1 "), 4, " 9.5 ");
  EXPECT_EQ(conserve, attendu);
}

}  // namespace
