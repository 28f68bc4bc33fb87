/*
 * Runs the command-line checker. LireOptions turns the arguments into Options, and QuintrelCheck
 * answers help and version first, then argument errors. It then reads each file, or standard input
 * for "-", hands the bytes to Verifier and prints each finding through Afficher as text or as one
 * JSON line. The exit status is 2 if any file could not be read, else 1 if a finding counted as an
 * error, else 0. The help texts get their list of codes from CodeDe at run time.
 */
#include "Programme.h"

#include <cstdint>
#include <string_view>

#include "AtomicFile.h"
#include "FichierEntier.h"
#include "Verification.h"

namespace {

enum class Format { Texte, Json };

struct Options {
  Langue langue = Langue::Francais;
  Format format = Format::Texte;
  bool silencieux = false, strict = false, aide = false, version = false;
  std::vector<std::string> fichiers;
  std::string erreur;  // the first wrong argument, in French: shown in the chosen language
  // Set together with erreur by the lambda in LireOptions, so the two always describe the same
  // argument.
  std::string erreurAnglaise;
};

// %CODES% is filled in by TexteAide.
const char* const kAideFrancaise =
    "Utilisation : quintrel-check [OPTION]... FICHIER...\n"
    "\n"
    "Lit chaque fichier handling comme l'éditeur Quintrel le lirait (le texte d'origine\n"
    "d'abord, puis le fichier) et affiche un constat par ligne :\n"
    "  FICHIER:LIGNE:COLONNE: gravité: message\n"
    "(FICHIER: gravité: message pour un constat sur tout le fichier). COLONNE est la\n"
    "position de la valeur sur sa ligne, en octets à partir de 1, une tabulation comptant\n"
    "pour un. Le FICHIER « - » est l'entrée standard.\n"
    "\n"
    "Gravités :\n"
    "  erreur     ligne que l'éditeur ne garde pas, valeur qui n'est pas un nombre dans\n"
    "             une colonne numérique, flags mal formés, m_nAnimGroup qui ne désigne\n"
    "             aucun groupe d'animation\n"
    "  attention  véhicules du stock absents du fichier, véhicule ou groupe d'animation\n"
    "             listé deux fois, valeur hors de [min/10, max×10] des valeurs d'origine\n"
    "             de sa colonne pour sa sorte de véhicule, ou d'un signe qu'elles n'ont pas\n"
    "\n"
    "  --format=FORMAT  text (par défaut) ou json : un objet JSON par constat et par\n"
    "                   ligne, champs file, line, column, severity (error ou warning),\n"
    "                   code et message ; line et column valent null pour un constat\n"
    "                   sur tout le fichier\n"
    "  --strict         code de sortie 1 dès le premier constat, même une attention\n"
    "  -q, --quiet      n'affiche aucun constat ; seul le code de sortie répond\n"
    "  --english        constats et messages en anglais\n"
    "  -h, --help       affiche cette aide et quitte\n"
    "  --version        affiche la version et quitte\n"
    "\n"
    "Codes : %CODES%.\n"
    "\n"
    "Code de sortie : 0 sans erreur, 1 quand une erreur a été trouvée (un constat\n"
    "quelconque avec --strict), 2 fichier illisible ou arguments faux.\n";

const char* const kAideAnglaise =
    "Usage: quintrel-check [OPTION]... FILE...\n"
    "\n"
    "Reads each handling file as the Quintrel editor would (the stock text first, then\n"
    "the file) and prints one finding a line:\n"
    "  FILE:LINE:COLUMN: severity: message\n"
    "(FILE: severity: message for a finding about the whole file). COLUMN is the value's\n"
    "1-based byte position on its line, a tab counting as one. The FILE \"-\" is the\n"
    "standard input.\n"
    "\n"
    "Severities:\n"
    "  error    a line the editor does not keep, a value that is not a number in a\n"
    "           numeric column, malformed flags, an m_nAnimGroup naming no anim group\n"
    "  warning  stock vehicles the file lacks, a vehicle or anim group listed twice, a\n"
    "           value outside [min/10, max×10] of its column's stock values for its kind\n"
    "           of vehicle, or of a sign they do not have\n"
    "\n"
    "  --format=FORMAT  text (the default) or json: one JSON object per finding, one a\n"
    "                   line, fields file, line, column, severity (error or warning),\n"
    "                   code and message; line and column are null for a finding about\n"
    "                   the whole file\n"
    "  --strict         exit status 1 on any finding, a warning too\n"
    "  -q, --quiet      print no finding; the exit status answers\n"
    "  --english        findings and messages in English\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Codes: %CODES%.\n"
    "\n"
    "Exit status: 0 no error, 1 an error was found (any finding with --strict), 2 an\n"
    "unreadable file or wrong arguments.\n";

std::string TexteAide(Langue langue) {
  std::string codes;
  // Every code joined with ", ", in the order of this list.
  for (const Probleme p : {Probleme::LigneNonGardee, Probleme::PasUnNombre, Probleme::PasUnEntier,
                           Probleme::FlagsInvalides, Probleme::GroupeInconnu,
                           Probleme::VehiculesAbsents, Probleme::Doublon, Probleme::HorsPlage,
                           Probleme::MauvaisSigne})
    codes += (codes.empty() ? "" : ", ") + std::string(CodeDe(p));
  std::string aide = langue == Langue::Francais ? kAideFrancaise : kAideAnglaise;
  // 7 is the length of "%CODES%", which each help text holds once.
  aide.replace(aide.find("%CODES%"), 7, codes);
  return aide;
}

Options LireOptions(const std::vector<std::string>& arguments) {
  Options o;
  // Only the first wrong argument is kept; later mistakes leave the message unchanged.
  const auto erreur = [&o](std::string francais, std::string anglais) {
    if (o.erreur.empty()) {
      o.erreur = std::move(francais);
      o.erreurAnglaise = std::move(anglais);
    }
  };
  const auto format = [&](const std::string& valeur) {
    if (valeur == "text")
      o.format = Format::Texte;
    else if (valeur == "json")
      o.format = Format::Json;
    else
      erreur("format inconnu « " + valeur + " » (text ou json)",
             "unknown format '" + valeur + "' (text or json)");
  };
  // After "--", every argument is a file, even one such as "-q".
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // A lone "-" is shorter than 2, so it is taken as a file: standard input.
    if (!options || a.size() < 2 || a.front() != '-')
      o.fichiers.push_back(a);
    else if (a == "--")
      options = false;
    else if (a == "-q" || a == "--quiet")
      o.silencieux = true;
    else if (a == "--english")
      o.langue = Langue::Anglais;
    else if (a == "--strict")
      o.strict = true;
    else if (a == "-h" || a == "--help")
      o.aide = true;
    else if (a == "--version")
      o.version = true;
    else if (a.rfind("--format=", 0) == 0)
      format(a.substr(9));
    else if (a == "--format" && i + 1 < arguments.size())
      format(arguments[++i]);
    else if (a == "--format")
      erreur("l'option --format attend text ou json", "option --format needs text or json");
    else
      erreur("option inconnue « " + a + " »", "unknown option '" + a + "'");
  }
  // Also set with --help or --version, but QuintrelCheck answers those before it looks at errors.
  if (o.fichiers.empty()) erreur("aucun fichier à vérifier", "no file to check");
  return o;
}

// The standard input whole, with the limit of a handling file. Empty string, else the reason.
std::string LireEntree(std::istream& entree, std::string& contenu) {
  char tampon[65536];
  // The last, partial chunk fails the read yet has a nonzero gcount, so it is still appended; the
  // loop ends when nothing is left.
  while (entree.read(tampon, sizeof tampon) || entree.gcount() > 0) {
    contenu.append(tampon, static_cast<std::size_t>(entree.gcount()));
    // Checked after each chunk, so at most one chunk past the limit is held before the content is
    // cleared.
    if (contenu.size() > TailleMaxHandling) {
      contenu.clear();
      return "fichier trop grand";
    }
  }
  // End of input alone is not an error; only a bad stream is.
  return entree.bad() ? "erreur de lecture" : "";
}

// A JSON string: quotes, backslashes and control characters escaped; bytes that are not UTF-8
// (a file name is any bytes) become U+FFFD, so the line stays valid JSON.
std::string Json(std::string_view texte) {
  static const char chiffres[] = "0123456789abcdef";
  std::string sortie = "\"";
  for (std::size_t i = 0; i < texte.size();) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (c == '"' || c == '\\') {
      sortie += '\\';
      sortie += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      sortie += "\\u00";
      sortie += chiffres[c >> 4];
      sortie += chiffres[c & 0xF];
      ++i;
    } else if (c < 0x80) {
      sortie += static_cast<char>(c);
      ++i;
    } else {
      // Length of the sequence by its first byte; overlong forms and surrogates refused.
      const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                            : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
      // A sequence cut off at the end of the text is invalid.
      bool valide = n > 0 && i + n <= texte.size();
      for (std::size_t k = 1; valide && k < n; ++k)
        valide = (static_cast<unsigned char>(texte[i + k]) & 0xC0) == 0x80;
      // Second-byte limits: after E0 it must be at least A0 and after F0 at least 90 (overlong
      // forms); after ED it must be below A0 (surrogates); after F4 it must be below 90 (above
      // U+10FFFF).
      if (valide && n > 2) {
        const auto d = static_cast<unsigned char>(texte[i + 1]);
        valide = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) &&
                 !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
      }
      if (valide) {
        sortie.append(texte.substr(i, n));
        i += n;
      } else {
        // One U+FFFD for each bad byte, and the scan resumes at the next byte: "\xE9o" gives
        // U+FFFD then "o".
        sortie += "\xEF\xBF\xBD";
        ++i;
      }
    }
  }
  return sortie + '"';
}

void Afficher(const std::string& fichier, const Constat& c, const Options& o, std::ostream& sortie) {
  const bool erreur = GraviteDe(c.probleme) == Gravite::Erreur;
  if (o.format == Format::Json) {
    const auto nombre = [](std::size_t n) { return n ? std::to_string(n) : std::string("null"); };
    sortie << "{\"file\": " << Json(fichier) << ", \"line\": " << nombre(c.ligne)
           << ", \"column\": " << nombre(c.ligne ? c.colonne : 0) << ", \"severity\": \""
           << (erreur ? "error" : "warning") << "\", \"code\": \"" << CodeDe(c.probleme)
           << "\", \"message\": " << Json(c.message) << "}\n";
    return;
  }
  const bool francais = o.langue == Langue::Francais;
  sortie << fichier << ':';
  // Whole-file findings leave out LINE:COLUMN, giving "FILE: severity: message".
  if (c.ligne) sortie << c.ligne << ':' << c.colonne << ':';
  sortie << ' ' << (erreur ? (francais ? "erreur" : "error") : (francais ? "attention" : "warning"))
         << ": " << c.message << '\n';
}

}  // namespace

int QuintrelCheck(const std::vector<std::string>& arguments, std::istream& entree,
                  std::ostream& sortie, std::ostream& erreurs) {
  const Options o = LireOptions(arguments);
  const bool francais = o.langue == Langue::Francais;
  const std::string programme = francais ? "quintrel-check : " : "quintrel-check: ";
  // Because help and version come before the error check, "--help" given with no file still prints
  // the help.
  if (o.aide) {
    sortie << TexteAide(o.langue);
    return 0;
  }
  if (o.version) {
    sortie << "quintrel-check " QUINTREL_VERSION "\n";
    return 0;
  }
  // A wrong argument stops the run before any file is read.
  if (!o.erreur.empty()) {
    erreurs << programme << (francais ? o.erreur : o.erreurAnglaise) << '\n'
            << (francais ? "Essayez « quintrel-check --help »." : "Try 'quintrel-check --help'.")
            << '\n';
    return 2;
  }
  int statut = 0;
  bool illisible = false;
  for (const std::string& fichier : o.fichiers) {
    std::string contenu;
    // A bad file is reported to erreurs, sets the unreadable flag and is skipped, so the other
    // files are still checked.
    const std::string raison = fichier == "-" ? LireEntree(entree, contenu) : LireFichier(fichier, contenu);
    if (!raison.empty()) {
      erreurs << programme << fichier << (francais ? " : impossible de lire le fichier : "
                                                   : ": cannot read the file: ")
              << raison << '\n';
      illisible = true;
      continue;
    }
    for (const Constat& constat : Verifier(contenu, o.langue)) {
      // The status is only ever raised to 1, never lowered, so one error in any file is enough;
      // with --strict a warning counts too.
      if (o.strict || GraviteDe(constat.probleme) == Gravite::Erreur) statut = 1;
      if (!o.silencieux) Afficher(fichier, constat, o, sortie);
    }
  }
  // An unreadable file outweighs any finding.
  return illisible ? 2 : statut;
}
