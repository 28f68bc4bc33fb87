#pragma once
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

// A text value in 8 bytes: a car line holds 35 values, each read twice (value and default), and
// a file adds vehicles by the hundred thousand. Up to 7 bytes, and 8 bytes unless the last one
// is 0xF7 or above, lie in the object itself (nearly every value of a handling file: "1700.0",
// "0.35", "40000000"); a longer one lies in a block of its own, copied with the object, never
// shared, so two values never touch the same memory. Bytes are kept as given (Windows-1252,
// NUL included).
//
// The last byte tells the form: 0xF8 + length for up to 7 bytes, 0xF7 for a block (its address
// in the first 7 bytes), any other byte for 8 bytes in place.
class TexteCompact {
 public:
  TexteCompact() noexcept { vider(); }
  TexteCompact(std::string_view texte) { initialiser(texte); }
  TexteCompact(const char* texte) : TexteCompact(std::string_view(texte)) {}
  TexteCompact(const std::string& texte) : TexteCompact(std::string_view(texte)) {}
  TexteCompact(const TexteCompact& autre) {
    if (autre.enBloc()) {
      initialiser(autre.vue());
    } else {
      std::memcpy(octets_, autre.octets_, sizeof octets_);
    }
  }
  TexteCompact(TexteCompact&& autre) noexcept {
    std::memcpy(octets_, autre.octets_, sizeof octets_);
    autre.vider();
  }
  TexteCompact& operator=(const TexteCompact& autre) {
    if (this != &autre) assign(autre.vue());
    return *this;
  }
  TexteCompact& operator=(TexteCompact&& autre) noexcept {
    if (this != &autre) {
      liberer();
      std::memcpy(octets_, autre.octets_, sizeof octets_);
      autre.vider();
    }
    return *this;
  }
  TexteCompact& operator=(std::string_view texte) { return assign(texte); }
  TexteCompact& operator=(const char* texte) { return assign(std::string_view(texte)); }
  TexteCompact& operator=(const std::string& texte) { return assign(std::string_view(texte)); }
  ~TexteCompact() { liberer(); }

  TexteCompact& assign(std::string_view texte) {
    // `texte` may lie in this value's own block: it goes only once copied.
    if (!enBloc()) {
      initialiser(texte);
      return *this;
    }
    TexteCompact nouveau(texte);
    return *this = std::move(nouveau);
  }

  std::string_view vue() const noexcept {
    if (enBloc()) {
      const char* bloc = adresseBloc();
      std::uint32_t taille;
      std::memcpy(&taille, bloc, sizeof taille);
      return {bloc + sizeof taille, taille};
    }
    const unsigned char dernier = static_cast<unsigned char>(octets_[7]);
    return {octets_, dernier >= kCourt ? static_cast<std::size_t>(dernier - kCourt) : 8u};
  }
  operator std::string_view() const noexcept { return vue(); }
  // For the callers that keep a copy as a string (an undo step, a report).
  operator std::string() const { return str(); }
  std::string str() const { return std::string(vue()); }

  const char* data() const noexcept { return vue().data(); }
  std::size_t size() const noexcept { return vue().size(); }
  std::size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return static_cast<unsigned char>(octets_[7]) == kCourt; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char at(std::size_t i) const { return std::string_view(vue()).at(i); }
  char front() const noexcept { return data()[0]; }
  char back() const noexcept { return data()[size() - 1]; }
  void clear() noexcept {
    liberer();
    vider();
  }

  friend bool operator==(const TexteCompact& a, const TexteCompact& b) noexcept {
    // Two values in place are equal when their 8 bytes are (unused bytes are kept zero).
    if (!a.enBloc() && !b.enBloc()) return a.mot() == b.mot();
    return a.vue() == b.vue();
  }
  friend bool operator==(const TexteCompact& a, std::string_view b) noexcept {
    return a.vue() == b;
  }
  friend bool operator==(const TexteCompact& a, const char* b) noexcept {
    return a.vue() == std::string_view(b);
  }
  friend bool operator==(const TexteCompact& a, const std::string& b) noexcept {
    return a.vue() == std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const TexteCompact& a, const TexteCompact& b) noexcept {
    return a.vue() <=> b.vue();
  }
  friend std::ostream& operator<<(std::ostream& out, const TexteCompact& t) {
    const std::string_view v = t.vue();
    return out.write(v.data(), static_cast<std::streamsize>(v.size()));
  }

  // Writes the value at `sortie`, which has room for 8 bytes more than the value: a value in
  // place is copied as one word. Returns the end of the value written.
  char* ecrire(char* sortie) const noexcept {
    if (enBloc()) {
      const std::string_view v = vue();
      std::memcpy(sortie, v.data(), v.size());
      return sortie + v.size();
    }
    std::memcpy(sortie, octets_, 8);
    const unsigned char dernier = static_cast<unsigned char>(octets_[7]);
    return sortie + (dernier >= kCourt ? dernier - kCourt : 8);
  }

 private:
  static_assert(std::endian::native == std::endian::little);
  static_assert(sizeof(void*) == 8);
  static constexpr unsigned char kBloc = 0xF7;
  static constexpr unsigned char kCourt = 0xF8;

  bool enBloc() const noexcept { return static_cast<unsigned char>(octets_[7]) == kBloc; }
  const char* adresseBloc() const noexcept {
    std::uint64_t mot = 0;
    std::memcpy(&mot, octets_, 7);
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(mot));
  }
  void vider() noexcept {
    std::memset(octets_, 0, sizeof octets_);
    octets_[7] = static_cast<char>(kCourt);
  }
  void liberer() noexcept {
    if (enBloc()) delete[] adresseBloc();
  }
  std::uint64_t mot() const noexcept {
    std::uint64_t m;
    std::memcpy(&m, octets_, sizeof m);
    return m;
  }
  // Over a value holding no block. Inline for the values that fit in place, nearly all of them.
  void initialiser(std::string_view texte) {
    const std::size_t taille = texte.size();
    if (taille < 8 || (taille == 8 && static_cast<unsigned char>(texte[7]) < kBloc)) {
      // Through a copy: `texte` may be this value's own bytes.
      char nouveaux[8] = {};
      if (taille > 0) std::memcpy(nouveaux, texte.data(), taille);
      if (taille < 8) nouveaux[7] = static_cast<char>(kCourt + taille);
      std::memcpy(octets_, nouveaux, sizeof octets_);
      return;
    }
    initialiserBloc(texte);
  }
  void initialiserBloc(std::string_view texte);

  char octets_[8];
};

static_assert(sizeof(TexteCompact) == 8);

inline std::string operator+(const TexteCompact& a, std::string_view b) {
  std::string s(a.vue());
  s.append(b);
  return s;
}
inline std::string operator+(std::string_view a, const TexteCompact& b) {
  std::string s(a);
  s.append(b.vue());
  return s;
}
