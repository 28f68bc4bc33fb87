#pragma once
#include "Catalogue.h"
#include "Sortes.h"

// Whether a record holds any value other than its default. Flags texts compare as the numbers
// they are ("3" and "00000003", "A" and "a" are the same flags), as the check boxes read them.
bool Modifie(const CAISSE& r);
bool Modifie(const MOTO& r);  // the bike's own line only; the car line is its CAISSE
bool Modifie(const AVION& r);
bool Modifie(const BATEAU& r);
bool Modifie(const ANIMGROUP& r);

// Whether the vehicle of that kind (index of the tree's node) differs from its defaults, its car
// line included. False for an empty entry.
bool VehiculeModifie(int sorte, const EntreeVehicule& entree);
