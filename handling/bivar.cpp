/*
 * Keeps each stream's read mode in a slot reserved once with xalloc. Every bivar extraction goes
 * to Extraire through a JetonsFlux over the stream, with that mode.
 */
#include "bivar.h"

#include "Champs.h"
#include "Jetons.h"

bool LectureDefauts = false;

namespace {

// The stream's slot for its mode: 0 (the value of a new slot) is Valeurs.
int IndiceMode() {
  // Reserved on the first call; every later call, on any stream, gets the same index.
  static const int indice = std::ios_base::xalloc();
  return indice;
}

}  // namespace

std::istream& operator>>(std::istream& in, ModeLecture mode) {
  // Any mode other than Defauts stores 0, the same as a slot never set.
  in.iword(IndiceMode()) = mode == ModeLecture::Defauts ? 1 : 0;
  return in;
}

ModeLecture ModeDuFlux(std::ios_base& flux) {
  return flux.iword(IndiceMode()) == 1 ? ModeLecture::Defauts : ModeLecture::Valeurs;
}

std::istream& operator>>(std::istream& in, bivar<std::string>& champ) {
  JetonsFlux source(in);
  Extraire(source, champ, ModeDuFlux(in) == ModeLecture::Defauts);
  return in;
}

std::istream& operator>>(std::istream& in, bivar<std::int32_t>& champ) {
  JetonsFlux source(in);
  Extraire(source, champ, ModeDuFlux(in) == ModeLecture::Defauts);
  return in;
}
