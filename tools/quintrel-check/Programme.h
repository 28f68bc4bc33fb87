#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The whole quintrel-check program: `arguments` without the program's name, the file "-" read
// from `entree`. Findings go to `sortie` as "FILE:LINE:COLUMN: severity: message" ("FILE:
// severity: message" for the whole file) or, with --format=json, as one JSON object a line;
// unreadable files and wrong arguments to `erreurs`. Returns 2 when a file could not be read or
// the arguments are wrong, else 1 when an error was found (any finding with --strict), else 0.
int QuintrelCheck(const std::vector<std::string>& arguments, std::istream& entree,
                  std::ostream& sortie, std::ostream& erreurs);
