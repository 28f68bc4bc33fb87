#pragma once
#include <ostream>
#include <string>
#include <vector>

// quintrel-merge: merges two handling files value by value against a base (the stock values,
// or a base file read over them), for mod packs and as a git merge driver. Built on the
// handling library and the stock text alone (no Qt, no display).
//
//   quintrel-merge [--english] [--base BASE] MIEN LEUR [-o SORTIE]
//   quintrel-merge [--english] --git BASE MIEN LEUR      (git's %O %A %B; writes over MIEN)
//
// The merged file is written in the canonical layout to SORTIE (atomically), or to `sortie`;
// each conflict keeps MIEN's value and is reported to `erreurs` as
// "MIEN:LIGNE: conflit NOM colonne : base X, mien Y, leur Z" (in English with --english).
// Returns 0 when merged without conflict, 1 when merged with conflicts, 2 when a file could
// not be read or written or the arguments are wrong (nothing is written then).
int QuintrelMerge(const std::vector<std::string>& arguments, std::ostream& sortie,
                  std::ostream& erreurs);
