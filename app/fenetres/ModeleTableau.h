#pragma once
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Changement.h"
#include "Regles.h"
#include "Tables.h"
#include "bivar.h"

class Catalogue;
class CAISSE;
class Document;
class MorvaneStruct;
class PlagesStock;

// The tabs of the table window, as Modification::sorte counts them: 0 cars, 1 bikes, 2 flying
// vehicles, 3 boats, 4 anim groups.
constexpr int OngletsTableau = 5;
const char* LegendeOnglet(int sorte);

// One column of a tab: a text column of a record class, or its integer member.
struct ColonneTableau {
  const char* nom;
  FormeValeur forme;  // Entier for the integer member
  Enregistrement enregistrement;
  int indice;   // in the record's field list; the integer member counts after the texts
  bool entier;  // the integer member (m_nAnimGroup, SpecialFlag)
  bool caisse;  // read from the vehicle's car record rather than its own
};
// A tab's columns: the car columns first for every vehicle kind, then the kind's own.
std::vector<ColonneTableau> ColonnesTableau(int sorte);
// Whether the column holds numbers (decimals or whole numbers): what can be multiplied, charted.
bool ColonneNumerique(const ColonneTableau& colonne);

// Why a value cannot go into a column of that form, in French; empty when it can. Numbers as the
// game reads them, flags as at most eight hexadecimal digits, words without blanks.
QString RaisonRefus(FormeValeur forme, const std::string& valeur);

// What a bulk operation does to each selected cell.
enum class Operation { Multiplier, Ajouter, Fixer, Defauts };

// The writes an operation or a paste would make, as one step, or why it is refused.
struct Preparation {
  std::vector<Ecriture> ecritures;
  QString texte;       // the step's name
  int ignorees = 0;    // cells left as they were: not numeric, or refusing the value
  QString erreur;      // non-empty: refused, nothing is written
};

// Every vehicle of a kind (or every anim group) by every column, read in place from the
// document's catalogue: one row per record in the kind's list order, its name as the row's
// header. Edits, operations and pastes are steps of the document; the model follows every step
// (`modifie`) and rebuilds its rows when another file is read (`fichierLu`).
class ModeleTableau : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModeleTableau(Document& document, int sorte, const PlagesStock* plages, QObject* parent);

  int sorte() const { return sorte_; }
  const std::vector<ColonneTableau>& colonnes() const { return colonnes_; }
  const std::string& nom(int ligne) const { return lignes_[static_cast<std::size_t>(ligne)].nom; }
  // The cell's value as the file holds it, and its stock value.
  std::string valeur(int ligne, int colonne) const;
  std::string defaut(int ligne, int colonne) const;
  bool modifiee(int ligne, int colonne) const;
  // Where the cell lives in the document.
  Cellule cellule(int ligne, int colonne) const;
  // The row of a vehicle (its own record or its car record) or anim group, or -1.
  int ligneDe(const MorvaneStruct* enregistrement) const;
  // The column of the row that shows that cell, or -1.
  int colonneDe(int ligne, const Cellule& cellule) const;
  // Whether row a comes before row b in column `colonne`: numbers by value, before any text
  // that is not one; flags by their value; words by bytes.
  // Each row's key is worked out once per column and kept until a value changes or another
  // file is read, so a sort of many rows parses every value once, not once per comparison.
  bool avant(int a, int b, int colonne) const;
  // Drops the kept keys (a sort asked for anew works them out again).
  void oublierCles() const { colonneCles_ = -1; }

  // Writes one value as a step; false (and `refus`) when the column cannot hold it. A number may
  // be typed with a decimal comma.
  bool ecrire(int ligne, int colonne, const QString& saisie);
  // The writes of `operation` with `saisie` (the factor, the term or the value; a point or a
  // comma) on the cells (row, column).
  Preparation preparer(Operation operation, const std::vector<std::pair<int, int>>& cellules,
                       const QString& saisie) const;
  // Tab-separated text of those rows by those columns, a header row of column names first.
  QString copier(const std::vector<int>& lignes, const std::vector<int>& colonnes) const;
  // The writes of pasting `texte` into `lignes` (in the order shown) from column `colonne`: all
  // or nothing. A first row naming the target columns is skipped.
  Preparation preparerCollage(const QString& texte, const std::vector<int>& lignes,
                              int colonne) const;
  // Pushes the prepared writes as one step; false when there is none or it was refused.
  bool appliquer(const Preparation& preparation);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& valeur, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

 signals:
  // A value was refused; the reason in French.
  void refus(const QString& raison);

 private:
  struct Ligne {
    std::string nom;
    MorvaneStruct* propre;  // the map's record
    CAISSE* caisse;         // its car record (the record itself for a car); null for groups
  };
  struct Champ {
    bivar<std::string>* texte = nullptr;
    bivar<std::int32_t>* entier = nullptr;
  };
  // A row's place in a column's order: absent fields first, then numbers (flags and integers by
  // value), then other texts by bytes.
  struct CleTri {
    int rang = 0;
    double nombre = 0;
    const TexteCompact* texte = nullptr;
  };
  Champ champ(int ligne, int colonne) const;
  CleTri cleTri(int ligne, int colonne) const;
  MorvaneStruct* enregistrement(int ligne, int colonne) const;
  Ecriture ecriture(int ligne, int colonne, std::string valeur) const;
  QString nomEtape(const QString& action, const std::vector<Ecriture>& ecritures) const;
  void reconstruire();
  // Every row made again, as after a file is read.
  void relire();
  void suivre(const Changement& changement);

  Document& document_;
  int sorte_;
  const PlagesStock* plages_;
  std::vector<ColonneTableau> colonnes_;
  std::vector<Ligne> lignes_;
  std::unordered_map<const MorvaneStruct*, int> lignesDe_;
  mutable std::vector<CleTri> cles_;
  mutable int colonneCles_ = -1;
};

struct SerieGraphique;
class FiltreTableau;
// The chart of a numeric column over the rows the filter keeps, sorted by value (the order of the
// filter between equal values); rows whose value is not a number are left out. The bar of
// `montre` (a vehicle or an anim group) is the highlighted one; a bar's `ligne` is its model row.
SerieGraphique SerieColonne(const FiltreTableau& filtre, int colonne, const MorvaneStruct* montre);

// The rows a filter keeps (name containing the text, any case), sorted by the model's order.
class FiltreTableau : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit FiltreTableau(ModeleTableau* modele, QObject* parent);
  void filtrer(const QString& texte);
  ModeleTableau* modele() const { return modele_; }
  void sort(int colonne, Qt::SortOrder ordre = Qt::AscendingOrder) override;

 protected:
  bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

 private:
  ModeleTableau* modele_;
  QString texte_;
};
