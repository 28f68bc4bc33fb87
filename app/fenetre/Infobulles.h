#pragma once
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Catalogue.h"
#include "Regles.h"  // EstNombreDecimal, the number grammar the ranges use
#include "Tables.h"

// The smallest and largest of some values: as numbers when every value is one, else by bytes.
// Empty when there is no value.
struct Plage {
  std::string min, max;
};
Plage PlageDe(const std::vector<std::string_view>& valeurs);

// The stock range of every column over the vehicles of each kind (the car columns of bikes range
// over the bikes' car lines) and over the anim groups. Built from the defaults alone: call it
// while the catalogue holds the stock text, before a file adds vehicles of its own.
class PlagesStock {
 public:
  static constexpr int Groupes = -1;  // `sorte` of the anim groups
  explicit PlagesStock(const Catalogue& catalogue);
  // Empty range when unknown.
  const Plage& plage(int sorte, Enregistrement enregistrement, int indice) const;

 private:
  std::map<std::tuple<int, Enregistrement, int>, Plage> plages_;
};

// The hint of an edit and its label: column name, this vehicle's default, stock range.
QString InfobulleChamp(const char* colonne, const std::string& defaut, const Plage& plage,
                       const char* sorte);
// The hint of a flag box: flag name, digit (1 = rightmost) and bit value.
QString InfobulleFlag(int mot, int chiffre, int bit);
QString InfobulleSpecialFlag(const char* legende, int bit);

// Column name and default of column `indice` of a record of that class.
const char* NomColonne(Enregistrement enregistrement, int indice);
const TexteCompact& DefautColonne(Enregistrement enregistrement, const MorvaneStruct& r, int indice);
