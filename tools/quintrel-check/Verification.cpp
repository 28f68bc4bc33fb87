#include "Verification.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "Catalogue.h"
#include "Colonnes.h"
#include "HandlingReader.h"
#include "Jetons.h"
#include "Regles.h"
#include "Unit2.h"

namespace {

struct SorteProbleme {
  const char* code;
  Gravite gravite;
};

// One row per Probleme, in its order.
constexpr std::array<SorteProbleme, 9> kProblemes{{
    {"ligne-non-gardee", Gravite::Erreur},
    {"pas-un-nombre", Gravite::Erreur},
    {"pas-un-entier", Gravite::Erreur},
    {"flags-invalides", Gravite::Erreur},
    {"groupe-inconnu", Gravite::Erreur},
    {"vehicules-absents", Gravite::Attention},
    {"doublon", Gravite::Attention},
    {"hors-plage", Gravite::Attention},
    {"mauvais-signe", Gravite::Attention},
}};

// The kinds of vehicles, and the anim groups, whose stock values give a column's range.
enum Sorte { Voitures, Motos, Avions, Bateaux, Groupes, NombreSortes };

// Every text the findings use, in both languages.
struct Textes {
  const char* pasNombre;         // column, value
  const char* pasEntier;         // column, value
  const char* pasHexa;           // column, value
  const char* tropDeChiffres;    // column, value
  const char* groupeInconnu;     // value
  const char* manqueUn;          // name
  const char* manquent;          // count, names
  const char* nonGardee;         // reason, start of the line
  const char* autresNonGardees;  // count
  const char* doublon;           // line's key, first line, second line
  const char* horsPlage;         // column, value, low bound, high bound, kind
  const char* mauvaisSigne;      // column, value, stock min, stock max, kind
  const char* (*raison)(RaisonIgnoree);  // why a line is not kept
  std::array<const char*, NombreSortes> sortes;
};

const Textes kFrancais{
    "%1 : \"%2\" n'est pas un nombre",
    "%1 : \"%2\" n'est pas un nombre entier",
    "%1 : \"%2\" n'est pas fait de chiffres hexadécimaux",
    "%1 : \"%2\" a plus de huit chiffres hexadécimaux",
    "m_nAnimGroup : %1 ne désigne aucun groupe d'animation",
    "véhicule du stock absent du fichier : %1",
    "véhicules du stock absents du fichier (%1) : %2",
    "ligne non gardée par l'éditeur (%1) : %2",
    "%1 autres lignes non gardées par l'éditeur",
    "\"%1\" figure deux fois, lignes %2 et %3 : la ligne %3 l'emporte",
    "%1 : %2 hors de la plage %3 à %4 (valeurs d'origine des %5, divisées ou multipliées par 10)",
    "%1 : %2 n'a pas le signe des valeurs d'origine des %5 (%3 à %4)",
    TexteRaison,
    {"voitures", "motos", "hélicos", "bateaux", "groupes d'animation"}};

const Textes kAnglais{
    "%1: \"%2\" is not a number",
    "%1: \"%2\" is not a whole number",
    "%1: \"%2\" is not hexadecimal digits",
    "%1: \"%2\" has more than eight hexadecimal digits",
    "m_nAnimGroup: %1 names no anim group",
    "stock vehicle missing from the file: %1",
    "stock vehicles missing from the file (%1): %2",
    "line not kept by the editor (%1): %2",
    "%1 more lines not kept by the editor",
    "\"%1\" is listed twice, lines %2 and %3: line %3 wins",
    "%1: %2 outside %3 to %4 (stock values of the %5, divided or multiplied by 10)",
    "%1: %2 has not the sign of the stock values of the %5 (%3 to %4)",
    TexteRaisonAnglais,
    {"cars", "bikes", "flying vehicles", "boats", "anim groups"}};

// `modele` with %1 to %9 replaced by the arguments.
std::string Former(std::string_view modele, std::initializer_list<std::string_view> arguments) {
  std::string texte;
  for (std::size_t i = 0; i < modele.size(); ++i) {
    const std::size_t n = i + 1 < modele.size() ? static_cast<std::size_t>(modele[i + 1] - '1') : 9;
    if (modele[i] == '%' && n < arguments.size()) {
      texte.append(arguments.begin()[n]);
      ++i;
    } else {
      texte.push_back(modele[i]);
    }
  }
  return texte;
}

// Six significant digits, whatever the locale.
std::string Ecrire(double x) {
  std::array<char, 32> tampon{};
  const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x,
                                 std::chars_format::general, 6).ptr;
  return std::string(tampon.data(), fin);
}

// The record classes a line can fill; with the kind, they say which stock values bound a value.
enum class Classe { Caisse, Moto, Avion, Bateau, Groupe };

struct Colonne {
  const char* nom;
  FormeValeur forme;
  bool groupe;  // a whole number naming an anim group (m_nAnimGroup)
};

// The value columns of a record, in the file's order: its text members, then its integer one.
template <class Record>
std::vector<Colonne> Colonnes(bool entierGroupe) {
  std::vector<Colonne> colonnes;
  for (const auto& c : ListeChamps<Record>::colonnes) colonnes.push_back({c.nom, c.forme, false});
  if (ListeChamps<Record>::nomEntier)
    colonnes.push_back({ListeChamps<Record>::nomEntier, FormeValeur::Entier, entierGroupe});
  return colonnes;
}

const std::vector<Colonne>& ColonnesDe(Classe classe) {
  static const std::array<std::vector<Colonne>, 5> colonnes{
      Colonnes<CAISSE>(true), Colonnes<MOTO>(false), Colonnes<AVION>(false),
      Colonnes<BATEAU>(false), Colonnes<ANIMGROUP>(false)};
  return colonnes[static_cast<std::size_t>(classe)];
}

// The smallest and largest stock value of each numeric column, by kind and record class.
class PlagesStock {
 public:
  // From the catalogue holding the stock text alone, car records not attached yet.
  explicit PlagesStock(const Catalogue& c) {
    std::set<std::string> autres;
    const auto special = [&](Sorte sorte, Classe classe, const auto& carte) {
      for (const auto& [nom, r] : carte) {
        autres.insert(nom);
        ajouter(sorte, classe, *r);
        const auto v = c.Voitures.find(nom);
        if (v != c.Voitures.end()) ajouter(sorte, Classe::Caisse, *v->second);
      }
    };
    special(Motos, Classe::Moto, c.Motos);
    special(Avions, Classe::Avion, c.Avions);
    special(Bateaux, Classe::Bateau, c.Bateaux);
    for (const auto& [nom, r] : c.Voitures)
      if (!autres.count(nom)) ajouter(Voitures, Classe::Caisse, *r);
    for (const auto& [numero, g] : c.AnimGroups) ajouter(Groupes, Classe::Groupe, *g);
  }

  // Null when the stock has no value there.
  const std::pair<double, double>* plage(Sorte sorte, Classe classe, std::size_t indice) const {
    const auto p = plages_.find({sorte, classe, indice});
    return p == plages_.end() ? nullptr : &p->second;
  }

 private:
  template <class Record>
  void ajouter(Sorte sorte, Classe classe, const Record& r) {
    const auto textes = TextesDe(r);
    for (std::size_t i = 0; i < textes.size(); ++i) {
      double x = 0;
      if (FormeColonne<Record>(i) != FormeValeur::Decimal ||
          !LireNombreDecimal(textes[i]->valeur, x))
        continue;
      const auto p = plages_.try_emplace({sorte, classe, i}, x, x).first;
      p->second.first = std::min(p->second.first, x);
      p->second.second = std::max(p->second.second, x);
    }
  }

  std::map<std::tuple<Sorte, Classe, std::size_t>, std::pair<double, double>> plages_;
};

// The names of the vehicles that have a line of each kind.
struct Noms {
  std::set<std::string> voitures, motos, avions, bateaux;
};

std::vector<std::string_view> Decouper(std::string_view ligne) {
  std::vector<std::string_view> jetons;
  Jetons source(ligne);
  for (std::string_view jeton; source.texte(jeton);) jetons.push_back(jeton);
  return jetons;
}

struct Verification {
  const Textes& textes;
  const std::set<std::int32_t>& groupes;  // anim groups the editor will know
  const PlagesStock& plages;
  const Catalogue& fichier;  // the file read over the stock text: the kind of each vehicle
  std::vector<Constat> constats;
  std::map<std::string, std::size_t> premieres;  // line key -> line that listed it first

  void signaler(std::size_t ligne, std::size_t colonne, Probleme probleme, std::string message) {
    constats.push_back({ligne, colonne, probleme, std::move(message)});
  }

  Sorte sorteVoiture(const std::string& nom) const {
    if (fichier.Motos.count(nom)) return Motos;
    if (fichier.Avions.count(nom)) return Avions;
    if (fichier.Bateaux.count(nom)) return Bateaux;
    return Voitures;
  }

  void verifierPlage(std::size_t ligne, std::size_t colonne, const char* nom, std::string_view jeton,
                     const std::pair<double, double>* plage, Sorte sorte) {
    double x = 0;
    if (!plage || !LireNombreDecimal(jeton, x)) return;
    const auto [min, max] = *plage;
    const std::string valeur = TexteMontrable(jeton);
    if ((x < 0 && min >= 0) || (x > 0 && max <= 0)) {
      signaler(ligne, colonne, Probleme::MauvaisSigne,
               Former(textes.mauvaisSigne, {nom, valeur, Ecrire(min), Ecrire(max), textes.sortes[sorte]}));
      return;
    }
    // Bounds a tenfold away from the stock values, outwards on either side of zero.
    const double bas = min > 0 ? min / 10 : min * 10, haut = max > 0 ? max * 10 : max / 10;
    if (x < bas || x > haut)
      signaler(ligne, colonne, Probleme::HorsPlage,
               Former(textes.horsPlage, {nom, valeur, Ecrire(bas), Ecrire(haut), textes.sortes[sorte]}));
  }

  void verifierValeur(std::size_t ligne, std::size_t colonne, const Colonne& c, std::string_view jeton) {
    const std::string montre = TexteMontrable(jeton);
    std::int32_t n = 0;
    switch (c.forme) {
      case FormeValeur::Decimal:
        if (!EstNombreDecimal(jeton))
          signaler(ligne, colonne, Probleme::PasUnNombre, Former(textes.pasNombre, {c.nom, montre}));
        return;
      case FormeValeur::Entier:
        if (!EstNombreEntier(jeton, n))
          signaler(ligne, colonne, Probleme::PasUnEntier, Former(textes.pasEntier, {c.nom, montre}));
        else if (c.groupe && !groupes.count(n))
          signaler(ligne, colonne, Probleme::GroupeInconnu,
                   Former(textes.groupeInconnu, {std::to_string(n)}));
        return;
      case FormeValeur::Flags:
        if (!EstChiffresHexa(jeton))
          signaler(ligne, colonne, Probleme::FlagsInvalides, Former(textes.pasHexa, {c.nom, montre}));
        else if (jeton.size() > ChiffresFlags)
          signaler(ligne, colonne, Probleme::FlagsInvalides,
                   Former(textes.tropDeChiffres, {c.nom, montre}));
        return;
      case FormeValeur::Mot:
        return;
    }
  }

  // One data line: its key (the kind character with the name or number), then its values from
  // token `premier` on.
  void verifierLigne(std::size_t numero, std::string_view ligne,
                     const std::vector<std::string_view>& jetons, std::size_t premier,
                     Classe classe, Sorte sorte) {
    const auto position = [&ligne](std::string_view jeton) {
      return static_cast<std::size_t>(jeton.data() - ligne.data()) + 1;
    };
    std::string_view nom = jetons[premier - 1];
    std::string cle(nom);
    if (classe == Classe::Groupe) {
      std::int32_t groupe = 0;
      // A group whose number is not whole is not kept: reported by the reader.
      cle = EstNombreEntier(nom, groupe) ? std::to_string(groupe) : std::string();
    }
    if (!cle.empty()) {
      if (premier == 2) cle = std::string(jetons[0]) + " " + cle;
      const auto [premiere, nouvelle] = premieres.try_emplace(cle, numero);
      if (!nouvelle) {
        signaler(numero, position(nom), Probleme::Doublon,
                 Former(textes.doublon, {TexteMontrable(cle), std::to_string(premiere->second),
                                         std::to_string(numero)}));
        premiere->second = numero;
      }
    }
    const auto& colonnes = ColonnesDe(classe);
    for (std::size_t i = 0; i < colonnes.size() && premier + i < jetons.size(); ++i) {
      const std::string_view jeton = jetons[premier + i];
      const std::size_t colonne = position(jeton);
      verifierValeur(numero, colonne, colonnes[i], jeton);
      if (colonnes[i].forme == FormeValeur::Decimal && EstNombreDecimal(jeton))
        verifierPlage(numero, colonne, colonnes[i].nom, jeton, plages.plage(sorte, classe, i), sorte);
    }
  }
};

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
    // A line of blanks only is a car line without a name, which the reader skips.
    if (jetons.empty()) continue;
    const auto special = [&](std::set<std::string>& liste, Classe classe, Sorte sorte) {
      if (jetons.size() < 2) return;  // no name: reported by the reader
      liste.insert(std::string(jetons[1]));
      verification.verifierLigne(numero, ligne, jetons, 2, classe, sorte);
    };
    switch (SorteDeLigne(ligne)) {
      case SorteLigne::Commentaire:
        break;
      case SorteLigne::Moto:
        special(noms.motos, Classe::Moto, Motos);
        break;
      case SorteLigne::Avion:
        special(noms.avions, Classe::Avion, Avions);
        break;
      case SorteLigne::Bateau:
        special(noms.bateaux, Classe::Bateau, Bateaux);
        break;
      case SorteLigne::AnimGroup:
        if (jetons.size() >= 2) verification.verifierLigne(numero, ligne, jetons, 2, Classe::Groupe, Groupes);
        break;
      case SorteLigne::Voiture: {
        const std::string nom(jetons[0]);
        noms.voitures.insert(nom);
        verification.verifierLigne(numero, ligne, jetons, 1, Classe::Caisse,
                                   verification.sorteVoiture(nom));
      }
    }
  }
}

// One finding per line the reader dropped or read only in part: a save would not keep it as it
// is. Lines past the reader's list are counted in one finding about the whole file.
void SignalerLignesNonGardees(const RapportLecture& rapport, Verification& verification) {
  const Textes& textes = verification.textes;
  for (const LigneIgnoree& ligne : rapport.lignes) {
    verification.signaler(
        ligne.numero, 1, Probleme::LigneNonGardee,
        Former(textes.nonGardee, {textes.raison(ligne.raison), TexteMontrable(ligne.debut)}));
  }
  if (rapport.nombreIgnorees > rapport.lignes.size())
    verification.signaler(
        0, 0, Probleme::LigneNonGardee,
        Former(textes.autresNonGardees, {std::to_string(rapport.nombreIgnorees - rapport.lignes.size())}));
}

// The stock text read as the editor reads it first, every value becoming a default too. The
// only place the checker sets the reader's mode.
void LireStock(Catalogue& catalogue) {
  ReadHandlingText(catalogue, DefaultHandlingText(), ModeLecture::Defauts);
}

}  // namespace

const char* CodeDe(Probleme probleme) {
  return kProblemes[static_cast<std::size_t>(probleme)].code;
}

Gravite GraviteDe(Probleme probleme) {
  return kProblemes[static_cast<std::size_t>(probleme)].gravite;
}

std::vector<Constat> Verifier(std::string_view texte, Langue langue) {
  const Textes& textes = langue == Langue::Francais ? kFrancais : kAnglais;
  Catalogue catalogue;
  LireStock(catalogue);
  const PlagesStock plages(catalogue);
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

  Verification verification{textes, groupes, plages, catalogue, {}, {}};
  Noms noms;
  VerifierLignes(texte, verification, noms);
  SignalerLignesNonGardees(rapport, verification);
  auto& constats = verification.constats;
  // Whole-file findings (line 0) last, the others by line then column.
  std::stable_sort(constats.begin(), constats.end(), [](const Constat& a, const Constat& b) {
    return std::make_tuple(a.ligne == 0, a.ligne, a.colonne) <
           std::make_tuple(b.ligne == 0, b.ligne, b.colonne);
  });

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
    constats.push_back({0, 0, Probleme::VehiculesAbsents,
                        Former(textes.manqueUn, {TexteMontrable(absents.front())})});
  } else if (!absents.empty()) {
    std::string liste;
    for (const auto& nom : absents) liste += (liste.empty() ? "" : ", ") + TexteMontrable(nom);
    constats.push_back({0, 0, Probleme::VehiculesAbsents,
                        Former(textes.manquent, {std::to_string(absents.size()), liste})});
  }
  return constats;
}
