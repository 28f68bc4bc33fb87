#pragma once
#include <string_view>

// Where the game's installer records its folder, and where the handling file lies under it.
namespace platform {

inline constexpr std::string_view kCleJeu = "SOFTWARE\\Tamberlin Games\\Morvane";
inline constexpr std::string_view kValeurDossierJeu = "InstallFolder";
inline constexpr std::string_view kHandlingDansJeu = "\\common\\data\\handling.dat";

}  // namespace platform
