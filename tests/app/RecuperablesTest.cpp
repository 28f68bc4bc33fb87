// "Fichier > Modifications récupérables ...": every recovery file kept, to open or delete.
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "Document.h"
#include "Morvaneedit.h"
#include "Recuperables.h"
#include "Recuperation.h"
#include "SuiviRecuperation.h"
#include "Textes.h"

namespace fs = std::filesystem;

namespace {

void Taper(TForm1& f, const char* nom, const char* texte) {
  auto* edit = Controle<TMorvaneEdit>(f, nom);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, texte);
}

// A mass typed in a window on `fichier`, its recovery file written; the window then ends as a
// crash would leave it. Returns the recovery file.
fs::path Planter(const fs::path& fichier, const char* masse) {
  auto f = std::make_unique<TForm1>(nullptr, fichier.string());
  Taper(*f, "EditfMass", masse);
  auto* suivi = Controle<SuiviRecuperation>(*f, "SuiviRecuperation");
  suivi->ecrireMaintenant();
  return suivi->fichier();
}

FenetreRecuperables* Ouvrir(TForm1& f) {
  Controle<QAction>(f, "Recuperables1")->trigger();
  return Controle<FenetreRecuperables>(f, "FormRecuperables");
}

struct Ligne {
  std::string fichier, valeurs, etat;
  bool choisissable;
  bool operator==(const Ligne&) const = default;
};

bool PlusTot(const Ligne& a, const Ligne& b) {
  return a.fichier + a.etat < b.fichier + b.etat;
}

void PrintTo(const Ligne& l, std::ostream* os) {
  *os << "{" << l.fichier << ", " << l.valeurs << ", " << l.etat << ", " << l.choisissable << "}";
}

std::vector<Ligne> Lignes(QTreeWidget* liste) {
  std::vector<Ligne> lignes;
  for (int i = 0; i < liste->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* l = liste->topLevelItem(i);
    lignes.push_back({l->text(0).toStdString(), l->text(2).toStdString(), l->text(3).toStdString(),
                      (l->flags() & Qt::ItemIsSelectable) != 0});
  }
  std::sort(lignes.begin(), lignes.end(), PlusTot);
  return lignes;
}

}  // namespace

// Kept: one of the open file put off for later, one of a file gone since (set aside), an
// unreadable one (set aside), one another running program holds, and this window's own.
class RecuperablesTest : public FenetreTest {
 protected:
  void SetUp() override {
    FenetreTest::SetUp();
    jeu = InstallerJeu(TexteStock());
    autre = dossier.chemin() / "mods" / "handling.dat";
    EcrireTout(autre, TexteStock());
    plusTard = Planter(jeu, "1750.50");
    orpheline = Planter(autre, "1800");
    fs::remove(autre);
    EcrireTout(DossierRecuperation() / "handling.dat.0.1.recup", "quintrel-recuperation 1\nfich");
    tenue = Planter(jeu, "1900");
    autreProgramme.prendre(tenue);
    reponses = {platform::Reponse::Annuler};  // "Plus tard" to the open file's own
    f = Demarrer();
    messages.clear();
    Taper(*f, "EditfMass", "2000");
    Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
    fenetre = Ouvrir(*f);
    liste = Controle<QTreeWidget>(*fenetre, "ListeRecuperables");
  }

  fs::path jeu, autre, plusTard, orpheline, tenue;
  VerrouRecuperation autreProgramme;
  std::unique_ptr<TForm1> f;
  FenetreRecuperables* fenetre = nullptr;
  QTreeWidget* liste = nullptr;
};

TEST_F(RecuperablesTest, TheListShowsEveryKeptRecoveryFileWithItsFileDateCountAndWhetherItIsInUse) {
  const std::string j = fs::absolute(jeu).string(), a = fs::absolute(autre).string();
  std::vector<Ligne> attendues = {
      {"handling.dat.0.1.recup.a-part", "", "illisible", true},
      {a, "1", "fichier introuvable", true},
      {j, "1", "", true},
      {j, "1", "en cours d'utilisation", false},  // the other program's
      {j, "1", "en cours d'utilisation", false},  // this one's
  };
  std::sort(attendues.begin(), attendues.end(), PlusTot);
  EXPECT_EQ(Lignes(liste), attendues);
  // The date is the one the file holds (written by the program at the time of the crash).
  const auto r = LireTexteRecuperation(LireTout(plusTard));
  ASSERT_TRUE(r);
  const auto libres = liste->findItems(QString(), Qt::MatchExactly, 3);
  ASSERT_EQ(libres.size(), 1);
  EXPECT_EQ(libres[0]->text(1),
            QDateTime::fromSecsSinceEpoch(r->date).toString("dd/MM/yyyy HH:mm"));
  EXPECT_FALSE(Controle<QPushButton>(*fenetre, "BoutonOuvrir")->isEnabled());
  EXPECT_FALSE(Controle<QPushButton>(*fenetre, "BoutonSupprimer")->isEnabled());
}

TEST_F(RecuperablesTest, DeletingAsksFirstAndRemovesOnlyTheChosenOnesNoProgramHolds) {
  liste->setFocus();
  QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);  // every row that can be chosen
  EXPECT_FALSE(Controle<QPushButton>(*fenetre, "BoutonOuvrir")->isEnabled());
  auto* supprimer = Controle<QPushButton>(*fenetre, "BoutonSupprimer");
  ASSERT_TRUE(supprimer->isEnabled());
  reponses = {platform::Reponse::Non};
  QTest::mouseClick(supprimer, Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, platform::Style::Question);
  EXPECT_EQ(messages[0].texte.toStdString(),
            "Supprimer ces 3 fichiers de modifications récupérables ?\nLes modifications qu'ils "
            "gardent seront perdues.");
  EXPECT_EQ(liste->topLevelItemCount(), 5);

  liste->setFocus();
  QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
  reponses = {platform::Reponse::Oui};
  QTest::mouseClick(supprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes(liste).size(), 2u);
  std::vector<std::string> restants = Entrees(DossierRecuperation());
  std::sort(restants.begin(), restants.end());
  const auto suivi = Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->fichier();
  std::vector<std::string> attendus = {tenue.filename().string(), suivi.filename().string()};
  for (std::size_t i = 0, n = attendus.size(); i < n; ++i)
    attendus.push_back(attendus[i] + ".verrou");
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(restants, attendus);
}

TEST_F(RecuperablesTest, OpeningOneOpensItsFileAndOffersItBackEvenWhenItWasSetAside) {
  // The file came back; its recovery had been set aside.
  EcrireTout(autre, TexteStock());
  fenetre->actualiser();
  const auto lignes =
      liste->findItems(QString::fromStdString(fs::absolute(autre).string()), Qt::MatchExactly, 0);
  ASSERT_EQ(lignes.size(), 1);
  EXPECT_EQ(lignes[0]->text(3).toStdString(), "mis de côté");
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                    liste->visualItemRect(lignes[0]).center());
  auto* ouvrir = Controle<QPushButton>(*fenetre, "BoutonOuvrir");
  ASSERT_TRUE(ouvrir->isEnabled());
  // The unsaved mass of the file open now: "Ne pas enregistrer", then "Récupérer".
  reponses = {platform::Reponse::Non, platform::Reponse::Oui};
  QTest::mouseClick(ouvrir, Qt::LeftButton);
  EXPECT_EQ(fs::path(f->cheminFichier()), autre);
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1800");
  EXPECT_TRUE(f->modificationsNonEnregistrees());
  EXPECT_EQ(messages.back().style, platform::Style::Recuperation);
  EXPECT_FALSE(fs::exists(fs::path(orpheline) += ".a-part"));
  EXPECT_TRUE(
      liste->findItems(QString::fromStdString(fs::absolute(autre).string()), Qt::MatchExactly, 0)
          .isEmpty());
}
