#include "Verification.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "AtomicFile.h"
#include "Catalogue.h"
#include "HandlingReader.h"
#include "Jetons.h"
#include "Unit2.h"

namespace {

// Every text the program prints, in both languages.
struct Textes {
  const char* pasNombre;       // column, value
  const char* pasEntier;       // column, value
  const char* pasHexa;         // column, value
  const char* tropDeChiffres;  // column, value
  const char* groupeInconnu;   // value
  const char* manqueUn;        // name
  const char* manquent;        // count, names
  const char* illisible;       // reason
  const char* nonGardee;       // reason, start of the line
  const char* autresNonGardees;  // count
  const char* (*raison)(RaisonIgnoree);  // why a line is not kept
  const char* aide;
};

const char* RaisonAnglaise(RaisonIgnoree raison) {
  switch (raison) {
    case RaisonIgnoree::LigneTropLongue:
      return "line longer than 11,999 characters";
    case RaisonIgnoree::SansBlancApresType:
      return "kind character not followed by a blank";
    case RaisonIgnoree::SansNom:
      return "name or number missing";
    case RaisonIgnoree::GroupeNonEntier:
      return "anim group number not a whole number";
    case RaisonIgnoree::AjoutIncomplet:
      return "new vehicle or group on a short line";
    case RaisonIgnoree::NomReserve:
      return "name starting with ; # ! $ % or ^";
    case RaisonIgnoree::LigneIncomplete:
      return "short line, read in part";
    case RaisonIgnoree::ValeursEnTrop:
      return "values after the last column";
    case RaisonIgnoree::SansLigneVoiture:
      return "special line without a car line";
  }
  return "line skipped";
}

const Textes kFrancais{
    "%1 : \"%2\" n'est pas un nombre",
    "%1 : \"%2\" n'est pas un nombre entier",
    "%1 : \"%2\" n'est pas fait de chiffres hexadécimaux",
    "%1 : \"%2\" a plus de huit chiffres hexadécimaux",
    "m_nAnimGroup : %1 ne désigne aucun groupe d'animation",
    "véhicule du stock absent du fichier : %1",
    "véhicules du stock absents du fichier (%1) : %2",
    "impossible de lire le fichier : %1",
    "ligne non gardée par l'éditeur (%1) : %2",
    "%1 autres lignes non gardées par l'éditeur",
    TexteRaison,
    "Utilisation : quintrel-check [--quiet] [--english] FICHIER...\n"
    "\n"
    "Lit chaque fichier handling comme l'éditeur Quintrel le lirait et affiche chaque\n"
    "constat sous la forme FICHIER:LIGNE: message.\n"
    "\n"
    "  -q, --quiet    n'affiche aucun constat ; seul le code de sortie répond\n"
    "  --english      constats et messages en anglais\n"
    "  -h, --help     affiche cette aide et quitte\n"
    "\n"
    "Code de sortie : 0 rien à signaler, 1 constats, 2 fichier illisible ou arguments faux.\n"};

const Textes kAnglais{
    "%1: \"%2\" is not a number",
    "%1: \"%2\" is not a whole number",
    "%1: \"%2\" is not hexadecimal digits",
    "%1: \"%2\" has more than eight hexadecimal digits",
    "m_nAnimGroup: %1 names no anim group",
    "stock vehicle missing from the file: %1",
    "stock vehicles missing from the file (%1): %2",
    "cannot read the file: %1",
    "line not kept by the editor (%1): %2",
    "%1 more lines not kept by the editor",
    RaisonAnglaise,
    "Usage: quintrel-check [--quiet] [--english] FILE...\n"
    "\n"
    "Reads each handling file as the Quintrel editor would and prints each finding\n"
    "as FILE:LINE: message.\n"
    "\n"
    "  -q, --quiet    print no finding; the exit status answers\n"
    "  --english      findings and messages in English\n"
    "  -h, --help     print this help and exit\n"
    "\n"
    "Exit status: 0 nothing found, 1 findings, 2 unreadable file or wrong arguments.\n"};

std::string Former(std::string_view modele, std::string_view a, std::string_view b = {}) {
  std::string texte;
  for (std::size_t i = 0; i < modele.size(); ++i) {
    if (modele[i] == '%' && i + 1 < modele.size() && (modele[i + 1] == '1' || modele[i + 1] == '2')) {
      texte.append(modele[++i] == '1' ? a : b);
    } else {
      texte.push_back(modele[i]);
    }
  }
  return texte;
}

// A token as the terminal can show it: bytes outside printable ASCII as \xNN (the file's
// bytes are Windows-1252, the messages UTF-8).
std::string Montrer(std::string_view jeton) {
  static const char chiffres[] = "0123456789ABCDEF";
  std::string texte;
  for (const char c : jeton) {
    const auto octet = static_cast<unsigned char>(c);
    if (octet >= 0x20 && octet < 0x7F && c != '\\') {
      texte.push_back(c);
    } else {
      texte += "\\x";
      texte.push_back(chiffres[octet >> 4]);
      texte.push_back(chiffres[octet & 0xF]);
    }
  }
  return texte;
}

// What a column holds, as the stock text writes it.
enum class Forme {
  Nombre,  // decimal number: 1700.0, -0.15, 5, 2.5e3
  Entier,  // whole decimal number, as the reader takes it (SpecialFlag)
  Groupe,  // whole decimal number naming an anim group (m_nAnimGroup)
  Hexa,    // up to eight hexadecimal digits (mFlags, hFlags)
  Mot,     // any token (the anim folders Enter1 to Drive2)
};

struct Colonne {
  const char* nom;
  Forme forme;
};

Forme FormeDe(std::string_view nom) {
  if (nom == "mFlags" || nom == "hFlags") return Forme::Hexa;
  if (nom == "m_nAnimGroup") return Forme::Groupe;
  if (nom == "SpecialFlag") return Forme::Entier;
  static constexpr std::string_view dossiers[] = {"Enter1", "Enter2", "Jack1",
                                                  "Jack2",  "Drive1", "Drive2"};
  if (std::find(std::begin(dossiers), std::end(dossiers), nom) != std::end(dossiers))
    return Forme::Mot;
  return Forme::Nombre;
}

// The value columns of a record, in the file's order: its text members, then its integer one.
template <class Record>
std::vector<Colonne> Colonnes(const char* entier) {
  std::vector<Colonne> colonnes;
  for (const char* nom : Record::nomsTextes) colonnes.push_back({nom, FormeDe(nom)});
  if (entier) colonnes.push_back({entier, FormeDe(entier)});
  return colonnes;
}

const std::vector<Colonne>& ColonnesVoiture() {
  static const auto c = Colonnes<CAISSE>("m_nAnimGroup");
  return c;
}
const std::vector<Colonne>& ColonnesMoto() {
  static const auto c = Colonnes<MOTO>(nullptr);
  return c;
}
const std::vector<Colonne>& ColonnesAvion() {
  static const auto c = Colonnes<AVION>(nullptr);
  return c;
}
const std::vector<Colonne>& ColonnesBateau() {
  static const auto c = Colonnes<BATEAU>(nullptr);
  return c;
}
const std::vector<Colonne>& ColonnesGroupe() {
  static const auto c = Colonnes<ANIMGROUP>("SpecialFlag");
  return c;
}

bool EstChiffre(char c) {
  return c >= '0' && c <= '9';
}

// Sign, digits, point, exponent: at least one digit before the exponent.
bool EstNombre(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t chiffres = 0;
  for (; i < t.size() && EstChiffre(t[i]); ++i) ++chiffres;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && EstChiffre(t[i]); ++i) ++chiffres;
  if (chiffres == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t debut = i;
    for (; i < t.size() && EstChiffre(t[i]); ++i) {
    }
    if (i == debut) return false;
  }
  return i == t.size();
}

// The whole token as a signed 32-bit integer, as the reader takes it.
bool EstEntier(std::string_view t, std::int32_t& n) {
  return !t.empty() && LireEntier(t, n) == t.size();
}

bool EstHexa(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) {
    return EstChiffre(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// The names of the vehicles that have a line of each kind.
struct Noms {
  std::set<std::string> voitures, motos, avions, bateaux;
};

struct Verification {
  const Textes& textes;
  const std::set<std::int32_t>& groupes;  // anim groups the editor will know
  std::vector<Constat> constats;

  void signaler(std::size_t ligne, std::string message) {
    constats.push_back({ligne, std::move(message)});
  }

  void verifierValeur(std::size_t ligne, const Colonne& colonne, std::string_view jeton) {
    std::int32_t n = 0;
    switch (colonne.forme) {
      case Forme::Nombre:
        if (!EstNombre(jeton)) signaler(ligne, Former(textes.pasNombre, colonne.nom, Montrer(jeton)));
        return;
      case Forme::Entier:
        if (!EstEntier(jeton, n)) signaler(ligne, Former(textes.pasEntier, colonne.nom, Montrer(jeton)));
        return;
      case Forme::Groupe:
        if (!EstEntier(jeton, n))
          signaler(ligne, Former(textes.pasEntier, colonne.nom, Montrer(jeton)));
        else if (!groupes.count(n))
          signaler(ligne, Former(textes.groupeInconnu, std::to_string(n)));
        return;
      case Forme::Hexa:
        if (!EstHexa(jeton))
          signaler(ligne, Former(textes.pasHexa, colonne.nom, Montrer(jeton)));
        else if (jeton.size() > 8)
          signaler(ligne, Former(textes.tropDeChiffres, colonne.nom, Montrer(jeton)));
        return;
      case Forme::Mot:
        return;
    }
  }

  // The values of one data line, from its token `premier` on.
  void verifierValeurs(std::size_t ligne, const std::vector<Colonne>& colonnes,
                       const std::vector<std::string_view>& jetons, std::size_t premier) {
    for (std::size_t i = 0; i < colonnes.size() && premier + i < jetons.size(); ++i)
      verifierValeur(ligne, colonnes[i], jetons[premier + i]);
  }
};

std::vector<std::string_view> Decouper(std::string_view ligne) {
  std::vector<std::string_view> jetons;
  Jetons source(ligne);
  for (std::string_view jeton; source.texte(jeton);) jetons.push_back(jeton);
  return jetons;
}

// Each data line as the reader sees it: the first character gives the kind; a special line's
// kind character is its first token and the name its second.
void VerifierLignes(std::string_view texte, Verification& verification, Noms& noms) {
  std::size_t numero = 0;
  while (!texte.empty()) {
    ++numero;
    const std::size_t lf = texte.find('\n');
    std::string_view ligne = texte.substr(0, lf);
    texte.remove_prefix(lf == std::string_view::npos ? texte.size() : lf + 1);
    if (lf != std::string_view::npos && !ligne.empty() && ligne.back() == '\r')
      ligne.remove_suffix(1);
    if (ligne.empty() || ligne.size() > LongueurMaxLigne) continue;
    const auto jetons = Decouper(ligne);
    if (jetons.empty()) {
      // A line of blanks only: a car line without a name, which the reader skips.
      continue;
    }
    const auto special = [&](std::set<std::string>& liste, const std::vector<Colonne>& colonnes) {
      if (jetons.size() > 1) liste.insert(std::string(jetons[1]));
      verification.verifierValeurs(numero, colonnes, jetons, 2);
    };
    switch (ligne.front()) {
      case ';':
      case '#':
        break;
      case '!':
        special(noms.motos, ColonnesMoto());
        break;
      case '$':
        special(noms.avions, ColonnesAvion());
        break;
      case '%':
        special(noms.bateaux, ColonnesBateau());
        break;
      case '^':
        verification.verifierValeurs(numero, ColonnesGroupe(), jetons, 2);
        break;
      default:
        noms.voitures.insert(std::string(jetons[0]));
        verification.verifierValeurs(numero, ColonnesVoiture(), jetons, 1);
    }
  }
}

// One finding per line the reader dropped or read only in part: a save would not keep it as it
// is. Lines past the reader's list are counted in one finding about the whole file.
void SignalerLignesNonGardees(const RapportLecture& rapport, Verification& verification) {
  const Textes& textes = verification.textes;
  for (const LigneIgnoree& ligne : rapport.lignes) {
    verification.signaler(ligne.numero, Former(textes.nonGardee, textes.raison(ligne.raison),
                                               Montrer(ligne.debut)));
  }
  if (rapport.nombreIgnorees > rapport.lignes.size())
    verification.signaler(
        0, Former(textes.autresNonGardees, std::to_string(rapport.nombreIgnorees -
                                                          rapport.lignes.size())));
}

}  // namespace

std::vector<Constat> Verifier(std::string_view texte, Langue langue) {
  const Textes& textes = langue == Langue::Francais ? kFrancais : kAnglais;
  // The editor's own reading: the stock text first, then the file over it.
  Catalogue catalogue;
  ReadHandlingText(catalogue, DefaultHandlingText(), ModeLecture::Defauts);
  Noms stock;
  const auto cles = [](const auto& carte, std::set<std::string>& noms) {
    for (const auto& entree : carte) noms.insert(entree.first);
  };
  cles(catalogue.Voitures, stock.voitures);
  cles(catalogue.Motos, stock.motos);
  cles(catalogue.Avions, stock.avions);
  cles(catalogue.Bateaux, stock.bateaux);
  // The whole open, as the window does it: the special lines without a car line are known
  // only once the car records are attached.
  const RapportLecture rapport = OuvrirTexteHandling(catalogue, texte);
  std::set<std::int32_t> groupes;
  for (const auto& entree : catalogue.AnimGroups) groupes.insert(entree.first);

  Verification verification{textes, groupes, {}};
  Noms noms;
  VerifierLignes(texte, verification, noms);
  SignalerLignesNonGardees(rapport, verification);
  std::stable_sort(verification.constats.begin(), verification.constats.end(),
                   [](const Constat& a, const Constat& b) { return a.ligne < b.ligne; });

  std::vector<std::string> absents;
  const auto manquants = [&absents](const std::set<std::string>& attendus,
                                    const std::set<std::string>& presents) {
    for (const auto& nom : attendus)
      if (!presents.count(nom)) absents.push_back(nom);
  };
  manquants(stock.voitures, noms.voitures);
  manquants(stock.motos, noms.motos);
  manquants(stock.avions, noms.avions);
  manquants(stock.bateaux, noms.bateaux);
  std::sort(absents.begin(), absents.end());
  absents.erase(std::unique(absents.begin(), absents.end()), absents.end());
  if (absents.size() == 1) {
    verification.constats.push_back({0, Former(textes.manqueUn, absents.front())});
  } else if (!absents.empty()) {
    std::string liste;
    for (const auto& nom : absents) liste += (liste.empty() ? "" : ", ") + Montrer(nom);
    verification.constats.push_back(
        {0, Former(textes.manquent, std::to_string(absents.size()), liste)});
  }
  return verification.constats;
}

int QuintrelCheck(const std::vector<std::string>& arguments, std::ostream& sortie,
                  std::ostream& erreurs) {
  bool silencieux = false, aide = false, options = true;
  Langue langue = Langue::Francais;
  std::vector<std::string> fichiers, inconnues;
  for (const std::string& argument : arguments) {
    if (!options || argument.size() < 2 || argument.front() != '-')
      fichiers.push_back(argument);
    else if (argument == "--")
      options = false;
    else if (argument == "-q" || argument == "--quiet")
      silencieux = true;
    else if (argument == "--english")
      langue = Langue::Anglais;
    else if (argument == "-h" || argument == "--help")
      aide = true;
    else
      inconnues.push_back(argument);
  }
  const Textes& textes = langue == Langue::Francais ? kFrancais : kAnglais;
  if (aide) {
    sortie << textes.aide;
    return 0;
  }
  if (!inconnues.empty() || fichiers.empty()) {
    if (!inconnues.empty())
      erreurs << "quintrel-check: "
              << (langue == Langue::Francais ? "option inconnue : " : "unknown option: ")
              << inconnues.front() << '\n';
    erreurs << textes.aide;
    return 2;
  }
  int statut = 0;
  for (const std::string& fichier : fichiers) {
    std::string contenu;
    const std::string raison = LireFichier(fichier, contenu);
    if (!raison.empty()) {
      erreurs << "quintrel-check: " << fichier << ": " << Former(textes.illisible, raison) << '\n';
      statut = 2;
      continue;
    }
    const auto constats = Verifier(contenu, langue);
    if (!constats.empty() && statut == 0) statut = 1;
    if (silencieux) continue;
    for (const Constat& constat : constats) {
      sortie << fichier << ':';
      if (constat.ligne) sortie << constat.ligne << ':';
      sortie << ' ' << constat.message << '\n';
    }
  }
  return statut;
}
