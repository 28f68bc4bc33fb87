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

// The names a search runs over, folded once when added so that a keystroke only compares. The
// names lie one after the other in one block, as given and folded, so that a search runs over
// one block of bytes rather than a string per name.
class IndexNoms {
 public:
  // Room for `noms` names of `octets` bytes in all, so that adding does not move the blocks.
  void reserver(std::size_t noms, std::size_t octets);
  void ajouter(std::string_view nom);
  std::size_t taille() const { return debuts_.size(); }
  // Name `i` as it was added.
  std::string_view nom(std::size_t i) const {
    return std::string_view(noms_).substr(debuts_[i], fin(i) - debuts_[i]);
  }

  // Indices (in the order added) of the names that contain `texte`: those equal to it first,
  // then those starting with it, then the others; within each, in the order added. Every name
  // for an empty text.
  std::vector<std::size_t> chercher(std::string_view texte) const;

 private:
  std::size_t fin(std::size_t i) const {
    return i + 1 < debuts_.size() ? debuts_[i + 1] : noms_.size();
  }

  std::string noms_, replies_;       // the names as added and folded: the same lengths
  std::vector<std::size_t> debuts_;  // where each name starts in both
};
