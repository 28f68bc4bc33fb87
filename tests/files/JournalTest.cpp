// The in-place save as a rollback journal: a save killed at any point leaves, after the next
// start, the old or the new bytes and no safety copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "EnPlace.h"
#include "Fichiers.h"

namespace fs = std::filesystem;

namespace {

// Points the cache folder at a test's own for its lifetime.
class CacheDeTest {
 public:
  explicit CacheDeTest(const fs::path& dossier) {
    ::setenv("XDG_CACHE_HOME", dossier.c_str(), 1);
  }
  ~CacheDeTest() { ::unsetenv("XDG_CACHE_HOME"); }
};

std::string Contenu(char c, std::size_t taille) {
  std::string t(taille, c);
  for (std::size_t i = 0; i < taille; i += 97) t[i] = '\n';
  return t;
}

}  // namespace

TEST(RollbackJournal, AKilledInPlaceSaveLeavesTheOldOrTheNewBytesAndNoCopy) {
  DossierTemporaire dossier;
  const CacheDeTest cache(dossier.chemin() / "cache");
  const fs::path fichier = dossier.chemin() / "handling.dat";
  const std::string ancien = Contenu('a', 6 << 20), nouveau = Contenu('b', 6 << 20);
  EcrireTout(fichier, ancien);
  fs::create_hard_link(fichier, dossier.chemin() / "lien.dat");  // what makes it in place
  std::mt19937 hasard(26);
  int anciens = 0, nouveaux = 0, remis = 0;
  for (int essai = 0; essai < 25; ++essai) {
    struct stat infos {};
    ASSERT_EQ(::stat(fichier.c_str(), &infos), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      const std::string raison = EcrireEnPlace(fichier, infos, nouveau);
      ::_exit(raison.empty() ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 40000));
    ::kill(enfant, SIGKILL);
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    // The next start.
    const auto dits = RetablirCopiesDeSecurite();
    const std::string apres = LireTout(fichier);
    ASSERT_TRUE(apres == ancien || apres == nouveau) << "torn file after kill " << essai;
    EXPECT_TRUE(Entrees(dossier.chemin() / "cache" / "quintrel").empty()) << essai;
    if (!dits.empty()) {
      ++remis;
      EXPECT_EQ(dits.size(), 1u);
      EXPECT_NE(dits[0].find("l'ancien contenu a été remis en place"), std::string::npos)
          << dits[0];
      EXPECT_TRUE(apres == ancien);
    }
    (apres == ancien ? anciens : nouveaux)++;
    // Back to the old bytes, in place, for the next round.
    if (apres != ancien) {
      struct stat maintenant {};
      ASSERT_EQ(::stat(fichier.c_str(), &maintenant), 0);
      ASSERT_EQ(EcrireEnPlace(fichier, maintenant, ancien), "");
    }
  }
  // The links still share one file.
  EXPECT_TRUE(LireTout(dossier.chemin() / "lien.dat") == LireTout(fichier));
  RecordProperty("old", anciens);
  RecordProperty("new", nouveaux);
  RecordProperty("rolled_back", remis);
}

TEST(RollbackJournal, ACopyLeftBehindIsRolledBackOnceAndAnUnreadableOneIsNamedAndKept) {
  DossierTemporaire dossier;
  const CacheDeTest cache(dossier.chemin() / "cache");
  const fs::path fichier = dossier.chemin() / "handling.dat";
  const std::string ancien = "ancien contenu\n", gros = std::string(50 << 20, 'z');
  EcrireTout(fichier, ancien);
  fs::create_hard_link(fichier, dossier.chemin() / "lien.dat");
  struct stat infos {};
  ASSERT_EQ(::stat(fichier.c_str(), &infos), 0);
  const fs::path copies = dossier.chemin() / "cache" / "quintrel";
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) ::_exit(EcrireEnPlace(fichier, infos, gros).empty() ? 0 : 1);
  // Killed once its copy is on disk, while the new bytes are being written.
  for (int i = 0; i < 4000 && Entrees(copies).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ::kill(enfant, SIGKILL);
  int etat = 0;
  ::waitpid(enfant, &etat, 0);
  const std::string tue = LireTout(fichier);
  const bool dechire = tue != ancien && tue != gros;
  EcrireTout(copies / "vieux.copie", "pas une copie");
  const auto dits = RetablirCopiesDeSecurite();
  const std::string apres = LireTout(fichier);
  EXPECT_TRUE(apres == ancien || apres == gros);
  EXPECT_EQ(dits.size(), dechire ? 2u : 1u);
  EXPECT_EQ(dits.back(), "une copie de sécurité illisible est gardée : " +
                             (copies / "vieux.copie").string());
  EXPECT_EQ(Entrees(copies), std::vector<std::string>{"vieux.copie"});
  EXPECT_EQ(RetablirCopiesDeSecurite().size(), 1u);  // rolled back once; the unreadable stays
}
