// Unsaved changes kept on disk while the program runs, and offered back after a crash.
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>
#include <QUndoStack>

#include "Document.h"
#include "Fusion.h"
#include "Morvaneedit.h"
#include "Recuperation.h"
#include "SuiviRecuperation.h"
#include "Textes.h"

namespace fs = std::filesystem;

namespace {

// Replaces the field's whole content through real key events: select all then Backspace empties
// it, so the typed text replaces the old value instead of being appended to it, and the edit
// reaches the document by the same path a user's keystrokes take.
void Taper(TForm1& f, const char* nom, const char* texte) {
  auto* edit = Controle<TMorvaneEdit>(f, nom);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, texte);
}

// The recovery files currently in the recovery folder, as FichiersRecuperation lists them; the
// tests count them to see when one is created or removed.
std::vector<fs::path> Recuperations() {
  return FichiersRecuperation(DossierRecuperation());
}

// Two values typed, their recovery file written, then the window ends as a crash would leave
// it: no close, no question. Returns the recovery file.
fs::path Planter(std::unique_ptr<TForm1> f) {
  // Two fields are changed, which is why Question below always announces "2 valeurs" for a file
  // written by Planter.
  Taper(*f, "EditfMass", "1750.50");
  Taper(*f, "EditfDragMult", "3.5");
  auto* suivi = Controle<SuiviRecuperation>(*f, "SuiviRecuperation");
  // Written at once rather than on the tracker's own timing, so the file exists before the window
  // goes away.
  suivi->ecrireMaintenant();
  const fs::path fichier = suivi->fichier();
  // Destroying the window without calling close() skips the unsaved-changes question, so the
  // recovery file written above is left on disk.
  f.reset();
  return fichier;
}

// Builds the exact question the next start must ask, taking the date from the recovery file itself
// so the expected text matches whatever moment it was written; `entre` is inserted between the
// date line and the final question. It throws instead of using ASSERT_TRUE because gtest's ASSERT
// macros can only be used in functions returning void.
QString Question(const fs::path& recuperation, const char* entre = "") {
  const auto r = LireTexteRecuperation(LireTout(recuperation));
  if (!r) throw std::runtime_error("unreadable recovery file");
  // The file stores seconds since the epoch; both the day and the time are formatted from that one
  // value.
  const QDateTime quand = QDateTime::fromSecsSinceEpoch(r->date);
  return QString::fromUtf8("Des modifications non enregistrées de « handling.dat » ont été "
                           "retrouvées (2 valeurs, le ") +
         quand.toString("dd/MM/yyyy") + QString::fromUtf8(" à ") + quand.toString("HH:mm") +
         ").\n" + QString::fromUtf8(entre) + QString::fromUtf8("Voulez-vous les récupérer ?");
}

// Keeps only the messages of one style, in the order they were shown, so a test can ignore other
// dialogs raised during start-up.
std::vector<platform::Message> DeStyle(const std::vector<platform::Message>& messages,
                                       platform::Style style) {
  std::vector<platform::Message> choisis;
  for (const auto& m : messages)
    if (m.style == style) choisis.push_back(m);
  return choisis;
}

}  // namespace

// The loop polls for up to 3 seconds so a slow run fails on the 1-second check below with a clear
// message rather than timing out.
TEST_F(FenetreTest, ARecoveryFileFollowsTheEditsWithinASecondAndGoesWhenNothingIsLeftUnsaved) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  QElapsedTimer chrono;
  chrono.start();
  Taper(*f, "EditfMass", "1750.50");
  // The field keeps the focus: the keystroke alone counts.
  while (Recuperations().empty() && chrono.elapsed() < 3000) QTest::qWait(20);
  // Exactly one file: the single window writes a single recovery file, however many keystrokes it
  // receives.
  ASSERT_EQ(Recuperations().size(), 1u);
  EXPECT_LE(chrono.elapsed(), 1000);
  QTest::qWait(100);  // the write itself is on another thread
  const auto r = LireTexteRecuperation(LireTout(Recuperations().front()));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->valeurs.size(), 1u);
  EXPECT_EQ(r->valeurs[0].valeur, "1750.50");
  // The recovery records the edited file's absolute path, so it can be matched to the file at the
  // next start.
  EXPECT_EQ(fs::path(r->fichier), fs::absolute(f->cheminFichier()));

  // Saving leaves nothing unsaved, so the recovery file is removed at once.
  f->SaveHandlingFile();
  EXPECT_TRUE(Recuperations().empty());
  Taper(*f, "EditfMass", "1800");
  Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
  EXPECT_EQ(Recuperations().size(), 1u);
  // Undone back to the saved values: nothing to keep.
  f->findChild<QUndoStack*>()->undo();
  // Writing when no value differs from the saved file deletes the recovery file instead of writing
  // an empty one.
  Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
  EXPECT_TRUE(Recuperations().empty());
  Taper(*f, "EditfMass", "1900");
  Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
  reponses = {platform::Reponse::Non};  // "Ne pas enregistrer"
  // close() returns true because "Ne pas enregistrer" discards the edits, and the recovery file
  // goes with them.
  EXPECT_TRUE(f->close());
  EXPECT_TRUE(Recuperations().empty());
  // Nothing but recovery files and their locks in the folder.
  for (const std::string& nom : Entrees(DossierRecuperation()))
    EXPECT_TRUE(nom.ends_with(".recup.verrou")) << nom;
}

// For each answer: `reprise` says whether the recovered values are applied, `gardee` whether the
// recovery file stays on disk for a later start.
TEST_F(FenetreTest, EachAnswerToTheRecoveryQuestionDoesWhatItSays) {
  const auto jeu = InstallerJeu(TexteStock());
  const struct {
    platform::Reponse reponse;
    const char* bouton;
    bool reprise;
    bool gardee;
  } cas[] = {
      {platform::Reponse::Oui, "Récupérer", true, false},
      {platform::Reponse::Annuler, "Plus tard", false, true},
      {platform::Reponse::Non, "Supprimer", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.bouton);
    // Clears what the previous case kept, so the file Planter writes is the only one and exactly
    // one question is asked.
    for (const fs::path& p : Recuperations()) SupprimerRecuperation(p);
    const fs::path recuperation = Planter(Demarrer());
    ASSERT_TRUE(fs::exists(recuperation));
    const QString attendue = Question(recuperation);
    messages.clear();
    reponses = {c.reponse};
    // Starting a window finds the recovery file and asks; the fake dialog answers with
    // `c.reponse`.
    auto f = Demarrer();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, platform::Style::Recuperation);
    EXPECT_EQ(messages[0].titre, "Quintrel");
    EXPECT_EQ(messages[0].texte, attendue);
    const CAISSE& voiture = *f->caisseAffichee();
    EXPECT_EQ(voiture.fMass.valeur == "1750.50", c.reprise);
    EXPECT_EQ(voiture.fDragMult.valeur == "3.5", c.reprise);
    EXPECT_EQ(f->modificationsNonEnregistrees(), c.reprise);
    // Recovered values form a single undo step, or none when nothing is recovered.
    EXPECT_EQ(f->findChild<QUndoStack*>()->count(), c.reprise ? 1 : 0);
    EXPECT_EQ(fs::exists(recuperation), c.gardee);
    EXPECT_TRUE(LireTout(jeu) == TexteStock());  // the file itself is never written
    if (c.reprise) {
      // One step, undone as one.
      f->findChild<QUndoStack*>()->undo();
      EXPECT_NE(voiture.fMass.valeur, "1750.50");
      EXPECT_FALSE(f->modificationsNonEnregistrees());
    }
    // Closed clean: what was kept for later stays.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(fs::exists(recuperation), c.gardee);
    f.reset();
    // What was kept is offered again at the next start.
    messages.clear();
    // "Plus tard" again, so a kept file survives this check; one recovery question is seen only
    // when the file was kept.
    reponses = {platform::Reponse::Annuler};
    f = Demarrer();
    EXPECT_EQ(DeStyle(messages, platform::Style::Recuperation).size(), c.gardee ? 1u : 0u);
  }
}

// The appended line end makes the file on disk differ from the one the recovery was taken from,
// which is what brings the extra sentence into the question.
TEST_F(FenetreTest, ARecoveryOfAFileChangedOnDiskSinceSaysSoAndIsAppliedValueByValue) {
  const auto jeu = InstallerJeu(TexteStock());
  const fs::path recuperation = Planter(Demarrer());
  // Someone else saved another value of the same car meanwhile.
  std::string autre = TexteStock();
  autre += "\r\n";
  EcrireTout(jeu, autre);
  const QString attendue = Question(recuperation, "Le fichier a changé sur le disque depuis : "
                                                  "elles seront reprises valeur par valeur.\n");
  reponses = {platform::Reponse::Oui};
  auto f = Demarrer();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].texte, attendue);
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1750.50");
  EXPECT_TRUE(f->modificationsNonEnregistrees());
}

// The answer "Non" would delete the first window's recovery file if it were offered; the file
// still existing proves the second start never offered it.
TEST_F(FenetreTest, ASecondInstanceNeverTakesTheRecoveryOfARunningOne) {
  InstallerJeu(TexteStock());
  auto premiere = Demarrer();
  Taper(*premiere, "EditfMass", "1750.50");
  auto* suivi = Controle<SuiviRecuperation>(*premiere, "SuiviRecuperation");
  suivi->ecrireMaintenant();
  reponses = {platform::Reponse::Non};  // "Supprimer", were it asked
  auto seconde = Demarrer();
  EXPECT_TRUE(DeStyle(messages, platform::Style::Recuperation).empty());
  EXPECT_TRUE(fs::exists(suivi->fichier()));
  // The second one's own edits have a file of their own.
  Taper(*seconde, "EditfMass", "1800");
  Controle<SuiviRecuperation>(*seconde, "SuiviRecuperation")->ecrireMaintenant();
  // Two files: each running window keeps its own.
  EXPECT_EQ(Recuperations().size(), 2u);
}

TEST_F(FenetreTest, AnUnreadableRecoveryFileOrOneOfAFileDeletedSinceIsSaidAndKeptAside) {
  const auto jeu = InstallerJeu(TexteStock());
  // A recovery of another file, deleted since.
  const fs::path autre = dossier.chemin() / "mods" / "handling.dat";
  EcrireTout(autre, TexteStock());
  const fs::path orpheline = Planter(std::make_unique<TForm1>(nullptr, autre.string()));
  fs::remove(autre);
  const fs::path illisible = DossierRecuperation() / "handling.dat.0.1.recup";
  // A header followed by content that LireTexteRecuperation cannot read, so the file counts as
  // unreadable.
  EcrireTout(illisible, "quintrel-recuperation 1\nfichier /jeu/handling.dat\nempr");
  auto f = Demarrer();
  const auto infos = DeStyle(messages, platform::Style::Information);
  // Two information notes in this order: the unreadable file first, then the one whose edited file
  // is gone; neither is offered as a recovery.
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_TRUE(DeStyle(messages, platform::Style::Recuperation).empty());
  // The path is taken by value, so `+=` builds the set-aside name without changing the caller's
  // path.
  const auto aPart = [](fs::path p) { return p += ".a-part"; };
  EXPECT_EQ(infos[0].texte.toStdString(),
            "Le fichier de récupération « handling.dat.0.1.recup » est illisible : il a été mis "
            "de côté, sans rien reprendre.\n" + aPart(illisible).string());
  EXPECT_EQ(infos[1].texte.toStdString(),
            "Des modifications non enregistrées de « " + fs::absolute(autre).string() +
                " » ont été retrouvées, mais ce fichier n'existe plus.\nElles sont gardées "
                "dans " + aPart(orpheline).string() + ".");
  EXPECT_TRUE(fs::exists(aPart(illisible)));
  EXPECT_TRUE(fs::exists(aPart(orpheline)));
  // Set-aside files no longer count as recovery files, so the folder lists none.
  EXPECT_TRUE(Recuperations().empty());
  // Said once: the next start asks nothing.
  f.reset();
  messages.clear();
  f = Demarrer();
  // Nothing is said the second time: the set-aside files are not recovery files any more.
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

// Mass saved as 1750.50, then "Tout réinitialiser" puts it back to stock, so the mass differs from
// the saved file again; together with the drag typed as 4.5 the recovery must hold exactly 2
// values.
TEST_F(FenetreTest, ARecoveryBringsBackExactlyTheValuesLeftAfterTypingAResetOfEverythingAndMore) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(*f, "EditfMass", "1750.50");
  f->SaveHandlingFile();
  Taper(*f, "EditfDragMult", "3.5");
  reponses = {platform::Reponse::Oui};
  f->Toutrinitialiser1Click();  // the saved mass too goes back to its stock value
  Taper(*f, "EditfDragMult", "4.5");
  // The whole catalogue written out as it stands, to compare byte for byte with what a recovery
  // rebuilds.
  const std::string laisse = Ecrit(f->catalogue());
  Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
  const auto r = LireTexteRecuperation(LireTout(Recuperations().at(0)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->valeurs.size(), 2u);
  f.reset();
  reponses = {platform::Reponse::Oui};
  f = Demarrer();
  EXPECT_EQ(Ecrit(f->catalogue()), laisse);
}

// A recovery also covers records a merge added, not only the values of existing ones.
TEST_F(FenetreTest, ARecoveryBringsBackTheVehiclesAMergeAddedWithTheirValues) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // A car and a bike (its car line and its own) only the other file has, one value then typed
  // in the added bike's car line.
  const std::string ajouts = LignesAjoutees();
  Catalogue base, leur;
  LireCatalogue(base, TexteStock(), "");
  LireCatalogue(leur, TexteStock(), TexteStock() + ajouts);
  auto* document = f->findChild<Document*>();
  document->fusionner("Fusion de leur.dat",
                      ChangementsChoisis(Fusionner(base, document->catalogue(), leur), {}));
  MOTO* zippa = TrouverRecord<MOTO>(document->catalogue(), "ZIPPA");
  ASSERT_TRUE(zippa && zippa->voiture);
  // Written through the document directly, on the added bike's car record, so the recovery holds
  // both the added vehicles and this later value.
  document->ecrire(zippa->voiture->fMass.valeur, "333.0", {zippa->voiture, 0}, false, "masse");
  const std::string laisse = Ecrit(f->catalogue());
  Controle<SuiviRecuperation>(*f, "SuiviRecuperation")->ecrireMaintenant();
  f.reset();
  reponses = {platform::Reponse::Oui};
  f = Demarrer();
  EXPECT_EQ(Ecrit(f->catalogue()), laisse);
  ASSERT_TRUE(TrouverRecord<MOTO>(f->catalogue(), "ZIPPA"));
  // Undone, the recovered step takes the vehicles out again: one step, as any recovery.
  f->findChild<QUndoStack*>()->undo();
  EXPECT_FALSE(TrouverRecord<CAISSE>(f->catalogue(), "NOUVELLE"));
  EXPECT_FALSE(TrouverRecord<MOTO>(f->catalogue(), "ZIPPA"));
}

// Undoing past a save leaves the window differing from the file on disk, so a recovery file holds
// the stock mass the undo went back to; redoing returns to the saved state and the file is
// removed.
TEST_F(FenetreTest, UndoingPastASaveIsAnUnsavedChangeKeptWithTheValueUndoneToAndRedoingEndsIt) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  auto* suivi = Controle<SuiviRecuperation>(*f, "SuiviRecuperation");
  Taper(*f, "EditfMass", "1750.50");
  f->SaveHandlingFile();
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  f->findChild<QUndoStack*>()->undo();
  EXPECT_TRUE(f->modificationsNonEnregistrees());
  suivi->ecrireMaintenant();
  ASSERT_EQ(Recuperations().size(), 1u);
  const auto r = LireTexteRecuperation(LireTout(Recuperations().front()));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->valeurs.size(), 1u);
  EXPECT_EQ(r->valeurs[0].valeur, f->caisseAffichee()->fMass.valeur);
  EXPECT_NE(r->valeurs[0].valeur, "1750.50");
  f->findChild<QUndoStack*>()->redo();
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  suivi->ecrireMaintenant();
  EXPECT_TRUE(Recuperations().empty());
}
