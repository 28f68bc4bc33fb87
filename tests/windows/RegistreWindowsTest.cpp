// The game's folder read from a real registry: Wine's, written by reg.exe as the game's 32-bit
// installer writes it (/reg:32 lands under WOW6432Node in a 64-bit system) or by a 64-bit one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FichierJeu.h"
#include "Fichiers.h"
#include "OutilsWindows.h"
#include "Chemins.h"
#include "Registre.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kCle = L"\"HKLM\\SOFTWARE\\Tamberlin Games\\Morvane\"";

struct Valeur {
  const wchar_t* vue;  // L"32" or L"64"
  const wchar_t* nom;
  std::wstring donnee;
};

struct CasRegistre {
  const char* nom;
  std::vector<Valeur> valeurs;
  std::optional<std::string> attendu;  // Windows-1252
};

void PrintTo(const CasRegistre& cas, std::ostream* os) {
  *os << cas.nom;
}

int Reg(const std::wstring& arguments, const wchar_t* vue) {
  return Executer(L"reg.exe " + arguments + L" /f /reg:" + vue);
}

// The key removed from both views before and after each case.
class RegistreReel : public testing::Test {
 protected:
  void SetUp() override { Effacer(); }
  void TearDown() override { Effacer(); }
  static void Effacer() {
    for (const wchar_t* vue : {L"32", L"64"}) Reg(L"delete " + kCle, vue);
  }
  static void Ecrire(const Valeur& v) {
    ASSERT_EQ(Reg(L"add " + kCle + L" /v " + v.nom + L" /d \"" + v.donnee + L"\"", v.vue), 0);
  }
  static std::optional<std::string> Lire() {
    return platform::LireRegistreHKLM(platform::kCleJeu, platform::kValeurDossierJeu);
  }
};

class ValeurDuRegistre : public RegistreReel, public testing::WithParamInterface<CasRegistre> {};

TEST_P(ValeurDuRegistre, LueCommeLeJeuLaLit) {
  for (const Valeur& v : GetParam().valeurs) Ecrire(v);
  EXPECT_EQ(Lire(), GetParam().attendu);
}

const std::wstring k254(254 - 3, L'a');

INSTANTIATE_TEST_SUITE_P(
    Wine, ValeurDuRegistre,
    testing::Values(
        CasRegistre{"installateur_32_bits", {{L"32", L"InstallFolder", L"C:\\Jeux\\Morvane"}},
                    "C:\\Jeux\\Morvane"},
        CasRegistre{"installateur_64_bits", {{L"64", L"InstallFolder", L"C:\\Jeux\\Morvane"}},
                    "C:\\Jeux\\Morvane"},
        CasRegistre{"vue_32_bits_d_abord",
                    {{L"64", L"InstallFolder", L"C:\\Jeux64"}, {L"32", L"InstallFolder", L"C:\\Jeux32"}},
                    "C:\\Jeux32"},
        CasRegistre{"valeur_absente_de_la_vue_32_bits",
                    {{L"32", L"Version", L"1.0"}, {L"64", L"InstallFolder", L"C:\\Jeux64"}},
                    "C:\\Jeux64"},
        CasRegistre{"accent_windows_1252",
                    {{L"32", L"InstallFolder", L"C:\\Jeux vid\u00E9o\\Morvane"}},
                    "C:\\Jeux vid\xE9o\\Morvane"},
        CasRegistre{"254_octets", {{L"32", L"InstallFolder", L"C:\\" + k254}},
                    "C:\\" + std::string(254 - 3, 'a')},
        CasRegistre{"255_octets_trop_long", {{L"32", L"InstallFolder", L"C:\\" + k254 + L"a"}},
                    std::nullopt},
        CasRegistre{"cle_absente", {}, std::nullopt},
        CasRegistre{"valeur_absente",
                    {{L"32", L"Version", L"1.0"}, {L"64", L"Version", L"1.0"}},
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

// The whole look-up: the path composed from the registry names the file that drive_c holds,
// put there from the Unix side of the prefix (Z: is its root).
TEST_F(RegistreReel, LeCheminComposeNommeLeFichierDeDriveC) {
  ASSERT_EQ(GetACP(), 1252u) << "the tests need the Windows-1252 code page (scripts/test-windows runs Wine with LC_ALL=C.UTF-8)";
  const char* prefixe = std::getenv("WINEPREFIX");
  ASSERT_TRUE(prefixe && *prefixe) << "WINEPREFIX must name the prefix the tests run in";
  const fs::path driveC = fs::path(L"Z:\\") / fs::path(prefixe).relative_path() / "drive_c";
  const fs::path fichier =
      driveC / L"Jeux vid\u00E9o" / "Morvane" / "common" / "data" / "handling.dat";
  EcrireTout(fichier, "; du jeu\r\n");
  Ecrire({L"32", L"InstallFolder", L"C:\\Jeux vid\u00E9o\\Morvane"});

  const auto dossier = Lire();
  ASSERT_TRUE(dossier);
  const fs::path chemin = platform::CheminJeu(*dossier, platform::kHandlingDansJeu);
  EXPECT_EQ(chemin.wstring(), L"C:\\Jeux vid\u00E9o\\Morvane\\common\\data\\handling.dat");
  // Wine gives C: and Z: different volume numbers, so fs::equivalent cannot tell: the bytes
  // go both ways instead.
  // The window keeps names as Windows-1252 bytes: those of the path name the same file.
  const std::string nom = platform::OctetsChemin(chemin);
  EXPECT_EQ(nom, "C:\\Jeux vid\xE9o\\Morvane\\common\\data\\handling.dat");
  std::string octets;
  EXPECT_EQ(LireFichier(nom, octets), "");
  EXPECT_EQ(octets, "; du jeu\r\n");
  EXPECT_EQ(LireFichier(chemin, octets), "");
  EXPECT_EQ(octets, "; du jeu\r\n");
  EXPECT_EQ(RemplacerFichier(chemin, "; de Quintrel\r\n"), "");
  EXPECT_EQ(LireTout(fichier), "; de Quintrel\r\n");
  fs::remove_all(driveC / L"Jeux vid\u00E9o");
}

}  // namespace
