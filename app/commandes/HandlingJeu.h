#pragma once
#include <filesystem>
#include <optional>

// The game's handling file, as the registry gives it: "InstallFolder" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Tamberlin Games\Morvane, then common\data\handling.dat.
// nullopt when the registry holds no such value; the path is not checked.
std::optional<std::filesystem::path> CheminHandlingJeu();

// Readable whole as a handling file (or its backup) now, checked without blocking: a folder, a
// pipe, a device or a file beyond the handling file's size limit is not.
bool FichierLisible(const std::filesystem::path& chemin);
