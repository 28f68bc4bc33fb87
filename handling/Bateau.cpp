/*
 * Resets, reads and writes a boat record through the generic record routines; reset first resets
 * any attached car record.
 */
#include "Bateau.h"

#include "Champs.h"
#include "Jetons.h"

void BATEAU::reset() {
  if (voiture) voiture->reset();
  RemettreDefauts(*this);
}

std::istream& operator>>(std::istream& in, BATEAU& r) {
  JetonsFlux source(in);
  ExtraireRecord(source, r, ModeDuFlux(in));
  return in;
}

std::ostream& operator<<(std::ostream& out, const BATEAU& r) {
  InsererRecord(out, r);
  return out;
}
