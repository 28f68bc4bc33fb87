/*
 * Tests AnalyserLigneDeCommande, which turns argc and argv into a command, at most one file name,
 * an error text and the demoSansJeu flag. Each row lists only the arguments after the program
 * name, and the test puts "quintrel" in front as argv[0]. Rows cover plain file names, option
 * errors with their exact French texts, Qt's own options passing through, and which of help,
 * version and errors wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LigneDeCommande.h"

namespace {

struct Cas {
  const char* nom;
  std::vector<const char*> arguments;  // after the program's name
  Commande commande;
  // On an error the first name read is still reported, as two_files keeps "a.dat".
  std::string fichier;
  std::string erreur;
  // Defaults to false so rows that leave it out expect the flag off.
  bool demoSansJeu = false;
};

class LigneDeCommandeTest : public ::testing::TestWithParam<Cas> {};

TEST_P(LigneDeCommandeTest, ReadsTheLineAsTheHelpSays) {
  const Cas& cas = GetParam();
  std::vector<const char*> argv{"quintrel"};
  argv.insert(argv.end(), cas.arguments.begin(), cas.arguments.end());
  // argv.data() points into the vector, which outlives the call.
  const LigneDeCommande ligne = AnalyserLigneDeCommande(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(ligne.commande, cas.commande);
  EXPECT_EQ(ligne.fichier, cas.fichier);
  EXPECT_EQ(ligne.erreur, cas.erreur);
  EXPECT_EQ(ligne.demoSansJeu, cas.demoSansJeu);
}

// After "--" every argument is a file name, and "-" alone is one too. Unknown options are quoted
// as written, without any "=value". Qt options like -platform take their value, so "offscreen" is
// not read as a file. --help and --version win even beside unknown or extra arguments, while
// --write-stock takes the next argument as its name even when it looks like an option.
INSTANTIATE_TEST_SUITE_P(
    Lignes, LigneDeCommandeTest,
    ::testing::Values(
        Cas{"no_argument", {}, Commande::Fenetre, "", ""},
        Cas{"one_file", {"mod/handling.dat"}, Commande::Fenetre, "mod/handling.dat", ""},
        Cas{"dashdash_ends_options", {"--", "--help"}, Commande::Fenetre, "--help", ""},
        Cas{"dash_is_a_file", {"-"}, Commande::Fenetre, "-", ""},
        Cas{"non_utf8_name", {"\xE9t\xE9.dat"}, Commande::Fenetre, "\xE9t\xE9.dat", ""},
        Cas{"two_files", {"a.dat", "b.dat"}, Commande::Erreur, "a.dat", "un seul fichier à la fois"},
        Cas{"empty_name", {""}, Commande::Erreur, "", "nom de fichier vide"},
        Cas{"unknown_option", {"--bogus"}, Commande::Erreur, "", "option inconnue « --bogus »"},
        Cas{"unknown_short_option_as_written", {"x.dat", "-b"}, Commande::Erreur, "x.dat",
            "option inconnue « -b »"},
        Cas{"unknown_option_with_value", {"--bogus=3"}, Commande::Erreur, "", "option inconnue « --bogus »"},
        Cas{"value_to_an_option_without_one", {"--find-game=x"}, Commande::Erreur, "",
            "option mal écrite : Unexpected value after '--find-game'."},
        // Qt's own options, and the value of those that take one, are left to the application.
        Cas{"qt_options", {"-platform", "offscreen", "-reverse", "--style=fusion", "x.dat"},
            Commande::Fenetre, "x.dat", ""},
        Cas{"demo_if_no_game", {"--demo-if-no-game"}, Commande::Fenetre, "", "", true},
        Cas{"demo_if_no_game_with_the_file_a_menu_passes", {"--demo-if-no-game", "a.dat"},
            Commande::Fenetre, "a.dat", "", true},
        // Help and version win over what is not understood yet (Qt's own options).
        Cas{"help_beside_qt_options", {"-platform", "offscreen", "--help"}, Commande::Aide, "", ""},
        Cas{"version_wins", {"--version", "x.dat"}, Commande::Version, "", ""},
        Cas{"short_help", {"-h"}, Commande::Aide, "", ""},
        Cas{"find_game", {"--find-game"}, Commande::TrouverJeu, "", ""},
        Cas{"find_game_with_file", {"--find-game", "x.dat"}, Commande::Erreur, "x.dat",
            "l'option --find-game ne prend pas de fichier"},
        Cas{"write_stock", {"--write-stock", "demo.dat"}, Commande::EcrireStock, "demo.dat", ""},
        // The option's argument is a name, whatever it looks like.
        Cas{"write_stock_argument_is_a_name", {"--write-stock", "--help"}, Commande::EcrireStock, "--help", ""},
        Cas{"write_stock_without_name", {"--write-stock"}, Commande::Erreur, "",
            "l'option --write-stock attend un nom de fichier"},
        Cas{"write_stock_two_names", {"--write-stock", "a", "b"}, Commande::Erreur, "a", "un seul fichier à la fois"},
        Cas{"two_commands", {"--find-game", "--write-stock", "a"}, Commande::Erreur, "a",
            "une seule commande à la fois"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
