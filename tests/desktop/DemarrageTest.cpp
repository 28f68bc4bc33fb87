/*
 * Tests how the main window chooses its first file at start and how it handles files dropped on
 * it. The fixture points WINEPREFIX at a temporary folder, answers the registry lookup for
 * InstallFolder with jeu, and collects each message box text instead of showing it, answering Ok.
 * TearDown undoes all three so later tests see the normal seams. Handling files are made from the
 * default text with the first car's mass changed, so the mass field shows which file was loaded.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "DepotFichier.h"
#include "Dialogues.h"
#include "Fichiers.h"
#include "Registre.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

// The window on a machine whose registry and message boxes are the test's.
class DemarrageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's data is found under this prefix: the first test places the file at
    // wine/drive_c/Games/Morvane/common/data for the install folder C:\Games\Morvane.
    setenv("WINEPREFIX", (dossier.chemin() / "wine").c_str(), 1);
    // Any other value name gets nullopt, and with jeu unset no game folder is found.
    platform::registreDeTest() = [this](std::string_view, std::string_view nom) {
      return nom == "InstallFolder" ? jeu : std::nullopt;
    };
    platform::seams().message = [this](const platform::Message& m) {
      messages.push_back(m.texte);
      return platform::Reponse::Ok;
    };
  }
  void TearDown() override {
    platform::registreDeTest() = nullptr;
    platform::seams() = {};
    unsetenv("WINEPREFIX");
  }

  // A handling file whose first car (3ROUE, shown first) has the mass `masse`.
  std::filesystem::path Fichier(const std::string& nom, const std::string& masse) {
    std::string texte(DefaultHandlingText());
    // The offset 7 skips "3ROUE" (5 characters) and the two tabs, so the 6 characters replaced are
    // exactly "1040.0"; the new mass may be of any length.
    texte.replace(texte.find("3ROUE\t\t1040.0") + 7, 6, masse);
    const auto chemin = dossier.chemin() / nom;
    EcrireTout(chemin, texte);
    return chemin;
  }

  static QString Masse(TForm1& f) {
    return f.findChild<QLineEdit*>("EditfMass")->text();
  }

  // Drags `urls` over `cible` and drops them there, as a file manager would.
  static void Deposer(QWidget* cible, const std::vector<QUrl>& urls) {
    QMimeData donnees;
    donnees.setUrls(QList<QUrl>(urls.begin(), urls.end()));
    // The first URL is also offered as text, as a file manager does, so the test also covers a
    // field that could paste it.
    donnees.setText(urls.empty() ? QString() : urls.front().toString());
    const QPointF centre = QPointF(cible->rect().center());
    // Drag enter is sent before the drop so the target can accept the drag first.
    QDragEnterEvent entree(centre.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cible, &entree);
    QDropEvent depot(centre, Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cible, &depot);
  }

  DossierTemporaire dossier;
  std::optional<std::string> jeu;
  std::vector<QString> messages;
};

TEST_F(DemarrageTest, AFileNamedAtStartIsOpenedInsteadOfTheGamesFile) {
  const auto donnees = dossier.chemin() / "wine/drive_c/Games/Morvane/common/data";
  std::filesystem::create_directories(donnees);
  std::filesystem::rename(Fichier("handling.dat", "1111.0"), donnees / "handling.dat");
  jeu = "C:\\Games\\Morvane";
  {
    TForm1 f;
    // The inner scope destroys this window before the second one is made.
    EXPECT_TRUE(f.windowTitle().endsWith("handling.dat")) << f.windowTitle().toStdString();
    EXPECT_EQ(Masse(f), "1111.0");
  }
  // The file named at start wins over the game's file, and no message is shown.
  TForm1 f(nullptr, Fichier("mod.dat", "2222.0").string());
  EXPECT_TRUE(f.windowTitle().endsWith("- Ouverture de : mod.dat")) << f.windowTitle().toStdString();
  EXPECT_EQ(Masse(f), "2222.0");
  EXPECT_TRUE(messages.empty());
}

TEST_F(DemarrageTest, AStartFileThatCannotBeReadIsReportedAndTheWindowOpensEmpty) {
  TForm1 f(nullptr, (dossier.chemin() / "absent.dat").string());
  // The unread file leaves the bare title with its trailing space, and exactly one message names
  // the failure.
  EXPECT_EQ(f.windowTitle(), "Quintrel V0.1 ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith("Impossible d'ouvrir le fichier : ")) << messages[0].toStdString();
}

TEST_F(DemarrageTest, OneFileDroppedOnAFieldOpensItAndLeavesTheFieldAlone) {
  TForm1 f;
  DepotFichier depot(f);
  f.show();
  const auto mod = Fichier("mod.dat", "3333.0");
  // Dropped on the mass field: the file is opened, not its name pasted into the field.
  Deposer(f.findChild<QLineEdit*>("EditfMass"), {QUrl::fromLocalFile(QString::fromStdString(mod.string()))});
  EXPECT_TRUE(f.windowTitle().endsWith("- Ouverture de : mod.dat")) << f.windowTitle().toStdString();
  EXPECT_EQ(Masse(f), "3333.0");
}

TEST_F(DemarrageTest, ADropOfSeveralFilesOrOfAWebAddressIsRefused) {
  TForm1 f;
  DepotFichier depot(f);
  f.show();
  const QUrl a = QUrl::fromLocalFile(QString::fromStdString(Fichier("a.dat", "1.0").string()));
  const QUrl b = QUrl::fromLocalFile(QString::fromStdString(Fichier("b.dat", "2.0").string()));
  // Neither two local files nor a web address changes the title, and neither shows a message.
  for (const auto& urls : {std::vector<QUrl>{a, b}, std::vector<QUrl>{QUrl("https://example.org/h.dat")}}) {
    Deposer(f.centralWidget(), urls);
    EXPECT_EQ(f.windowTitle(), "Quintrel V0.1 ");
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
