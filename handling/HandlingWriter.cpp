#include "HandlingWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>
#include <set>
#include <string_view>

#include "Champs.h"
#include "Jetons.h"
#include "OrdreEcriture.h"

namespace {

bool ValeurEcrivable(std::string_view valeur) {
  if (valeur.empty()) return false;
  for (const char c : valeur)
    if (EstBlanc(c)) return false;
  return true;
}

}  // namespace

std::vector<ChampFautif> VerifierValeurs(const Catalogue& catalogue) {
  std::vector<ChampFautif> fautifs;
  // A car record shared by two special records is written twice but reported once.
  std::set<const CAISSE*> vues;
  PourChaqueLigne(catalogue, [&](std::string_view prefixe, std::string_view cle, const auto& r) {
    using Record = std::decay_t<decltype(r)>;
    if constexpr (std::is_same_v<Record, CAISSE>) {
      if (!vues.insert(&r).second) return;
    }
    std::string enregistrement(cle);
    if constexpr (std::is_same_v<Record, ANIMGROUP>) enregistrement.insert(0, prefixe);
    const auto textes = r.textes();
    for (std::size_t i = 0; i < textes.size(); ++i)
      if (!ValeurEcrivable(textes[i]->valeur))
        fautifs.push_back({enregistrement, Record::nomsTextes[i]});
    // A longer line would be skipped when read back (by the game too), losing the whole record:
    // its longest value is reported, the one to shorten.
    std::string ligne(prefixe);
    ligne.append(cle).push_back(' ');
    InsererRecord(ligne, r);
    if (ligne.size() > LongueurMaxLigne) {
      std::size_t plusLong = 0;
      for (std::size_t i = 1; i < textes.size(); ++i)
        if (textes[i]->valeur.size() > textes[plusLong]->valeur.size()) plusLong = i;
      fautifs.push_back({enregistrement, Record::nomsTextes[plusLong]});
    }
  });
  return fautifs;
}

namespace {

// The text, written straight into one string sized once from the texts the catalogue read (a
// save writes about the file it read), grown by doubling only when a file added much more.
class Tampon {
 public:
  explicit Tampon(std::size_t estimation) {
    texte_.resize(std::max<std::size_t>(estimation, 4096));
    fin_ = texte_.data();
  }
  // Where to write `n` bytes more.
  char* place(std::size_t n) {
    const auto ecrits = static_cast<std::size_t>(fin_ - texte_.data());
    if (texte_.size() - ecrits < n) {
      texte_.resize(std::max(texte_.size() * 2, ecrits + n));
      fin_ = texte_.data() + ecrits;
    }
    return fin_;
  }
  void avancer(char* fin) { fin_ = fin; }
  std::size_t taille() const { return static_cast<std::size_t>(fin_ - texte_.data()); }
  std::string finir() {
    texte_.resize(taille());
    return std::move(texte_);
  }

 private:
  std::string texte_;
  char* fin_;
};

char* Copier(char* sortie, std::string_view texte) {
  if (texte.empty()) return sortie;  // an empty view may have no address
  std::memcpy(sortie, texte.data(), texte.size());
  return sortie + texte.size();
}

// Whether one of the 8 bytes of `mot` is a blank of a handling file (EstBlanc): a space, or a
// byte from 9 to 13. Zero bytes, and the bytes from 0x80 on, are none.
constexpr bool MotAvecBlanc(std::uint64_t mot) {
  constexpr std::uint64_t uns = 0x0101010101010101u, hauts = 0x8080808080808080u;
  const std::uint64_t espaces = mot ^ (uns * ' ');
  const bool espace = ((espaces - uns) & ~espaces & hauts) != 0;
  // Bytes strictly between 8 and 14, among the bytes under 0x80.
  const std::uint64_t bas = mot & (uns * 0x7F);
  const bool controle = ((uns * (127 + 14) - bas) & ~mot & (bas + uns * (127 - 8)) & hauts) != 0;
  return espace || controle;
}

static_assert(MotAvecBlanc(0x20) && MotAvecBlanc(std::uint64_t{0x09} << 56) &&
              MotAvecBlanc(0x0D00) && !MotAvecBlanc(0x0E08) && !MotAvecBlanc(0xF8000000302E31u) &&
              !MotAvecBlanc(0xA0A0A0A0A0A0A0A0u) && !MotAvecBlanc(0x8D89));

// One value and the blank before it; clears `ecrivable` if VerifierValeurs would refuse it.
inline char* EcrireValeur(Tampon& tampon, char* p, const TexteCompact& valeur, bool blanc,
                          bool& ecrivable) {
  const std::size_t taille = valeur.size();
  tampon.avancer(p);
  // A value in place is copied as one word: 8 bytes of room beyond the blank.
  p = tampon.place(taille + 9);
  if (blanc) *p++ = ' ';
  const char* const debut = p;
  p = valeur.ecrire(p);
  if (taille <= 8) {
    // The word just written: the value, then zeros and a mark, none of them blanks.
    std::uint64_t mot;
    std::memcpy(&mot, debut, 8);
    if (taille == 0 || MotAvecBlanc(mot)) ecrivable = false;
  } else {
    for (const char* c = debut; c < p; ++c)
      if (EstBlanc(*c)) ecrivable = false;
  }
  return p;
}

// One line: prefix, name, the values separated by single blanks (an anim group also puts one
// before its first value), CR LF. Clears `ecrivable` as VerifierValeurs would find something.
template <class R>
void EcrireLigne(Tampon& tampon, std::string_view prefixe, std::string_view cle, const R& r,
                 bool& ecrivable) {
  const std::size_t debut = tampon.taille();
  char* p = tampon.place(prefixe.size() + cle.size() + 1);
  p = Copier(p, prefixe);
  p = Copier(p, cle);
  *p++ = ' ';
  // Unrolled over the field list, each member reached at a known offset.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    R& record = const_cast<R&>(r);
    ((p = EcrireValeur(tampon, p, ListeChamps<R>::colonnes[I].membre(record)->valeur,
                       I > 0 || std::is_same_v<R, ANIMGROUP>, ecrivable)),
     ...);
  }(std::make_index_sequence<NombreColonnes<R>>());
  tampon.avancer(p);
  p = tampon.place(16);
  if (const bivar<std::int32_t>* entier = EntierDe(r)) {
    *p++ = ' ';
    p = std::to_chars(p, p + 12, entier->valeur).ptr;
  }
  tampon.avancer(p);
  if (tampon.taille() - debut > LongueurMaxLigne) ecrivable = false;
  p = Copier(p, "\r\n");
  tampon.avancer(p);
}

// The text of the file, and whether VerifierValeurs would find nothing to refuse: one walk over
// the records instead of two (the records are scattered, the walk costs more than the text).
std::string Texte(const Catalogue& catalogue, bool& ecrivable) {
  Tampon tampon(std::max(catalogue.TexteFichier.size(), catalogue.TexteDefauts.size()) * 9 / 8);
  ecrivable = true;
  PourChaqueLigne(catalogue, [&](std::string_view prefixe, std::string_view cle, const auto& r) {
    EcrireLigne(tampon, prefixe, cle, r, ecrivable);
  });
  char* const fin = tampon.place(1);
  *fin = ';';
  tampon.avancer(fin + 1);
  return tampon.finir();
}

}  // namespace

std::string TexteHandling(const Catalogue& catalogue) {
  bool ecrivable = true;
  return Texte(catalogue, ecrivable);
}

void WriteHandlingText(const Catalogue& catalogue, std::ostream& out) {
  Ajouter(out, TexteHandling(catalogue));
}

TexteAEcrire PreparerEcriture(const Catalogue& catalogue) {
  TexteAEcrire aEcrire;
  bool ecrivable = true;
  aEcrire.texte = Texte(catalogue, ecrivable);
  // Only a refused save needs the list of what to correct.
  if (!ecrivable) aEcrire.fautifs = VerifierValeurs(catalogue);
  return aEcrire;
}
