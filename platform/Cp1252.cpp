// Windows-1252, the 8-bit text of every record value and of the registry's ANSI view, and its
// conversions. Standard library only.
#include "Cp1252.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Unicode of the bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kAnsi80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends u as one to four UTF-8 bytes, the count chosen by its size. For example, 0xE9 lies
// between 0x80 and 0x800, so it becomes 0xC0|3 = 0xC3 then 0x80|0x29 = 0xA9. Its only caller
// passes a byte or a table entry, all below 0x10000.
void AjouterUtf8(std::string& sortie, char32_t u) {
  if (u < 0x80) {
    sortie += static_cast<char>(u);
  } else if (u < 0x800) {
    sortie += static_cast<char>(0xC0 | (u >> 6));
    sortie += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    sortie += static_cast<char>(0xE0 | (u >> 12));
    sortie += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (u >> 18));
    sortie += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

// Only 0x80..0x9F go through the table, at index octet - 0x80; e.g. 0x85 reads kAnsi80[5].
char32_t UnicodeDepuisCp1252(unsigned char octet) {
  return octet >= 0x80 && octet < 0xA0 ? kAnsi80[octet - 0x80] : octet;
}

// The self-mapped ranges are tried first, then a linear search of the 32 entries. The index found
// gives the byte back as 0x80 + index.
std::optional<char> Cp1252DepuisUnicode(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  const auto trouve = std::find(kAnsi80.begin(), kAnsi80.end(), u);
  if (trouve == kAnsi80.end()) return std::nullopt;
  return static_cast<char>(0x80 + (trouve - kAnsi80.begin()));
}

// Requires pos < texte.size(), because the lead byte is read unchecked. pos passes the lead byte
// at once but the continuation bytes only on success, so every failure leaves it one byte further.
// Lead bytes 0x80..0xC1 and above 0xF4 fail straight away.
std::optional<char32_t> LireUtf8(std::string_view texte, std::size_t& pos) {
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(texte[i]); };
  const unsigned char tete = octet(pos++);
  if (tete < 0x80) return tete;
  int suite = 0;
  char32_t u = 0;
  if (tete >= 0xC2 && tete <= 0xDF) {
    suite = 1;
    u = tete & 0x1F;
  } else if (tete >= 0xE0 && tete <= 0xEF) {
    suite = 2;
    u = tete & 0x0F;
  } else if (tete >= 0xF0 && tete <= 0xF4) {
    suite = 3;
    u = tete & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text fails without reading past it.
  if (pos + suite > texte.size()) return std::nullopt;
  for (int k = 0; k < suite; ++k) {
    if ((octet(pos + k) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (octet(pos + k) & 0x3F);
  }
  // The smallest value each length may carry: E0 80 80 decodes to 0, below 0x800, and is refused
  // as overlong.
  constexpr std::array<char32_t, 4> kMinimum = {0, 0x80, 0x800, 0x10000};
  if (u < kMinimum[suite] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  pos += suite;
  return u;
}

std::string Utf8DepuisAnsi(std::string_view ansi) {
  std::string sortie;
  for (const char c : ansi) AjouterUtf8(sortie, UnicodeDepuisCp1252(static_cast<unsigned char>(c)));
  return sortie;
}

// All or nothing: the first malformed sequence or character outside the code page makes the whole
// result nullopt.
std::optional<std::string> AnsiDepuisUtf8(std::string_view utf8) {
  std::string sortie;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto u = LireUtf8(utf8, pos);
    const auto c = u ? Cp1252DepuisUnicode(*u) : std::nullopt;
    if (!c) return std::nullopt;
    sortie += *c;
  }
  return sortie;
}

// Letters a..z and 0xE0..0xFE except 0xF7 lie 0x20 above their capitals, e.g. 0xE9 becomes 0xC9.
// Bytes not matched by any branch are copied unchanged.
std::string MajusculesAnsi(std::string_view ansi) {
  std::string sortie(ansi);
  for (char& c : sortie) {
    const auto o = static_cast<unsigned char>(c);
    if ((o >= 'a' && o <= 'z') || (o >= 0xE0 && o <= 0xFE && o != 0xF7)) {
      c = static_cast<char>(o - 0x20);
    } else if (o == 0x9A || o == 0x9C || o == 0x9E) {  // š œ ž
      c = static_cast<char>(o - 0x10);
    } else if (o == 0xFF) {  // ÿ
      c = static_cast<char>(0x9F);
    }
  }
  return sortie;
}

}  // namespace platform
