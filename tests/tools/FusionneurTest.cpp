// quintrel-merge as scripts and git run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fichiers.h"
#include "Fusionneur.h"
#include "Unit2.h"

namespace {

// The stock text with the first occurrence of `avant` replaced by `apres`.
std::string Modifie(std::string texte, const std::string& avant, const std::string& apres) {
  const auto pos = texte.find(avant);
  if (pos == std::string::npos) throw std::runtime_error("not in the stock text: " + avant);
  return texte.replace(pos, avant.size(), apres);
}

// ALVINE's car line as the stock text writes it, and the same with values replaced.
const std::string kAlvine =
    "ALVINE\t\t1970.0\t1.9\t71\t0.0\t-0.09\t-0.09\t0.0\t5\t0.25\t9.4\t148.0\t8.2\t0.5\t38.0";
std::string Alvine(const std::string& masse, const std::string& trainee) {
  return "ALVINE\t\t" + masse + "\t" + trainee +
         "\t71\t0.0\t-0.09\t-0.09\t0.0\t5\t0.25\t9.4\t148.0\t8.2\t0.5\t38.0";
}
std::string Stock(const std::string& masse = "1970.0", const std::string& trainee = "1.9") {
  return Modifie(std::string(DefaultHandlingText()), kAlvine, Alvine(masse, trainee));
}

// 1-based number of the stock text's line that starts with `debut`.
std::string Ligne(const std::string& debut) {
  const std::string texte = Stock();
  const auto pos = texte.find("\n" + debut);
  return std::to_string(std::count(texte.begin(), texte.begin() + pos + 1, '\n') + 1);
}

struct Sortie {
  int statut;
  std::string sortie, erreurs;
};

Sortie Lancer(const std::vector<std::string>& arguments) {
  std::ostringstream sortie, erreurs;
  const int statut = QuintrelMerge(arguments, sortie, erreurs);
  return {statut, sortie.str(), erreurs.str()};
}

// The canonical ALVINE line in a merged text.
std::string LigneAlvine(const std::string& texte) {
  const auto debut = texte.find("\nALVINE ") + 1;
  return texte.substr(debut,
                      texte.find(' ', texte.find(' ', texte.find(' ', debut) + 1) + 1) - debut);
}

TEST(QuintrelMerge, MergesColumnsAndReportsConflictsWithTheLineOfMine) {
  DossierTemporaire dossier;
  const auto& d = dossier.chemin();
  EcrireTout(d / "masse.dat", Stock("2000.0"));
  EcrireTout(d / "trainee.dat", Stock("1970.0", "2.5"));
  EcrireTout(d / "autre.dat", Stock("1500.00"));

  // Different columns of one line: both taken, written to standard output.
  Sortie s = Lancer({(d / "masse.dat").string(), (d / "trainee.dat").string()});
  EXPECT_EQ(s.statut, 0) << s.erreurs;
  EXPECT_EQ(s.erreurs, "");
  EXPECT_EQ(LigneAlvine(s.sortie), "ALVINE 2000.0 2.5");
  EXPECT_TRUE(s.sortie.ends_with("\r\n;"));

  // The same column: mine kept, one line per conflict on standard error, in both languages.
  const std::string mien = (d / "masse.dat").string();
  s = Lancer({mien, (d / "autre.dat").string(), "-o", (d / "sortie.dat").string()});
  EXPECT_EQ(s.statut, 1);
  EXPECT_EQ(s.sortie, "");
  EXPECT_EQ(s.erreurs, mien + ":" + Ligne("ALVINE") +
                           ": conflit ALVINE fMass : base 1970.0, mien 2000.0, leur 1500.00\n");
  EXPECT_EQ(LigneAlvine(LireTout(d / "sortie.dat")), "ALVINE 2000.0 1.9");
  s = Lancer({"--english", mien, (d / "autre.dat").string()});
  EXPECT_EQ(s.erreurs, mien + ":" + Ligne("ALVINE") +
                           ": conflict ALVINE fMass: base 1970.0, mine 2000.0, theirs 1500.00\n");

  // A base file read over the stock: against it, only theirs changed the mass.
  s = Lancer({"--base", mien, mien, (d / "autre.dat").string()});
  EXPECT_EQ(s.statut, 0) << s.erreurs;
  EXPECT_EQ(LigneAlvine(s.sortie), "ALVINE 1500.00 1.9");

  // A conflict on a record mine does not name: the line the merged file gives it.
  EcrireTout(d / "vide.dat", "ALVINE 1800.0\n");
  EcrireTout(d / "groupe1.dat", "^ 0 std std std std std std 1.5\n");
  EcrireTout(d / "groupe2.dat", "^ 0 std std std std std std 1.7\n");
  s = Lancer({(d / "groupe1.dat").string(), (d / "groupe2.dat").string()});
  EXPECT_EQ(s.statut, 1);
  EXPECT_NE(s.erreurs.find("groupe1.dat:1: conflit 0 GetInTime : base "), std::string::npos)
      << s.erreurs;
  s = Lancer({(d / "vide.dat").string(), (d / "groupe2.dat").string()});
  EXPECT_EQ(s.statut, 0) << s.erreurs;
}

TEST(QuintrelMerge, RefusesWhatItCannotReadOrWriteAndWritesNothing) {
  DossierTemporaire dossier;
  const auto& d = dossier.chemin();
  EcrireTout(d / "a.dat", Stock("2000.0"));
  const std::string a = (d / "a.dat").string();
  struct Cas {
    std::vector<std::string> arguments;
    const char* erreur;
  };
  const Cas cas[] = {
      {{a, (d / "absent.dat").string()}, "impossible de lire le fichier : fichier introuvable"},
      {{a, a, "-o", (d / "pas" / "la.dat").string()}, "impossible d'écrire le fichier"},
      {{a}, "Utilisation : quintrel-merge"},
      {{a, a, "--vite"}, "option inconnue : --vite"},
      {{a, a, "-o"}, "l'option -o attend un fichier"},
      {{"--git", a, a}, "Utilisation"},
  };
  for (const Cas& c : cas) {
    const Sortie s = Lancer(c.arguments);
    EXPECT_EQ(s.statut, 2) << c.erreur;
    EXPECT_EQ(s.sortie, "") << c.erreur;
    EXPECT_NE(s.erreurs.find(c.erreur), std::string::npos) << s.erreurs;
  }
  EXPECT_EQ(Entrees(d), std::vector<std::string>{"a.dat"});
  EXPECT_EQ(Lancer({"--help"}).statut, 0);
}

// A real git merge with quintrel-merge as the merge driver of handling files.
TEST(QuintrelMerge, IsAGitMergeDriver) {
  DossierTemporaire dossier;
  const auto& d = dossier.chemin();
  const auto git = [&](const std::string& commande) {
    const std::string ligne = "cd '" + d.string() +
                              "' && git -c user.name=Test -c user.email=t@t " + commande +
                              " >/dev/null 2>&1";
    return std::system(ligne.c_str());
  };
  ASSERT_EQ(git("init -q -b principale ."), 0);
  ASSERT_EQ(
      git(std::string("config merge.quintrel.driver '") + QUINTREL_MERGE + " --git %O %A %B'"), 0);
  EcrireTout(d / ".gitattributes", "handling.dat merge=quintrel\n");
  EcrireTout(d / "handling.dat", Stock());
  ASSERT_EQ(git("add . && git -c user.name=Test -c user.email=t@t commit -q -m base"), 0);
  const auto branche = [&](const std::string& nom, const std::string& texte) {
    ASSERT_EQ(git("checkout -q -b " + nom + " principale"), 0);
    EcrireTout(d / "handling.dat", texte);
    ASSERT_EQ(git("commit -q -am " + nom), 0);
  };
  branche("masse", Stock("2000.0"));
  branche("trainee", Stock("1970.0", "2.5"));
  branche("autre", Stock("1500.0"));

  // Different columns of the same line: a line-level merge would call it a conflict.
  ASSERT_EQ(git("checkout -q masse"), 0);
  EXPECT_EQ(git("merge -q --no-edit trainee"), 0);
  EXPECT_EQ(LigneAlvine(LireTout(d / "handling.dat")), "ALVINE 2000.0 2.5");
  // The same column: git stops on the conflict, the file keeps ours.
  EXPECT_NE(git("merge -q --no-edit autre"), 0);
  EXPECT_EQ(LigneAlvine(LireTout(d / "handling.dat")), "ALVINE 2000.0 2.5");
}

}  // namespace
