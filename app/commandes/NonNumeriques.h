#pragma once
#include <QString>
#include <string>
#include <vector>

#include "Catalogue.h"

class QWidget;

// A value of a numeric column that the game cannot read as a decimal number.
struct ValeurNonNumerique {
  std::string enregistrement;  // vehicle name or anim group label
  const char* colonne;
  std::string valeur;
};

// Every such value, cars first, then bikes, flying vehicles, boats (own line, then car line) and
// anim groups. The flag columns and the anim groups' folder columns are not numeric; an empty
// value is left to the writer's own checks.
std::vector<ValeurNonNumerique> ValeursNonNumeriques(const Catalogue& catalogue);

// Asks once, No by default, whether to save anyway when there are such values; true when there
// are none or the answer is Yes.
bool ConfirmerValeursNumeriques(QWidget* parent, const Catalogue& catalogue);
