#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Fusion.h"

// The writes that give `catalogue` the values of a merge, one per value that differs, so that
// the merge is one step of the document. A change of a record the catalogue lacks (a vehicle
// only the other file has) cannot be a write: it is left out and counted in `absents`, once
// per record.
std::vector<Ecriture> EcrituresDeFusion(Catalogue& catalogue,
                                        const std::vector<ChangementFusion>& changements,
                                        std::size_t* absents = nullptr);

// The cell of `colonne` of that record in `catalogue`, or nothing when it has no such record
// or column.
std::optional<Cellule> CelluleDeFusion(const Catalogue& catalogue, const CleRecord& record,
                                       const char* colonne);
