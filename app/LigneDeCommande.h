#pragma once
#include <string>
#include <string_view>

// The program's command line, read before any window exists (no Qt here), so that --help,
// --version, --find-game and --write-stock work without a display.

enum class Commande {
  Fenetre,      // the editor, on `fichier` when one is given, else on the game's file
  Aide,         // --help: the French help text
  Version,      // --version
  TrouverJeu,   // --find-game: prints the game's handling file, status 1 when none
  EcrireStock,  // --write-stock FILE: the stock handling text into a new file
  Erreur,       // `erreur` says what is wrong, in French
};

struct LigneDeCommande {
  Commande commande = Commande::Fenetre;
  std::string fichier;  // the file system's bytes of the name
  std::string erreur;
};

// --help and --version win over everything else, including arguments this reader does not
// know (Qt's own options, which the application object takes out later).
LigneDeCommande AnalyserLigneDeCommande(int argc, const char* const* argv);

// The text --help prints.
std::string TexteAide();
