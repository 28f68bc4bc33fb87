#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "TexteCompact.h"

// Where a bound control's writes go. The editor sends them to its document, which makes each a
// step; a control with no writer set writes into the field itself.
struct Ecrivain {
  // `saisie`: a keystroke, which the document may fold into the run of typing before it.
  std::function<void(TexteCompact& champ, std::string valeur, bool saisie)> texte;
  std::function<void(std::int32_t& champ, std::int32_t valeur)> entier;

  void ecrire(TexteCompact& champ, std::string valeur, bool saisie) const {
    if (texte)
      texte(champ, std::move(valeur), saisie);
    else
      champ = std::move(valeur);
  }
  void ecrire(std::int32_t& champ, std::int32_t valeur) const {
    if (entier)
      entier(champ, valeur);
    else
      champ = valeur;
  }
};
