#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finding names by any part of them, as a person types: case and accents do not count. Names and
// texts are Windows-1252 bytes, as the catalogue holds them. Standard library only.

// `octets` in lower case and without accents ("Éclair" -> "eclair"), byte for byte: letters
// outside ASCII that carry an accent lose it, other bytes stay as they are.
std::string Replier(std::string_view octets);

// The names a search runs over, folded once when added so that a keystroke only compares.
class IndexNoms {
 public:
  void ajouter(std::string_view nom);
  std::size_t taille() const { return replies_.size(); }

  // Indices (in the order added) of the names that contain `texte`: those equal to it first,
  // then those starting with it, then the others; within each, in the order added. Every name
  // for an empty text.
  std::vector<std::size_t> chercher(std::string_view texte) const;

 private:
  std::vector<std::string> replies_;
};
