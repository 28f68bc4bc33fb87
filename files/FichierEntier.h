#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// Every whole file the program reads goes through LireFichierEntier, with the limit of its kind.
// The limits are far above any real file: they only stop a wrong choice (a disk image, a log
// another program keeps growing) from filling the memory.
inline constexpr std::uintmax_t Mio = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t TailleMaxHandling = 256 * Mio;  // opened file, game's file
inline constexpr std::uintmax_t TailleMaxSauvegarde = TailleMaxHandling;  // backup on restore
inline constexpr std::uintmax_t TailleMaxAide = 16 * Mio;                 // Readme.txt
inline constexpr std::uintmax_t TailleMaxSystemReg = 256 * Mio;           // Wine's system.reg
inline constexpr std::uintmax_t TailleMaxApercu = 64 * Mio;               // preview pictures
inline constexpr std::uintmax_t TailleMaxRecuperation = 64 * Mio;  // one line per changed value

// Reads the regular file at `chemin` (links followed) as raw bytes, never blocking: a pipe, a
// device or a socket is refused at once ("ce n'est pas un fichier ordinaire"), a folder too
// ("le chemin désigne un dossier"). Reads at most the size the file had when it was opened, so
// a file that keeps growing still ends; a file larger than `tailleMax` bytes is refused
// ("fichier trop grand"). Returns an empty string on success, else a French reason in UTF-8
// ("fichier introuvable (No such file or directory)", "accès refusé (...)"); `contenu` is then
// empty.
std::string LireFichierEntier(const std::filesystem::path& chemin, std::uintmax_t tailleMax,
                              std::string& contenu);

// The checks of LireFichierEntier without the read: whether the file could be read whole now.
// Never blocks. Empty string when it could, else the same French reason.
std::string VerifierFichierLisible(const std::filesystem::path& chemin, std::uintmax_t tailleMax);
