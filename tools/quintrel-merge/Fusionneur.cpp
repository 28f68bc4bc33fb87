/*
 * Runs quintrel-merge. It parses the arguments, then reads every named file before anything is
 * merged, and builds three catalogues over the stock text: base, mine and theirs. The merge result
 * is applied to mine's catalogue, which is checked and written in one piece to the target file or
 * the output stream. Only after that write succeeds are conflicts reported, each placed by Lignes
 * at a line of MIEN. Argument errors are kept as a tag and an option while parsing, and turned
 * into text only once the language is known.
 */
#include "Fusionneur.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>

#include "AtomicFile.h"
#include "Catalogue.h"
#include "Fusion.h"
#include "HandlingReader.h"
#include "HandlingWriter.h"
#include "OrdreEcriture.h"
#include "Regles.h"
#include "Unit2.h"

namespace {

enum class Langue { Francais, Anglais };

// Every text the program prints, in both languages.
struct Textes {
  // Each text is a Former template; the comment on each field lists what %1, %2 and so on stand
  // for, in order.
  const char* conflit;       // file, line, name, column, base, mine, theirs
  const char* sansBase;      // the base of a record both sides added
  const char* illisible;     // reason
  const char* nonEcrit;      // reason
  const char* refusees;      // count
  const char* inconnue;      // option
  const char* valeurManque;  // option
  const char* aide;
};

const Textes kFrancais{
    "%1:%2: conflit %3 %4 : base %5, mien %6, leur %7",
    "(aucune)",
    "impossible de lire le fichier : %1",
    "impossible d'écrire le fichier : %1",
    "%1 valeurs fusionnées ne peuvent pas être écrites (vides ou lignes trop longues)",
    "option inconnue : %1",
    "l'option %1 attend un fichier",
    "Utilisation : quintrel-merge [--english] [--base BASE] MIEN LEUR [-o SORTIE]\n"
    "              quintrel-merge [--english] --git BASE MIEN LEUR\n"
    "\n"
    "Fusionne deux fichiers handling valeur par valeur : une valeur changée d'un seul côté\n"
    "est prise, une valeur changée des deux côtés autrement est un conflit, qui garde la\n"
    "valeur de MIEN. La base est le stock, ou BASE lu par-dessus le stock.\n"
    "\n"
    "  --base BASE    fichier de base commun aux deux\n"
    "  -o SORTIE      écrit le fichier fusionné dans SORTIE (sinon sur la sortie standard)\n"
    "  --git          pilote de fusion de git (%O %A %B) : écrit par-dessus MIEN\n"
    "  --english      conflits et messages en anglais\n"
    "  -h, --help     affiche cette aide et quitte\n"
    "\n"
    "Code de sortie : 0 fusion sans conflit, 1 conflits, 2 fichier illisible ou impossible\n"
    "à écrire, ou arguments faux.\n"};

const Textes kAnglais{
    "%1:%2: conflict %3 %4: base %5, mine %6, theirs %7",
    "(none)",
    "cannot read the file: %1",
    "cannot write the file: %1",
    "%1 merged values cannot be written (empty or lines too long)",
    "unknown option: %1",
    "option %1 needs a file",
    "Usage: quintrel-merge [--english] [--base BASE] MINE THEIRS [-o OUTPUT]\n"
    "       quintrel-merge [--english] --git BASE MINE THEIRS\n"
    "\n"
    "Merges two handling files value by value: a value changed on one side only is taken,\n"
    "a value changed on both sides differently is a conflict, which keeps MINE's value.\n"
    "The base is the stock values, or BASE read over them.\n"
    "\n"
    "  --base BASE    base file both sides started from\n"
    "  -o OUTPUT      write the merged file to OUTPUT (else to standard output)\n"
    "  --git          git merge driver (%O %A %B): writes over MINE\n"
    "  --english      conflicts and messages in English\n"
    "  -h, --help     print this help and exit\n"
    "\n"
    "Exit status: 0 merged without conflict, 1 conflicts, 2 a file could not be read or\n"
    "written, or wrong arguments.\n"};

// `modele` with %1 to %9 replaced by `valeurs`.
std::string Former(std::string_view modele, std::initializer_list<std::string_view> valeurs) {
  std::string texte;
  for (std::size_t i = 0; i < modele.size(); ++i) {
    // At the end of the template `suivant` is '\0', so a trailing % is copied as is.
    const char suivant = i + 1 < modele.size() ? modele[i + 1] : '\0';
    const auto n = static_cast<std::size_t>(suivant - '1');
    // A placeholder with no matching value, e.g. %3 given two values, is copied unchanged. "%1:%2"
    // with {"a.dat", "12"} gives "a.dat:12".
    if (modele[i] == '%' && suivant >= '1' && suivant <= '9' && n < valeurs.size()) {
      texte.append(valeurs.begin()[n]);
      // Skips the digit just replaced.
      ++i;
    } else {
      texte.push_back(modele[i]);
    }
  }
  return texte;
}

struct Arguments {
  Langue langue = Langue::Francais;
  bool aide = false, git = false;
  std::string base, sortie;
  std::vector<std::string> fichiers;
  std::string erreur;  // French and English texts are chosen once the language is known
  // The argument that caused the recorded error: the unknown option, or the option lacking its
  // value.
  std::string option;
};

// Only the first error is kept, but parsing goes on, so --english or --help anywhere on the line
// still take effect.
Arguments Analyser(const std::vector<std::string>& liste) {
  Arguments a;
  // After "--" every argument is a file name, even one starting with '-'.
  bool options = true;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const std::string& argument = liste[i];
    // Consumes the next argument as the value even if it starts with '-'; at the end of the list
    // it records a missing value instead.
    const auto valeur = [&](std::string& cible) {
      if (i + 1 < liste.size()) {
        cible = liste[++i];
      } else if (a.erreur.empty()) {
        a.erreur = "valeur";
        a.option = argument;
      }
    };
    // An empty argument or a lone "-" is too short to be an option and counts as a file name.
    if (!options || argument.size() < 2 || argument.front() != '-') {
      a.fichiers.push_back(argument);
    } else if (argument == "--") {
      options = false;
    } else if (argument == "--base") {
      valeur(a.base);
    } else if (argument == "-o" || argument == "--output") {
      valeur(a.sortie);
    } else if (argument == "--git") {
      a.git = true;
    } else if (argument == "--english") {
      a.langue = Langue::Anglais;
    } else if (argument == "-h" || argument == "--help") {
      a.aide = true;
    } else if (a.erreur.empty()) {
      a.erreur = "inconnue";
      a.option = argument;
    }
  }
  return a;
}

// The line that holds each record's values: the last line of MIEN that names it, else the line
// the merged file gives it.
class Lignes {
 public:
  Lignes(std::string_view texte, const std::vector<LigneDonnees>& notes,
         const Catalogue& fusionne) {
    // Offsets of every '\n', ascending, so numero can binary search them.
    for (std::size_t i = 0; i < texte.size(); ++i)
      if (texte[i] == '\n') finsDeLigne_.push_back(i);
    // When MIEN names a record on several lines, later notes overwrite earlier ones, so the last
    // line wins.
    for (const LigneDonnees& note : notes) dansMien_[note.record] = numero(note.debut);
    std::size_t ligne = 0;
    // One number per record visited, starting at 1, in the order the merged output lists them.
    PourChaqueLigne(fusionne, [&](std::string_view, std::string_view, const auto& r) {
      dansFusion_.emplace(&r, ++ligne);
    });
  }

  std::size_t de(const MorvaneStruct* record) const {
    if (const auto it = dansMien_.find(record); it != dansMien_.end()) return it->second;
    if (const auto it = dansFusion_.find(record); it != dansFusion_.end()) return it->second;
    // 0 when the record appears in neither map.
    return 0;
  }

 private:
  std::size_t numero(std::size_t decalage) const {
    return static_cast<std::size_t>(
               std::lower_bound(finsDeLigne_.begin(), finsDeLigne_.end(), decalage) -
               finsDeLigne_.begin()) +
           1;
  }

  std::vector<std::size_t> finsDeLigne_;
  // Keyed by record address, so a Lignes only means something alongside the catalogue it was built
  // from.
  std::map<const MorvaneStruct*, std::size_t> dansMien_, dansFusion_;
};

}  // namespace

int QuintrelMerge(const std::vector<std::string>& liste, std::ostream& sortie,
                  std::ostream& erreurs) {
  const Arguments a = Analyser(liste);
  // Help and error messages use the language chosen anywhere on the command line.
  const Textes& textes = a.langue == Langue::Francais ? kFrancais : kAnglais;
  // --help wins over any argument error and exits 0.
  if (a.aide) {
    sortie << textes.aide;
    return 0;
  }
  const std::size_t attendus = a.git ? 3 : 2;
  // With --git, BASE is positional and the output is MIEN itself, so --base and -o are refused.
  if (!a.erreur.empty() || a.fichiers.size() != attendus || (a.git && !a.base.empty()) ||
      (a.git && !a.sortie.empty())) {
    // A wrong file count prints only the usage; a recorded option error prints its message first.
    if (!a.erreur.empty())
      erreurs << "quintrel-merge: "
              << Former(a.erreur == "valeur" ? textes.valeurManque : textes.inconnue, {a.option})
              << '\n';
    erreurs << textes.aide;
    return 2;
  }
  const std::string base = a.git ? a.fichiers[0] : a.base;
  const std::string& mien = a.fichiers[attendus - 2];
  const std::string& leur = a.fichiers[attendus - 1];
  // An empty target means standard output.
  const std::string cible = a.git ? mien : a.sortie;

  // Each file whole first: nothing is merged, nor written, unless all of them can be read.
  std::map<std::string, std::string> contenus;
  for (const std::string* fichier : {&base, &mien, &leur}) {
    // Skips an absent base, and reads a path named twice only once, e.g. BASE and MIEN the same
    // file.
    if (fichier->empty() || contenus.count(*fichier)) continue;
    std::string& contenu = contenus[*fichier];
    const std::string raison = LireFichier(*fichier, contenu);
    if (!raison.empty()) {
      erreurs << "quintrel-merge: " << *fichier << ": " << Former(textes.illisible, {raison})
              << '\n';
      return 2;
    }
  }

  const std::string_view stock = DefaultHandlingText();
  Catalogue catalogueBase, catalogueMien, catalogueLeur;
  // With no base file the base catalogue is the stock text alone.
  LireCatalogue(catalogueBase, stock, base.empty() ? std::string_view() : contenus[base]);
  std::vector<LigneDonnees> notes;
  // `notes` records where MIEN's data lines start, used later to place conflicts.
  LireCatalogue(catalogueMien, stock, contenus[mien], &notes);
  LireCatalogue(catalogueLeur, stock, contenus[leur]);

  const Fusion fusion = Fusionner(catalogueBase, catalogueMien, catalogueLeur);
  // Mine's catalogue becomes the merged result, which is why conflicts keep MIEN's values.
  Appliquer(catalogueMien, fusion.changements);

  // Any value that cannot be written stops the run before any output, so nothing partial is
  // produced.
  if (const auto fautifs = VerifierValeurs(catalogueMien); !fautifs.empty()) {
    erreurs << "quintrel-merge: " << Former(textes.refusees, {std::to_string(fautifs.size())})
            << '\n';
    return 2;
  }
  const std::string texte = TexteHandling(catalogueMien);
  if (cible.empty()) {
    sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    sortie.flush();
  } else if (const std::string raison = RemplacerFichier(cible, texte); !raison.empty()) {
    erreurs << "quintrel-merge: " << cible << ": " << Former(textes.nonEcrit, {raison}) << '\n';
    return 2;
  }

  // Conflicts are reported only once the merged file is written.
  if (fusion.conflits.empty()) return 0;
  const Lignes lignes(contenus[mien], notes, catalogueMien);
  for (const Conflit& c : fusion.conflits) {
    // `ligne` is 0 when the record has no line in MIEN or the merged output.
    const std::size_t ligne = lignes.de(RecordDe(catalogueMien, c.record));
    erreurs << Former(textes.conflit,
                      {mien, std::to_string(ligne), TexteMontrable(c.record.cle), c.colonne,
                       c.avecBase ? TexteMontrable(c.base) : std::string(textes.sansBase),
                       TexteMontrable(c.mien), TexteMontrable(c.leur)})
            << '\n';
  }
  return 1;
}
