#pragma once
#include <QString>
#include <optional>
#include <string>
#include <vector>

class Catalogue;

// Comparing two vehicles column by column, as the merge compares values: numbers by what the
// game reads (MemesValeurs), flags by their number (MemesFlags), words by their bytes. No
// widgets: FormComparer shows the rows.

// A vehicle by its kind (index of the tree's node) and its name.
struct VehiculeNomme {
  int sorte;
  std::string nom;
};

// One column where the two vehicles differ. A stock value is empty when the stock text has no
// such record for that vehicle.
struct Difference {
  QString champ;        // the field's label as its page shows it
  const char* colonne;  // column name
  std::string valeur, autre;            // this vehicle's value, the other's
  std::string stockValeur, stockAutre;  // the stock value of each
};

// The columns where `a` and `b` differ: the car columns (m_nAnimGroup last), then, when both are
// of the same kind other than cars, the columns of their special line. `stock` is the stock text
// read as the editor reads it. Nothing when either vehicle is not in `catalogue`.
std::optional<std::vector<Difference>> Differences(Catalogue& catalogue, Catalogue& stock,
                                                   const VehiculeNomme& a, const VehiculeNomme& b);
