/*
 * Backs each tab of the table window. ModeleTableau turns one vehicle kind, or the anim groups,
 * into rows of records and columns of fields; FiltreTableau filters those rows by name and sorts
 * them through cached keys. A vehicle tab shows the car record's fields, then the kind's own, so
 * each row pairs both records and lignesDe_ maps either back to its row. Edits, bulk operations
 * and pastes are checked against each column's form, turned into Ecriture values and handed to the
 * Document as one step. The Document's modifie and fichierLu signals then reach suivre and relire.
 */
#include "ModeleTableau.h"

#include <QBrush>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "Catalogue.h"
#include "Champs.h"
#include "Colonnes.h"
#include "Couleurs.h"
#include "Document.h"
#include "FenetreGraphique.h"
#include "Infobulles.h"
#include "Texte.h"

namespace {

using E = Enregistrement;

// Indexed by sorte, from 0 to OngletsTableau - 1; the last entry is the anim groups tab, which the
// code below tests as sorte 4.
constexpr const char* kLegendes[OngletsTableau] = {"Voitures", "Motos", "Hélicos", "Bateaux",
                                                   "Groupes d'animations"};
constexpr E kEnregistrements[OngletsTableau] = {E::Caisse, E::Moto, E::Avion, E::Bateau,
                                                E::AnimGroup};

// Each text field becomes a column carrying its position in the record's list. A record class with
// an integer field gets one more column after them, with indice equal to the list size and entier
// set. caisse marks columns read from the row's car record. Example: three text fields and an
// integer give indices 0, 1, 2 and 3.
template <class R>
void AjouterColonnes(std::vector<ColonneTableau>& colonnes, E e, bool caisse) {
  const auto& liste = ListeChamps<R>::colonnes;
  for (std::size_t i = 0; i < liste.size(); ++i)
    colonnes.push_back({liste[i].nom, liste[i].forme, e, static_cast<int>(i), false, caisse});
  if constexpr (ListeChamps<R>::nomEntier != nullptr)
    colonnes.push_back({ListeChamps<R>::nomEntier, FormeValeur::Entier, e,
                        static_cast<int>(liste.size()), true, caisse});
}

bool Numerique(FormeValeur forme) {
  return forme == FormeValeur::Decimal || forme == FormeValeur::Entier;
}

// What the person typed, as the file writes it: blanks around dropped, a decimal comma made a
// point in a numeric column.
std::string Saisie(const QString& texte, FormeValeur forme) {
  QString t = texte.trimmed();
  // Example: " 3,5 " gives "3.5"; "1,234.5" keeps its comma because it has a point, and "1,2,3"
  // keeps its commas because there are two.
  if (Numerique(forme) && !t.contains('.') && t.count(',') == 1) t.replace(',', '.');
  return platform::DepuisQString(t);
}

// Digits after the point of a decimal number's text (before its exponent).
int Decimales(std::string_view texte) {
  // Example: "12.340e3" gives 3, "5" gives 0 and "-.5" gives 1.
  const auto point = texte.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (std::size_t i = point + 1; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i)
    ++n;
  return n;
}

std::string Formater(double x, int decimales) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.*f", decimales, x);
  std::string texte = tampon;
  // A negative result that rounds to zero is written as zero.
  if (texte.front() == '-' && texte.find_first_not_of("-0.") == std::string::npos)
    texte.erase(0, 1);
  return texte;
}

// Numbers in a step's name are written the French way.
QString Virgule(const std::string& nombre) {
  return platform::VersQString(nombre).replace('.', ',');
}

// An anim group's row name: its label when the number indexes LibellesAnimGroup, otherwise its
// digits, e.g. "-1".
std::string LibelleGroupe(std::int32_t numero) {
  const auto& libelles = LibellesAnimGroup();
  if (numero >= 0 && numero < static_cast<std::int32_t>(libelles.size()))
    return libelles[static_cast<std::size_t>(numero)];
  return std::to_string(numero);
}

// The label a page of the main window gives that column, or nullptr.
const char* LibelleColonne(E e, const char* nom) {
  // The first group line naming the column wins. For vehicles, pages are scanned in order and only
  // those of the same record class count.
  const auto chercher = [nom](const std::vector<GroupeChamps>& groupes) -> const char* {
    for (const GroupeChamps& g : groupes)
      for (const LigneChamp& l : g.lignes)
        if (std::string_view(l.colonne) == nom) return l.label;
    return nullptr;
  };
  if (e == E::AnimGroup) return chercher(GroupesAnimGroup());
  for (const PageChamps& p : PagesVehicule())
    if (p.enregistrement == e)
      if (const char* l = chercher(p.groupes)) return l;
  return nullptr;
}

}  // namespace

// sorte must lie between 0 and OngletsTableau - 1; it indexes the array directly.
const char* LegendeOnglet(int sorte) { return kLegendes[sorte]; }

std::vector<ColonneTableau> ColonnesTableau(int sorte) {
  std::vector<ColonneTableau> colonnes;
  const E e = kEnregistrements[sorte];
  // Every vehicle tab leads with the car record's columns, flagged caisse; the anim group tab has
  // only its own columns.
  if (e != E::AnimGroup) AjouterColonnes<CAISSE>(colonnes, E::Caisse, true);
  // On the cars tab the kind is itself CAISSE, so the is_same test keeps its columns from being
  // added a second time.
  SelonEnregistrement(e, [&]<class R>(std::type_identity<R>) {
    if constexpr (!std::is_same_v<R, CAISSE>) AjouterColonnes<R>(colonnes, e, false);
  });
  return colonnes;
}

bool ColonneNumerique(const ColonneTableau& colonne) { return Numerique(colonne.forme); }

// Empty when valeur fits the form, otherwise a French sentence quoting it. Decimal and Entier
// defer to EstNombreDecimal and EstNombreEntier. Flags accept from one to ChiffresFlags hex
// digits. Words accept any non-empty text without space, tab or line break, so "1 2" is refused as
// a Mot.
QString RaisonRefus(FormeValeur forme, const std::string& valeur) {
  const QString v = platform::VersQString(valeur);
  std::int32_t n = 0;
  switch (forme) {
    case FormeValeur::Decimal:
      if (EstNombreDecimal(valeur)) return {};
      return QString::fromUtf8("« %1 » n'est pas un nombre décimal.").arg(v);
    case FormeValeur::Entier:
      if (EstNombreEntier(valeur, n)) return {};
      return QString::fromUtf8("« %1 » n'est pas un nombre entier.").arg(v);
    case FormeValeur::Flags:
      if (!valeur.empty() && valeur.size() <= ChiffresFlags && EstChiffresHexa(valeur)) return {};
      return QString::fromUtf8("« %1 » n'est pas fait de 1 à 8 chiffres hexadécimaux.").arg(v);
    case FormeValeur::Mot:
      if (!valeur.empty() && valeur.find_first_of(" \t\r\n") == std::string::npos) return {};
      return QString::fromUtf8("« %1 » n'est pas un mot sans espace.").arg(v);
  }
  return {};
}

ModeleTableau::ModeleTableau(Document& document, int sorte, const PlagesStock* plages,
                             QObject* parent)
    : QAbstractTableModel(parent),
      document_(document),
      sorte_(sorte),
      plages_(plages),
      colonnes_(ColonnesTableau(sorte)) {
  reconstruire();
  // colonnes_ stays fixed for the model's life; rows are rebuilt when the document reports new
  // records or a new file.
  connect(&document_, &Document::modifie, this, &ModeleTableau::suivre);
  connect(&document_, &Document::fichierLu, this, &ModeleTableau::relire);
}

void ModeleTableau::relire() {
  // Cached sort keys refer to the old rows, so they are dropped before the rows are rebuilt under
  // the reset.
  oublierCles();
  beginResetModel();
  reconstruire();
  endResetModel();
}

// Cars are their own car record, so propre and caisse are the same pointer. Special vehicles take
// their voiture or, failing that, the car of the same name. Anim groups have no car record.
void ModeleTableau::reconstruire() {
  lignes_.clear();
  lignesDe_.clear();
  Catalogue& c = document_.catalogue();
  const auto special = [&](auto& carte) {
    for (const auto& [nom, r] : carte) {
      CAISSE* caisse = r->voiture;
      // Before the first file is read the car lines may still stand in Voitures.
      if (!caisse) {
        const auto v = c.Voitures.find(nom);
        if (v != c.Voitures.end()) caisse = v->second;
      }
      lignes_.push_back({nom, r, caisse});
    }
  };
  switch (sorte_) {
    case 0:
      for (const auto& [nom, r] : c.Voitures) lignes_.push_back({nom, r, r});
      break;
    case 1:
      special(c.Motos);
      break;
    case 2:
      special(c.Avions);
      break;
    case 3:
      special(c.Bateaux);
      break;
    default:
      for (const auto& [numero, g] : c.AnimGroups)
        lignes_.push_back({LibelleGroupe(numero), g, nullptr});
  }
  // Both pointers of a row map to its index, so a Cellule on either record finds the row; for cars
  // the second assignment rewrites the same entry.
  lignesDe_.reserve(lignes_.size() * 2);
  for (std::size_t i = 0; i < lignes_.size(); ++i) {
    lignesDe_[lignes_[i].propre] = static_cast<int>(i);
    if (lignes_[i].caisse) lignesDe_[lignes_[i].caisse] = static_cast<int>(i);
  }
}

// Null when a special vehicle found no car record and the column is a car column; champ, flags and
// the other readers treat that as no field.
MorvaneStruct* ModeleTableau::enregistrement(int ligne, int colonne) const {
  const Ligne& l = lignes_[static_cast<std::size_t>(ligne)];
  return colonnes_[static_cast<std::size_t>(colonne)].caisse ? l.caisse : l.propre;
}

ModeleTableau::Champ ModeleTableau::champ(int ligne, int colonne) const {
  MorvaneStruct* r = enregistrement(ligne, colonne);
  if (!r) return {};
  const ColonneTableau& c = colonnes_[static_cast<std::size_t>(colonne)];
  // The column's record class picks R for the cast. An integer column yields the record's integer
  // through EntierDe, a text column the member at the column's indice, so exactly one pointer is
  // set when a record exists.
  return SelonEnregistrement(c.enregistrement, [&]<class R>(std::type_identity<R>) -> Champ {
    R& record = static_cast<R&>(*r);
    if (c.entier) return {nullptr, EntierDe(record)};
    return {ListeChamps<R>::colonnes[static_cast<std::size_t>(c.indice)].membre(record), nullptr};
  });
}

std::string ModeleTableau::valeur(int ligne, int colonne) const {
  const Champ c = champ(ligne, colonne);
  if (c.texte) return c.texte->valeur;
  if (c.entier) return std::to_string(c.entier->valeur);
  return {};
}

std::string ModeleTableau::defaut(int ligne, int colonne) const {
  const Champ c = champ(ligne, colonne);
  if (c.texte) return c.texte->origine;
  if (c.entier) return std::to_string(c.entier->origine);
  return {};
}

// Text compares through MemesTextes with the column's form, so a value written differently from
// its origin can still count as unchanged; integers compare exactly.
bool ModeleTableau::modifiee(int ligne, int colonne) const {
  const Champ c = champ(ligne, colonne);
  if (c.texte)
    return !MemesTextes(colonnes_[static_cast<std::size_t>(colonne)].forme, c.texte->valeur,
                        c.texte->origine);
  return c.entier && c.entier->valeur != c.entier->origine;
}

// A cell on the row's car record is looked for among car columns, any other among the kind's own.
// Both can share an indice; on the bikes tab, indice 0 exists once for the car's first field and
// once for the bike's. Returns -1 when no column matches.
int ModeleTableau::colonneDe(int ligne, const Cellule& cellule) const {
  const bool caisse = lignes_[static_cast<std::size_t>(ligne)].caisse == cellule.enregistrement;
  for (std::size_t j = 0; j < colonnes_.size(); ++j)
    if (colonnes_[j].indice == cellule.colonne && colonnes_[j].caisse == caisse)
      return static_cast<int>(j);
  return -1;
}

Cellule ModeleTableau::cellule(int ligne, int colonne) const {
  return {enregistrement(ligne, colonne), colonnes_[static_cast<std::size_t>(colonne)].indice};
}

int ModeleTableau::ligneDe(const MorvaneStruct* enregistrement) const {
  const auto l = lignesDe_.find(enregistrement);
  return l == lignesDe_.end() ? -1 : l->second;
}

// rang orders the kinds of value: 0 for no field, 1 for a number, 2 for text that is not read as
// one. Integers, readable numbers in numeric columns and all-hex flags rank 1 by value; words and
// unreadable numbers rank 2 by text.
ModeleTableau::CleTri ModeleTableau::cleTri(int ligne, int colonne) const {
  const Champ c = champ(ligne, colonne);
  if (c.entier) return {1, static_cast<double>(c.entier->valeur), nullptr};
  if (!c.texte) return {};
  const TexteCompact& t = c.texte->valeur;
  CleTri cle{2, 0, &t};
  switch (colonnes_[static_cast<std::size_t>(colonne)].forme) {
    case FormeValeur::Decimal:
    case FormeValeur::Entier:
      if (LireNombreDecimal(t, cle.nombre)) cle.rang = 1;
      break;
    case FormeValeur::Flags:
      // At most eight digits: exact as a double.
      if (EstChiffresHexa(t)) cle = {1, static_cast<double>(std::strtoull(t.str().c_str(), nullptr, 16)), &t};
      break;
    case FormeValeur::Mot:
      break;
  }
  return cle;
}

// Keys are built for every row the first time a column is compared, then reused while colonneCles_
// names that column, so a sort computes each key once rather than at every comparison. Empty cells
// come first, then numbers ascending, then texts; two empty cells compare equal.
bool ModeleTableau::avant(int a, int b, int colonne) const {
  if (colonneCles_ != colonne) {
    cles_.resize(lignes_.size());
    for (std::size_t i = 0; i < lignes_.size(); ++i) cles_[i] = cleTri(static_cast<int>(i), colonne);
    colonneCles_ = colonne;
  }
  const CleTri& ka = cles_[static_cast<std::size_t>(a)];
  const CleTri& kb = cles_[static_cast<std::size_t>(b)];
  if (ka.rang != kb.rang) return ka.rang < kb.rang;
  if (ka.rang == 1) return ka.nombre < kb.nombre;
  return ka.rang == 2 && *ka.texte < *kb.texte;
}

// An integer column parses the text into n; a text column keeps the text unchanged. The Ecriture
// pairs the field's current value with the new one and the cell, and callers drop it when neutre()
// holds.
Ecriture ModeleTableau::ecriture(int ligne, int colonne, std::string valeur) const {
  const Champ c = champ(ligne, colonne);
  const Cellule ou = cellule(ligne, colonne);
  if (c.entier) {
    std::int32_t n = 0;
    EstNombreEntier(valeur, n);
    return Ecriture::DEntier(c.entier->valeur, n, ou);
  }
  return Ecriture::DeTexte(c.texte->valeur, std::move(valeur), ou);
}

// Returns false when the cell has no field, or when the value is refused, the reason then going
// out through refus as "column de name : reason". An unchanged value returns true without a step.
// Example: " 2,5 " in a decimal column writes "2.5".
bool ModeleTableau::ecrire(int ligne, int colonne, const QString& saisie) {
  const ColonneTableau& c = colonnes_[static_cast<std::size_t>(colonne)];
  if (!champ(ligne, colonne).texte && !champ(ligne, colonne).entier) return false;
  const std::string valeur = Saisie(saisie, c.forme);
  const QString raison = RaisonRefus(c.forme, valeur);
  if (!raison.isEmpty()) {
    emit refus(QString::fromUtf8("%1 de %2 : %3")
                   .arg(QString::fromUtf8(c.nom), platform::VersQString(nom(ligne)), raison));
    return false;
  }
  Ecriture e = ecriture(ligne, colonne, valeur);
  if (e.neutre()) return true;
  const QString texte =
      QString::fromUtf8("%1 de %2").arg(QString::fromUtf8(c.nom), platform::VersQString(nom(ligne)));
  if (e.entier)
    document_.ecrire(*e.entier, e.entierApres, e.cellule, texte);
  else
    document_.ecrire(*e.texte, e.texteApres, e.cellule, false, texte);
  return true;
}

// Counts distinct rows and distinct column names among the writes, which must all belong to this
// tab's rows, since lignesDe_.at throws otherwise. Example: "×1,5" on one column over three rows
// gives "×1,5 sur <column> de 3 véhicules"; two columns give "2 colonnes".
QString ModeleTableau::nomEtape(const QString& action,
                                const std::vector<Ecriture>& ecritures) const {
  std::set<int> lignes;
  std::set<std::string_view> noms;
  for (const Ecriture& e : ecritures) {
    const int ligne = lignesDe_.at(e.cellule.enregistrement);
    lignes.insert(ligne);
    noms.insert(colonnes_[static_cast<std::size_t>(colonneDe(ligne, e.cellule))].nom);
  }
  const QString colonnes = noms.size() == 1
                               ? QString::fromUtf8(*noms.begin())
                               : QString::fromUtf8("%1 colonnes").arg(noms.size());
  const auto n = static_cast<int>(lignes.size());
  const char* quoi = sorte_ == 4 ? (n > 1 ? "groupes d'animations" : "groupe d'animations")
                                 : (n > 1 ? "véhicules" : "véhicule");
  return QString::fromUtf8("%1 sur %2 de %3 %4")
      .arg(action, colonnes)
      .arg(n)
      .arg(QString::fromUtf8(quoi));
}

// Builds every write without touching the document; appliquer then makes them one step. Cells with
// no field are skipped silently, cells the operation can't apply to are counted in ignorees, and
// writes that change nothing are dropped.
Preparation ModeleTableau::preparer(Operation operation,
                                   const std::vector<std::pair<int, int>>& cellules,
                                   const QString& saisie) const {
  Preparation p;
  QString action;
  double terme = 0;
  int decimalesSaisies = 0;
  // The input is read once as a decimal, its comma made a point, for Multiplier and Ajouter; Fixer
  // reads it again for each column's form.
  const std::string nombre = Saisie(saisie, FormeValeur::Decimal);
  if (operation == Operation::Multiplier || operation == Operation::Ajouter) {
    if (!LireNombreDecimal(nombre, terme)) {
      p.erreur = QString::fromUtf8("« %1 » n'est pas un nombre.").arg(saisie.trimmed());
      return p;
    }
    decimalesSaisies = Decimales(nombre);
  }
  switch (operation) {
    case Operation::Multiplier:
      action = QString::fromUtf8("×") + Virgule(nombre);
      break;
    case Operation::Ajouter:
      // Example: "3" is named "+3", "-2" stays "-2" and "0.5" becomes "+0,5".
      action = (nombre.front() == '-' ? QString() : QString("+")) + Virgule(nombre);
      break;
    case Operation::Fixer:
      action = QString::fromUtf8("= ") + saisie.trimmed();
      break;
    case Operation::Defauts:
      action = QString::fromUtf8("Valeurs par défaut");
      break;
  }
  for (const auto& [ligne, colonne] : cellules) {
    const Champ c = champ(ligne, colonne);
    if (!c.texte && !c.entier) continue;
    const FormeValeur forme = colonnes_[static_cast<std::size_t>(colonne)].forme;
    const std::string actuelle = valeur(ligne, colonne);
    std::string apres;
    switch (operation) {
      case Operation::Multiplier:
      case Operation::Ajouter: {
        double x = 0;
        // Only numeric columns whose current text reads as a number take part; a flags or word
        // column, or an unreadable value, counts as ignored.
        if (!Numerique(forme) || !LireNombreDecimal(actuelle, x)) {
          ++p.ignorees;
          continue;
        }
        x = operation == Operation::Multiplier ? x * terme : x + terme;
        if (forme == FormeValeur::Entier) {
          // Integers round half away from zero, so 7 × 1.5 = 10.5 gives 11. The negated range test
          // also rejects NaN, which fails every comparison.
          const double arrondi = std::round(x);
          if (!(arrondi >= INT32_MIN && arrondi <= INT32_MAX)) {
            ++p.ignorees;
            continue;
          }
          apres = std::to_string(static_cast<std::int32_t>(arrondi));
        } else {
          // Decimal results keep the larger count of decimals between the current value and the
          // input: 2.50 × 3 gives "7.50", and 1.5 + 0.125 gives "1.625".
          apres = Formater(x, std::max(Decimales(actuelle), decimalesSaisies));
        }
        break;
      }
      case Operation::Fixer:
        // The same text goes to every cell, checked against each cell's own column form; cells it
        // doesn't fit are counted as ignored.
        apres = Saisie(saisie, forme);
        if (!RaisonRefus(forme, apres).isEmpty()) {
          ++p.ignorees;
          continue;
        }
        break;
      case Operation::Defauts:
        apres = defaut(ligne, colonne);
        break;
    }
    Ecriture e = ecriture(ligne, colonne, std::move(apres));
    if (!e.neutre()) p.ecritures.push_back(std::move(e));
  }
  // texte stays empty when nothing changes, and appliquer then refuses the preparation.
  if (!p.ecritures.empty()) p.texte = nomEtape(action, p.ecritures);
  return p;
}

// A header row of column names, then one row per given line, all tab-separated and
// newline-terminated. preparerCollage recognises this header and drops it, so a copy pasted back
// at the same first column writes only the values.
QString ModeleTableau::copier(const std::vector<int>& lignes,
                              const std::vector<int>& colonnes) const {
  QStringList entete;
  for (int c : colonnes) entete << QString::fromUtf8(colonnes_[static_cast<std::size_t>(c)].nom);
  QString texte = entete.join('\t') + '\n';
  for (int l : lignes) {
    QStringList valeurs;
    for (int c : colonnes) valeurs << platform::VersQString(valeur(l, c));
    texte += valeurs.join('\t') + '\n';
  }
  return texte;
}

Preparation ModeleTableau::preparerCollage(const QString& texte, const std::vector<int>& lignes,
                                           int colonne) const {
  Preparation p;
  // Lines may end in CRLF or LF, and trailing empty lines are dropped, so a block ending in a
  // newline gains no extra row.
  QStringList rangees = texte.split('\n');
  for (QString& r : rangees)
    if (r.endsWith('\r')) r.chop(1);
  while (!rangees.isEmpty() && rangees.back().isEmpty()) rangees.removeLast();
  if (rangees.isEmpty()) {
    p.erreur = QString::fromUtf8("Le presse-papiers ne contient aucune valeur.");
    return p;
  }
  const auto largeur = static_cast<int>(colonnes_.size());
  // A header row names the columns it goes into.
  const QStringList premiere = rangees.front().split('\t');
  // The first row is a header only if it fits from colonne and each trimmed cell equals the name
  // of the column it would land in. Example: two cells pasted at column 3 of 4 can't be a header,
  // since 3 + 2 > 4.
  bool entete = colonne + premiere.size() <= largeur;
  for (int j = 0; entete && j < premiere.size(); ++j)
    entete = premiere[j].trimmed() ==
             QString::fromUtf8(colonnes_[static_cast<std::size_t>(colonne + j)].nom);
  if (entete) rangees.removeFirst();
  // lignes are the target rows from the chosen one onward; more pasted rows than that is an error,
  // while fewer leave the remaining rows alone.
  if (rangees.size() > static_cast<int>(lignes.size())) {
    p.erreur = QString::fromUtf8("Le bloc collé a %1 lignes ; il n'en reste que %2 à partir de "
                                 "la ligne choisie.")
                   .arg(rangees.size())
                   .arg(lignes.size());
    return p;
  }
  for (int i = 0; i < rangees.size(); ++i) {
    const QStringList cellules = rangees[i].split('\t');
    // Rows may differ in length, but each must fit from colonne. Writes gathered before an error
    // are still blocked, since appliquer refuses any preparation with an erreur.
    if (colonne + cellules.size() > largeur) {
      p.erreur = QString::fromUtf8("Ligne %1 du bloc collé : %2 valeurs ; il n'y a que %3 "
                                   "colonnes à partir de la colonne choisie.")
                     .arg(i + 1)
                     .arg(cellules.size())
                     .arg(largeur - colonne);
      return p;
    }
    const int ligne = lignes[static_cast<std::size_t>(i)];
    for (int j = 0; j < cellules.size(); ++j) {
      const ColonneTableau& c = colonnes_[static_cast<std::size_t>(colonne + j)];
      const std::string v = Saisie(cellules[j], c.forme);
      const QString raison = RaisonRefus(c.forme, v);
      // The first refused value clears every gathered write and stops, so the paste goes in whole
      // or not at all.
      if (!raison.isEmpty()) {
        p.ecritures.clear();
        p.erreur = QString::fromUtf8("%1 de %2 : %3")
                       .arg(QString::fromUtf8(c.nom), platform::VersQString(nom(ligne)), raison);
        return p;
      }
      Ecriture e = ecriture(ligne, colonne + j, v);
      if (!e.neutre()) p.ecritures.push_back(std::move(e));
    }
  }
  if (!p.ecritures.empty()) p.texte = nomEtape(QString::fromUtf8("Collage"), p.ecritures);
  return p;
}

bool ModeleTableau::appliquer(const Preparation& preparation) {
  if (!preparation.erreur.isEmpty() || preparation.ecritures.empty()) return false;
  // All writes become one document step, named by texte.
  document_.appliquer(preparation.texte, preparation.ecritures);
  return true;
}

void ModeleTableau::suivre(const Changement& changement) {
  // Records came or went (a merge and its undo): the rows are made again.
  if (changement.records) {
    relire();
    return;
  }
  // Before dataChanged: the filter sorts the changed rows again on it.
  oublierCles();
  // An empty model has no valid index to name in dataChanged.
  if (lignes_.empty() || colonnes_.empty()) return;
  if (changement.tout) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return;
  }
  // Cells of records not in this tab, or of fields no column shows, are skipped; the rest are
  // covered by one rectangle. Example: changes at row 2, column 5 and row 7, column 1 signal rows
  // 2 to 7 and columns 1 to 5.
  int haut = rowCount(), bas = -1, gauche = columnCount(), droite = -1;
  for (const Cellule& c : changement.cellules) {
    const auto l = lignesDe_.find(c.enregistrement);
    if (l == lignesDe_.end()) continue;
    const int j = colonneDe(l->second, c);
    if (j < 0) continue;
    haut = std::min(haut, l->second);
    bas = std::max(bas, l->second);
    gauche = std::min(gauche, j);
    droite = std::max(droite, j);
  }
  if (bas >= 0) emit dataChanged(index(haut, gauche), index(bas, droite));
}

int ModeleTableau::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModeleTableau::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(colonnes_.size());
}

// Changed cells are red, with their default in the tooltip, and numeric columns align right.
// Display and edit return the same text, so the editor starts from the stored value.
QVariant ModeleTableau::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return platform::VersQString(valeur(index.row(), index.column()));
    case Qt::ForegroundRole:
      if (modifiee(index.row(), index.column())) return QBrush(clRed);
      return {};
    case Qt::ToolTipRole:
      if (modifiee(index.row(), index.column()))
        return QString::fromUtf8("Par défaut : %1")
            .arg(platform::VersQString(defaut(index.row(), index.column())));
      return {};
    case Qt::TextAlignmentRole:
      if (Numerique(colonnes_[static_cast<std::size_t>(index.column())].forme))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

// A refused value returns false and the cell keeps its value; the reason has already gone out
// through refus.
bool ModeleTableau::setData(const QModelIndex& index, const QVariant& valeur, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  return ecrire(index.row(), index.column(), valeur.toString());
}

Qt::ItemFlags ModeleTableau::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // A special vehicle with no car record gets read-only car columns, since enregistrement returns
  // null there.
  if (enregistrement(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

// Vertical headers give the row's name. A column's tooltip joins the main window's label for it
// when one exists, the column name, and, for text columns when stock data is present, the range of
// original values for this tab. Anim groups look up their range under PlagesStock::Groupes.
QVariant ModeleTableau::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Vertical) {
    if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
      return platform::VersQString(nom(section));
    return {};
  }
  if (section < 0 || section >= columnCount()) return {};
  const ColonneTableau& c = colonnes_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return QString::fromUtf8(c.nom);
  if (role != Qt::ToolTipRole) return {};
  QString texte;
  if (const char* libelle = LibelleColonne(c.enregistrement, c.nom))
    texte = QString::fromUtf8(libelle) + '\n';
  texte += QString::fromUtf8("Colonne : %1").arg(QString::fromUtf8(c.nom));
  if (plages_ && !c.entier) {
    const int sorte = sorte_ == 4 ? PlagesStock::Groupes : sorte_;
    const Plage& plage = plages_->plage(sorte, c.enregistrement, c.indice);
    if (!plage.min.empty())
      texte += QString::fromUtf8("\nValeurs d'origine (%1) : %2 – %3")
                   .arg(QString::fromUtf8(kLegendes[sorte_]), platform::VersQString(plage.min),
                        platform::VersQString(plage.max));
  }
  return texte;
}

FiltreTableau::FiltreTableau(ModeleTableau* modele, QObject* parent)
    : QSortFilterProxyModel(parent), modele_(modele) {
  setSourceModel(modele);
}

void FiltreTableau::filtrer(const QString& texte) {
  texte_ = texte;
  invalidateFilter();
}

// Only the row's name is matched, as a case-insensitive substring; an empty text keeps every row.
bool FiltreTableau::filterAcceptsRow(int ligne, const QModelIndex&) const {
  return texte_.isEmpty() ||
         platform::VersQString(modele_->nom(ligne)).contains(texte_, Qt::CaseInsensitive);
}

void FiltreTableau::sort(int colonne, Qt::SortOrder ordre) {
  // Values may have changed since the last sort, so the cached keys are dropped before the proxy
  // compares rows.
  modele_->oublierCles();
  QSortFilterProxyModel::sort(colonne, ordre);
}

bool FiltreTableau::lessThan(const QModelIndex& a, const QModelIndex& b) const {
  // Both indexes lie in the sort column, so a.column() names it.
  return modele_->avant(a.row(), b.row(), a.column());
}

// Bars follow the filter's visible rows, so filtering the table changes the chart. A value that
// doesn't read as a number drops its row, and an unreadable default is drawn as 0.
SerieGraphique SerieColonne(const FiltreTableau& filtre, int colonne, const MorvaneStruct* montre) {
  const ModeleTableau& m = *filtre.modele();
  SerieGraphique serie;
  serie.titre = QString::fromUtf8("%1 — %2")
                    .arg(QString::fromUtf8(m.colonnes()[static_cast<std::size_t>(colonne)].nom),
                         QString::fromUtf8(LegendeOnglet(m.sorte())));
  for (int vue = 0; vue < filtre.rowCount(); ++vue) {
    const int ligne = filtre.mapToSource(filtre.index(vue, 0)).row();
    const std::string valeur = m.valeur(ligne, colonne), defaut = m.defaut(ligne, colonne);
    BarreGraphique b;
    if (!LireNombreDecimal(valeur, b.valeur)) continue;
    if (!LireNombreDecimal(defaut, b.defaut)) b.defaut = 0;
    b.nom = platform::VersQString(m.nom(ligne));
    b.texte = platform::VersQString(valeur);
    b.texteDefaut = platform::VersQString(defaut);
    b.ligne = ligne;
    serie.barres.push_back(std::move(b));
  }
  // stable_sort keeps bars of equal value in the table's shown order.
  std::stable_sort(serie.barres.begin(), serie.barres.end(),
                   [](const BarreGraphique& a, const BarreGraphique& b) { return a.valeur < b.valeur; });
  // The highlighted bar is found after sorting, by its model row. When no record is shown, or the
  // shown one is not in this tab, ligneDe gives -1, no bar matches and serie.choisie is left as it
  // was built.
  const int choisie = montre ? m.ligneDe(montre) : -1;
  for (std::size_t i = 0; i < serie.barres.size(); ++i)
    if (serie.barres[i].ligne == choisie) serie.choisie = static_cast<int>(i);
  return serie;
}
