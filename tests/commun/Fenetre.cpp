/*
 * Helpers for tests that drive the main window, finding controls by object name and clicking them
 * through QTest. SetUp moves the working folder, WINEPREFIX, the XDG state and cache folders and
 * the QSettings path into temporary folders. It also routes the registry lookup, message boxes and
 * file dialogs to lambdas over the fixture's fields. TearDown restores the folder and environment
 * and clears those hooks.
 */
#include "Fenetre.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "Chemins.h"
#include "Registre.h"

QStringList NomsListe(const TForm1& f) {
  const QAbstractItemModel* modele = Controle<QListView>(f, "ListBox1")->model();
  QStringList noms;
  for (int i = 0; i < modele->rowCount(); ++i) noms << modele->index(i, 0).data().toString();
  return noms;
}

int LigneCourante(const TForm1& f) {
  const QModelIndex courant = Controle<QListView>(f, "ListBox1")->currentIndex();
  return courant.isValid() ? courant.row() : -1;
}

void Cocher(QCheckBox* boite) {
  QStyleOptionButton option;
  option.initFrom(boite);
  option.text = boite->text();
  // The indicator rectangle comes from the box's own style, so the click lands on the square
  // rather than the caption in any style.
  const QRect indicateur =
      boite->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, boite);
  QTest::mouseClick(boite, Qt::LeftButton, {}, indicateur.center());
}

namespace {

// Qt's calls, as Windows has no setenv.
void PoserVariable(const char* nom, const std::filesystem::path& chemin) {
  qputenv(nom, QFile::encodeName(QString::fromStdU16String(chemin.u16string())));
}

}  // namespace

void FenetreTest::SetUp() {
  // Saved before moving so TearDown can return; relative paths used by the code under test then
  // resolve inside the temporary folder.
  ancienDossierCourant_ = std::filesystem::current_path();
  std::filesystem::current_path(dossier.chemin());
  PoserVariable("WINEPREFIX", dossier.chemin() / "wine");
  // Previous values are kept before being overwritten, nullopt for an unset variable, so TearDown
  // can unset it instead of setting it empty.
  for (const char* nom : {"XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
    const char* avant = std::getenv(nom);
    anciensDossiers_.emplace_back(nom, avant ? std::optional<std::string>(avant) : std::nullopt);
  }
  PoserVariable("XDG_STATE_HOME", etat.chemin() / "state");
  PoserVariable("XDG_CACHE_HOME", etat.chemin() / "cache");
  // Each test starts with no setting kept, whatever the user's own are.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((dossier.chemin() / "reglages").string()));
  // Only the value named InstallFolder is answered, from valeurRegistre, under any key; every
  // other name reads as absent.
  platform::registreDeTest() = [this](std::string_view, std::string_view nom) {
    return nom == "InstallFolder" ? valeurRegistre : std::nullopt;
  };
  platform::seams().message = [this](const platform::Message& m) {
    messages.push_back(m);
    if (reponses.empty()) {
      if (m.style == platform::Style::Question) return platform::Reponse::Non;
      if (m.style == platform::Style::Enregistrement) return platform::Reponse::Annuler;
      return platform::Reponse::Ok;
    }
    const platform::Reponse r = reponses.front();
    reponses.pop_front();
    return r;
  };
  // Both dialogs record their preset name and return the same fichierChoisi, so one answer serves
  // whichever dialog opens.
  platform::seams().ouvrir = [this](const QString& nom) {
    dialoguesOuverts.push_back(nom);
    return fichierChoisi;
  };
  platform::seams().enregistrer = [this](const QString& nom) {
    dialoguesOuverts.push_back(nom);
    return fichierChoisi;
  };
}

void FenetreTest::TearDown() {
  std::filesystem::current_path(ancienDossierCourant_);
  // Clearing the hooks drops the lambdas capturing this, which would dangle once the fixture is
  // gone.
  platform::registreDeTest() = nullptr;
  platform::seams() = {};
  qunsetenv("WINEPREFIX");
  for (const auto& [nom, valeur] : anciensDossiers_) {
    if (valeur)
      qputenv(nom, QByteArray(valeur->c_str()));
    else
      qunsetenv(nom);
  }
  anciensDossiers_.clear();
}

std::filesystem::path FenetreTest::InstallerJeu(const std::string& texte,
                                               const std::string& dossierJeu) {
#ifdef _WIN32
  // Windows reads C:\ itself: the game goes into the test's folder.
  const auto jeu = platform::Joindre(dossier.chemin(), dossierJeu + "\\Morvane");
  valeurRegistre = platform::OctetsChemin(jeu);
#else
  // Elsewhere the registry holds the Windows-style path, and CheminDansPrefixe gives its place
  // under the wine folder.
  valeurRegistre = "C:\\" + dossierJeu + "\\Morvane";
  const auto jeu = platform::CheminDansPrefixe(dossier.chemin() / "wine", *valeurRegistre);
#endif
  const auto chemin = jeu / "common" / "data" / "handling.dat";
  EcrireTout(chemin, texte);
  return chemin;
}

std::unique_ptr<TForm1> FenetreTest::Demarrer() {
  auto f = std::make_unique<TForm1>();
  f->show();
  f->activateWindow();
  // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value; a failed
  // wait still returns the window.
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
  return f;
}

std::vector<std::string> FenetreTest::Erreurs() const {
  std::vector<std::string> erreurs;
  for (const platform::Message& m : messages)
    if (m.style == platform::Style::Erreur) erreurs.push_back(m.texte.toStdString());
  return erreurs;
}

void FenetreTest::ChoisirType(TForm1& f, int type) {
  auto* arbre = Controle<QTreeWidget>(f, "TreeView1");
  QTreeWidgetItem* noeud = arbre->topLevelItem(type);
  const QRect r = arbre->visualItemRect(noeud);
  QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, r.center());
  // ASSERT in a void helper only returns from the helper; the calling test continues unless it
  // checks for a fatal failure.
  ASSERT_EQ(arbre->currentItem(), noeud);
}

void FenetreTest::ChoisirVehicule(TForm1& f, const std::string& nom) {
  auto* liste = Controle<QListView>(f, "ListBox1");
  // Exact, case-sensitive search of every row from row 0 (-1 means no limit on hits); the name is
  // read as Latin-1.
  const auto trouves = liste->model()->match(liste->model()->index(0, 0), Qt::DisplayRole,
                                             QString::fromLatin1(nom.c_str()), -1,
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_EQ(trouves.size(), 1) << nom;
  liste->scrollTo(trouves[0]);
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(trouves[0]).center());
  ASSERT_EQ(liste->currentIndex(), trouves[0]);
}

void FenetreTest::ChoisirGroupe(TForm1& f, const QString& libelle) {
  ChoisirPage(f, "TabSheetAnimGroup");
  // Events are processed after the page switch so the list is laid out before its item rectangles
  // are read.
  QCoreApplication::processEvents();
  auto* liste = Controle<QListWidget>(f, "ListGroups");
  const auto trouves = liste->findItems(libelle, Qt::MatchExactly);
  ASSERT_EQ(trouves.size(), 1);
  liste->scrollToItem(trouves[0]);
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                    liste->visualItemRect(trouves[0]).center());
  ASSERT_EQ(liste->currentItem(), trouves[0]);
}

void FenetreTest::ChoisirPage(TForm1& f, const char* page) {
  auto* pages = Controle<QTabWidget>(f, "PageControl1");
  pages->setCurrentWidget(Controle(*pages, page));
}

QWidget* FenetreTest::PageCourante(const TForm1& f) {
  return Controle<QTabWidget>(f, "PageControl1")->currentWidget();
}
