/*
 * Runs quintrel-check through `QuintrelCheck`, passing argument vectors and string streams in
 * place of the standard input, output and error. Most checks are cases built from the stock
 * handling text with one edit each. Each case runs as a parameterized test: its text is written to
 * a temporary `handling.dat`, or given on the input stream when "-" is among its options, and the
 * output must match exactly once "@" becomes the file's path. Helpers derive every expected line
 * and column from the stock text itself, so the expectations follow it. Other tests cover
 * unreadable files, the program's answers to its own command line, the help text and lines the
 * editor will not keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Fichiers.h"
#include "Unit2.h"
#include "Programme.h"
#include "Verification.h"

namespace {

// A fresh copy on each call, so callers can edit it freely.
std::string Stock() {
  return std::string(DefaultHandlingText());
}

// The stock text with the first occurrence of `avant` replaced by `apres`.
std::string Modifie(std::string texte, const std::string& avant, const std::string& apres) {
  const auto pos = texte.find(avant);
  // Throwing makes a case fail outright when its edit no longer matches the stock text, instead of
  // silently checking the unedited text.
  if (pos == std::string::npos) throw std::runtime_error("not in the stock text: " + avant);
  return texte.replace(pos, avant.size(), apres);
}

// The stock text without the line that starts with `debut`.
std::string SansLigne(std::string texte, const std::string& debut) {
  // Searching for "\n" plus `debut` matches only at the start of a line, and the +1 steps past
  // that newline onto the line itself.
  const auto pos = texte.find("\n" + debut) + 1;
  // Erases from the line's first character through its own newline, so the lines around it join up
  // cleanly.
  return texte.erase(pos, texte.find('\n', pos) + 1 - pos);
}

// 1-based number of the line of the stock text that starts with `debut`.
std::string Ligne(const std::string& debut) {
  const std::string texte = Stock();
  const auto pos = texte.find("\n" + debut);
  return std::to_string(std::count(texte.begin(), texte.begin() + pos + 1, '\n') + 1);
}

// Puts '\r' before every '\n', turning LF endings into CRLF, so a case can check that CRLF stock
// gives no finding.
std::string CrLf(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    if (c == '\n') sortie += '\r';
    sortie += c;
  }
  return sortie;
}

// Number of the line a text appended to the stock text starts on.
std::string Apres() {
  const std::string texte = Stock();
  return std::to_string(std::count(texte.begin(), texte.end(), '\n') + 1);
}

// The stock text's line that starts with `debut`, with its line end.
std::string LigneStock(const std::string& debut) {
  const std::string texte = Stock();
  // Keeps the line's '\n', so appending the result to the stock text adds a whole duplicate line.
  const auto pos = texte.find("\n" + debut) + 1;
  return texte.substr(pos, texte.find('\n', pos) + 1 - pos);
}

// One run of the checker: its options, its input text, the exact output expected and the exit
// status expected.
struct Cas {
  const char* nom;
  std::string texte;
  std::vector<std::string> options;  // "-": the text is given on the standard input
  std::string attendu;  // "@" stands for the file's name
  int statut;
};

std::string Remplacer(std::string texte, const std::string& fichier) {
  // Replaces every '@' with the path of the file under test.
  for (auto pos = texte.find('@'); pos != std::string::npos; pos = texte.find('@', pos + 1))
    texte.replace(pos, 1, fichier);
  return texte;
}

std::vector<Cas> Cas_() {
  // `fin` is the line on which text appended to the stock text starts. The duplicate-line cases
  // use it as the winning line.
  const std::string alvine = Ligne("ALVINE"), groupe2 = Ligne("^\t2\t"), fin = Apres();
  // fMass starts in column 9 because "ALVINE\t\t" takes 8 characters. `flags` is the tail of
  // ALVINE's line that ends just before m_nAnimGroup, and "24500\t" in it takes 6 characters.
  const std::string masse = alvine + ":9:", flags = "24500\t00440020\t00400204\t";
  // mFlags, hFlags and m_nAnimGroup end ALVINE's line.
  const std::size_t mflags = LigneStock("ALVINE").find(flags) + 7;
  // mFlags starts 6 characters into `flags`, which makes 1-based column `find + 7`. hFlags is 9
  // columns later, past "00440020\t", and m_nAnimGroup is 18 columns later, past "00400204\t".
  const std::string groupe = alvine + ":" + std::to_string(mflags + 18) + ":";
  const std::string negative = Modifie(Stock(), "ALVINE\t\t1970.0", "ALVINE\t\t-1970.0");
  // Repeats ALVINE's line at line `fin`, so the same vehicle appears on two lines.
  const std::string doublon = Stock() + LigneStock("ALVINE");
  // Expected lines read "file:line:column: severity: message", with "erreur"/"attention" in French
  // and "error"/"warning" with --english. In these cases only an error, or a warning under
  // --strict, gives status 1. Line-less warnings drop the line and column, and JSON gives them as
  // null.
  return {
      {"stock", Stock(), {}, "", 0},
      {"stock_crlf", CrLf(Stock()), {}, "", 0},
      {"stock_on_standard_input_strict", Stock(), {"--strict", "-"}, "", 0},
      {"forms_of_numbers_the_stock_would_take",
       Modifie(Stock(), "1970.0\t1.9\t71\t0.0", "1.97e3\t+1.9\t71.\t.0"), {}, "", 0},
      {"not_a_number",
       Modifie(Stock(), "1970.0\t1.9", "19O0.0\t1,9"), {},
       "@:" + masse + " erreur: fMass : \"19O0.0\" n'est pas un nombre\n"
       "@:" + alvine + ":16: erreur: fDragMult : \"1,9\" n'est pas un nombre\n", 1},
      {"not_a_number_english",
       Modifie(Stock(), "1970.0\t1.9", "19O0.0\t1.9"), {"--english"},
       "@:" + masse + " error: fMass: \"19O0.0\" is not a number\n", 1},
      {"not_a_number_json",
       Modifie(Stock(), "1970.0\t1.9", "19O0.0\t1.9\xB0"), {"--format=json"},
       "{\"file\": \"@\", \"line\": " + alvine + ", \"column\": 9, \"severity\": \"error\", "
       "\"code\": \"pas-un-nombre\", \"message\": \"fMass : \\\"19O0.0\\\" n'est pas un nombre\"}\n"
       "{\"file\": \"@\", \"line\": " + alvine + ", \"column\": 16, \"severity\": \"error\", "
       "\"code\": \"pas-un-nombre\", \"message\": \"fDragMult : \\\"1.9\\\\xB0\\\" n'est pas un "
       "nombre\"}\n", 1},
      {"byte_outside_ascii_shown_escaped",
       Modifie(Stock(), "1970.0\t1.9", "1970.0\t1.9\xB0"), {},
       "@:" + alvine + ":16: erreur: fDragMult : \"1.9\\xB0\" n'est pas un nombre\n", 1},
      {"flags",
       Modifie(Stock(), "00440020\t00400204", "0044002G\t004002040"), {},
       "@:" + alvine + ":" + std::to_string(mflags) + ": erreur: mFlags : \"0044002G\" n'est pas fait "
       "de chiffres hexadécimaux\n@:" + alvine + ":" + std::to_string(mflags + 9) +
           ": erreur: hFlags : \"004002040\" a plus de huit chiffres hexadécimaux\n",
       1},
      {"anim_group_unknown",
       Modifie(Stock(), flags + "0", flags + "31"), {},
       "@:" + groupe + " erreur: m_nAnimGroup : 31 ne désigne aucun groupe d'animation\n", 1},
      {"anim_group_not_whole",
       Modifie(Stock(), flags + "0", flags + "2.5"), {},
       "@:" + alvine + ":1: erreur: ligne non gardée par l'éditeur (valeurs en trop après la "
       "dernière colonne) : ALVINE\\x09\\x091970.0\\x091.9\\x0971\\x090.0\\x09-0.09\\x09-0.09\\x090.\n"
       "@:" + groupe + " erreur: m_nAnimGroup : \"2.5\" n'est pas un nombre entier\n", 1},
      {"anim_group_the_file_adds_is_known",
       Modifie(Stock(), flags + "0", flags + "31") +
           "^ 31 std std std std std std 0.5 0.7 0.55 0.85 0.3 0.1 0.4 0.55 0.85 0.1 0.35 0.55 "
           "0.8 0\n",
       {}, "", 0},
      {"anim_group_line",
       Modifie(Stock(), "^\t2\ttruck\ttruck\ttruck\ttruck\ttruck\tstd\t0.9",
               "^\t2\ttruck\ttruck\ttruck\ttruck\ttruck\tstd\tO.9"),
       {}, "@:" + groupe2 + ":39: erreur: GetInTime : \"O.9\" n'est pas un nombre\n", 1},
      {"a_switched_off_line_is_not_read", Stock() + "#ALVINE x x x\n", {}, "", 0},
      {"one_vehicle_missing", SansLigne(Stock(), "ALVINE"), {},
       "@: attention: véhicule du stock absent du fichier : ALVINE\n", 0},
      {"one_vehicle_missing_json", SansLigne(Stock(), "ALVINE"), {"--format", "json", "--english"},
       "{\"file\": \"@\", \"line\": null, \"column\": null, \"severity\": \"warning\", "
       "\"code\": \"vehicules-absents\", \"message\": \"stock vehicle missing from the file: "
       "ALVINE\"}\n", 0},
      {"vehicles_missing_bike_line_counts_strict",
       SansLigne(SansLigne(Stock(), "BRESKA"), "!"), {"--english", "--strict"},
       "@: warning: stock vehicles missing from the file (2): BRESKA, FLECHARD\n", 1},
      {"vehicle_listed_twice", doublon, {},
       "@:" + fin + ":1: attention: \"ALVINE\" figure deux fois, lignes " + alvine + " et " + fin +
           " : la ligne " + fin + " l'emporte\n", 0},
      {"vehicle_listed_twice_strict_english", doublon, {"--strict", "--english"},
       "@:" + fin + ":1: warning: \"ALVINE\" is listed twice, lines " + alvine + " and " + fin +
           ": line " + fin + " wins\n", 1},
      {"bike_line_listed_twice", Stock() + LigneStock("!\tFLECHARD"), {},
       "@:" + fin + ":3: attention: \"! FLECHARD\" figure deux fois, lignes " +
           Ligne("!\tFLECHARD") + " et " + fin + " : la ligne " + fin + " l'emporte\n", 0},
      {"anim_group_listed_twice_whatever_its_digits",
       Stock() + Modifie(LigneStock("^\t2\t"), "^\t2\t", "^ 02\t"), {},
       "@:" + fin + ":3: attention: \"^ 2\" figure deux fois, lignes " + groupe2 + " et " + fin +
           " : la ligne " + fin + " l'emporte\n", 0},
      {"negative_mass", negative, {},
       "@:" + masse + " attention: fMass : -1970.0 n'a pas le signe des valeurs d'origine des "
       "voitures (340 à 19480)\n", 0},
      {"negative_mass_json_strict", negative, {"--strict", "--format=json"},
       "{\"file\": \"@\", \"line\": " + alvine + ", \"column\": 9, \"severity\": \"warning\", "
       "\"code\": \"mauvais-signe\", \"message\": \"fMass : -1970.0 n'a pas le signe des valeurs "
       "d'origine des voitures (340 à 19480)\"}\n", 1},
      {"mass_ten_times_the_heaviest_car",
       Modifie(Stock(), "ALVINE\t\t1970.0", "ALVINE\t\t194801"), {"--english"},
       "@:" + masse + " warning: fMass: 194801 outside 34 to 194800 (stock values of the cars, "
       "divided or multiplied by 10)\n", 0},
      {"mass_at_the_bounds", Modifie(Modifie(Stock(), "ALVINE\t\t1970.0", "ALVINE\t\t194800"),
                                     "BRESKA\t\t2610.0", "BRESKA\t\t34.0"), {}, "", 0},
      // A bike's car line ranges over the bikes' car lines: a car's mass is out of place there.
      {"bike_car_line_ranges_over_bikes",
       Modifie(Stock(), "FLECHARD\t250.0", "FLECHARD\t3800.0"), {},
       "@:" + Ligne("FLECHARD") + ":10: attention: fMass : 3800.0 hors de la plage 10 à 3700 "
       "(valeurs d'origine des motos, divisées ou multipliées par 10)\n", 0},
      {"quiet", Modifie(Stock(), "1970.0", "x"), {"--quiet"}, "", 1},
      {"quiet_json_standard_input", Modifie(Stock(), "1970.0", "x"), {"--quiet", "--format=json", "-"},
       "", 1},
      {"standard_input_is_named_dash", Modifie(Stock(), "1970.0", "x"), {"-"},
       "-:" + masse + " erreur: fMass : \"x\" n'est pas un nombre\n", 1},
  };
}

// Instantiated once per entry of `Cas_()`.
class QuintrelCheckTest : public ::testing::TestWithParam<Cas> {};

TEST_P(QuintrelCheckTest, PrintsExactlyItsFindings) {
  const Cas& cas = GetParam();
  DossierTemporaire dossier;
  const std::string fichier = (dossier.chemin() / "handling.dat").string();
  std::vector<std::string> arguments = cas.options;
  // When "-" is present, the text goes on the input stream, no file is written and no path is
  // added. Such cases therefore spell "-:" literally rather than "@".
  const bool entreeStandard = std::count(arguments.begin(), arguments.end(), "-") > 0;
  // For a file case the input stream stays empty, so reading it would give nothing.
  std::istringstream entree(entreeStandard ? cas.texte : std::string());
  if (!entreeStandard) {
    EcrireTout(fichier, cas.texte);
    // The path comes after the options, so every option in `cas.options` is parsed before the file
    // name.
    arguments.push_back(fichier);
  }
  std::ostringstream sortie, erreurs;
  // Findings go to the output stream. The error stream must stay empty in every case, warnings and
  // errors alike.
  EXPECT_EQ(QuintrelCheck(arguments, entree, sortie, erreurs), cas.statut);
  EXPECT_EQ(sortie.str(), Remplacer(cas.attendu, fichier));
  EXPECT_EQ(erreurs.str(), "");
}

// Each test takes its name from `nom`, which is why the names use only letters and underscores, as
// googletest parameter names require.
INSTANTIATE_TEST_SUITE_P(Fichiers, QuintrelCheckTest, ::testing::ValuesIn(Cas_()),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(QuintrelCheck, AnUnreadableFileGivesStatusTwoAndTheOthersAreStillChecked) {
  DossierTemporaire dossier;
  const std::string absent = (dossier.chemin() / "absent.dat").string();
  const std::string faux = (dossier.chemin() / "faux.dat").string();
  EcrireTout(faux, Modifie(Stock(), "1970.0", "x"));
  std::istringstream entree;
  std::ostringstream sortie, erreurs;
  // Three arguments are given: a missing file, a file with an error and a folder. Status 2 must
  // win over the 1 the bad file alone would give.
  EXPECT_EQ(QuintrelCheck({absent, faux, dossier.chemin().string()}, entree, sortie, erreurs), 2);
  // The unreadable arguments do not stop the run: the file between them is still checked and its
  // finding printed.
  EXPECT_EQ(sortie.str(), faux + ":" + Ligne("ALVINE") + ":9: erreur: fMass : \"x\" n'est pas un nombre\n");
  const std::string texte = erreurs.str();
  // `rfind(x, 0) == 0` is true only when the text starts with `x`.
  EXPECT_EQ(texte.rfind("quintrel-check : " + absent + " : impossible de lire le fichier : ", 0), 0u)
      << texte;
  EXPECT_NE(texte.find("quintrel-check : " + dossier.chemin().string() + " : impossible de lire"),
            std::string::npos)
      << texte;
}

// What the program says about its own command line, on which stream, with which status.
TEST(QuintrelCheck, AnswersItsCommandLine) {
  // A trailing "*" on an expected string means "starts with what comes before it". Without one,
  // the comparison is exact.
  const struct {
    std::vector<std::string> arguments;
    int statut;
    std::string sortie, erreurs;  // "*": starts with what is before it
  } cas[] = {
      {{"--bogus", "x.dat"}, 2, "",
       "quintrel-check : option inconnue « --bogus »\nEssayez « quintrel-check --help ».\n"},
      {{"x.dat", "--english", "-x"}, 2, "",
       "quintrel-check: unknown option '-x'\nTry 'quintrel-check --help'.\n"},
      {{}, 2, "", "quintrel-check : aucun fichier à vérifier\nEssayez « quintrel-check --help ».\n"},
      {{"--format=xml", "x.dat"}, 2, "",
       "quintrel-check : format inconnu « xml » (text ou json)\nEssayez « quintrel-check --help ».\n"},
      {{"x.dat", "--format"}, 2, "",
       "quintrel-check : l'option --format attend text ou json\nEssayez « quintrel-check --help ».\n"},
      {{"--version"}, 0, "quintrel-check " QUINTREL_VERSION "\n", ""},
      {{"--bogus", "--help"}, 0, "Utilisation : quintrel-check [OPTION]... FICHIER...\n*", ""},
      {{"--english", "-h"}, 0, "Usage: quintrel-check [OPTION]... FILE...\n*", ""},
  };
  for (const auto& c : cas) {
    std::istringstream entree;
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(QuintrelCheck(c.arguments, entree, sortie, erreurs), c.statut);
    // Both streams are checked the same way, so a case also fails when text lands on the wrong
    // stream.
    for (const auto& [obtenu, attendu] : {std::pair{sortie.str(), c.sortie}, std::pair{erreurs.str(), c.erreurs}}) {
      // The `empty()` test keeps `back()` from being called on an empty expectation, and empty
      // expectations are compared exactly.
      if (!attendu.empty() && attendu.back() == '*')
        EXPECT_EQ(obtenu.rfind(attendu.substr(0, attendu.size() - 1), 0), 0u) << obtenu;
      else
        EXPECT_EQ(obtenu, attendu);
    }
  }
}

// The help names every option, severity, code and exit status the program has.
TEST(QuintrelCheck, HelpSaysEverything) {
  std::istringstream entree;
  // `langue` is taken by value from string literals. The empty one runs "--help --help", so each
  // run passes two arguments.
  for (const std::string langue : {"", "--english"}) {
    std::ostringstream sortie, erreurs;
    // With "--english" first, the help comes out in English. The status is not checked here, only
    // the text.
    QuintrelCheck({langue.empty() ? "--help" : langue, "--help"}, entree, sortie, erreurs);
    const std::string aide = sortie.str();
    for (const char* mot : {"--format=FORMAT", "json", "--strict", "--quiet", "--english",
                            "--version", "--help", "COL", "[min/10, max×10]", "\"-\"|« - »",
                            "ligne-non-gardee", "pas-un-nombre", "pas-un-entier", "flags-invalides",
                            "groupe-inconnu", "vehicules-absents", "doublon", "hors-plage",
                            "mauvais-signe"}) {
      const std::string m = mot;
      // A '|' separates a French spelling from an English one, and either spelling is enough. For
      // example, "\"-\"|« - »" accepts "-" in either form of quotes.
      const auto barre = m.find('|');
      const bool trouve = barre == std::string::npos
                              ? aide.find(m) != std::string::npos
                              : aide.find(m.substr(0, barre)) != std::string::npos ||
                                    aide.find(m.substr(barre + 1)) != std::string::npos;
      EXPECT_TRUE(trouve) << mot << " missing from the help " << langue;
    }
  }
}

TEST(QuintrelCheck, LinesTheEditorWillNotKeep) {
  DossierTemporaire dossier;
  const std::string fichier = (dossier.chemin() / "handling.dat").string();
  // Line n: longer than the reader takes; line n + 1: a new vehicle on a short line.
  EcrireTout(fichier, Stock() + std::string(12000, 'A') + "\nNOUVEAU 1700.0 2.0\n");
  const std::string stock = Stock();
  // The stock text ends with a newline, so `n`, its newline count plus one, is the line the
  // 12000-character line starts on. The new vehicle follows on line n + 1.
  const auto n = std::count(stock.begin(), stock.end(), '\n') + 1;
  // The long line is quoted by its first 40 characters only. The length limit is written with the
  // spacing and separators each language uses.
  const std::string attendu[] = {
      fichier + ":" + std::to_string(n) + ":1: erreur: ligne non gardée par l'éditeur (ligne de plus de "
                                          "11 999 caractères) : " + std::string(40, 'A') + "\n" +
          fichier + ":" + std::to_string(n + 1) +
          ":1: erreur: ligne non gardée par l'éditeur (nouveau véhicule ou groupe sur une ligne "
          "incomplète) : NOUVEAU 1700.0 2.0\n",
      fichier + ":" + std::to_string(n) + ":1: error: line not kept by the editor (line longer than "
                                          "11,999 characters): " + std::string(40, 'A') + "\n" +
          fichier + ":" + std::to_string(n + 1) +
          ":1: error: line not kept by the editor (new vehicle or group on a short line): NOUVEAU 1700.0 "
          "2.0\n"};
  // Index 0 of `attendu` is French and index 1 is English, so the bool `anglais` picks the
  // expectation directly.
  for (const bool anglais : {false, true}) {
    std::istringstream entree;
    std::ostringstream sortie, erreurs;
    std::vector<std::string> arguments{fichier};
    // "--english" goes before the file name, so the language is set before the file is read.
    if (anglais) arguments.insert(arguments.begin(), "--english");
    // Both lines are errors, so the status is 1 in either language.
    EXPECT_EQ(QuintrelCheck(arguments, entree, sortie, erreurs), 1);
    EXPECT_EQ(sortie.str(), attendu[anglais]);
    EXPECT_EQ(erreurs.str(), "");
  }
}

}  // namespace
