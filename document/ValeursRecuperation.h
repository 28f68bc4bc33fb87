#pragma once
#include <cstddef>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Recuperation.h"

// Between the catalogue and a recovery file's entries. No Qt.

// Every value of the catalogue, in one fixed order (kind, name, column): what was saved, to
// compare with what the catalogue holds later.
std::vector<ValeurRecuperee> Relever(const Catalogue& catalogue);

// The entries of `maintenant` whose value is not that of the same place in `avant` (both taken
// by Relever from the same catalogue, so their places agree).
std::vector<ValeurRecuperee> Differences(const std::vector<ValeurRecuperee>& avant,
                                         const std::vector<ValeurRecuperee>& maintenant);

// The writes that put the entries back into `catalogue`. An entry naming a record or a column
// the catalogue lacks, or an integer column with no integer, is left out and counted in
// `ignorees`; an entry that changes nothing gives no write.
std::vector<Ecriture> EcrituresRecuperation(Catalogue& catalogue,
                                            const std::vector<ValeurRecuperee>& valeurs,
                                            std::size_t& ignorees);
