// Recovery files: their text, their lock, the writes that keep typing free of the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EcrivainDiffere.h"
#include "Fichiers.h"
#include "Recuperation.h"

namespace fs = std::filesystem;

namespace {

// A sample with spaces and a non-ASCII letter in the path, the hash at the largest unsigned 64-bit
// value, and three values under different kinds, names and columns.
Recuperation Exemple() {
  Recuperation r;
  r.fichier = "/jeu/donnees/handling dat é.dat";
  r.taille = 123456;
  r.hash = 18446744073709551615ull;
  r.date = 1767225600;
  r.valeurs = {{"voiture", "ELSMERE", 0, "1750.50"},
               {"moto.voiture", "PCJ600", 31, "4000"},
               {"groupe", "16", 2, "0.777"}};
  return r;
}

}  // namespace

TEST(RecoveryFileText, ReadsBackWhatWasWrittenWithOrWithoutValues) {
  Recuperation r = Exemple();
  // The round trip relies on equality of Recuperation, so every field, the values included, must
  // come back the same.
  EXPECT_EQ(LireTexteRecuperation(TexteRecuperation(r)), r);
  // An empty values list must round-trip as well.
  r.valeurs.clear();
  EXPECT_EQ(LireTexteRecuperation(TexteRecuperation(r)), r);
}

TEST(RecoveryFileText, RefusesATextCutShortOrAltered) {
  const std::string bon = TexteRecuperation(Exemple());
  // Replaces the first occurrence only; each pattern below must be present in the good text.
  const auto remplacer = [&bon](const std::string& de, const std::string& par) {
    std::string t = bon;
    t.replace(t.find(de), de.size(), par);
    return t;
  };
  const struct {
    const char* cas;
    std::string texte;
  } cas[] = {
      {"empty", ""},
      {"cut in the middle of a value", bon.substr(0, bon.find("1750") + 2)},
      {"last line missing", bon.substr(0, bon.find("fin "))},
      {"last line without its line end", bon.substr(0, bon.size() - 1)},
      {"count that does not match", remplacer("fin 3", "fin 2")},
      {"other version", remplacer("quintrel-recuperation 1", "quintrel-recuperation 2")},
      {"unknown line", remplacer("valeur groupe", "valeurs groupe")},
      {"column not a number", remplacer(" 31 ", " x ")},
      {"negative column", remplacer(" 31 ", " -1 ")},
      {"value missing", remplacer(" 0.777", "")},
      {"fingerprint not a number", remplacer("123456", "12a456")},
      {"binary garbage", std::string("\0\xff\n\x01", 4)},
  };
  // Every altered text must yield an empty result.
  for (const auto& c : cas) EXPECT_FALSE(LireTexteRecuperation(c.texte)) << c.cas;
}

TEST(RecoveryFileLock, IsRefusedToASecondHolderUntilTheFirstLetsGo) {
  DossierTemporaire dossier;
  const auto fichier = dossier.chemin() / "recuperation" / "a.recup";
  VerrouRecuperation premier, second;
  ASSERT_TRUE(premier.prendre(fichier));
  // While the first holds the lock, the second is refused and does not count as holding it.
  EXPECT_FALSE(second.prendre(fichier));
  EXPECT_FALSE(second.tenu());
  premier.liberer();
  // Once the first lets go, the same path can be taken.
  EXPECT_TRUE(second.prendre(fichier));
}

TEST(RecoveryFiles, AreWrittenWholeListedRemovedAndPutAside) {
  DossierTemporaire dossier;
  const auto recuperation = dossier.chemin() / "etat" / "recuperation";
  const auto a = NouveauFichierRecuperation(recuperation, "/jeu/handling.dat");
  const auto b = NouveauFichierRecuperation(recuperation, "/jeu/handling.dat");
  EXPECT_NE(a, b);  // two instances on one file never share one
  // rfind at position 0 is a prefix test: the name starts with the target's file name and a dot.
  EXPECT_EQ(a.filename().string().rfind("handling.dat.", 0), 0u);
  const std::string texte = TexteRecuperation(Exemple());
  ASSERT_EQ(EcrireRecuperation(a, texte), "");
  ASSERT_EQ(EcrireRecuperation(b, texte), "");
  EXPECT_EQ(LireTout(a), texte);
  EXPECT_EQ(FichiersRecuperation(recuperation).size(), 2u);
  VerrouRecuperation verrou;
  // The lock can be taken, so no one holds the file before it is removed.
  ASSERT_TRUE(verrou.prendre(a));
  verrou.liberer();
  SupprimerRecuperation(a);
  // The set-aside path is returned; that file keeps the text but is no longer listed among the
  // recoveries.
  const auto aPart = MettreRecuperationAPart(b);
  EXPECT_EQ(LireTout(aPart), texte);
  EXPECT_TRUE(FichiersRecuperation(recuperation).empty());
  // Nothing is left but the recovery put aside.
  EXPECT_EQ(Entrees(recuperation), std::vector<std::string>{aPart.filename().string()});
}

TEST(KeptRecoveryFiles, AreListedLatestFirstWithWhatTheyHoldAndOnlyFreeOnesAreRemoved) {
  DossierTemporaire dossier;
  const auto recuperation = dossier.chemin() / "recuperation";
  const auto present = dossier.chemin() / "handling.dat";
  EcrireTout(present, "x");
  // Writes the sample under the given file and number into a fresh recovery file, and returns its
  // path.
  const auto ecrire = [&](const std::string& fichier, std::int64_t date) {
    Recuperation r = Exemple();
    r.fichier = fichier;
    r.date = date;
    const auto chemin = NouveauFichierRecuperation(recuperation, fichier);
    EXPECT_EQ(EcrireRecuperation(chemin, TexteRecuperation(r)), "");
    return chemin;
  };
  const auto libre = ecrire(present.string(), 1767225600);
  const auto tenue = ecrire(present.string(), 1767225700);
  const auto orpheline = MettreRecuperationAPart(ecrire("/parti/handling.dat", 1767225500));
  // Named as a set-aside file, with text cut short so it cannot be read back.
  const auto illisible = recuperation / "handling.dat.0.1.recup.a-part";
  EcrireTout(illisible, "quintrel-recuperation 1\nfi");
  // A file of another kind, never listed and never removed.
  EcrireTout(recuperation / "autre.txt", "not ours");
  VerrouRecuperation autreProgramme;
  // Held as if by another program, so this entry must show as in use and resist removal.
  ASSERT_TRUE(autreProgramme.prendre(tenue));

  const auto gardees = RecuperationsGardees(recuperation);
  // Four entries: the unreadable one and the three written ones; autre.txt is left out.
  ASSERT_EQ(gardees.size(), 4u);
  // The unreadable one has the time of the file: now, the latest.
  EXPECT_EQ(gardees[0].chemin, illisible);
  EXPECT_FALSE(gardees[0].contenu);
  EXPECT_TRUE(gardees[0].aPart);
  EXPECT_GT(gardees[0].date, 1767225700);
  const struct {
    fs::path chemin;
    bool aPart, enUsage, fichierExiste;
  } attendues[] = {{tenue, false, true, true},
                   {libre, false, false, true},
                   {orpheline, true, false, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The three readable ones follow in falling order of their stored numbers: 1767225700, then
    // 1767225600, then 1767225500.
    const RecuperationGardee& g = gardees[i + 1];
    SCOPED_TRACE(g.chemin.string());
    EXPECT_EQ(g.chemin, attendues[i].chemin);
    ASSERT_TRUE(g.contenu);
    EXPECT_EQ(g.contenu->valeurs.size(), 3u);
    EXPECT_EQ(g.date, g.contenu->date);
    EXPECT_EQ(g.aPart, attendues[i].aPart);
    EXPECT_EQ(g.enUsage, attendues[i].enUsage);
    EXPECT_EQ(g.fichierExiste, attendues[i].fichierExiste);
  }

  // Refused while locked, and the file stays.
  EXPECT_FALSE(SupprimerRecuperationLibre(tenue));
  EXPECT_TRUE(fs::exists(tenue));
  EXPECT_TRUE(SupprimerRecuperationLibre(libre));
  EXPECT_TRUE(SupprimerRecuperationLibre(illisible));
  // Put back among those offered at an open.
  const auto reprise = ReprendreRecuperation(orpheline);
  EXPECT_EQ(reprise.extension(), ".recup");
  std::vector<fs::path> offertes = {reprise, tenue};
  // Sorted to match the order the listing is expected in.
  std::sort(offertes.begin(), offertes.end());
  EXPECT_EQ(FichiersRecuperation(recuperation), offertes);
  autreProgramme.liberer();
  // Once the lock is let go, the same entry can be removed.
  EXPECT_TRUE(SupprimerRecuperationLibre(tenue));
  EXPECT_TRUE(SupprimerRecuperationLibre(reprise));
  // All recovery entries are gone; only the unrelated file remains.
  EXPECT_EQ(Entrees(recuperation), std::vector<std::string>{"autre.txt"});
}

TEST(DeferredWriter, WritesATextWithinASecondBothInABurstAndAfterAQuietSpell) {
  std::mutex m;
  std::vector<std::string> ecrits;
  // The callback records each text under the mutex and returns an empty reason, as for a write
  // that succeeded.
  EcrivainDiffere ecrivain([&](const std::filesystem::path&, const std::string& t) {
    const std::lock_guard verrou(m);
    ecrits.push_back(t);
    return std::string();
  });
  // Polls up to 100 times, 10 ms apart, about one second, until the latest written text equals the
  // one given.
  const auto ecritDans = [&](const std::string& texte) {
    for (int i = 0; i < 100; ++i) {
      {
        const std::lock_guard verrou(m);
        if (!ecrits.empty() && ecrits.back() == texte) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  // Nobody waits for these: the thread must find each text by itself.
  for (const char* texte : {"1", "2", "3"}) {
    ecrivain.deposer("f", texte);
    EXPECT_TRUE(ecritDans(texte)) << texte;
  }
  // Waiting two Regard periods lets the writer fall idle before the next text.
  std::this_thread::sleep_for(2 * EcrivainDiffere::Regard);
  ecrivain.deposer("f", "4");
  EXPECT_TRUE(ecritDans("4"));
}

TEST(DeferredWriter, WritesOnlyTheLatestTextAndCancelsWhatWaits) {
  std::mutex m;
  std::vector<std::string> ecrits;
  // bloquer holds the first write inside the callback; dedans tells the test it has started.
  bool bloquer = true, dedans = false;
  std::condition_variable reprise;
  {
    EcrivainDiffere ecrivain([&](const std::filesystem::path&, const std::string& t) {
      std::unique_lock verrou(m);
      dedans = true;
      reprise.notify_all();
      reprise.wait(verrou, [&] { return !bloquer; });
      ecrits.push_back(t);
      return std::string();
    });
    ecrivain.deposer("f", "1");
    // The first write is under way (held): the next ones wait, and only the last counts.
    {
      std::unique_lock verrou(m);
      // Waits until the first write is inside the callback, so texts 2 and 3 arrive while it runs.
      reprise.wait(verrou, [&] { return dedans; });
    }
    ecrivain.deposer("f", "2");
    ecrivain.deposer("f", "3");
    {
      const std::lock_guard verrou(m);
      bloquer = false;
    }
    reprise.notify_all();
    ecrivain.attendre();
    // Text 2 was replaced by 3 before its turn, so it is never written.
    EXPECT_EQ(ecrits, (std::vector<std::string>{"1", "3"}));
    ecrivain.deposer("f", "4");
    // Drops the waiting text 4; text 5 is then given after the cancel.
    ecrivain.annuler();
    ecrivain.deposer("f", "5");
  }  // the last text given is written before the writer ends
  ASSERT_FALSE(ecrits.empty());
  EXPECT_EQ(ecrits.back(), "5");
  // At most 1, 3, 5 and possibly 4 if it was already under way.
  EXPECT_LE(ecrits.size(), 4u);
}
