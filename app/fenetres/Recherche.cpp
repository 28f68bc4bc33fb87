#include "Recherche.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1252 byte -> its lower-case letter without accent; every other byte maps to itself.
constexpr std::array<unsigned char, 256> TableRepli() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c - 'A' + 'a');
  const auto plage = [&t](int debut, int fin, char lettre) {
    for (int c = debut; c <= fin; ++c) t[c] = static_cast<unsigned char>(lettre);
  };
  plage(0xC0, 0xC5, 'a');  // À..Å
  plage(0xE0, 0xE5, 'a');
  plage(0xC7, 0xC7, 'c');  // Ç
  plage(0xE7, 0xE7, 'c');
  plage(0xC8, 0xCB, 'e');  // È..Ë
  plage(0xE8, 0xEB, 'e');
  plage(0xCC, 0xCF, 'i');  // Ì..Ï
  plage(0xEC, 0xEF, 'i');
  plage(0xD1, 0xD1, 'n');  // Ñ
  plage(0xF1, 0xF1, 'n');
  plage(0xD2, 0xD6, 'o');  // Ò..Ö
  plage(0xF2, 0xF6, 'o');
  plage(0xD8, 0xD8, 'o');  // Ø
  plage(0xF8, 0xF8, 'o');
  plage(0xD9, 0xDC, 'u');  // Ù..Ü
  plage(0xF9, 0xFC, 'u');
  plage(0xDD, 0xDD, 'y');  // Ý
  plage(0xFD, 0xFD, 'y');
  plage(0xFF, 0xFF, 'y');  // ÿ
  plage(0x9F, 0x9F, 'y');  // Ÿ
  plage(0x8A, 0x8A, 's');  // Š
  plage(0x9A, 0x9A, 's');
  plage(0x8E, 0x8E, 'z');  // Ž
  plage(0x9E, 0x9E, 'z');
  t[0xC6] = 0xE6;  // Æ -> æ
  t[0x8C] = 0x9C;  // Œ -> œ
  return t;
}

constexpr std::array<unsigned char, 256> kRepli = TableRepli();

}  // namespace

std::string Replier(std::string_view octets) {
  std::string resultat(octets.size(), '\0');
  for (std::size_t i = 0; i < octets.size(); ++i)
    resultat[i] = static_cast<char>(kRepli[static_cast<unsigned char>(octets[i])]);
  return resultat;
}

void IndexNoms::reserver(std::size_t noms, std::size_t octets) {
  debuts_.reserve(noms);
  noms_.reserve(octets);
  replies_.reserve(octets);
}

void IndexNoms::ajouter(std::string_view nom) {
  debuts_.push_back(noms_.size());
  noms_.append(nom);
  for (const char c : nom) replies_.push_back(static_cast<char>(kRepli[static_cast<unsigned char>(c)]));
}

std::vector<std::size_t> IndexNoms::chercher(std::string_view texte) const {
  const std::string cherche = Replier(texte);
  std::vector<std::size_t> egaux, debuts, autres;
  if (cherche.empty()) {
    for (std::size_t i = 0; i < taille(); ++i) (fin(i) == debuts_[i] ? egaux : debuts).push_back(i);
  } else {
    // One pass over the block: each place found is in one name (a place across the end of a
    // name is none); once a name is found, the search goes on from the next.
    const std::string_view bloc(replies_);
    std::size_t i = 0, position = 0;
    while (i < taille()) {
      const std::size_t trouve = bloc.find(cherche, position);
      if (trouve == std::string_view::npos) break;
      i = static_cast<std::size_t>(
              std::upper_bound(debuts_.begin() + static_cast<std::ptrdiff_t>(i), debuts_.end(),
                               trouve) -
              debuts_.begin()) -
          1;
      if (trouve + cherche.size() > fin(i)) {
        position = trouve + 1;
        continue;
      }
      if (trouve > debuts_[i])
        autres.push_back(i);
      else if (fin(i) - debuts_[i] == cherche.size())
        egaux.push_back(i);
      else
        debuts.push_back(i);
      position = fin(i);
      ++i;
    }
  }
  egaux.insert(egaux.end(), debuts.begin(), debuts.end());
  egaux.insert(egaux.end(), autres.begin(), autres.end());
  return egaux;
}
