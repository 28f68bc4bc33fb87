#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The game's install folder, read from the machine's registry. No Qt here: the Windows half
// builds with the Win32 API alone.
//
// 8-bit text here is Windows-1252 (the ANSI code page of the machines the game runs on), like
// every record value in Quintrel. File names built from it are converted to the platform's own
// encoding (UTF-8 on Linux, the ANSI code page's wide form on Windows).
namespace platform {

// The game reads the value into a buffer of this size, its terminating zero included.
inline constexpr std::size_t kTailleTamponRegistre = 255;

// HKEY_LOCAL_MACHINE\<cle>, value <nom>, as text (at most 254 bytes, like a 255-byte buffer
// with its terminating zero). On Windows: the registry API, also under WOW6432Node. On Linux:
// the Wine prefix's system.reg ($WINEPREFIX, else ~/.wine). nullopt when absent or too long.
// The 32-bit view is looked at first, as the game's own 32-bit programs see the registry; a
// view lacking the key or the value is skipped, a value too long ends the search.
std::optional<std::string> LireRegistreHKLM(std::string_view cle, std::string_view nom);

// Tests put a fixture in place of the machine's registry; empty means the real one. Its answer
// goes through the same length limit as the machine's.
using LecteurRegistre =
    std::function<std::optional<std::string>(std::string_view cle, std::string_view nom)>;
LecteurRegistre& registreDeTest();

// Parses the text of a Wine system.reg file: key names without regard to case, both the
// plain and the Wow6432Node view, escaped characters decoded.
// Only text values ("...", str:"...", str(N):"...") are read; other types count as absent.
// An empty `nom` is the key's default value ("@"). The text is cut at its first zero; nullopt when
// it needs more than the 255-byte buffer.
std::optional<std::string> LireValeurWine(std::string_view texteSystemReg, std::string_view cle,
                                          std::string_view nom);

}  // namespace platform
