// Start-up, opening, the vehicle browser and the binding of every vehicle page.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <set>
#include <sstream>

#include "Chemins.h"
#include "HandlingWriter.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Sortes.h"
#include "Tables.h"
#include "Textes.h"
#include "Unit2.h"

namespace {

// Collects the titles of the tabs currently in the widget, in order, so the page set of a kind can
// be compared as one list.
QStringList Onglets(const QTabWidget* pages) {
  QStringList titres;
  for (int i = 0; i < pages->count(); ++i) titres << pages->tabText(i);
  return titres;
}

// Every text value of a record, to see which one an edit changed.
template <typename R>
std::vector<std::string> Valeurs(const R& r) {
  // The values come in the order of textes(), so two snapshots of the same record compare position
  // by position.
  std::vector<std::string> v;
  for (const auto* champ : r.textes()) v.push_back(champ->valeur);
  return v;
}

// The tree's node of the kind whose map holds that record class.
int Type(Enregistrement enregistrement) {
  // Gives the index in SortesVehicule of the kind whose record class matches, or -1 when no kind
  // has it.
  const auto& sortes = SortesVehicule();
  for (std::size_t k = 0; k < sortes.size(); ++k)
    if (sortes[k].enregistrement == enregistrement) return static_cast<int>(k);
  return -1;
}

// Text values of the record a kind's own page shows, by kind; cars have no such page.
template <typename R>
std::vector<std::string> ValeursDe(const MorvaneStruct* r) {
  // Casts the generic record to the kind's class; the caller has to pass a record that really is
  // an R.
  return Valeurs(*static_cast<const R*>(r));
}
// Cars have no page of their own, so their snapshot is always empty and compares equal to itself.
std::vector<std::string> Aucune(const MorvaneStruct*) {
  return {};
}
// Indexed by the kind number used with ChoisirType: 0 cars, 1 bikes, 2 planes, 3 boats, the same
// order as the page cases below.
std::vector<std::string> (*const kValeursPropres[])(const MorvaneStruct*) = {
    Aucune, ValeursDe<MOTO>, ValeursDe<AVION>, ValeursDe<BATEAU>};

}  // namespace

TEST_F(FenetreTest, StartsWithoutTheGameWithAnEmptyBrowserAndAllPages) {
  // With no game installed the window opens with the fixed size, an empty browser and placeholder
  // texts in the fields, and no combo entry chosen.
  auto f = Demarrer();
  EXPECT_EQ(f->windowTitle(), "Quintrel V0.1 ");
  EXPECT_EQ(f->centralWidget()->size(), QSize(650, 465));
  EXPECT_EQ(f->minimumSize(), f->maximumSize());  // cannot be resized
  EXPECT_EQ(NomsListe(*f).size(), 0);
  EXPECT_FALSE(f->fichierOuvert());
  EXPECT_TRUE(LectureDefauts);
  EXPECT_EQ(Onglets(Controle<QTabWidget>(*f, "PageControl1")),
            QStringList({"General", "Transmission et Suspensions", "Flags véhicule",
                         "Flags conduite", "Hélico", "Bateau", "Moto", "Grp. anim."}));
  EXPECT_EQ(f->findChild<TMorvaneEdit*>("EditfMass")->text(), "?");
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), "##############");
  EXPECT_EQ(Controle<TMorvaneComboBox>(*f, "ComboAnimationGroupCaisse")->currentIndex(), -1);
  // Choosing a kind before any file only records the kind.
  ChoisirType(*f, 1);
  EXPECT_EQ(f->typeSelectionne(), 1);
  EXPECT_EQ(NomsListe(*f).size(), 0);
  EXPECT_EQ(Controle<QTabWidget>(*f, "PageControl1")->count(), 8);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FenetreTest, StartsWithTheGameFileFoundThroughTheWineRegistry) {
  // The prefix holds the folders in another case than the registry value.
  valeurRegistre = "C:\\Games\\Morvane";
  // The file sits under the prefix's drive_c with lowercase and uppercase folder names that differ
  // from the registry value, and it must still be found.
  const auto chemin = dossier.chemin() / "wine/drive_c/games/MORVANE/Common/Data/handling.dat";
  EcrireTout(chemin, TexteStock());
  auto f = Demarrer();
  EXPECT_EQ(f->windowTitle(), "Quintrel V0.1  (par Ardemus) - Ouverture de : handling.dat");
  EXPECT_TRUE(f->fichierOuvert());
  EXPECT_EQ(f->cheminFichier(), chemin.string());
  EXPECT_EQ(Controle<QTreeWidget>(*f, "TreeView1")->currentItem(),
            Controle<QTreeWidget>(*f, "TreeView1")->topLevelItem(0));
  // The browser starts on cars, so it lists one name per car record, with the first row selected
  // and shown in the ID field.
  ASSERT_EQ(NomsListe(*f).size(), static_cast<int>(f->catalogue().Voitures.size()));
  EXPECT_EQ(LigneCourante(*f), 0);
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), NomsListe(*f).at(0));
  EXPECT_EQ(f->catalogue().Voitures.size(), 104u);
  EXPECT_TRUE(messages.empty());
}

// French players' folders have accents: the file the registry names opens at start, and the
// window keeps its name in the platform's 8-bit names (Windows-1252 on Windows, where mingw's
// path::string() gave UTF-8 and the file was not found).
TEST_F(FenetreTest, StartsWithTheGameFileOfAnAccentedFolder) {
  const auto jeu = InstallerJeu(TexteStock(), "Jeux vid\xE9o");
  auto f = Demarrer();
  EXPECT_TRUE(f->fichierOuvert());
  // The stored path is the platform's byte form of the accented path, not its UTF-8 text.
  EXPECT_EQ(f->cheminFichier(), platform::OctetsChemin(jeu));
  EXPECT_EQ(f->catalogue().Voitures.size(), 104u);
  EXPECT_TRUE(messages.empty());
  f->Ouvrir1Click();  // cancelled: the dialog starts at the game's file
  ASSERT_EQ(dialoguesOuverts.size(), 1u);
  // The dialog gets the path as UTF-16, so the accent reaches it intact whatever the 8-bit form
  // is.
  EXPECT_EQ(dialoguesOuverts[0], QString::fromStdU16String(jeu.u16string()));
}

TEST_F(FenetreTest, RegistryValueWithoutTheFileOpensNothingButPresetsTheDialog) {
  valeurRegistre = "C:\\Games\\Morvane";
  auto f = Demarrer();
  // The title shows the path composed from the registry value, with the registry's casing plus
  // common/data/handling.dat, even though nothing was opened.
  const QString compose = QString::fromStdString(
      (dossier.chemin() / "wine/drive_c/Games/Morvane/common/data/handling.dat").string());
  EXPECT_EQ(f->windowTitle(), compose);
  EXPECT_FALSE(f->fichierOuvert());
  EXPECT_EQ(NomsListe(*f).size(), 0);
  // The dialog is preset only to a file that can be read.
  f->Ouvrir1Click();  // cancelled
  ASSERT_EQ(dialoguesOuverts.size(), 1u);
  EXPECT_EQ(dialoguesOuverts[0], "");
  EXPECT_EQ(f->windowTitle(), compose);
  EXPECT_FALSE(f->fichierOuvert());
}

TEST_F(FenetreTest, EachKindShowsItsListAndPages) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Every kind shows the two common pages, then its own page if it has one, then the three closing
  // pages; cars have only the common and closing ones.
  const QStringList communs = {"General", "Transmission et Suspensions"};
  const QStringList fin = {"Flags véhicule", "Flags conduite", "Grp. anim."};
  struct Cas {
    int type;
    QStringList pages;
    std::size_t nombre;
  } cas[] = {
      {1, communs + QStringList{"Moto"} + fin, f->catalogue().Motos.size()},
      {2, communs + QStringList{"Hélico"} + fin, f->catalogue().Avions.size()},
      {3, communs + QStringList{"Bateau"} + fin, f->catalogue().Bateaux.size()},
      {0, communs + fin, f->catalogue().Voitures.size()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.type);
    // Starting each case from a flags page checks that switching the kind brings the view back to
    // the General page.
    ChoisirPage(*f, "TabSheet4");
    ChoisirType(*f, c.type);
    EXPECT_EQ(Onglets(Controle<QTabWidget>(*f, "PageControl1")), c.pages);
    EXPECT_EQ(PageCourante(*f), Controle(*f, "TabSheetGeneral"));
    ASSERT_EQ(NomsListe(*f).size(), static_cast<int>(c.nombre));
    // The list must already be in sorted order, so sorting a copy must change nothing.
    QStringList tries = NomsListe(*f);
    tries.sort();
    EXPECT_EQ(NomsListe(*f), tries);
    EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), NomsListe(*f).at(0));
  }
}

TEST_F(FenetreTest, ABikeIsListedUnderBikesWithItsCarLineValues) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Takes the first bike; its name must not appear in the car list shown at start, yet its
  // car-line record has to exist.
  const auto& [nom, moto] = *f->catalogue().Motos.begin();
  ASSERT_NE(moto->voiture, nullptr);
  EXPECT_FALSE(NomsListe(*f).contains(QString::fromStdString(nom)));
  ChoisirType(*f, 1);
  ChoisirVehicule(*f, nom);
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text().toStdString(), nom);
  // A bike's car pages show its linked car record itself, not a copy, and its own page shows the
  // bike record's values.
  EXPECT_EQ(f->caisseAffichee(), moto->voiture);
  EXPECT_EQ(f->findChild<TMorvaneEdit*>("EditfMass")->text().toStdString(),
            moto->voiture->fMass.valeur);
  EXPECT_EQ(f->findChild<TMorvaneEdit*>("EditLeanFwdCOM")->text().toStdString(),
            moto->LeanFwdCOM.valeur);
  // The combo shows the entry that correspInv maps the record's anim-group value to.
  EXPECT_EQ(Controle<TMorvaneComboBox>(*f, "ComboAnimationGroupCaisse")->currentIndex(),
            Controle<TMorvaneComboBox>(*f, "ComboAnimationGroupCaisse")
                ->correspInv(moto->voiture->m_nAnimGroup.valeur));
}

TEST_F(FenetreTest, ShortFlagTextsArePaddedInBothValuesWhenShown) {
  // A car whose flags the file writes short.
  auto f0 = Demarrer();
  // Skips names that are also bikes, planes or boats, so the line to rewrite belongs to a plain
  // car.
  auto entree = f0->catalogue().Voitures.begin();
  while (f0->catalogue().Motos.count(entree->first) ||
         f0->catalogue().Avions.count(entree->first) ||
         f0->catalogue().Bateaux.count(entree->first))
    ++entree;
  const auto& [nom, caisse] = *entree;
  std::ostringstream ligne;
  ligne << nom << " " << *caisse;
  std::string texte = ligne.str();
  const std::string m = caisse->mFlags.valeur, h = caisse->hFlags.valeur;
  // Searches from the end for the two flag words side by side; the replaced length covers both
  // words and the three spaces around them.
  const auto pos = texte.rfind(" " + m + " " + h + " ");
  ASSERT_NE(pos, std::string::npos);
  texte.replace(pos, m.size() + h.size() + 3, " 20004A 0 ");
  const std::string nomVoiture = nom;
  const std::string mDefaut = caisse->mFlags.origine;
  // The first window is closed before the game is reinstalled with the rewritten line.
  f0.reset();

  InstallerJeu(RemplacerLigne(TexteStock(), nomVoiture, texte));
  auto f = Demarrer();
  ChoisirVehicule(*f, nomVoiture);
  CAISSE* c = f->catalogue().Voitures.at(nomVoiture);
  // Showing the car pads both stored values to eight digits, and the stock value of each word is
  // padded the same way.
  EXPECT_EQ(c->mFlags.valeur, "0020004A");
  EXPECT_EQ(c->hFlags.valeur, "00000000");
  std::string attendu = mDefaut;
  NormaliserFlags(attendu);
  EXPECT_EQ(c->mFlags.origine, attendu);
  EXPECT_EQ(c->mFlags.origine.size(), 8u);
  EXPECT_EQ(c->hFlags.origine.size(), 8u);
  // Binding changed no digit's case.
  // 0020004A: digit 1 = A (8 + 2), digit 2 = 4, digit 6 = 2.
  for (const auto& [nom, coche] : {std::pair{"ModelFlag18", true}, std::pair{"ModelFlag12", true},
                                   std::pair{"ModelFlag11", false}, std::pair{"ModelFlag24", true},
                                   std::pair{"ModelFlag62", true}, std::pair{"ModelFlag54", false}})
    EXPECT_EQ(f->findChild<TMorvaneCheckBox*>(nom)->isChecked(), coche) << nom;
}

// One row per edit of the vehicle pages: typing into it changes its own field and no other.
TEST_F(FenetreTest, EveryEditChangesExactlyItsOwnField) {
  // Goes through every row of every vehicle page under the kind that owns its record, replacing
  // the field's text and checking that only that field's value changes in both the car record and
  // the kind's own record.
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  int essais = 0;
  for (const PageChamps& page : PagesVehicule()) {
    const int type = Type(page.enregistrement);
    ChoisirType(*f, type);
    ChoisirPage(*f, page.nomPage);
    const MorvaneStruct* special = f->vehiculeCourant();
    for (const GroupeChamps& groupe : page.groupes)
      for (const LigneChamp& ligne : groupe.lignes) {
        SCOPED_TRACE(ligne.controle);
        auto* edit = f->findChild<TMorvaneEdit*>(ligne.controle);
        ASSERT_NE(edit, nullptr);
        auto voiture = Valeurs(*f->caisseAffichee());
        std::vector<std::string> propres = kValeursPropres[type](special);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "4242.5");
        (type == 0 ? voiture : propres)[IndiceChamp(page.enregistrement, ligne.colonne)] = "4242.5";
        EXPECT_EQ(Valeurs(*f->caisseAffichee()), voiture);
        EXPECT_EQ(kValeursPropres[type](special), propres);
        ++essais;
      }
  }
  // 33 + 15 + 22 + 19 = 89 rows in all, so no row of any page can be skipped.
  EXPECT_EQ(essais, 33 + 15 + 22 + 19);
}

TEST_F(FenetreTest, FlagBoxesSitWhereTheirNamesSay) {
  auto f = Demarrer();
  // Captures the word, the digit position 1–8 and the bit value 1, 2, 4 or 8; the bit value minus
  // one indexes the row, so slots 0, 1, 3 and 7 are used.
  const QRegularExpression nom("^(ModelFlag|HandlingFlag)([1-8])([1248])$");
  std::set<TMorvaneCheckBox*> vues;
  int boites = 0;
  for (auto* boite : f->findChildren<TMorvaneCheckBox*>()) {
    const auto m = nom.match(boite->objectName());
    if (!m.hasMatch()) continue;
    ++boites;
    const int mot = m.captured(1) == "ModelFlag" ? 0 : 1;
    const int chiffre = m.captured(2).toInt(), bit = m.captured(3).toInt();
    auto& table = mot == 0 ? f->tableFlags(0) : f->tableFlags(1);
    // A box must sit in the table of its word at [digit − 1][bit − 1] and carry the label NomFlag
    // gives for that place; HandlingFlag74, for example, belongs at tableFlags(1)[6][3].
    EXPECT_EQ(table[chiffre - 1][bit - 1], boite) << boite->objectName().toStdString();
    EXPECT_EQ(boite->text().toStdString(), NomFlag(mot, chiffre, bit));
    EXPECT_TRUE(vues.insert(boite).second);
  }
  // 61 named boxes and 61 filled slots, each box seen once, mean no slot holds a box twice or an
  // unnamed one: 64 bit positions minus the three empty handling ones checked below.
  EXPECT_EQ(boites, 61);
  int places = 0;
  for (const auto* table : {&f->tableFlags(0), &f->tableFlags(1)})
    for (const auto& ligne : *table)
      for (const auto* boite : ligne) places += boite != nullptr;
  EXPECT_EQ(places, 61);
  EXPECT_EQ(f->tableFlags(1)[6][7], nullptr);
  EXPECT_EQ(f->tableFlags(1)[7][3], nullptr);
  EXPECT_EQ(f->tableFlags(1)[7][7], nullptr);
  // These two boxes exist and hold their table slots but are hidden, so no person can tick them.
  EXPECT_FALSE(f->findChild<TMorvaneCheckBox*>("ModelFlag38")->isVisibleTo(f.get()));
  EXPECT_FALSE(f->findChild<TMorvaneCheckBox*>("HandlingFlag12")->isVisibleTo(f.get()));
}

// Ticking every box a person can see leaves the hidden and unboxed bits as they were.
TEST_F(FenetreTest, HiddenAndUnboxedBitsNeverChange) {
  InstallerJeu(TexteStock());
  std::string nom;
  std::unique_ptr<CAISSE> premiere;
  {
    auto f = Demarrer();
    nom = Controle<QLineEdit>(*f, "EditID")->text().toStdString();
    // Copies the first car shown at start inside a scope, so that window is gone before the game
    // is reinstalled.
    premiere = std::make_unique<CAISSE>(*f->caisseAffichee());
  }
  struct Cas {
    const char* depart;
    const char* modele;
    const char* conduite;
  } cas[] = {
      {"00000000", "fffff7ff", "37fffffd"},  // every visible box ticked
      {"ffffffff", "00000800", "c8000002"},  // every visible box unticked
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.depart);
    // The first car listed, with both flag words at the starting value, is shown on opening.
    CAISSE depart = *premiere;
    depart.mFlags.valeur = c.depart;
    depart.hFlags.valeur = c.depart;
    std::ostringstream ligne;
    ligne << nom << " " << depart;
    InstallerJeu(RemplacerLigne(TexteStock(), nom, ligne.str()));
    auto f = Demarrer();
    ASSERT_EQ(f->caisseAffichee()->mFlags.valeur, c.depart);
    for (const char* nomPage : {"TabSheet3", "TabSheet4"}) {
      ChoisirPage(*f, nomPage);
      QWidget* page = Controle(*f, nomPage);
      // Only boxes visible on the page are touched; hidden boxes and bits without a box must keep
      // the starting value.
      for (auto* boite : page->findChildren<TMorvaneCheckBox*>())
        if (boite->isVisibleTo(page)) Cocher(boite);
    }
    EXPECT_EQ(f->caisseAffichee()->mFlags.valeur, c.modele);
    EXPECT_EQ(f->caisseAffichee()->hFlags.valeur, c.conduite);
  }
}

TEST_F(FenetreTest, AVehicleTheSecondFileLacksKeepsItsEdits) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Edits the second listed car and then opens a file that lists only the third, to see how
  // opening merges into the catalogue.
  const std::string nom = NomsListe(*f).at(1).toStdString();
  const std::string autre = NomsListe(*f).at(2).toStdString();
  ChoisirVehicule(*f, nom);
  auto* masse = f->findChild<TMorvaneEdit*>("EditfMass");
  masse->selectAll();
  QTest::keyClicks(masse, "1234.5");
  // File B lists only one other car, with a new mass.
  std::ostringstream b;
  b << "; B\n" << autre << " ";
  CAISSE copie = *f->catalogue().Voitures.at(autre);
  copie.fMass.valeur = "999.0";
  b << copie << "\n";
  const auto cheminB = dossier.chemin() / "b.dat";
  EcrireTout(cheminB, b.str());
  // The path the open dialog will hand back.
  fichierChoisi = QString::fromStdString(cheminB.string());
  reponses = {platform::Reponse::Non};  // the edit is not saved to the first file
  f->Ouvrir1Click();
  EXPECT_EQ(f->cheminFichier(), cheminB.string());
  // Vehicles the new file lacks keep their edited values, the listed one takes the file's value,
  // and the catalogue keeps all 104 cars.
  EXPECT_EQ(f->catalogue().Voitures.at(nom)->fMass.valeur, "1234.5");
  EXPECT_EQ(f->catalogue().Voitures.at(autre)->fMass.valeur, "999.0");
  EXPECT_EQ(f->catalogue().Voitures.size(), 104u);
}

TEST_F(FenetreTest, OpeningTheSameFileTwiceGivesTheSameCatalogue) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  const std::string premier = Ecrit(f->catalogue());
  f->OpenHandlingFile(jeu.string());
  // Compared with == so a failure does not print both whole saves.
  EXPECT_TRUE(Ecrit(f->catalogue()) == premier);
  EXPECT_EQ(f->catalogue().Voitures.size(), 104u);
  // A second reading must leave every bike linked to a car record.
  for (const auto& [nom, moto] : f->catalogue().Motos) EXPECT_NE(moto->voiture, nullptr) << nom;
}

TEST_F(FenetreTest, AnUnreadablePathChangesNothingAndSaysSo) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  const std::string avant = Ecrit(f->catalogue());
  const QString titre = f->windowTitle();
  std::filesystem::create_directories(dossier.chemin() / "un dossier");
  // A missing file and a folder must both fail the same way.
  for (const auto& chemin : {dossier.chemin() / "absent.dat", dossier.chemin() / "un dossier"}) {
    SCOPED_TRACE(chemin.string());
    // Cleared on each round so exactly one error is counted per failed open.
    messages.clear();
    f->OpenHandlingFile(chemin.string());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, platform::Style::Erreur);
    EXPECT_EQ(messages[0].titre, "Erreur");
    EXPECT_TRUE(messages[0].texte.startsWith("Impossible d'ouvrir le fichier : "));
    EXPECT_EQ(f->windowTitle(), titre);
    EXPECT_EQ(f->cheminFichier(), jeu.string());
    EXPECT_TRUE(f->fichierOuvert());
    // The failed open leaves the open file, title, path and catalogue as they were.
    EXPECT_FALSE(LectureDefauts);
    EXPECT_EQ(f->catalogue().Voitures.size(), 104u);
    EXPECT_TRUE(Ecrit(f->catalogue()) == avant);
  }
}

TEST_F(FenetreTest, ThePreviewComesFromTheCurrentFolder) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const std::string premier = NomsListe(*f).at(0).toStdString();
  const std::string second = NomsListe(*f).at(1).toStdString();
  QImage image(64, 40, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  std::filesystem::create_directories(dossier.chemin() / "mini_screen");
  // Only the second car gets a preview image, under mini_screen in the test folder and named after
  // the car.
  ASSERT_TRUE(image.save(
      QString::fromStdString((dossier.chemin() / "mini_screen" / (second + ".jpg")).string())));
  ChoisirVehicule(*f, second);
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text().toStdString(), second);
  EXPECT_FALSE(Controle<QLabel>(*f, "Image5")->pixmap().isNull());
  ChoisirVehicule(*f, premier);
  // Moving to a car without a file under mini_screen clears the preview instead of keeping the
  // last image, and does so with no message.
  EXPECT_TRUE(Controle<QLabel>(*f, "Image5")->pixmap().isNull());
  EXPECT_TRUE(messages.empty());
}

// Every click on a vehicle binds it, the one on display included (an emptied value gets its
// default back), and so does every keyboard move; a choice made in code binds nothing.
TEST_F(FenetreTest, EveryClickAndKeyboardMoveInTheListBindsItsVehicle) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const QStringList noms = NomsListe(*f);
  auto* masse = f->findChild<TMorvaneEdit*>("EditfMass");
  const std::string defaut = f->caisseAffichee()->fMass.origine;
  // Emptying the field leaves an empty value in the record; clicking the car already shown binds
  // it again and brings the default back to both.
  masse->setFocus();
  masse->selectAll();
  QTest::keyClick(masse, Qt::Key_Backspace);
  ASSERT_EQ(f->caisseAffichee()->fMass.valeur, "");
  ChoisirVehicule(*f, noms.at(0).toStdString());
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, defaut);
  EXPECT_EQ(masse->text().toStdString(), defaut);

  auto* liste = Controle<QListView>(*f, "ListBox1");
  liste->setFocus();
  const struct {
    Qt::Key touche;
    int ligne;
  } moves[] = {{Qt::Key_Down, 1},
               {Qt::Key_End, static_cast<int>(noms.size()) - 1},
               {Qt::Key_Up, static_cast<int>(noms.size()) - 2},
               {Qt::Key_Home, 0}};
  for (const auto& m : moves) {
    QTest::keyClick(liste, m.touche);
    EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), noms.at(m.ligne)) << m.ligne;
    EXPECT_EQ(f->vehiculeCourant(), f->catalogue().Voitures.at(noms.at(m.ligne).toStdString()));
  }
  // A row chosen in code leaves the ID on row 0, where Home left it.
  liste->setCurrentIndex(liste->model()->index(2, 0));
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), noms.at(0));
}
