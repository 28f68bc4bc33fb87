// Nothing the user has is lost without a word: what an open cannot keep, a file changed on disk
// or not a handling file at all, and quitting with unsaved changes.
#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>

#include "DepotFichier.h"
#include "Gardes.h"
#include "ImageOutil.h"
#include "Morvaneedit.h"
#include "Textes.h"
#include "Unit2.h"

using platform::Reponse;
using platform::Style;

namespace {

// Part of the opening message and of the save's question for a file that does not look like a
// handling file.
const QString kPasHandling = QString::fromUtf8("ne ressemble pas à un fichier handling");

TMorvaneEdit* Edit(TForm1& f, const char* nom) {
  return Controle<TMorvaneEdit>(f, nom);
}

// Same replacement typing as with a person, taking a QString.
void Taper(TMorvaneEdit* edit, const QString& texte) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, texte);
}

// The stock text as a text editor saves it in UTF-16 (little endian, with its mark).
std::string EnUtf16(const std::string& texte) {
  // Starts with the little-endian byte order mark; each byte is then followed by a zero byte,
  // which is UTF-16LE for ASCII characters.
  std::string utf16 = "\xFF\xFE";
  for (const char c : texte) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  return utf16;
}

// Another data file of the game: colours, one list a line.
const std::string kCarcols =
    "# car colours\r\ncol\r\n0,0,0\t\t# 0 black\r\n245,245,245\t# 1 white\r\nend\r\n"
    "car3\r\nALVINE, 0,0, 1,1, 2,2\r\nend\r\n";

// Counts newline characters, so a last line without one is not counted; used to find the file line
// number of text appended after the stock text.
int LignesDe(const std::string& texte) {
  return static_cast<int>(std::count(texte.begin(), texte.end(), '\n'));
}

// The file opened by the menu, or dropped on the window.
struct CasPasHandling {
  const char* nom;
  std::function<std::string()> contenu;
  bool depose;
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const CasPasHandling& cas, std::ostream* os) {
  *os << cas.nom;
}

class PasHandling : public FenetreTest, public testing::WithParamInterface<CasPasHandling> {};

TEST_P(PasHandling, TheOpenSaysSoAndOnlyTheFirstSaveAsks) {
  const auto fichier = dossier.chemin() / "carcols.dat";
  const std::string octets = GetParam().contenu();
  EcrireTout(fichier, octets);
  auto f = Demarrer();
  if (GetParam().depose) {
    // The drop helper is attached to the window only while `depose` is set.
    DepotFichier depot(*f);
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(QString::fromStdString(fichier.string()))});
    QWidget* cible = f->centralWidget();
    // The drag-enter event is sent first, so the window accepts the following drop.
    QDragEnterEvent entree(QPoint(300, 300), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cible, &entree);
    QDropEvent evenement(QPointF(300, 300), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cible, &evenement);
  } else {
    fichierChoisi = QString::fromStdString(fichier.string());
    f->Ouvrir1Click();
  }
  // The open happened, and said what it found.
  EXPECT_EQ(f->cheminFichier(), fichier.string());
  ASSERT_EQ(messages.size(), 1u);
  // The open reports what it found once, as information, before any save.
  EXPECT_EQ(messages[0].style, Style::Information);
  EXPECT_EQ(messages[0].titre, "Quintrel");
  EXPECT_TRUE(
      messages[0].texte.startsWith(QString::fromUtf8("Le fichier « carcols.dat » ") + kPasHandling))
      << messages[0].texte.toStdString();
  // The first save asks; No keeps the file's bytes.
  f->SaveHandlingFile();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].style, Style::Question);
  EXPECT_EQ(messages[1].titre, "Attention");
  EXPECT_EQ(messages[1].texte,
            QString::fromUtf8("Le fichier « carcols.dat » ne ressemble pas à un fichier "
                              "handling.\nVoulez-vous vraiment le remplacer par la table "
                              "handling de Quintrel ?"));
  EXPECT_TRUE(LireTout(fichier) == octets);
  // Yes writes the handling table; the saves after that ask nothing.
  reponses = {Reponse::Oui};
  f->SaveHandlingFile();
  // After Yes the file holds the handling table as written from the catalogue.
  EXPECT_TRUE(LireTout(fichier) == Ecrit(f->catalogue()));
  f->SaveHandlingFile();
  // The third save added no message, so three in all: the open's, the first save's question and
  // the second save's question.
  EXPECT_EQ(messages.size(), 3u);
}

// Four files that are not handling files: carcols by the menu and by a drop, the stock text in
// UTF-16, and a file of comments only.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, PasHandling,
    testing::Values(CasPasHandling{"carcols", [] { return kCarcols; }, false},
                    CasPasHandling{"carcols_depose", [] { return kCarcols; }, true},
                    CasPasHandling{"utf16", [] { return EnUtf16(TexteStock()); }, false},
                    CasPasHandling{"commentaires_seuls", [] { return std::string("; a\n"); },
                                   false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FenetreTest, TheOpenListsTheLinesASaveWillNotKeep) {
  // 12000 characters, one more than the 11999 limit named in the message.
  const std::string longue(12000, 'A');
  const std::string texte = TexteStock() + "NOUVEAU 1700.0 2.0\r\n" + longue + "\r\n";
  // Line number of the first appended line: the stock text's newline count plus one, so the long
  // line follows it at `premiere + 1`.
  const int premiere = LignesDe(TexteStock()) + 1;
  const auto jeu = InstallerJeu(texte);
  auto f = Demarrer();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, Style::Information);
  EXPECT_EQ(messages[0].titre, "Quintrel");
  EXPECT_EQ(messages[0].texte,
            QString::fromUtf8("2 lignes du fichier ne seront pas gardées telles quelles par un "
                              "enregistrement :\n"
                              "ligne %1 (nouveau véhicule ou groupe sur une ligne incomplète) : "
                              "NOUVEAU 1700.0 2.0\n"
                              "ligne %2 (ligne de plus de 11 999 caractères) : %3")
                .arg(premiere)
                .arg(premiere + 1)
                .arg(QString(40, u'A')));
  // It was said: the save itself asks nothing.
  f->SaveHandlingFile();
  // Still one message: the save added none, and the file holds what the writer produces.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(LireTout(jeu) == Ecrit(f->catalogue()));
}

TEST_F(FenetreTest, TheOpenListsTenLinesAndCountsTheRest) {
  std::string texte = TexteStock();
  // Twelve lines that will not be kept, two more than the message lists.
  for (int i = 0; i < 12; ++i) texte += "AJOUT" + std::to_string(i) + " 1.0\r\n";
  InstallerJeu(texte);
  auto f = Demarrer();
  ASSERT_EQ(messages.size(), 1u);
  const QStringList lignes = messages[0].texte.split('\n');
  // One header line, ten listed lines and one count of the rest: twelve lines.
  ASSERT_EQ(lignes.size(), 12);
  EXPECT_EQ(lignes[0], QString::fromUtf8("12 lignes du fichier ne seront pas gardées telles "
                                         "quelles par un enregistrement :"));
  EXPECT_TRUE(lignes[10].endsWith("AJOUT9 1.0"));
  EXPECT_EQ(lignes[11], "... et 2 autres");
}

TEST_F(FenetreTest, TheGameStockFileOpensWithoutABox) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  EXPECT_TRUE(f->fichierOuvert());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

TEST_F(FenetreTest, ASaveOverAFileChangedOnDiskAsksFirst) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1750.5");
  // The same bytes written again (a copy, a touch) are no change.
  EcrireTout(jeu, TexteStock());
  f->SaveHandlingFile();
  EXPECT_TRUE(messages.empty());
  // Another program writes the file: No keeps its bytes and the edit.
  const std::string autre = RemplacerLigne(TexteStock(), "ALVINE", "ALVINE 1.0");
  EcrireTout(jeu, autre);
  f->SaveHandlingFile();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, Style::Question);
  EXPECT_EQ(messages[0].titre, "Attention");
  EXPECT_EQ(messages[0].texte,
            QString::fromUtf8("Le fichier « handling.dat » a été modifié par un autre programme "
                              "depuis que Quintrel l'a lu ou enregistré.\nVoulez-vous le "
                              "remplacer quand même ?"));
  EXPECT_TRUE(LireTout(jeu) == autre);
  // No leaves the edit in memory as well as the other program's bytes on disk.
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1750.5");
  // Yes writes; the file is then ours again and the next save asks nothing.
  reponses = {Reponse::Oui};
  f->SaveHandlingFile();
  EXPECT_TRUE(LireTout(jeu) == Ecrit(f->catalogue()));
  f->SaveHandlingFile();
  // Only the one question in all: after writing, the file counts as the program's own again.
  EXPECT_EQ(messages.size(), 2u);
}

// The four ways out of the program.
struct Sortie {
  // Names the test case; `quitter` leaves the window one way.
  const char* nom;
  std::function<void(TForm1&)> quitter;
};

void PrintTo(const Sortie& sortie, std::ostream* os) {
  *os << sortie.nom;
}

class Quitter : public FenetreTest, public testing::WithParamInterface<Sortie> {};

TEST_P(Quitter, WithoutChangesAtOnce) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Browsing every car pads short flags on screen: no change of value.
  auto* liste = Controle<QListView>(*f, "ListBox1");
  liste->setFocus();
  for (int i = 0; i < liste->model()->rowCount(); ++i) QTest::keyClick(liste, Qt::Key_Down);
  // A value typed and put back is no change either.
  const QString masse = Edit(*f, "EditfMass")->text();
  Taper(Edit(*f, "EditfMass"), "1.5");
  // Putting the first text back leaves nothing unsaved.
  Taper(Edit(*f, "EditfMass"), masse);
  GetParam().quitter(*f);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_P(Quitter, WithoutAFileAtOnce) {
  auto f = Demarrer();
  GetParam().quitter(*f);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(messages.empty());
}

TEST_P(Quitter, WithChangesAsksToSaveThem) {
  // The answer to the save question, then whether the window closes and whether the file is
  // written.
  struct Cas {
    Reponse reponse;
    bool ferme;
    bool ecrit;
  };
  // Cancel keeps the window and the file; No closes without writing; Yes writes and closes.
  for (const Cas& cas : {Cas{Reponse::Annuler, false, false}, Cas{Reponse::Non, true, false},
                         Cas{Reponse::Oui, true, true}}) {
    const auto jeu = InstallerJeu(TexteStock());
    auto f = Demarrer();
    // Clears what starting may have shown, so only the quit question is counted.
    messages.clear();
    Taper(Edit(*f, "EditfMass"), "1750.5");
    reponses = {cas.reponse};
    GetParam().quitter(*f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, Style::Enregistrement);
    EXPECT_EQ(messages[0].titre, "Quintrel");
    EXPECT_EQ(messages[0].texte,
              QString::fromUtf8("Le fichier « handling.dat » a des modifications qui ne sont pas "
                                "enregistrées.\nVoulez-vous les enregistrer avant de quitter ?"));
    EXPECT_EQ(f->isVisible(), !cas.ferme);
    EXPECT_EQ(LireTout(jeu) == TexteStock(), !cas.ecrit);
    // The typed value stays in memory whatever the answer.
    EXPECT_EQ(f->caisseAffichee()->fMass.valeur, "1750.5");
  }
}

// Four exits: the Quit menu action, Ctrl+F typed in a field, the window's close button and the
// quit picture.
INSTANTIATE_TEST_SUITE_P(
    Moyens, Quitter,
    testing::Values(Sortie{"menu", [](TForm1& f) { Controle<QAction>(f, "Quitter1")->trigger(); }},
                    Sortie{"ctrl_f",
                           [](TForm1& f) {
                             QTest::keyClick(Edit(f, "EditfMass"), Qt::Key_F, Qt::ControlModifier);
                           }},
                    Sortie{"case_de_fermeture", [](TForm1& f) { f.windowHandle()->close(); }},
                    Sortie{"image_quitter",
                           [](TForm1& f) {
                             QTest::mouseClick(Controle<ImageOutil>(f, "Image6"), Qt::LeftButton);
                           }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FenetreTest, QuittingStaysWhenTheSaveDoesNotHappen) {
  const auto jeu = InstallerJeu(TexteStock());
  auto f = Demarrer();
  // A value the writer refuses: the error is shown and the program stays.
  Taper(Edit(*f, "EditfMass"), "");
  reponses = {Reponse::Oui};
  f->Quitter1Click();
  // The quit question, then the error; the window stays open.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].style, Style::Erreur);
  EXPECT_TRUE(f->isVisible());
  // The file changed on disk and the person keeps it: the program stays too.
  Taper(Edit(*f, "EditfMass"), "1750.5");
  EcrireTout(jeu, "; autre\r\n");
  // Yes to saving, then No to replacing the file changed on disk: the quit question, the
  // "Attention" question and the save's own message before it make four, and the disk keeps the
  // other program's text.
  reponses = {Reponse::Oui, Reponse::Non};
  f->Quitter1Click();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[3].titre, "Attention");
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(LireTout(jeu), "; autre\r\n");
}

TEST_F(FenetreTest, RestoreThenQuitAsksNothingMore) {
  InstallerJeu(TexteStock());
  // The backup the restore reads from, in the backup folder beside the game's file.
  EcrireTout(dossier.chemin() / "backup" / "handling.dat.backup", TexteStock());
  auto f = Demarrer();
  Taper(Edit(*f, "EditfMass"), "1750.5");
  reponses = {Reponse::Oui};
  // Yes answers the restore question; the restore then closes the window without asking to save
  // the unsaved edit.
  f->Res1Click();
  EXPECT_FALSE(f->isVisible());
  ASSERT_EQ(messages.size(), 2u);  // the restore's question and its information
  EXPECT_EQ(messages[1].style, Style::Information);
}

// Opening another file by the menu or a drop while the open one has unsaved changes asks as
// quitting does; without changes it opens at once.
TEST_F(FenetreTest, OpeningAnotherFileOffersToSaveTheChangesFirst) {
  // The answer to the save question, then whether the other file opens and whether the current
  // file is written.
  struct Cas {
    Reponse reponse;
    bool ouvre;
    bool ecrit;
  };
  const auto autre = dossier.chemin() / "autre.dat";
  EcrireTout(autre, TexteStock());
  // A drop helper attached to the window, then a drag-enter and a drop of autre.dat on its central
  // widget, as a person drags a file there.
  const auto deposer = [&](TForm1& f) {
    DepotFichier depot(f);
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(QString::fromStdString(autre.string()))});
    QDragEnterEvent entree(QPoint(300, 300), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(f.centralWidget(), &entree);
    QDropEvent depot_(QPointF(300, 300), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(f.centralWidget(), &depot_);
  };
  // The menu path: the chosen file is set before the open, so the open picks autre.dat.
  const auto menu = [&](TForm1& f) {
    fichierChoisi = QString::fromStdString(autre.string());
    f.Ouvrir1Click();
  };
  for (const auto& ouvrir :
       {std::function<void(TForm1&)>(menu), std::function<void(TForm1&)>(deposer)}) {
    {
      const auto jeu = InstallerJeu(TexteStock());
      auto f = Demarrer();
      messages.clear();
      ouvrir(*f);
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(f->cheminFichier(), autre.string());
    }
    // Cancel keeps the current file open and unwritten; No opens the other without writing; Yes
    // writes, then opens.
    for (const Cas& cas : {Cas{Reponse::Annuler, false, false}, Cas{Reponse::Non, true, false},
                           Cas{Reponse::Oui, true, true}}) {
      const auto jeu = InstallerJeu(TexteStock());
      auto f = Demarrer();
      Taper(Edit(*f, "EditfMass"), "1750.5");
      messages.clear();
      reponses = {cas.reponse};
      ouvrir(*f);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].style, Style::Enregistrement);
      EXPECT_EQ(messages[0].texte,
                QString::fromUtf8("Le fichier « handling.dat » a des modifications qui ne sont "
                                  "pas enregistrées.\nVoulez-vous les enregistrer avant d'ouvrir "
                                  "un autre fichier ?"));
      EXPECT_EQ(f->cheminFichier(), (cas.ouvre ? autre : jeu).string());
      EXPECT_EQ(LireTout(jeu) == TexteStock(), !cas.ecrit);
    }
  }
}

// The reference of "unsaved changes": every value a save writes counts, showing a car (which pads
// its flags to eight digits) does not.
TEST(HashValeurs, EveryWrittenValueCountsAndPaddedFlagsDoNot) {
  // A change to make to a freshly read catalogue, and whether `HashValeurs` must differ after it.
  struct Cas {
    const char* nom;
    std::function<void(Catalogue&)> changer;
    bool change;
  };
  // The first car and first bike of the catalogue's maps; the same ones are taken before and after
  // each change.
  const auto voiture = [](Catalogue& c) -> CAISSE& { return *c.Voitures.begin()->second; };
  const auto moto = [](Catalogue& c) -> MOTO& { return *c.Motos.begin()->second; };
  const Cas cas[] = {
      {"car_value", [&](Catalogue& c) { voiture(c).fDragMult.valeur = voiture(c).fDragMult.valeur + "1"; }, true},
      {"car_anim_group", [&](Catalogue& c) { ++voiture(c).m_nAnimGroup.valeur; }, true},
      {"bike_value", [&](Catalogue& c) { moto(c).LeanFwdCOM.valeur = moto(c).LeanFwdCOM.valeur + "1"; }, true},
      {"bike_car_value", [&](Catalogue& c) { moto(c).voiture->fMass.valeur = moto(c).voiture->fMass.valeur + "1"; }, true},
      {"group_value",
       [](Catalogue& c) {
         TexteCompact& v = c.AnimGroups.begin()->second->Enter1.valeur;
         v = v + "x";
       },
       true},
      {"group_flag", [](Catalogue& c) { ++c.AnimGroups.begin()->second->SpecialFlag.valeur; },
       true},
      {"value_moved_to_its_neighbour",
       [&](Catalogue& c) {
         // The first character of fDragMult is moved onto the end of fMass: every value
         // concatenated gives the same text, yet the hash must change, so it keeps the fields
         // apart.
         CAISSE& v = voiture(c);
         v.fMass.valeur = v.fMass.valeur + v.fDragMult.valeur.vue().substr(0, 1);
         v.fDragMult.valeur = v.fDragMult.valeur.vue().substr(1);
       },
       true},
      {"flags_padded", [&](Catalogue& c) { NormaliserFlags(voiture(c).hFlags.valeur); }, false},
      {"value_put_back",
       [&](Catalogue& c) {
         // The mass is changed and then cut back to its old length: same value, no change.
         TexteCompact& masse = voiture(c).fMass.valeur;
         const std::string avant(masse);
         masse = avant + "1";
         masse = masse.vue().substr(0, avant.size());
       },
       false},
  };
  for (const Cas& k : cas) {
    Catalogue c;
    // Each case starts from its own catalogue read from the defaults, with car records attached so
    // each bike reaches its car.
    ReadHandlingText(c, DefaultHandlingText(), ModeLecture::Defauts);
    AttachCarRecords(c);
    // Flags shorter than eight digits, so the padding case really pads them.
    voiture(c).hFlags.valeur = "440080";  // short, as a file may write it
    const std::size_t avant = HashValeurs(c);
    k.changer(c);
    EXPECT_EQ(HashValeurs(c) != avant, k.change) << k.nom;
  }
}

}  // namespace
