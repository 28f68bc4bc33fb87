#pragma once
#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "Empreinte.h"
#include "HandlingReader.h"

// What stands between the user's data and a command that would lose it: what a file on disk
// was, and what an open could not keep.

// The information an open owes the user (`nomFichier` without its folder): that the file does
// not look like a handling file, and the first ten lines a save would not keep as they are,
// with the count of the rest. Empty when there is nothing to say.
QString TexteRapportOuverture(const RapportLecture& rapport, bool pasHandling,
                              const QString& nomFichier);
