/*
 * Resets, reads and writes a car record through the generic record routines; reset touches this
 * record alone.
 */
#include "Caisse.h"

#include "Champs.h"
#include "Jetons.h"

void CAISSE::reset() {
  RemettreDefauts(*this);
}

std::istream& operator>>(std::istream& in, CAISSE& r) {
  JetonsFlux source(in);
  ExtraireRecord(source, r, ModeDuFlux(in));
  return in;
}

std::ostream& operator<<(std::ostream& out, const CAISSE& r) {
  InsererRecord(out, r);
  return out;
}
