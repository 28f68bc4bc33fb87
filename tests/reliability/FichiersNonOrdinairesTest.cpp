#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QLabel>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "Catalogues.h"
#include "Fenetre.h"
#include "Outils.h"

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

namespace {

// A car line of the stock text under another name.
std::string VoitureNommee(const std::string& nom) {
  std::istringstream texte(TexteJeu());
  for (std::string ligne; std::getline(texte, ligne);)
    if (!ligne.empty() && ligne[0] >= 'A' && ligne[0] <= 'Z')
      return nom + ligne.substr(ligne.find_first_of(" \t"));
  return {};
}

void CreerTube(const fs::path& chemin) {
  fs::create_directories(chemin.parent_path());
  ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0) << chemin;
}

// A file another program keeps appending to while it lives.
class FichierQuiGrandit {
 public:
  explicit FichierQuiGrandit(const fs::path& chemin) {
    EcrireTout(chemin, TexteJeu());
    ecrivain_ = std::thread([this, chemin] {
      std::ofstream f(chemin, std::ios::binary | std::ios::app);
      const std::string bloc(1 << 16, ';');
      while (!fin_) f.write(bloc.data(), bloc.size()).flush();
    });
    // Let it grow before the open.
    while (fs::file_size(chemin) < (1u << 20)) std::this_thread::yield();
  }
  ~FichierQuiGrandit() {
    fin_ = true;
    ecrivain_.join();
  }

 private:
  std::atomic<bool> fin_{false};
  std::thread ecrivain_;
};

struct CasSpecial {
  const char* nom;
  // Prepares what the user chooses in the open dialog.
  std::function<fs::path(const fs::path& dossier)> preparer;
  const char* raison;  // the reason the error gives; nullptr: the file opens
};
void PrintTo(const CasSpecial& c, std::ostream* os) {
  *os << c.nom;
}

class OuvertureSpeciale : public FenetreTest, public ::testing::WithParamInterface<CasSpecial> {};

// "&Ouvrir ..." on what is not a handling file ends within a second: refused with the reason,
// nothing changed; a file that keeps growing is read as it was when opened.
TEST_P(OuvertureSpeciale, EndsWithinASecond) {
  const CasSpecial& cas = GetParam();
  const fs::path jeu = InstallerJeu(TexteJeu());
  auto f = Demarrer();
  ASSERT_TRUE(f->fichierOuvert());
  const fs::path chemin = cas.preparer(dossier.chemin());
  std::optional<FichierQuiGrandit> grandit;
  if (!cas.raison) grandit.emplace(chemin);
  fichierChoisi = QString::fromStdString(chemin.string());

  const auto debut = Horloge::now();
  f->Ouvrir1Click();
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(1));
  if (cas.raison) {
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"Impossible d'ouvrir le fichier : " +
                                                  chemin.string() + "\n" + cas.raison});
    EXPECT_EQ(f->cheminFichier(), jeu.string());
  } else {
    EXPECT_TRUE(Erreurs().empty());
    EXPECT_EQ(f->cheminFichier(), chemin.string());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OuvertureSpeciale,
    ::testing::Values(CasSpecial{"NamedPipe",
                                 [](const fs::path& d) {
                                   CreerTube(d / "tube.dat");
                                   return d / "tube.dat";
                                 },
                                 "ce n'est pas un fichier ordinaire"},
                      CasSpecial{"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); },
                                 "ce n'est pas un fichier ordinaire"},
                      // Sparse: takes no room on disk.
                      CasSpecial{"LargerThanTheLimit",
                                 [](const fs::path& d) {
                                   EcrireTout(d / "image.dat", "");
                                   fs::resize_file(d / "image.dat", (256u << 20) + 1);
                                   return d / "image.dat";
                                 },
                                 "fichier trop grand"},
                      CasSpecial{"GrowingFile", [](const fs::path& d) { return d / "journal.dat"; },
                                 nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

// At start-up, a game file that is a pipe or too large counts as not found: the window opens
// at once with nothing open and nothing said.
TEST_F(FenetreTest, SpecialGameFileCountsAsNotFound) {
  const fs::path jeu = InstallerJeu("");
  const std::function<void()> cas[] = {[&] { CreerTube(jeu); },
                                       [&] {
                                         EcrireTout(jeu, "");
                                         fs::resize_file(jeu, (256u << 20) + 1);
                                       }};
  for (const auto& preparer : cas) {
    fs::remove(jeu);
    preparer();
    const auto debut = Horloge::now();
    auto f = Demarrer();
    EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(1));
    EXPECT_FALSE(f->fichierOuvert());
    EXPECT_TRUE(messages.empty());
  }
}

// A backup that is a pipe is not found; nothing waits on it.
TEST_F(FenetreTest, BackupThatIsAPipeIsNotFound) {
  const fs::path jeu = InstallerJeu(TexteJeu());
  CreerTube(dossier.chemin() / "backup" / "handling.dat.backup");
  auto f = Demarrer();
  reponses = {platform::Reponse::Oui};
  const auto debut = Horloge::now();
  f->Res1Click();
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(1));
  EXPECT_EQ(Erreurs(),
            std::vector<std::string>{"Impossible de trouver le fichier de restauration"});
  EXPECT_EQ(LireTout(jeu), TexteJeu());
}

// A vehicle name could lead the preview out of mini_screen/: such a vehicle gets no picture,
// even when one lies where its name leads, and nothing is said, as for a missing picture.
TEST_F(FenetreTest, ThePreviewStaysInMiniScreen) {
  const fs::path mini = dossier.chemin() / "mini_screen";
  fs::create_directories(mini / "sous");
  QImage image(32, 20, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  const auto poser = [&](const fs::path& chemin) {
    ASSERT_TRUE(image.save(QString::fromStdString(chemin.string()), "PNG")) << chemin;
  };
  poser(dossier.chemin() / "x.jpg");   // ../x
  poser(mini / "sous" / "y.jpg");      // sous/y, sous\y
  poser(dossier.chemin() / "...jpg");  // ..
  poser(mini / "BONNE.jpg");           // the control: a name that may have a picture
  const char* const refuses[] = {"../x", "sous/y", "sous\\y", ".."};
  std::string texte = TexteJeu() + VoitureNommee("BONNE") + "\r\n";
  for (const char* nom : refuses) texte += VoitureNommee(nom) + "\r\n";
  EcrireTout(dossier.chemin() / "mod.dat", texte);
  auto f = Demarrer();
  f->OpenHandlingFile((dossier.chemin() / "mod.dat").string());
  ASSERT_TRUE(f->fichierOuvert());

  auto* apercu = Controle<QLabel>(*f, "Image5");
  ChoisirVehicule(*f, "BONNE");
  EXPECT_FALSE(apercu->pixmap().isNull()) << "the control vehicle shows its picture";
  for (const char* nom : refuses) {
    SCOPED_TRACE(nom);
    ChoisirVehicule(*f, "BONNE");
    ChoisirVehicule(*f, nom);
    EXPECT_TRUE(apercu->pixmap().isNull());
  }
  EXPECT_TRUE(messages.empty());
}

// A preview that is a pipe is read through the whole-file reader: refused at once, and said.
TEST_F(FenetreTest, APreviewThatIsAPipeIsRefused) {
  CreerTube(dossier.chemin() / "mini_screen" / "TUBE.jpg");
  EcrireTout(dossier.chemin() / "mod.dat", TexteJeu() + VoitureNommee("TUBE") + "\r\n");
  auto f = Demarrer();
  f->OpenHandlingFile((dossier.chemin() / "mod.dat").string());
  const auto debut = Horloge::now();
  ChoisirVehicule(*f, "TUBE");
  EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(1));
  EXPECT_TRUE(Controle<QLabel>(*f, "Image5")->pixmap().isNull());
  EXPECT_EQ(Erreurs(),
            std::vector<std::string>{"Image d'aperçu illisible : " +
                                     (dossier.chemin() / "mini_screen" / "TUBE.jpg").string() +
                                     "\nce n'est pas un fichier ordinaire"});
}

// A writable handling file in a folder the user may not write: saved and restored in place,
// no "accès refusé".
TEST_F(FenetreTest, WritableFileInReadOnlyFolderIsSavedAndRestored) {
  if (RejouerCommeNobody()) return;
  const fs::path data = dossier.chemin() / "data";
  const fs::path fichier = data / "handling.dat";
  EcrireTout(fichier, TexteJeu());
  EcrireTout(dossier.chemin() / "backup" / "handling.dat.backup", "; the backup\r\n;");
  ::setenv("XDG_CACHE_HOME", (dossier.chemin() / "cache").c_str(), 1);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);

  auto f = Demarrer();
  f->OpenHandlingFile(fichier.string());
  f->SaveHandlingFile();
  EXPECT_TRUE(Erreurs().empty());
  EXPECT_NE(LireTout(fichier), TexteJeu()) << "saved in the writer's layout";
  reponses = {platform::Reponse::Oui};
  f->Res1Click();
  EXPECT_TRUE(Erreurs().empty());
  EXPECT_EQ(LireTout(fichier), "; the backup\r\n;");
  EXPECT_EQ(Entrees(data), std::vector<std::string>{"handling.dat"});
  ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
