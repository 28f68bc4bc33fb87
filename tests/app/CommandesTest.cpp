// Anim group page, saving, the reset and restore commands and the tool pictures.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <sstream>

#include "HandlingWriter.h"
#include "ImageOutil.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Textes.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

// Every current value of the catalogue equals its default.
template <typename Table>
bool ParDefaut(const Table& table) {
  // Walks each (key, record) pair of the table and compares every text field's current value with
  // its origine. The first field that differs ends the walk with false.
  for (const auto& [cle, r] : table) {
    for (const auto* champ : r->textes())
      if (champ->valeur != champ->origine) return false;
    // Only record types that have a voiture member get this branch, and for them the embedded car
    // record's fields are checked too, as the bike test shows with moto->voiture. Other tables
    // compile without it.
    if constexpr (requires { r->voiture; })
      for (const auto* champ : r->voiture->textes())
        if (champ->valeur != champ->origine) return false;
  }
  return true;
}

// Covers all five tables, so a reset-all can be checked field by field.
bool ToutParDefaut(const Catalogue& c) {
  return ParDefaut(c.Voitures) && ParDefaut(c.Motos) && ParDefaut(c.Avions) &&
         ParDefaut(c.Bateaux) && ParDefaut(c.AnimGroups);
}

// Anim group 2 ("CAMION") with SpecialFlag 40.
std::string AvecGroupe2Drapeau40(const Catalogue& c) {
  // Works on a copy, so the catalogue passed in is left as it was. The value 40 is 32 + 8, the two
  // boxes the flag test expects ticked.
  ANIMGROUP g = *c.AnimGroups.at(2);
  g.SpecialFlag.valeur = 40;
  std::ostringstream ligne;
  // The group's own serialisation is prefixed with "^ 2 ". The result is handed to RemplacerLigne
  // together with the stock text and the "^ 2" prefix.
  ligne << "^ 2 " << g;
  return RemplacerLigne(TexteStock(), "^ 2", ligne.str());
}

// Finds the edit by its object name. It returns nullptr when no child has that name, and callers
// use the result without checking.
TMorvaneEdit* Edit(TForm1& f, const char* nom) {
  return f.findChild<TMorvaneEdit*>(nom);
}

// Focus, select-all and Backspace empty the field through real key events before the text is typed
// key by key. The edit thus goes through the same path as a person typing. An empty texte leaves
// the field empty.
void Taper(TMorvaneEdit* edit, const char* texte) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, texte);
}

}  // namespace

TEST_F(FenetreTest, AnimGroupLabelsBindTheirGroups) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // The list holds 30 labels, "AEROGLISSEUR" first and "rustler" last.
  EXPECT_EQ(Controle<QListWidget>(*f, "ListGroups")->count(), 30);
  EXPECT_EQ(Controle<QListWidget>(*f, "ListGroups")->item(0)->text(), "AEROGLISSEUR");
  EXPECT_EQ(Controle<QListWidget>(*f, "ListGroups")->item(29)->text(), "rustler");
  // Each label must bind the very record numbered so in the catalogue, compared by pointer. The
  // time edit must show that record's value.
  for (const auto& [libelle, numero] : {std::pair{"CAMION", 2}, std::pair{"rustler", 14}}) {
    ChoisirGroupe(*f, libelle);
    ASSERT_NE(f->groupeCourant(), nullptr);
    EXPECT_EQ(f->groupeCourant(), f->catalogue().AnimGroups.at(numero));
    EXPECT_EQ(Edit(*f, "EditGetInTime")->text().toStdString(),
              f->groupeCourant()->GetInTime.valeur);
  }
  // The arrow keys bind the group they move to.
  QTest::keyClick(Controle<QListWidget>(*f, "ListGroups"), Qt::Key_Up);
  // From "rustler" (group 14) the Up key moves to the row just above, which is bound at once to
  // group 8.
  EXPECT_EQ(f->groupeCourant(),
            f->catalogue().AnimGroups.at(8));  // "WAYFARER" stands before "rustler"
}

TEST_F(FenetreTest, SpecialFlagBoxesShowAndEditTheBits) {
  // A stock catalogue read from the embedded text in Defauts mode, used only to build the modified
  // file text.
  Catalogue stock;
  {
    // The brace scope ends the stream once the read is done.
    std::istringstream flux{std::string(DefaultHandlingText())};
    ReadHandlingText(stock, flux, ModeLecture::Defauts);
  }
  InstallerJeu(AvecGroupe2Drapeau40(stock));
  auto f = Demarrer();
  ChoisirGroupe(*f, "CAMION");
  ANIMGROUP& g = *f->catalogue().AnimGroups.at(2);
  ASSERT_EQ(g.SpecialFlag.valeur, 40);
  // With 40 = 32 + 8, only the boxes for bits 8 and 32 are ticked.
  for (const auto& [nom, coche] : {std::pair{"CheckFlag1", false}, std::pair{"CheckFlag2", false},
                                   std::pair{"CheckFlag4", false}, std::pair{"CheckFlag8", true},
                                   std::pair{"CheckFlag16", false}, std::pair{"CheckFlag32", true},
                                   std::pair{"CheckFlag64", false}})
    EXPECT_EQ(f->findChild<TMorvaneCheckBox*>(nom)->isChecked(), coche) << nom;
  auto* camion = f->findChild<TMorvaneCheckBox*>("CheckFlag8");
  // Each tick of a box flips its bit in SpecialFlag at once: 40 loses 8 to give 32, and a second
  // tick brings it back to 40.
  Cocher(camion);
  EXPECT_EQ(g.SpecialFlag.valeur, 32);
  Cocher(camion);
  EXPECT_EQ(g.SpecialFlag.valeur, 40);
}

TEST_F(FenetreTest, ATypedTimeStaysWithItsGroup) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  ChoisirGroupe(*f, "BUS");
  // BUS is group 16. The typed value reaches the record while typing, without the edit losing
  // focus.
  Taper(Edit(*f, "EditGetInTime"), "0.777");
  EXPECT_EQ(f->catalogue().AnimGroups.at(16)->GetInTime.valeur, "0.777");
  ChoisirGroupe(*f, "KART");
  // Switching groups reloads the edit from the newly bound group, and coming back redisplays the
  // stored value.
  EXPECT_NE(Edit(*f, "EditGetInTime")->text(), "0.777");
  ChoisirGroupe(*f, "BUS");
  EXPECT_EQ(Edit(*f, "EditGetInTime")->text(), "0.777");
  // The changed value is expected in red. After a reset, the vehicle test expects black.
  EXPECT_EQ(Edit(*f, "EditGetInTime")->palette().color(QPalette::Text), clRed);
}

// A click on the group on display binds it again: an emptied time gets its default back.
TEST_F(FenetreTest, AClickOnTheGroupOnDisplayBindsItAgain) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  ChoisirGroupe(*f, "BUS");
  // An empty text is stored as it stands, as the ASSERT shows.
  Taper(Edit(*f, "EditGetInTime"), "");
  ASSERT_EQ(f->catalogue().AnimGroups.at(16)->GetInTime.valeur, "");
  // Choosing the group already on display rebinds it, and the emptied time takes its origine back
  // in both record and edit.
  ChoisirGroupe(*f, "BUS");
  const std::string defaut = f->catalogue().AnimGroups.at(16)->GetInTime.origine;
  EXPECT_EQ(f->catalogue().AnimGroups.at(16)->GetInTime.valeur, defaut);
  EXPECT_EQ(Edit(*f, "EditGetInTime")->text().toStdString(), defaut);
  // A choice made in code binds nothing.
  Controle<QListWidget>(*f, "ListGroups")->setCurrentRow(0);
  EXPECT_EQ(f->groupeCourant(), f->catalogue().AnimGroups.at(16));
}

TEST_F(FenetreTest, OpeningAFileRebindsTheGroupOnDisplay) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  ChoisirGroupe(*f, "BUS");
  ANIMGROUP g = *f->catalogue().AnimGroups.at(16);
  // The file on disk gets a group 16 line carrying 9.25. Reopening it must refresh the edit
  // without the group being chosen again.
  g.GetInTime.valeur = "9.25";
  std::ostringstream ligne;
  ligne << "^ 16 " << g;
  EcrireTout(jeu, RemplacerLigne(TexteStock(), "^ 16", ligne.str()));
  f->OpenHandlingFile(jeu.string());
  EXPECT_EQ(Edit(*f, "EditGetInTime")->text(), "9.25");
}

TEST_F(FenetreTest, ResetsBeforeAnyGroupWasChosenBindNothing) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // The anim page is shown but no group has been chosen.
  ChoisirPage(*f, "TabSheetAnimGroup");
  // The queued answers reply to the questions in order. With none left, a question is answered No,
  // as the bike test notes.
  reponses = {platform::Reponse::Oui, platform::Reponse::Oui};
  f->Annuler1Click();
  f->Toutrinitialiser1Click();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(f->groupeCourant(), nullptr);
  // Both resets are confirmed, yet no group gets bound and the edit still shows "?".
  EXPECT_EQ(Edit(*f, "EditGetInTime")->text(), "?");
}

TEST_F(FenetreTest, SavingBeforeAnyOpenWritesNothing) {
  // No file was opened, so neither the direct call nor Ctrl+S may write into the fixture folder or
  // show a message.
  auto f = Demarrer();
  f->SaveHandlingFile();
  QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::is_empty(dossier.chemin()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(FenetreTest, MenuShortcutAndPictureSaveTheSameBytes) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1750.50");
  // Deletes the file before each save, so each comparison reads bytes that save alone wrote. The
  // argument picks 0 for the menu action, 1 for Ctrl+S and 2 for a click on Image3.
  const auto declencher = [&](int moyen) {
    std::filesystem::remove(jeu);
    if (moyen == 0) f->findChild<QAction*>("Sauvegarder1")->trigger();
    // Ctrl+S is sent to a different edit from the one typed into, so the shortcut must work from
    // any field.
    if (moyen == 1) QTest::keyClick(Edit(*f, "EditfDragMult"), Qt::Key_S, Qt::ControlModifier);
    if (moyen == 2) QTest::mouseClick(Controle<ImageOutil>(*f, "Image3"), Qt::LeftButton);
    return LireTout(jeu);
  };
  const std::string menu = declencher(0);
  EXPECT_TRUE(menu == Ecrit(f->catalogue()));
  // The typed mass must appear as its own token in the written text.
  EXPECT_NE(menu.find(" 1750.50 "), std::string::npos);
  EXPECT_TRUE(declencher(1) == menu);
  EXPECT_TRUE(declencher(2) == menu);
  EXPECT_TRUE(declencher(0) == menu);  // twice in a row
  EXPECT_TRUE(messages.empty());
  // The vehicle and its edit stay on display.
  EXPECT_EQ(Edit(*f, "EditfMass")->text(), "1750.50");
}

// "Conserver la mise en page du fichier": off at first, so a save is the canonical one; once
// ticked, kept for the next run, and a save then changes the edited value's token only.
TEST_F(FenetreTest, KeepingTheLayoutIsAChoiceKeptBetweenRuns) {
  // Two runs share the settings kept in the temporary folder set up by the test main. The first
  // window is destroyed at the closing brace, before the second is built.
  const auto jeu = InstallerJeu(TexteStock());
  {
    auto f = Demarrer();
    auto* choix = Controle<QAction>(*f, "ConserverMiseEnPage1");
    EXPECT_EQ(choix->text(), "Conserver la mise en page du fichier");
    EXPECT_TRUE(Controle<QMenu>(*f, "Fichier1")->actions().contains(choix));
    EXPECT_TRUE(choix->isCheckable());
    EXPECT_FALSE(choix->isChecked());
    Taper(Edit(*f, "EditfMass"), "1750.50");
    f->SaveHandlingFile();
    EXPECT_TRUE(LireTout(jeu) == Ecrit(f->catalogue()));
    // Ticks the option, which the next run must find already ticked.
    choix->trigger();
  }
  // The first save rewrote the file in canonical form, so the stock text is put back before the
  // run that keeps the layout.
  EcrireTout(jeu, TexteStock());
  auto f = Demarrer();
  ASSERT_TRUE(Controle<QAction>(*f, "ConserverMiseEnPage1")->isChecked());
  const std::string nom = f->catalogue().Voitures.begin()->first;
  // The first car's name, two tabs, its stock mass and a tab. This is the only span expected to
  // change; the ASSERT checks that it exists in the stock text.
  const std::string avant = nom + "\t\t" + f->caisseAffichee()->fMass.valeur + "\t";
  Taper(Edit(*f, "EditfMass"), "1750.50");
  QTest::keyClick(Edit(*f, "EditfDragMult"), Qt::Key_S, Qt::ControlModifier);
  std::string attendu = TexteStock();
  ASSERT_NE(attendu.find(avant), std::string::npos);
  attendu.replace(attendu.find(avant), avant.size(), nom + "\t\t1750.50\t");
  EXPECT_TRUE(LireTout(jeu) == attendu);
  EXPECT_TRUE(messages.empty());
}

// The bound group's pointer and the anim page must both survive a save.
TEST_F(FenetreTest, SavingKeepsThePageAndTheGroup) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  ChoisirGroupe(*f, "BUS");
  const ANIMGROUP* groupe = f->groupeCourant();
  f->SaveHandlingFile();
  EXPECT_EQ(PageCourante(*f), Controle(*f, "TabSheetAnimGroup"));
  EXPECT_EQ(f->groupeCourant(), groupe);
}

TEST_F(FenetreTest, ARefusedSaveKeepsTheFileAndTellsWhy) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  // An empty mass makes the save refuse. The error names the field, and the file keeps its stock
  // bytes.
  Taper(Edit(*f, "EditfMass"), "");
  f->SaveHandlingFile();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].titre, "Erreur");
  EXPECT_TRUE(messages[0].texte.startsWith("Impossible d'enregistrer le fichier : "));
  EXPECT_TRUE(messages[0].texte.contains("fMass"));
  EXPECT_TRUE(LireTout(jeu) == TexteStock());
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "");  // the screen and records stay as they were
  // A folder removed under the file: the write fails, the error says so.
  messages.clear();
  Taper(Edit(*f, "EditfMass"), "1500.0");
  // With the game folder gone, the write fails, so an Erreur message is shown and no file is
  // created.
  std::filesystem::remove_all(jeu.parent_path());
  f->SaveHandlingFile();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, platform::Style::Erreur);
  EXPECT_FALSE(std::filesystem::exists(jeu));
}

TEST_F(FenetreTest, SaveAsWritesTheNewFileAndMakesItCurrent) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const auto copie = dossier.chemin() / "copie.dat";
  // Given as the answer of the save dialog, so Enregistrersous1Click writes there.
  fichierChoisi = QString::fromStdString(copie.string());
  f->Enregistrersous1Click();
  EXPECT_TRUE(LireTout(copie) == Ecrit(f->catalogue()));
  EXPECT_EQ(f->cheminFichier(), copie.string());
  // The title shows the new file's name without its folder.
  EXPECT_EQ(f->windowTitle(), "Quintrel V0.1  (par Ardemus) - Ouverture de : copie.dat");
}

TEST_F(FenetreTest, ResetOnTheAnimPageResetsTheGroupOnly) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1.5");
  ChoisirGroupe(*f, "BUS");
  Taper(Edit(*f, "EditGetInTime"), "0.777");
  // On the anim page the reset touches only the bound group's time; the vehicle's 1.5 stays.
  reponses = {platform::Reponse::Oui};
  f->Annuler1Click();
  EXPECT_EQ(f->catalogue().AnimGroups.at(16)->GetInTime.valeur,
            f->catalogue().AnimGroups.at(16)->GetInTime.origine);
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1.5");
  // Elsewhere it resets the vehicle and leaves the group.
  Taper(Edit(*f, "EditGetInTime"), "0.888");
  // On the general page the same command resets the vehicle and leaves the group's 0.888 alone.
  ChoisirPage(*f, "TabSheetGeneral");
  reponses = {platform::Reponse::Oui};
  f->Annuler1Click();
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, f->caisseAffichee()->fMass.origine);
  EXPECT_EQ(Edit(*f, "EditfMass")->palette().color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_EQ(f->catalogue().AnimGroups.at(16)->GetInTime.valeur, "0.888");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].titre, "Attention");
  // Each reset asks first, under the title "Attention".
  EXPECT_TRUE(messages[0].texte.contains("\nVoulez-vous continuer ?"));
}

TEST_F(FenetreTest, ResettingABikeResetsItsCarLineAndAnsweringNoKeepsIt) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Type 1 shows the bikes. The pointer is kept to check that the same record stays current after
  // both resets.
  ChoisirType(*f, 1);
  const auto* moto = static_cast<const MOTO*>(f->vehiculeCourant());
  Taper(Edit(*f, "EditfMass"), "1.5");
  Taper(Edit(*f, "EditLeanFwdCOM"), "2.5");
  f->Annuler1Click();  // answered No
  EXPECT_EQ(moto->voiture->fMass.valeur, "1.5");
  reponses = {platform::Reponse::Oui};
  f->Annuler1Click();
  // A confirmed reset restores both the bike's own field and its car line's mass.
  EXPECT_EQ(moto->voiture->fMass.valeur, moto->voiture->fMass.origine);
  EXPECT_EQ(moto->LeanFwdCOM.valeur, moto->LeanFwdCOM.origine);
  EXPECT_EQ(f->vehiculeCourant(), moto);
}

TEST_F(FenetreTest, ResetAllThenSaveWritesTheStockValues) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1.5");
  ChoisirGroupe(*f, "BUS");
  Taper(Edit(*f, "EditGetInTime"), "0.777");
  reponses = {platform::Reponse::Oui};
  // A single confirmation resets every table, and the displayed group's edit follows.
  f->Toutrinitialiser1Click();
  EXPECT_EQ(Edit(*f, "EditGetInTime")->text().toStdString(),
            f->catalogue().AnimGroups.at(16)->GetInTime.origine);
  EXPECT_TRUE(ToutParDefaut(f->catalogue()));
  f->SaveHandlingFile();
  EXPECT_TRUE(LireTout(jeu) == Ecrit(f->catalogue()));
}

TEST_F(FenetreTest, ResetsWithoutAnOpenFileShowNothing) {
  auto f = Demarrer();
  // Without an open file, neither reset asks anything.
  f->Annuler1Click();
  f->Toutrinitialiser1Click();
  EXPECT_TRUE(messages.empty());
}

TEST_F(FenetreTest, RestoreRefusesWithoutBackupOrOpenFile) {
  auto f = Demarrer();
  // The backup is looked for before the open file. The first refusal names the missing backup, and
  // the second, once backup/handling.dat.backup exists, names the missing open file.
  f->Res1Click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].texte, "Impossible de trouver le fichier de restauration");
  EXPECT_EQ(f->windowTitle(), "");
  EcrireTout(dossier.chemin() / "backup" / "handling.dat.backup", "x");
  f->Res1Click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].texte, "Aucun fichier handling n'est actuellement ouvert");
  EXPECT_TRUE(f->isVisible());
}

TEST_F(FenetreTest, RestoreCopiesTheBackupByteForByteAndQuits) {
  // CRLF, LF, and CRLF followed by a 0x1A byte. Each must come back exactly, with no line-end
  // conversion.
  const std::string sauvegardes[] = {"; a\r\nA 1\r\n", "; a\nA 1\n", "; a\r\nA 1\r\n\x1a"};
  for (const std::string& octets : sauvegardes) {
    const auto jeu = InstallerJeu(TexteStock());
    EcrireTout(dossier.chemin() / "backup" / "handling.dat.backup", octets);
    auto f = Demarrer();
    messages.clear();
    // No answer is queued, so the question gets No and the game file keeps its stock bytes.
    f->Res1Click();  // answered No
    EXPECT_TRUE(LireTout(jeu) == TexteStock());
    EXPECT_TRUE(f->isVisible());
    reponses = {platform::Reponse::Oui};
    f->Res1Click();
    EXPECT_EQ(LireTout(jeu), octets);
    // Three messages: the refused question, the accepted one, then the information notice.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].style, platform::Style::Information);
    EXPECT_EQ(messages[2].titre, "Quintrel");
    EXPECT_EQ(messages[2].texte, "Restauration effectuée.\nLe programme va maintenant se fermer");
    EXPECT_FALSE(f->isVisible());
  }
}

TEST_F(FenetreTest, RestoringTheBackupOverItselfLeavesIt) {
  const auto sauvegarde = dossier.chemin() / "backup" / "handling.dat.backup";
  EcrireTout(sauvegarde, TexteStock());
  auto f = Demarrer();
  // The open file is the backup itself, and the restore must leave its content intact before
  // closing.
  f->OpenHandlingFile(sauvegarde.string());
  reponses = {platform::Reponse::Oui};
  f->Res1Click();
  EXPECT_TRUE(LireTout(sauvegarde) == TexteStock());
  EXPECT_FALSE(f->isVisible());
}

TEST_F(FenetreTest, AFailedRestoreKeepsTheFileAndTheProgram) {
  const auto jeu = InstallerJeu(TexteStock());
  EcrireTout(dossier.chemin() / "backup" / "handling.dat.backup", "; stock\n");
  auto f = Demarrer();
  // Removing the game folder makes the copy fail after the question was accepted. The error comes
  // second, and the window stays open.
  std::filesystem::remove_all(jeu.parent_path());
  reponses = {platform::Reponse::Oui};
  f->Res1Click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].titre, "Erreur");
  EXPECT_TRUE(messages[1].texte.startsWith("La restauration a échoué : "));
  EXPECT_TRUE(f->isVisible());
}

TEST_F(FenetreTest, ToolPicturesRunOnReleaseOverThemWithTheLeftButton) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1.5");
  std::filesystem::remove(jeu);
  ImageOutil* image = Controle<ImageOutil>(*f, "Image3");
  const QPixmap normale = image->pixmap();
  // Pressed, moved away and released: nothing runs.
  QTest::mousePress(image, Qt::LeftButton);
  EXPECT_TRUE(image->enfoncee());
  // The release lands outside the picture, so it looks released but the save does not run.
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_FALSE(image->enfoncee());
  EXPECT_FALSE(std::filesystem::exists(jeu));
  // Right and middle buttons: pressed look, no command.
  for (auto bouton : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mousePress(image, bouton);
    EXPECT_TRUE(image->enfoncee());
    QTest::mouseRelease(image, bouton);
    EXPECT_FALSE(image->enfoncee());
  }
  EXPECT_FALSE(std::filesystem::exists(jeu));
  // The reset picture stays pressed while its question is on screen.
  bool enfonceePendantQuestion = false;
  // Replaces the fixture's message answer to read Image4's state at the moment the question is
  // asked, then answers No.
  platform::seams().message = [&](const platform::Message&) {
    enfonceePendantQuestion = Controle<ImageOutil>(*f, "Image4")->enfoncee();
    return platform::Reponse::Non;
  };
  QTest::mouseClick(Controle<ImageOutil>(*f, "Image4"), Qt::LeftButton);
  EXPECT_TRUE(enfonceePendantQuestion);
  EXPECT_FALSE(Controle<ImageOutil>(*f, "Image4")->enfoncee());
  // A normal left click on Image3 saves, recreating the deleted file.
  QTest::mouseClick(image, Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(jeu));
  EXPECT_EQ(Controle<ImageOutil>(*f, "Image6")->toolTip(), "Quitter");
  QTest::mouseClick(Controle<ImageOutil>(*f, "Image6"), Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
}

// The about window costs the start nothing: it is built when first asked for, and shows the
// help text read at start-up, not what the file holds by then.
TEST_F(FenetreTest, AboutWindowIsBuiltOnFirstUseWithTheHelpTextOfTheStart) {
  auto f = Demarrer();
  f->definirTexteAide(QStringLiteral("Aide lue au d\u00e9marrage"));
  // No TForm3 child exists before the first request.
  EXPECT_EQ(f->findChild<TForm3*>(), nullptr);

  QString affiche;
  // The about window is modal, so the check runs from a zero-delay timer inside its event loop. It
  // reads RichEdit1, then reject() closes the window and lets Apropos1Click return.
  QTimer::singleShot(0, f.get(), [&] {
    auto* form = f->findChild<TForm3*>();
    ASSERT_NE(form, nullptr);
    affiche = form->findChild<QTextBrowser*>(QStringLiteral("RichEdit1"))->toPlainText();
    form->reject();
  });
  f->Apropos1Click();
  EXPECT_EQ(affiche, QStringLiteral("Aide lue au d\u00e9marrage"));
}
