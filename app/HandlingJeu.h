#pragma once
#include <filesystem>
#include <optional>

// The game's handling file, as the registry gives it: "InstallFolder" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Tamberlin Games\Morvane, then common\data\handling.dat.
// nullopt when the registry holds no such value; the path is not checked.
std::optional<std::filesystem::path> CheminHandlingJeu();

// Readable as a file (a folder of that name is not).
bool FichierLisible(const std::filesystem::path& chemin);
