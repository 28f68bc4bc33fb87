#pragma once
#include <filesystem>
#include <string>

// The demonstration copy of the stock text, opened by a start without the game
// (--demo-if-no-game, the menu entry): handling.dat in quintrel/demo/ of the user's data folder
// (~/.local/share, or $XDG_DATA_HOME, on Linux).

std::filesystem::path CheminDemonstration();

// Writes the stock handling text into `fichier`, which must not exist: a file already there is
// left alone, so a copy the user edited survives. Empty string on success, else the French
// reason ("impossible de créer FICHIER : ..."); a half-written file is removed.
std::string EcrireStock(const std::filesystem::path& fichier);

// The demonstration copy ready to open: its folder made and the stock text written into it when
// the file does not exist yet (never overwritten). Empty string on success, else the reason.
std::string PreparerDemonstration(const std::filesystem::path& fichier);
