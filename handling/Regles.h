#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TexteCompact.h"

// Every rule about values and lines of a handling file, each said once: the forms of the
// columns, what the game reads as a number, when two flags texts are the same flags, the kinds
// of line and why the reader drops a line. The window, its hints and lists, the checker and the
// merge all ask here.

// What a column holds. Each record's field list (Colonnes.h) gives the form of each of its text
// columns; the integer member that ends some lines is always a whole number.
enum class FormeValeur {
  Decimal,  // a decimal number, which the game reads as a 32-bit float: 1700.0, -0.15, 5, 2.5e3
  Entier,   // a whole number, which the game reads as a signed 32-bit integer
  Flags,    // hexadecimal digits, eight in full; fewer stand for leading zeros (mFlags, hFlags)
  Mot,      // any token, never read as a number (the anim folders Enter1 to Drive2)
};

// --- Numbers ------------------------------------------------------------------------------

// Whether the text is a decimal number as the stock text writes them and the game reads them: an
// optional sign, digits with at most one point (digits on at least one side), an optional
// exponent (e or E, optional sign, digits). Nothing else, not even a blank.
bool EstNombreDecimal(std::string_view texte);

// The number a text EstNombreDecimal accepts stands for, read with '.' as the decimal point
// whatever the locale; out of range, what strtod gives (an infinity, or zero). False, and `x`
// untouched, for any other text. The float version is the game's own reading.
bool LireNombreDecimal(std::string_view texte, double& x);
bool LireNombreDecimal(std::string_view texte, float& x);

// Whether the whole text is a whole number as the reader takes it (optional sign, decimal
// digits, within the signed 32-bit range); `n` gets it.
bool EstNombreEntier(std::string_view texte, std::int32_t& n);

// --- Flags --------------------------------------------------------------------------------

// Digits of a flags text in full.
inline constexpr std::size_t ChiffresFlags = 8;

// Whether every character is a hexadecimal digit (either case). True for the empty text.
bool EstChiffresHexa(std::string_view texte);

// Whether two flags texts stand for the same flags: compared as hexadecimal numbers, leading
// zeros and letter case ignored ("440080" and "00440080", "A" and "a"). Texts that are not
// hexadecimal digits compare the same way, character by character.
bool MemesFlags(std::string_view a, std::string_view b);

// Left-fills a flags text with '0' to ChiffresFlags characters; longer texts are left alone.
void NormaliserFlags(std::string& texte);
void NormaliserFlags(TexteCompact& texte);

// --- Values -------------------------------------------------------------------------------

// Whether two values of a column of that form read the same in the game: decimal numbers as
// 32-bit floats ("1500.0" and "1500.00"), whole numbers as integers, flags as MemesFlags, words
// byte for byte. A value that is not of its column's form compares byte for byte.
bool MemesValeurs(FormeValeur forme, std::string_view a, std::string_view b);

// Whether a value still is another as the editor marks changes (the red fields, the list of
// changes): flags by MemesFlags, since showing a car pads them; every other text byte for byte,
// since a save writes the bytes.
bool MemesTextes(FormeValeur forme, std::string_view a, std::string_view b);

// A value as a terminal shows it: bytes outside printable ASCII, and the backslash, as \xNN (a
// file's bytes are Windows-1252, the command-line tools' messages UTF-8).
std::string TexteMontrable(std::string_view valeur);

// --- Lines --------------------------------------------------------------------------------

// What a line of a handling file is, told by its first character alone (leading blanks are not
// skipped for this).
enum class SorteLigne {
  Commentaire,  // ";" or "#", and the empty line: no data
  Voiture,      // any other first character: a car line, the vehicle's name first
  Moto,         // "!"
  Avion,        // "$"
  Bateau,       // "%"
  AnimGroup,    // "^"
};

SorteLigne SorteDeLigne(std::string_view ligne);

// What the writer puts before the key of a line of that kind: "! ", "$ ", "% ", "^ ", and
// nothing for a car line (or a comment).
std::string_view PrefixeLigne(SorteLigne sorte);

// --- Lines the reader drops ---------------------------------------------------------------

// Why the reader dropped a data line, or read it only in part. Comment and blank lines are
// never reported.
enum class RaisonIgnoree {
  LigneTropLongue,     // over 11,999 characters: skipped whole
  SansBlancApresType,  // "!", "$", "%" or "^" directly followed by a value: read from its 2nd token
  SansNom,             // "!", "$", "%" or "^" with nothing after it
  GroupeNonEntier,     // "^" whose number is not a whole 32-bit integer
  AjoutIncomplet,      // a vehicle or anim group the catalogue lacks, on a short line: dropped
  NomReserve,          // a new vehicle whose name starts with ; # ! $ % or ^: dropped
  LigneIncomplete,     // a known vehicle or anim group on a short line: the rest keeps its values
  ValeursEnTrop,       // values after the last column: ignored
  SansLigneVoiture,    // a special line whose vehicle has no car line: dropped when attaching
};

// The reason in a few words, UTF-8: French for the window and the checker, English for the
// command-line tools' --english.
const char* TexteRaison(RaisonIgnoree raison);
const char* TexteRaisonAnglais(RaisonIgnoree raison);
