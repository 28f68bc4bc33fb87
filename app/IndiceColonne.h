#pragma once
#include <string_view>

// Position of a column among a record's text members, or -1 when the record has no such column.
// Stands in for the handling library's own lookup until that one lands; delete this file then.
template <class R>
int IndiceColonne(std::string_view nom) {
  for (int i = 0; i < static_cast<int>(R::nomsTextes.size()); ++i)
    if (R::nomsTextes[i] == nom) return i;
  return -1;
}
