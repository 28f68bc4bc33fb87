#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

// Names of the temporary files a save puts beside its target: ".<target's name>.<pid>.<n>.tmp".
// The dot keeps a leftover from a crash out of sight; the target's name and the process id tell
// whose it is.

// A name no other save uses at the same time, in the target's folder.
std::filesystem::path NomTemporaire(const std::filesystem::path& cible);

// The process id in `nom` when it is the name of one of our temporary files for a target named
// `nomCible`, else nullopt.
std::optional<long> ProcessusDuTemporaire(std::string_view nom, std::string_view nomCible);
