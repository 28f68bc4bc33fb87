/*
 * Resets, reads and writes an anim group record by handing it to the generic record routines.
 */
#include "Animgroup.h"

#include "Champs.h"
#include "Jetons.h"

void ANIMGROUP::reset() {
  RemettreDefauts(*this);
}

std::istream& operator>>(std::istream& in, ANIMGROUP& r) {
  JetonsFlux source(in);
  ExtraireRecord(source, r, ModeDuFlux(in));
  return in;
}

std::ostream& operator<<(std::ostream& out, const ANIMGROUP& r) {
  InsererRecord(out, r);
  return out;
}
