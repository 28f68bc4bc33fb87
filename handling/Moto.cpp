#include "Moto.h"

#include "Champs.h"
#include "Jetons.h"

void MOTO::reset() {
  // Before the car records are attached there is none to reset.
  if (voiture) voiture->reset();
  RemettreDefauts(*this);
}

std::istream& operator>>(std::istream& in, MOTO& r) {
  JetonsFlux source(in);
  ExtraireRecord(source, r, ModeDuFlux(in));
  return in;
}

std::ostream& operator<<(std::ostream& out, const MOTO& r) {
  InsererRecord(out, r);
  return out;
}
