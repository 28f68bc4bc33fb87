#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// quintrel-check: what the editor will make of a handling file, for scripts and mod packs.
// Built on the handling and files libraries and the stock text alone (no Qt, no display).

enum class Langue { Francais, Anglais };

// One finding; `ligne` is 1-based, 0 for a finding about the whole file.
struct Constat {
  std::size_t ligne = 0;
  std::string message;
};

// Reads `texte` as the editor would (after the stock text) and returns its findings in line
// order, the whole-file ones last: values without their column's form, anim group numbers that
// name no anim group, stock vehicles the text lacks.
std::vector<Constat> Verifier(std::string_view texte, Langue langue);

// The whole program: arguments without the program's name. Findings go to `sortie` as
// "FILE:LINE: message" ("FILE: message" for the whole file), errors to `erreurs`. Returns 0 when
// nothing was found, 1 when something was, 2 when a file could not be read or the arguments
// are wrong.
int QuintrelCheck(const std::vector<std::string>& arguments, std::ostream& sortie,
                  std::ostream& erreurs);
