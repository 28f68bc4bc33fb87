#pragma once
#include <string>

// The program's command line, read with QCommandLineParser before any application object
// exists, so that every command and every error works without a display. Qt's own options
// (-platform, -style, ...) are known here too, and left to the application object.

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
  std::string fichier;       // the file system's bytes of the name
  bool demoSansJeu = false;  // --demo-if-no-game: the demonstration copy when no game is found
  std::string erreur;
};

// --help and --version win over everything else, a wrong argument included.
LigneDeCommande AnalyserLigneDeCommande(int argc, const char* const* argv);

// The text --help prints.
std::string TexteAide();

// What the program prints on standard error for a wrong command line (it then exits with 2).
std::string TexteErreur(const LigneDeCommande& ligne);
