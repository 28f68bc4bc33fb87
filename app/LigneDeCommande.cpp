/*
 * Turns argv into one command, an optional file and the first error met. Arguments are scanned
 * once, left to right. Help and version are only noted during the scan and decided after it, and
 * the check that --find-game has no file waits until every argument is read.
 */
#include "LigneDeCommande.h"

LigneDeCommande AnalyserLigneDeCommande(int argc, const char* const* argv) {
  bool aide = false, version = false, options = true;
  LigneDeCommande ligne;
  // Only the first error is kept and later ones are dropped, so the message names the earliest
  // problem.
  const auto erreur = [&ligne](std::string texte) {
    if (ligne.erreur.empty()) ligne.erreur = std::move(texte);
  };
  const auto fichier = [&](std::string nom) {
    if (nom.empty())
      erreur("nom de fichier vide");
    else if (!ligne.fichier.empty())
      erreur("un seul fichier à la fois");
    else
      ligne.fichier = std::move(nom);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" is too short to be an option and becomes a file name, as does every argument
    // after "--".
    if (!options || argument.size() < 2 || argument.front() != '-') {
      fichier(std::string(argument));
    } else if (argument == "--") {
      options = false;
    } else if (argument == "-h" || argument == "--help") {
      aide = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--find-game") {
      // A second command, even the same one repeated, is an error; it still overwrites commande,
      // but Erreur replaces it at the end.
      if (ligne.commande != Commande::Fenetre) erreur("une seule commande à la fois");
      ligne.commande = Commande::TrouverJeu;
    } else if (argument == "--write-stock") {
      if (ligne.commande != Commande::Fenetre) erreur("une seule commande à la fois");
      ligne.commande = Commande::EcrireStock;
      // The next argument is taken as the file even when it starts with '-', and the loop then
      // skips it.
      if (i + 1 < argc)
        fichier(argv[++i]);
      else
        erreur("l'option --write-stock attend un nom de fichier");
    } else {
      erreur("option inconnue : " + std::string(argument));
    }
  }
  // These returns drop any error and file collected, so "--bogus -h" still gives help.
  if (aide) return {Commande::Aide, {}, {}};
  if (version) return {Commande::Version, {}, {}};
  if (ligne.commande == Commande::TrouverJeu && !ligne.fichier.empty())
    erreur("l'option --find-game ne prend pas de fichier");
  if (!ligne.erreur.empty()) ligne.commande = Commande::Erreur;
  return ligne;
}

std::string TexteAide() {
  return "Utilisation : quintrel [FICHIER]\n"
         "              quintrel --find-game\n"
         "              quintrel --write-stock FICHIER\n"
         "\n"
         "Éditeur du fichier handling.dat de Morvane.\n"
         "Sans FICHIER, ouvre le fichier handling.dat du jeu quand le registre le désigne\n"
         "(sous Linux, celui du préfixe Wine $WINEPREFIX, sinon ~/.wine).\n"
         "\n"
         "  FICHIER                 ouvre ce fichier handling au démarrage\n"
         "  --find-game             affiche le chemin du fichier handling.dat du jeu ;\n"
         "                          code de sortie 1 quand il est introuvable\n"
         "  --write-stock FICHIER   écrit le fichier handling d'origine dans FICHIER,\n"
         "                          qui ne doit pas exister\n"
         "  -h, --help              affiche cette aide et quitte\n"
         "  --version               affiche la version et quitte\n";
}
