#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "TexteCompact.h"

// The main window's own: set while it reads the stock handling text at start-up, cleared for
// good by the first file it opens. Nothing else reads or writes it: every read says its mode.
extern bool LectureDefauts;

// What a read does with the values it reads. Defauts: the stock text, every value read becomes
// the default as well as the current value and the read creates the records. Valeurs: an opened
// file, the current values of the records already there are updated.
enum class ModeLecture { Defauts, Valeurs };

// Sets the mode of the extractions below on `in` (as std::hex sets a base): `in >>
// ModeLecture::Defauts >> champ`. A stream reads current values until told otherwise.
std::istream& operator>>(std::istream& in, ModeLecture mode);
ModeLecture ModeDuFlux(std::ios_base& flux);

// How a bivar<T> holds its two values: a text field in a TexteCompact (8 bytes instead of 32).
template <typename T>
struct StockageBivar {
  using type = T;
};
template <>
struct StockageBivar<std::string> {
  using type = TexteCompact;
};

// One field of a record: its default value (`origine`, from the stock text) and its current
// value (`valeur`, from the opened file and the user's edits). Text values are the file's
// bytes (Windows-1252), never reformatted.
template <typename T>
class bivar {
 public:
  typename StockageBivar<T>::type origine{};
  typename StockageBivar<T>::type valeur{};
};

// Extracts one whitespace-separated token into `valeur`; on failure `valeur` keeps its value
// and the stream fails. In the stream's mode Defauts, `origine` then takes `valeur`.
std::istream& operator>>(std::istream& in, bivar<std::string>& champ);
// Optional sign and decimal digits, stopping at the first non-digit. No digit, or a number
// outside the signed 32-bit range, fails the stream and keeps `valeur`.
std::istream& operator>>(std::istream& in, bivar<std::int32_t>& champ);

// Writes the current value only.
template <typename T>
std::ostream& operator<<(std::ostream& out, const bivar<T>& champ) {
  return out << champ.valeur;
}
