#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Paths of the game's files. Names given in Windows form (Windows-1252, '\' separators) become
// paths of this machine: the wide form of the ANSI code page on Windows, UTF-8 inside the Wine
// prefix on Linux. No Qt here.
namespace platform {

// Turns a Windows path read from the registry ("C:\Games\Morvane") followed by a relative
// Windows name ("\common\data\handling.dat") into a path of this machine. On Linux, "C:" is the
// Wine prefix's drive_c and each component is matched without regard to case where it exists.
// Other drive letters go through the prefix's dosdevices links; a path without a drive letter
// is taken from the root of C:.
std::filesystem::path CheminJeu(std::string_view dossierWindows, std::string_view relatifWindows);

// Joins a Windows-style relative name (".\backup\handling.dat.backup", "\mini_screen\x.jpg")
// to a folder with this platform's separator.
std::filesystem::path Joindre(const std::filesystem::path& dossier,
                              std::string_view relatifWindows);

// A path of this machine as the window's 8-bit file names hold it (what QFile::encodeName
// gives): the ANSI code page, Windows-1252, on Windows; UTF-8 elsewhere. mingw's
// path::string() gives UTF-8 on Windows too, which names another file there.
std::string OctetsChemin(const std::filesystem::path& chemin);

// A Windows path (Windows-1252) inside the given Wine prefix, each component matched without
// regard to case against what exists; used by CheminJeu on Linux.
std::filesystem::path CheminDansPrefixe(const std::filesystem::path& prefixe,
                                        std::string_view cheminWindows);

// The parts of a Windows path name split on '\' and '/', without empty and "." parts. The
// views point into `chemin`.
std::vector<std::string_view> ComposantsWindows(std::string_view chemin);

// The Wine prefix in use on Linux: $WINEPREFIX when set, else ~/.wine.
std::filesystem::path PrefixeWine();

}  // namespace platform
