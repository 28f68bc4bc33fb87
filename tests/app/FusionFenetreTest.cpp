// "Fusionner un fichier ...", the recent files and the reload of a file another program
// changed.
#include <QAction>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include "Champs.h"
#include "Document.h"
#include "FormFusion.h"
#include "Morvaneedit.h"
#include "Fusion.h"
#include "Recents.h"
#include "Textes.h"
#include "Unit2.h"

namespace {

// `texte` with value `colonne` of vehicle `vehicule` set to `valeur`, as the editor writes it.
std::string Changer(const std::string& texte, const char* vehicule, const char* colonne,
                    const char* valeur) {
  // Parses `texte` against the default handling text and writes it back with `Ecrit`, so the
  // result differs from `texte` only where the writer normalises and in the one field set. The
  // field is matched by its column name among the CAISSE names, and a name that matches nothing
  // leaves every value as read.
  Catalogue c;
  LireCatalogue(c, DefaultHandlingText(), texte);
  CAISSE* r = TrouverRecord<CAISSE>(c, vehicule);
  const auto noms = NomsDe<CAISSE>();
  for (std::size_t j = 0; j < noms.size(); ++j)
    if (std::string_view(noms[j]) == colonne) TextesDe(*r)[j]->valeur = valeur;
  return Ecrit(c);
}

// Starts empty and returns whatever `LireValeur` leaves in it for the car row named `vehicule`,
// read from the window's current catalogue.
std::string Valeur(const TForm1& f, const char* vehicule, const char* colonne) {
  std::string valeur;
  LireValeur(f.catalogue(), {SorteLigne::Voiture, vehicule}, colonne, valeur);
  return valeur;
}

// Precondition: the window owns a Document child; the reference is taken from the first one
// `findChild` finds.
Document& Doc(TForm1& f) {
  return *f.findChild<Document*>();
}

// An edit of the document as typing in a field makes it.
void Editer(TForm1& f, const char* vehicule, const char* colonne, const char* valeur) {
  // Goes through `Document::ecrire` instead of assigning the field, so the change is pushed on the
  // undo stack and counts as unsaved, as a typed edit does; the Cellule pairs the record with the
  // column index `j` found by name.
  CAISSE* r = TrouverRecord<CAISSE>(Doc(f).catalogue(), vehicule);
  const auto noms = NomsDe<CAISSE>();
  for (std::size_t j = 0; j < noms.size(); ++j)
    if (std::string_view(noms[j]) == colonne)
      Doc(f).ecrire(TextesDe(*r)[j]->valeur, valeur, Cellule{r, static_cast<int>(j)}, false,
                    "edit");
}

// Typing over a field's whole text, as a person would.
void Taper(TMorvaneEdit* edit, const char* texte) {
  // Focus comes first so the key events reach the field; select-all plus Backspace empties it, so
  // the typed text replaces the old value instead of being inserted into it.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, texte);
}

// The document's undo stack; the tests count its entries to check that a merge is exactly one
// step.
QUndoStack& Pile(TForm1& f) {
  return *Doc(f).pile();
}

class MenuFusion : public FenetreTest {
 protected:
  // Mine is the game's file, theirs "leur.dat" beside it.
  std::unique_ptr<TForm1> Ouvrir(const std::string& mien, const std::string& leur) {
    // Mine becomes the game's file that `Demarrer` opens, and theirs is written in the same test
    // folder; `fichierChoisi` is set before starting so the later Fusionner1 action picks leur.dat
    // as the file to merge.
    InstallerJeu(mien);
    EcrireTout(dossier.chemin() / "leur.dat", leur);
    fichierChoisi = QString::fromStdString((dossier.chemin() / "leur.dat").string());
    return Demarrer();
  }
};

// Mine changes ALVINE fMass, theirs changes ALVINE fDragMult and BRESKA fMass; no field is changed
// on both sides, so no choice window opens and theirs' two values come in with mine kept.
TEST_F(MenuFusion, AMergeWithoutConflictIsOneStepTakingTheirChangesAndUndoGivesBackMine) {
  const std::string mien = Changer(TexteStock(), "ALVINE", "fMass", "1980.0");
  const std::string leur =
      Changer(Changer(TexteStock(), "ALVINE", "fDragMult", "2.5"), "BRESKA", "fMass", "2700.0");
  auto f = Ouvrir(mien, leur);
  // Snapshot of mine as written, compared after the undo to show the merge left nothing behind.
  const std::string avant = Ecrit(f->catalogue());
  f->findChild<QAction*>("Fusionner1")->trigger();

  EXPECT_EQ(f->findChild<FormFusion*>(), nullptr);
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1980.0");
  EXPECT_EQ(Valeur(*f, "ALVINE", "fDragMult"), "2.5");
  EXPECT_EQ(Valeur(*f, "BRESKA", "fMass"), "2700.0");
  ASSERT_EQ(Pile(*f).count(), 1);
  EXPECT_EQ(Pile(*f).text(0), QString::fromUtf8("Fusion de leur.dat"));
  // The merge marks the window unsaved, and the undo clears it again, so the unsaved state follows
  // the stack back to the opened file.
  EXPECT_TRUE(f->modificationsNonEnregistrees());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().style, platform::Style::Information);
  // "2 valeurs reprises dans 2": two values taken, one in each of two vehicles (ALVINE and
  // BRESKA).
  EXPECT_TRUE(messages.back().texte.contains(QString::fromUtf8("2 valeurs reprises dans 2")))
      << messages.back().texte.toStdString();

  Pile(*f).undo();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

TEST_F(MenuFusion, AConflictResolvedToTheirsIsTakenWithTheRestAsOneStep) {
  // Both sides change ALVINE fMass from the stock 1970.0 (mine 1980.0, theirs 1990.0), which is
  // one conflict; BRESKA fMass changes only on their side.
  const std::string mien = Changer(TexteStock(), "ALVINE", "fMass", "1980.0");
  const std::string leur =
      Changer(Changer(TexteStock(), "ALVINE", "fMass", "1990.0"), "BRESKA", "fMass", "2700.0");
  auto f = Ouvrir(mien, leur);
  const std::string avant = Ecrit(f->catalogue());
  f->findChild<QAction*>("Fusionner1")->trigger();

  auto* fenetre = f->findChild<FormFusion*>();
  ASSERT_NE(fenetre, nullptr);
  // Nothing merged while the choice is open.
  EXPECT_EQ(Pile(*f).count(), 0);
  auto* table = Controle<QTableWidget>(*fenetre, "TableConflits");
  ASSERT_EQ(table->rowCount(), 1);
  // Header texts in column order; the checks below index columns by this order (1 vehicle, 3
  // column, 4 stock, 5 mine, 6 theirs).
  QStringList entetes;
  for (int c = 0; c < table->columnCount(); ++c)
    entetes << table->horizontalHeaderItem(c)->text();
  EXPECT_EQ(entetes, QStringList({"Type", QString::fromUtf8("Véhicule"), "Champ", "Colonne",
                                  "Stock", "Le mien", "Le leur"}));
  EXPECT_EQ(table->item(0, 1)->text(), "ALVINE");
  EXPECT_EQ(table->item(0, 3)->text(), "fMass");
  EXPECT_EQ(table->item(0, 4)->text(), "1970.0");
  EXPECT_EQ(table->item(0, 5)->text(), "1980.0");
  EXPECT_EQ(table->item(0, 6)->text(), "1990.0");
  // Mine is the default choice of a row.
  EXPECT_EQ(table->item(0, 5)->checkState(), Qt::Checked);
  // Checking theirs unchecks mine: each row keeps exactly one side chosen.
  table->item(0, 6)->setCheckState(Qt::Checked);
  EXPECT_EQ(table->item(0, 5)->checkState(), Qt::Unchecked);
  Controle<QPushButton>(*fenetre, "BoutonAppliquer")->click();

  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1990.0");
  EXPECT_EQ(Valeur(*f, "BRESKA", "fMass"), "2700.0");
  // The conflict's choice and the non-conflicting BRESKA value land in the same single step.
  ASSERT_EQ(Pile(*f).count(), 1);
  EXPECT_EQ(Pile(*f).text(0), QString::fromUtf8("Fusion de leur.dat"));
  Pile(*f).undo();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  // Redo replays the merge with the chosen side, not the default.
  Pile(*f).redo();
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1990.0");
}

TEST_F(MenuFusion, CancellingTheConflictsMergesNothingAndAllTheirsChoosesEveryRow) {
  // Two conflicts this time, ALVINE fMass and BRESKA fMass, so the window has two rows for "all
  // theirs" to set.
  const std::string mien =
      Changer(Changer(TexteStock(), "ALVINE", "fMass", "1980.0"), "BRESKA", "fMass", "2611.0");
  const std::string leur =
      Changer(Changer(TexteStock(), "ALVINE", "fMass", "1990.0"), "BRESKA", "fMass", "2700.0");
  auto f = Ouvrir(mien, leur);
  f->findChild<QAction*>("Fusionner1")->trigger();
  auto* fenetre = f->findChild<FormFusion*>();
  ASSERT_NE(fenetre, nullptr);
  Controle<QPushButton>(*fenetre, "BoutonAnnuler")->click();
  // The window is deleted later on close, so posted deferred deletions are flushed before checking
  // that no FormFusion child is left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(f->findChild<FormFusion*>(), nullptr);
  EXPECT_EQ(Pile(*f).count(), 0);
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1980.0");

  // A second trigger builds a new window with the defaults again.
  f->findChild<QAction*>("Fusionner1")->trigger();
  fenetre = f->findChild<FormFusion*>();
  ASSERT_NE(fenetre, nullptr);
  Controle<QPushButton>(*fenetre, "BoutonToutLeLeur")->click();
  // One Cote per conflict row, in row order.
  EXPECT_EQ(fenetre->choix(), std::vector<Cote>({Cote::Leur, Cote::Leur}));
  Controle<QPushButton>(*fenetre, "BoutonAppliquer")->click();
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1990.0");
  EXPECT_EQ(Valeur(*f, "BRESKA", "fMass"), "2700.0");
}

TEST_F(MenuFusion, VehiclesAndAnimGroupsOnlyTheirsHasComeAndGoWithTheStepAndTheLists) {
  // The stock ALVINE line begins with its name and mass; finding it gives a whole car line to
  // copy.
  const std::string alvine = "ALVINE 1970.0 ";
  std::string leur = Changer(TexteStock(), "BRESKA", "fMass", "2700.0");
  const auto ligneAlvine = leur.find(alvine);
  ASSERT_NE(ligneAlvine, std::string::npos);
  // Copies the ALVINE line up to and including its newline.
  std::string nouvo = leur.substr(ligneAlvine, leur.find('\n', ligneAlvine) - ligneAlvine + 1);
  // Replaces the six letters of ALVINE with NOUVO, giving a car only theirs has with ALVINE's
  // values.
  nouvo.replace(0, 6, "NOUVO");
  // Appends an animation group line numbered 30, which the stock text does not have, so theirs
  // also adds one group.
  leur += "\n" + nouvo + "^ 30 std std std std std std 0.5 0.7 0.55 0.85 0.3 0.1 0.4 0.55 0.85 0.1 0.35 "
                  "0.55 0.8 0\n";
  auto f = Ouvrir(TexteStock(), leur);
  const auto jeu = std::filesystem::path(f->cheminFichier());
  // Saving first makes the file on disk exactly mine as written, so `avant` can be compared byte
  // for byte after the undo.
  f->SaveHandlingFile();
  const std::string avant = LireTout(jeu);
  auto* groupes = Controle<QListWidget>(*f, "ListGroups");
  const int libelles = groupes->count();
  f->findChild<QAction*>("Fusionner1")->trigger();

  // Adding a vehicle, a group and the BRESKA value is still one step.
  ASSERT_EQ(Pile(*f).count(), 1);
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().texte.contains(
      QString::fromUtf8("1 valeur reprise dans 1 véhicule ou groupe d'animations")))
      << messages.back().texte.toStdString();
  EXPECT_TRUE(messages.back().texte.contains(QString::fromUtf8(
      "Ajouts que seul « leur.dat » contient : 1 véhicule et 1 groupe d'animations.")))
      << messages.back().texte.toStdString();
  EXPECT_TRUE(NomsListe(*f).contains("NOUVO"));
  ASSERT_EQ(groupes->count(), libelles + 1);
  // The new group is appended at the end of the group list, labelled by its number.
  EXPECT_EQ(groupes->item(libelles)->text(), "30");
  // Shown, on both lists: the undo must not leave them bound.
  ChoisirVehicule(*f, "NOUVO");
  ChoisirGroupe(*f, "30");
  const MorvaneStruct* ajoute = f->vehiculeCourant();
  ASSERT_EQ(ajoute, TrouverRecord<CAISSE>(f->catalogue(), "NOUVO"));
  ASSERT_EQ(f->groupeCourant(), f->catalogue().AnimGroups.at(30));

  // What shows after an undo: a vehicle and a group the catalogue holds, current in their lists.
  const auto montresTenus = [&] {
    const MorvaneStruct* v = f->vehiculeCourant();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(v, ajoute);
    const std::string nom = NomsListe(*f).at(LigneCourante(*f)).toStdString();
    EXPECT_EQ(v, TrouverRecord<CAISSE>(f->catalogue(), nom)) << nom;
    EXPECT_EQ(f->caisseAffichee(), v);
    bool tenu = false;
    // Compares pointers, so only a group object the catalogue still owns passes.
    for (const auto& [numero, g] : f->catalogue().AnimGroups) tenu = tenu || g == f->groupeCourant();
    EXPECT_TRUE(tenu);
    ASSERT_NE(groupes->currentItem(), nullptr);
    EXPECT_NE(groupes->currentItem()->text(), "30");
  };
  Pile(*f).undo();
  EXPECT_FALSE(NomsListe(*f).contains("NOUVO"));
  EXPECT_EQ(groupes->count(), libelles);
  montresTenus();
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  // After the undo, a save writes the same bytes as before the merge: the added records are gone
  // from the output as well as from the lists.
  f->SaveHandlingFile();
  EXPECT_TRUE(LireTout(jeu) == avant);

  Pile(*f).redo();
  EXPECT_TRUE(NomsListe(*f).contains("NOUVO"));
  EXPECT_EQ(groupes->count(), libelles + 1);
  EXPECT_TRUE(f->modificationsNonEnregistrees());
  f->SaveHandlingFile();
  const std::string apres = LireTout(jeu);
  // The save after the redo writes the added car, the added group and theirs' BRESKA mass.
  EXPECT_NE(apres.find("NOUVO 1970.0 "), std::string::npos);
  EXPECT_NE(apres.find("^ 30 "), std::string::npos);
  EXPECT_NE(apres.find("BRESKA 2700.0 "), std::string::npos);

  // Shown again, undone again, then typing: the edit reaches the vehicle shown, and the merge
  // it replaces takes its records with it.
  ChoisirVehicule(*f, "NOUVO");
  ChoisirGroupe(*f, "30");
  Pile(*f).undo();
  montresTenus();
  // A new edit after the undo drops the redo entry, so the merge and its added NOUVO record are
  // gone for good.
  Taper(Controle<TMorvaneEdit>(*f, "EditfMass"), "1111.0");
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1111.0");
  EXPECT_FALSE(Pile(*f).canRedo());
  EXPECT_EQ(TrouverRecord<CAISSE>(f->catalogue(), "NOUVO"), nullptr);
}

TEST(RecentFiles, TheLastOneComesFirstOnceAndTheListKeepsEight) {
  // One case: the list before, the path opened, and the list expected after.
  struct Cas {
    QStringList avant;
    QString chemin;
    QStringList apres;
  };
  const QStringList huit = {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
  // In order: the first entry; a new path goes in front; a path already listed moves to the front
  // without a duplicate; with eight entries a ninth drops the last; re-adding the eighth moves it
  // to the front and keeps eight with no duplicate.
  const Cas cas[] = {
      {{}, "/a", {"/a"}},
      {{"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
      {{"/a", "/b", "/c"}, "/b", {"/b", "/a", "/c"}},
      {huit, "/9", {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {huit, "/8", {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
  };
  // The path is printed on failure to tell the cases apart.
  for (const Cas& c : cas) EXPECT_EQ(AvecRecent(c.avant, c.chemin), c.apres) << c.chemin.toStdString();
}

using Recents = FenetreTest;

// The menu's entry texts without separators; the clear entry "Vider la liste" stays last.
QStringList EntreesRecents(const TForm1& f) {
  QStringList textes;
  for (QAction* a : f.findChild<QMenu*>("Recents1")->actions())
    if (!a->isSeparator()) textes << a->text();
  return textes;
}

TEST_F(Recents, FilesOpenedAreListedMostRecentFirstAndAMissingOneIsRemovedWhenChosen) {
  const auto a = dossier.chemin() / "a" / "handling.dat";
  const auto b = dossier.chemin() / "b" / "handling.dat";
  EcrireTout(a, TexteStock());
  EcrireTout(b, TexteStock());
  auto f = Demarrer();
  const QString qa = QString::fromStdString(a.string()), qb = QString::fromStdString(b.string());
  f->OuvrirAutreFichier(a.string());
  f->OuvrirAutreFichier(b.string());
  // The last opened file is first, and each path is listed once.
  EXPECT_EQ(EntreesRecents(*f), QStringList({qb, qa, "Vider la liste"}));
  // The open dialog starts in the folder of the last file.
  f->Ouvrir1Click();
  ASSERT_FALSE(dialoguesOuverts.empty());
  // The recorded starting folder is b's folder with a trailing slash.
  EXPECT_EQ(dialoguesOuverts.back(), QString::fromStdString((dossier.chemin() / "b").string()) + "/");

  std::filesystem::remove(a);
  // Entry 1 is a, listed after b; it no longer exists, so choosing it shows one error naming it
  // and removes it, while b stays the open file.
  f->findChild<QMenu*>("Recents1")->actions().at(1)->trigger();
  ASSERT_EQ(Erreurs().size(), 1u);
  EXPECT_TRUE(messages.back().texte.contains(qa));
  EXPECT_EQ(EntreesRecents(*f), QStringList({qb, "Vider la liste"}));
  EXPECT_EQ(f->cheminFichier(), b.string());

  // Clearing empties the menu down to its clear entry and the stored list too.
  f->findChild<QAction*>("ViderRecents1")->trigger();
  EXPECT_EQ(EntreesRecents(*f), QStringList({"Vider la liste"}));
  EXPECT_TRUE(LireRecents().isEmpty());
}

class Rechargement : public FenetreTest {
 protected:
  std::unique_ptr<TForm1> Ouvrir(const std::string& texte) {
    // The installed file's path is kept so the tests can write over it as another program would.
    chemin = InstallerJeu(texte);
    return Demarrer();
  }
  QString Question() const {
    return QString::fromUtf8(
        "« handling.dat » a été modifié par un autre programme.\nVoulez-vous le recharger ? "
        "Vos modifications seront fusionnées avec les siennes.");
  }
  // Counts only the reload questions among the messages shown.
  int Questions() const {
    int n = 0;
    for (const platform::Message& m : messages)
      if (m.style == platform::Style::Rechargement) ++n;
    return n;
  }
  std::filesystem::path chemin;
};

TEST_F(Rechargement, WithoutUnsavedChangesTheFileIsReadAgainAndTheStatusBarSaysSo) {
  auto f = Ouvrir(TexteStock());
  EcrireTout(chemin, Changer(TexteStock(), "ALVINE", "fMass", "1999.0"));
  // The watcher tells the window by itself.
  QTRY_COMPARE_WITH_TIMEOUT(Valeur(*f, "ALVINE", "fMass"), std::string("1999.0"), 5000);
  // With nothing unsaved, the reload asks nothing; the status bar alone reports it.
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(f->statusBar()->currentMessage().contains(QString::fromUtf8("rechargé")));
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

TEST_F(Rechargement, ASaveOfOurOwnIsNoReason) {
  auto f = Ouvrir(TexteStock());
  Editer(*f, "ALVINE", "fMass", "1980.0");
  f->Sauvegarder1Click();
  // Gives the watcher time to report the program's own write before the change is checked by hand.
  QTest::qWait(600);
  f->FichierChangeAilleurs();
  EXPECT_TRUE(messages.empty());
  // No status bar is created at all, so nothing was reported.
  EXPECT_EQ(f->findChild<QStatusBar*>(), nullptr);
}

TEST_F(Rechargement, WithUnsavedChangesAndNoConflictTheirChangesAreMergedAsOneStep) {
  auto f = Ouvrir(TexteStock());
  Editer(*f, "ALVINE", "fMass", "1980.0");
  EcrireTout(chemin, Changer(TexteStock(), "BRESKA", "fMass", "2700.0"));
  // The queued Yes answers the reload question.
  reponses = {platform::Reponse::Oui};
  f->FichierChangeAilleurs();
  ASSERT_EQ(Questions(), 1);
  EXPECT_EQ(messages.front().texte, Question());
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1980.0");
  EXPECT_EQ(Valeur(*f, "BRESKA", "fMass"), "2700.0");
  // Two steps: the edit, then the merge of the other program's BRESKA change named after the file.
  ASSERT_EQ(Pile(*f).count(), 2);
  EXPECT_EQ(Pile(*f).text(1), QString::fromUtf8("Fusion de handling.dat"));
  // The other program's change is known now: a save asks nothing about it.
  EXPECT_FALSE(Doc(*f).changeSurDisque());
  // A second check asks nothing more, since the disk and the merged state agree.
  f->FichierChangeAilleurs();
  EXPECT_EQ(Questions(), 1);
}

TEST_F(Rechargement, WithAConflictTheMergeWindowShowsTheFileAsOpenedAsBase) {
  // The file opened with ALVINE fMass 1975.0, mine makes it 1980.0 and the disk 1990.0, so the
  // base column must show 1975.0 rather than the stock value.
  auto f = Ouvrir(Changer(TexteStock(), "ALVINE", "fMass", "1975.0"));
  Editer(*f, "ALVINE", "fMass", "1980.0");
  EcrireTout(chemin, Changer(TexteStock(), "ALVINE", "fMass", "1990.0"));
  reponses = {platform::Reponse::Oui};
  f->FichierChangeAilleurs();
  auto* fenetre = f->findChild<FormFusion*>();
  ASSERT_NE(fenetre, nullptr);
  auto* table = Controle<QTableWidget>(*fenetre, "TableConflits");
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->horizontalHeaderItem(4)->text(), "Base");
  EXPECT_EQ(table->item(0, 4)->text(), "1975.0");
  table->item(0, 6)->setCheckState(Qt::Checked);
  Controle<QPushButton>(*fenetre, "BoutonAppliquer")->click();
  EXPECT_EQ(Valeur(*f, "ALVINE", "fMass"), "1990.0");
  // Applying the merge makes the disk's change known, so a later save will not ask about it.
  EXPECT_FALSE(Doc(*f).changeSurDisque());
}

TEST_F(Rechargement, IgnoringKeepsMineAndTheSaveStillAsks) {
  auto f = Ouvrir(TexteStock());
  Editer(*f, "ALVINE", "fMass", "1980.0");
  EcrireTout(chemin, Changer(TexteStock(), "BRESKA", "fMass", "2700.0"));
  // No refuses the reload: BRESKA keeps the value it was opened with, and the disk change stays
  // pending so the save still warns.
  reponses = {platform::Reponse::Non};
  f->FichierChangeAilleurs();
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(Valeur(*f, "BRESKA", "fMass"), "2610.0");
  EXPECT_TRUE(Doc(*f).changeSurDisque());
}

}  // namespace
