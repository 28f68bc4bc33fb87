#include "TexteCompact.h"

#include <exception>

void TexteCompact::initialiserBloc(std::string_view texte) {
  const std::size_t taille = texte.size();
  const auto longueur = static_cast<std::uint32_t>(taille);
  if (longueur != taille) std::terminate();  // a value of 4 GB is no handling value
  char* bloc = new char[sizeof longueur + taille];
  std::memcpy(bloc, &longueur, sizeof longueur);
  std::memcpy(bloc + sizeof longueur, texte.data(), taille);
  const auto adresse = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(bloc));
  // User-space addresses use at most 56 bits on every platform the editor is built for.
  if (adresse >> 56 != 0) std::terminate();
  std::memcpy(octets_, &adresse, 7);
  octets_[7] = static_cast<char>(kBloc);
}
