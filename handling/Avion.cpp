/*
 * Resets, reads and writes a flying record through the generic record routines; reset also resets
 * its attached car.
 */
#include "Avion.h"

#include "Champs.h"
#include "Jetons.h"

void AVION::reset() {
  if (voiture) voiture->reset();
  RemettreDefauts(*this);
}

std::istream& operator>>(std::istream& in, AVION& r) {
  JetonsFlux source(in);
  ExtraireRecord(source, r, ModeDuFlux(in));
  return in;
}

std::ostream& operator<<(std::ostream& out, const AVION& r) {
  InsererRecord(out, r);
  return out;
}
