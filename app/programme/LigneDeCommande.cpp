/*
 * Reads argv into a LigneDeCommande with QCommandLineParser, which knows the program's options and
 * Qt's own, and then settles the command. Arguments go in as Latin-1 and file names come back out
 * as Latin-1, keeping their bytes. Help and version answer at once. Any other problem is kept as
 * the first error found and turns the command into Commande::Erreur.
 */
#include "LigneDeCommande.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace {

// Qt's own options, taken out of the line by the application object (QGuiApplication,
// QApplication and the platform plugins): known here so that they are not refused, and so
// that the value of those that take one is not read as a file name.
constexpr const char* kOptionsQtAvecValeur[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "geometry", "qwindowicon",        "icon",          "qwindowtitle", "title",
    "session",  "style",              "stylesheet",    "display",    "name",
    "dialogs",  "visual",             "qmljsdebugger"};
constexpr const char* kOptionsQtSansValeur[] = {"reverse", "widgetcount", "nograb", "dograb",
                                                "testability"};

// Each byte of an argument is one character (Latin-1) and back: a file name that is not UTF-8
// keeps its bytes.
QString Texte(const char* argument) {
  // Latin-1 maps each byte to the code point of the same value, so Octets(Texte(a)) gives back a's
  // bytes.
  return QString::fromLatin1(argument);
}
std::string Octets(const QString& texte) {
  return texte.toLatin1().toStdString();
}

// The argument as written ("--bogus", "-x") that QCommandLineParser names `nom`.
std::string ArgumentDe(const QStringList& arguments, const QString& nom) {
  // Starts after the program's name and stops at "--", after which nothing is an option.
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
    // Only what comes before '=' is reported: "--bogus=1" gives "--bogus".
    QString argument = arguments[i].section(QLatin1Char('='), 0, 0);
    QString sansTirets = argument;
    while (sansTirets.startsWith(QLatin1Char('-'))) sansTirets.remove(0, 1);
    if (argument.startsWith(QLatin1Char('-')) && sansTirets == nom) return Octets(argument);
  }
  // When no argument matches, the name is shown with two dashes.
  return "--" + Octets(nom);
}

}  // namespace

LigneDeCommande AnalyserLigneDeCommande(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << Texte(argv[i]);

  QCommandLineParser parseur;
  // Qt's options are single-dash words (-platform), which must not read as -p -l -a ...
  parseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption aide(QStringList{"h", "help"}), version("version"),
      trouverJeu("find-game"), demo("demo-if-no-game"), ecrireStock("write-stock", {}, "FICHIER");
  parseur.addOptions({aide, version, trouverJeu, demo, ecrireStock});
  for (const char* nom : kOptionsQtAvecValeur)
    parseur.addOption(QCommandLineOption(QString::fromLatin1(nom), {}, QStringLiteral("valeur")));
  for (const char* nom : kOptionsQtSansValeur)
    parseur.addOption(QCommandLineOption(QString::fromLatin1(nom)));
  // parse() rather than process(), so a wrong line neither prints nor exits here, and what was
  // read can still be queried.
  const bool lu = parseur.parse(arguments);

  // Checked before any error, so "--help --bogus" still gives the help.
  if (parseur.isSet(aide)) return {Commande::Aide, {}, false, {}};
  if (parseur.isSet(version)) return {Commande::Version, {}, false, {}};

  LigneDeCommande ligne;
  ligne.demoSansJeu = parseur.isSet(demo);
  // Only the first error is kept; later ones are dropped.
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
  // --write-stock as the very last argument is the missing-value case; any other failure without
  // an unknown option is a value given to an option that takes none.
  if (!lu) {
    if (!parseur.unknownOptionNames().isEmpty())
      erreur("option inconnue « " + ArgumentDe(arguments, parseur.unknownOptionNames().first()) + " »");
    else if (arguments.last() == QLatin1String("--write-stock"))
      erreur("l'option --write-stock attend un nom de fichier");
    else  // a value given to an option that takes none: --find-game=x
      erreur("option mal écrite : " + Octets(parseur.errorText()));
  }
  if (parseur.isSet(trouverJeu)) ligne.commande = Commande::TrouverJeu;
  if (parseur.isSet(ecrireStock)) {
    // Giving both --find-game and --write-stock is an error.
    if (ligne.commande != Commande::Fenetre) erreur("une seule commande à la fois");
    ligne.commande = Commande::EcrireStock;
    // Each --write-stock value goes through `fichier`, so giving two of them reports one file at a
    // time.
    for (const QString& nom : parseur.values(ecrireStock)) fichier(Octets(nom));
  }
  // Plain arguments go the same way: after --write-stock A, a further B is a second file and an
  // error.
  for (const QString& nom : parseur.positionalArguments()) fichier(Octets(nom));
  if (ligne.commande == Commande::TrouverJeu && !ligne.fichier.empty())
    erreur("l'option --find-game ne prend pas de fichier");
  // Any error replaces whichever command was chosen.
  if (!ligne.erreur.empty()) ligne.commande = Commande::Erreur;
  return ligne;
}

std::string TexteAide() {
  return "Utilisation : quintrel [--demo-if-no-game] [FICHIER]\n"
         "              quintrel --find-game\n"
         "              quintrel --write-stock FICHIER\n"
         "\n"
         "Éditeur du fichier handling.dat de Morvane.\n"
         "Sans FICHIER, ouvre le fichier handling.dat du jeu quand le registre le désigne\n"
         "(sous Linux, celui du préfixe Wine $WINEPREFIX, sinon ~/.wine).\n"
         "\n"
         "  FICHIER                 ouvre ce fichier handling au démarrage\n"
         "  --demo-if-no-game       sans FICHIER ni jeu trouvé, ouvre la copie de\n"
         "                          démonstration ~/.local/share/quintrel/demo/handling.dat\n"
         "                          (sous $XDG_DATA_HOME s'il est défini), écrite avec les\n"
         "                          valeurs d'origine si elle n'existe pas encore\n"
         "  --find-game             affiche le chemin du fichier handling.dat du jeu ;\n"
         "                          code de sortie 1 quand il est introuvable\n"
         "  --write-stock FICHIER   écrit le fichier handling d'origine dans FICHIER,\n"
         "                          qui ne doit pas exister\n"
         "  -h, --help              affiche cette aide et quitte\n"
         "  --version               affiche la version et quitte\n";
}

std::string TexteErreur(const LigneDeCommande& ligne) {
  return "quintrel : " + ligne.erreur + "\nEssayez « quintrel --help ».\n";
}
