#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Windows-1252 (the ANSI code page of the machines the game runs on): the 8-bit text of every
// record value, of file names built from them and of the registry's ANSI view. The one table of
// the code page; standard library only, so the Qt boundary and the registry reader share it.
namespace platform {

// The Unicode character of a byte. Every byte has one: the five bytes the code page leaves
// undefined map to the C1 control of the same number, as Windows converts them, so every byte
// survives a round trip.
char32_t UnicodeDepuisCp1252(unsigned char octet);
// The byte of a Unicode character; nullopt when the code page lacks it.
std::optional<char> Cp1252DepuisUnicode(char32_t u);

// One UTF-8 sequence at texte[pos]; pos moves past it, or by one byte when it is malformed
// (overlong, surrogate, truncated), which gives nullopt.
std::optional<char32_t> LireUtf8(std::string_view texte, std::size_t& pos);

// Windows-1252 <-> UTF-8, for file names on Linux. A character Windows-1252 lacks has no
// 8-bit form: nullopt.
std::string Utf8DepuisAnsi(std::string_view ansi);
std::optional<std::string> AnsiDepuisUtf8(std::string_view utf8);

// Windows-1252 text folded to upper case the way Windows compares names (accented letters
// included), so two names can be compared without regard to case.
std::string MajusculesAnsi(std::string_view ansi);

}  // namespace platform
