#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "Fichiers.h"
#include "Unit2.h"
#include "Verification.h"

namespace {

std::string Stock() {
  return std::string(DefaultHandlingText());
}

// The stock text with the first occurrence of `avant` replaced by `apres`.
std::string Modifie(std::string texte, const std::string& avant, const std::string& apres) {
  const auto pos = texte.find(avant);
  if (pos == std::string::npos) throw std::runtime_error("not in the stock text: " + avant);
  return texte.replace(pos, avant.size(), apres);
}

// The stock text without the line that starts with `debut`.
std::string SansLigne(std::string texte, const std::string& debut) {
  const auto pos = texte.find("\n" + debut) + 1;
  return texte.erase(pos, texte.find('\n', pos) + 1 - pos);
}

// 1-based number of the line of the stock text that starts with `debut`.
std::string Ligne(const std::string& debut) {
  const std::string texte = Stock();
  const auto pos = texte.find("\n" + debut);
  return std::to_string(std::count(texte.begin(), texte.begin() + pos + 1, '\n') + 1);
}

std::string CrLf(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    if (c == '\n') sortie += '\r';
    sortie += c;
  }
  return sortie;
}

struct Cas {
  const char* nom;
  std::string texte;
  std::vector<std::string> options;
  std::string attendu;  // "@" stands for the file's name
  int statut;
};

std::string Remplacer(std::string texte, const std::string& fichier) {
  for (auto pos = texte.find('@'); pos != std::string::npos; pos = texte.find('@', pos + 1))
    texte.replace(pos, 1, fichier);
  return texte;
}

std::vector<Cas> Cas_() {
  const std::string alvine = Ligne("ALVINE"), groupe2 = Ligne("^\t2\t");
  return {
      {"stock", Stock(), {}, "", 0},
      {"stock_crlf", CrLf(Stock()), {}, "", 0},
      {"forms_of_numbers_the_stock_would_take",
       Modifie(Stock(), "1970.0\t1.9\t71\t0.0", "1.97e3\t+1.9\t71.\t.5"), {}, "", 0},
      {"not_a_number",
       Modifie(Stock(), "1970.0\t1.9", "19O0.0\t1,9"), {},
       "@:" + alvine + ": fMass : \"19O0.0\" n'est pas un nombre\n"
       "@:" + alvine + ": fDragMult : \"1,9\" n'est pas un nombre\n", 1},
      {"not_a_number_english",
       Modifie(Stock(), "1970.0\t1.9", "19O0.0\t1.9"), {"--english"},
       "@:" + alvine + ": fMass: \"19O0.0\" is not a number\n", 1},
      {"byte_outside_ascii_shown_escaped",
       Modifie(Stock(), "1970.0\t1.9", "1970.0\t1.9\xB0"), {},
       "@:" + alvine + ": fDragMult : \"1.9\\xB0\" n'est pas un nombre\n", 1},
      {"flags",
       Modifie(Stock(), "00440020\t00400204", "0044002G\t004002040"), {},
       "@:" + alvine + ": mFlags : \"0044002G\" n'est pas fait de chiffres hexadécimaux\n"
       "@:" + alvine + ": hFlags : \"004002040\" a plus de huit chiffres hexadécimaux\n", 1},
      {"anim_group_unknown",
       Modifie(Stock(), "24500\t00440020\t00400204\t0", "24500\t00440020\t00400204\t31"), {},
       "@:" + alvine + ": m_nAnimGroup : 31 ne désigne aucun groupe d'animation\n", 1},
      {"anim_group_not_whole",
       Modifie(Stock(), "24500\t00440020\t00400204\t0", "24500\t00440020\t00400204\t2.5"), {},
       "@:" + alvine + ": m_nAnimGroup : \"2.5\" n'est pas un nombre entier\n@:" + alvine +
           ": ligne non gardée par l'éditeur (valeurs en trop après la dernière colonne) : "
           "ALVINE\\x09\\x091970.0\\x091.9\\x0971\\x090.0\\x09-0.09\\x09-0.09\\x090.\n",
       1},
      {"anim_group_the_file_adds_is_known",
       Modifie(Stock(), "24500\t00440020\t00400204\t0", "24500\t00440020\t00400204\t31") +
           "^ 31 std std std std std std 0.5 0.7 0.55 0.85 0.3 0.1 0.4 0.55 0.85 0.1 0.35 0.55 "
           "0.8 0\n",
       {}, "", 0},
      {"anim_group_line",
       Modifie(Stock(), "^\t2\ttruck\ttruck\ttruck\ttruck\ttruck\tstd\t0.9",
               "^\t2\ttruck\ttruck\ttruck\ttruck\ttruck\tstd\tO.9"),
       {}, "@:" + groupe2 + ": GetInTime : \"O.9\" n'est pas un nombre\n", 1},
      {"a_switched_off_line_is_not_read", Stock() + "#ALVINE x x x\n", {}, "", 0},
      {"one_vehicle_missing", SansLigne(Stock(), "ALVINE"), {},
       "@: véhicule du stock absent du fichier : ALVINE\n", 1},
      {"vehicles_missing_bike_line_counts",
       SansLigne(SansLigne(Stock(), "BRESKA"), "!"), {"--english"},
       "@: stock vehicles missing from the file (2): BRESKA, FLECHARD\n",
       1},
      {"quiet", Modifie(Stock(), "1970.0", "x"), {"--quiet"}, "", 1},
  };
}

class QuintrelCheckTest : public ::testing::TestWithParam<Cas> {};

TEST_P(QuintrelCheckTest, PrintsExactlyItsFindings) {
  const Cas& cas = GetParam();
  DossierTemporaire dossier;
  const std::string fichier = (dossier.chemin() / "handling.dat").string();
  EcrireTout(fichier, cas.texte);
  std::vector<std::string> arguments = cas.options;
  arguments.push_back(fichier);
  std::ostringstream sortie, erreurs;
  EXPECT_EQ(QuintrelCheck(arguments, sortie, erreurs), cas.statut);
  EXPECT_EQ(sortie.str(), Remplacer(cas.attendu, fichier));
  EXPECT_EQ(erreurs.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Fichiers, QuintrelCheckTest, ::testing::ValuesIn(Cas_()),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(QuintrelCheck, AnUnreadableFileGivesStatusTwoAndTheOthersAreStillChecked) {
  DossierTemporaire dossier;
  const std::string absent = (dossier.chemin() / "absent.dat").string();
  const std::string faux = (dossier.chemin() / "faux.dat").string();
  EcrireTout(faux, SansLigne(Stock(), "ALVINE"));
  std::ostringstream sortie, erreurs;
  EXPECT_EQ(QuintrelCheck({absent, faux, dossier.chemin().string()}, sortie, erreurs), 2);
  EXPECT_EQ(sortie.str(), faux + ": véhicule du stock absent du fichier : ALVINE\n");
  const std::string texte = erreurs.str();
  EXPECT_EQ(texte.rfind("quintrel-check: " + absent + ": impossible de lire le fichier : ", 0), 0u)
      << texte;
  EXPECT_NE(texte.find("quintrel-check: " + dossier.chemin().string() + ": impossible de lire"),
            std::string::npos)
      << texte;
}

TEST(QuintrelCheck, WrongArgumentsGiveStatusTwoAndTheHelp) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--bogus", "x.dat"}}) {
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(QuintrelCheck(arguments, sortie, erreurs), 2);
    EXPECT_EQ(sortie.str(), "");
    EXPECT_NE(erreurs.str().find("Utilisation : quintrel-check"), std::string::npos);
  }
  std::ostringstream sortie, erreurs;
  EXPECT_EQ(QuintrelCheck({"--english", "--help"}, sortie, erreurs), 0);
  EXPECT_EQ(sortie.str().rfind("Usage: quintrel-check", 0), 0u);
}

TEST(QuintrelCheck, LinesTheEditorWillNotKeep) {
  DossierTemporaire dossier;
  const std::string fichier = (dossier.chemin() / "handling.dat").string();
  // Line n: longer than the reader takes; line n + 1: a new vehicle on a short line.
  EcrireTout(fichier, Stock() + std::string(12000, 'A') + "\nNOUVEAU 1700.0 2.0\n");
  const std::string stock = Stock();
  const auto n = std::count(stock.begin(), stock.end(), '\n') + 1;
  const std::string attendu[] = {
      fichier + ":" + std::to_string(n) + ": ligne non gardée par l'éditeur (ligne de plus de "
                                          "11 999 caractères) : " + std::string(40, 'A') + "\n" +
          fichier + ":" + std::to_string(n + 1) +
          ": ligne non gardée par l'éditeur (nouveau véhicule ou groupe sur une ligne "
          "incomplète) : NOUVEAU 1700.0 2.0\n",
      fichier + ":" + std::to_string(n) + ": line not kept by the editor (line longer than "
                                          "11,999 characters): " + std::string(40, 'A') + "\n" +
          fichier + ":" + std::to_string(n + 1) +
          ": line not kept by the editor (new vehicle or group on a short line): NOUVEAU 1700.0 "
          "2.0\n"};
  for (const bool anglais : {false, true}) {
    std::ostringstream sortie, erreurs;
    std::vector<std::string> arguments{fichier};
    if (anglais) arguments.insert(arguments.begin(), "--english");
    EXPECT_EQ(QuintrelCheck(arguments, sortie, erreurs), 1);
    EXPECT_EQ(sortie.str(), attendu[anglais]);
    EXPECT_EQ(erreurs.str(), "");
  }
}

}  // namespace
