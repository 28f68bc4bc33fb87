/*
 * Tests that CheminJeu maps an install folder and a relative path, both written the Windows way,
 * onto the folders that really exist inside a temporary Wine prefix. Case is ignored, either slash
 * is accepted, "." and ".." are resolved, other drives go through dosdevices, and any part not
 * found is kept as written. The PrefixeTemporaire fixture builds the prefix and points WINEPREFIX
 * at it for each test. Further tests check that Joindre turns Windows relative names into this
 * platform's separators, and check the Windows-1252 conversions and upper-casing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Outils.h"
#include "Chemins.h"
#include "Cp1252.h"
#include "Registre.h"

namespace {

namespace fs = std::filesystem;
using platform::CheminJeu;

// A Wine prefix whose folders are spelt differently from what the registry says.
class PrefixeTemporaire : public testing::Test {
 protected:
  // The folder names differ in case from the paths the cases pass in. "Jeux Vidéo" is UTF-8 here,
  // while one case asks for it in Windows-1252. Casse holds both DATA and data, so one case has
  // two candidates for a single name.
  void SetUp() override {
    for (const char* dossier : {"drive_c/JEUX/morvane/Common/Data", "drive_c/Jeux Vidéo/Morvane",
                                "drive_c/Casse/DATA", "drive_c/Casse/data", "disque_d/Morvane"}) {
      fs::create_directories(racine() / dossier);
    }
    // The game file must exist for the registry test's is_regular_file check.
    std::ofstream(racine() / "drive_c/JEUX/morvane/Common/Data/HANDLING.DAT") << "; handling\n";
    fs::create_directory(racine() / "dosdevices");
    // The relative link makes D: resolve to disque_d, yet the expected paths keep "dosdevices/d:"
    // as the prefix part.
    fs::create_directory_symlink("../disque_d", racine() / "dosdevices" / "d:");
  }

  const fs::path& racine() const { return dossier_.chemin(); }

 private:
  // Members are built in declaration order, so dossier_ exists before prefixe_ reads its path, and
  // prefixe_ is destroyed before dossier_.
  DossierTemporaire dossier_;
  VariableEnvironnement prefixe_{"WINEPREFIX", dossier_.chemin().string()};
};

struct CasChemin {
  const char* nom;
  std::string_view dossier;
  std::string_view relatif;
  const char* attendu;  // inside the prefix
};

// Lets gtest print a case by its name alone.
void PrintTo(const CasChemin& cas, std::ostream* os) {
  *os << cas.nom;
}

class CheminDansLePrefixe : public PrefixeTemporaire,
                            public testing::WithParamInterface<CasChemin> {};

TEST_P(CheminDansLePrefixe, RetrouveChaqueDossierSansEgardALaCasse) {
  const CasChemin& cas = GetParam();
  // The paths must be equal as written: a leftover "." segment or a trailing separator fails the
  // case.
  EXPECT_EQ(CheminJeu(cas.dossier, cas.relatif), racine() / cas.attendu);
}

constexpr const char* kFichierDuJeu = "drive_c/JEUX/morvane/Common/Data/HANDLING.DAT";

// A part that exists under another case takes the disk's spelling, and what follows a missing part
// is kept as given, e.g. JEUX found and then Absent/common/data/handling.dat kept. A path without
// a drive lands in drive_c. An empty relative path gives the folder itself. When two spellings
// exist, the exact one wins.
INSTANTIATE_TEST_SUITE_P(
    Windows, CheminDansLePrefixe,
    testing::Values(
        CasChemin{"casse_differente", R"(C:\Jeux\Morvane)", R"(\common\data\handling.dat)",
                  kFichierDuJeu},
        CasChemin{"lecteur_minuscule_barre_finale", R"(c:\jeux\morvane\)",
                  R"(\common\data\handling.dat)", kFichierDuJeu},
        CasChemin{"barres_obliques", "C:/Jeux/Morvane", "/common/data/handling.dat", kFichierDuJeu},
        CasChemin{"points", R"(C:\Jeux\Autre\..\Morvane)", R"(\.\common\data\handling.dat)",
                  kFichierDuJeu},
        CasChemin{"partie_absente_gardee_telle_quelle", R"(C:\Jeux\Absent)",
                  R"(\common\data\handling.dat)", "drive_c/JEUX/Absent/common/data/handling.dat"},
        CasChemin{"accents_sans_egard_a_la_casse", "C:\\JEUX VID\xC9O\\morvane", R"(\x)",
                  "drive_c/Jeux Vidéo/Morvane/x"},
        CasChemin{"autre_lecteur", R"(D:\morvane)", R"(\handling.dat)",
                  "dosdevices/d:/Morvane/handling.dat"},
        CasChemin{"sans_lecteur", R"(\Jeux\Morvane)", "", "drive_c/JEUX/morvane"},
        CasChemin{"nom_exact_avant_les_autres", R"(C:\Casse\data)", "", "drive_c/Casse/data"}),
    [](const auto& info) { return std::string(info.param.nom); });

// The section names the Wow6432Node key with doubled backslashes, while the lookup asks for the
// key without it. The value C:\Jeux\Morvane must then lead to the JEUX/morvane folder created in
// SetUp.
TEST_F(PrefixeTemporaire, LeFichierDuJeuSeTrouveParLeRegistreDuPrefixe) {
  std::ofstream(racine() / "system.reg")
      << "WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Tamberlin Games\\\\Morvane] 1\n"
         "\"InstallFolder\"=\"C:\\\\Jeux\\\\Morvane\"\n";
  const auto dossier =
      platform::LireRegistreHKLM("SOFTWARE\\Tamberlin Games\\Morvane", "InstallFolder");
  ASSERT_TRUE(dossier.has_value());
  const fs::path chemin = CheminJeu(*dossier, "\\common\\data\\handling.dat");
  EXPECT_EQ(chemin, racine() / kFichierDuJeu);
  EXPECT_TRUE(fs::is_regular_file(chemin));
}

struct CasJoindre {
  const char* nom;
  std::string_view relatif;
  const char* attendu;
};

void PrintTo(const CasJoindre& cas, std::ostream* os) {
  *os << cas.nom;
}

class Jointure : public testing::TestWithParam<CasJoindre> {};

TEST_P(Jointure, SeparateursDeCettePlateforme) {
  // Expected results: a leading ".\" or "\" is dropped, doubled backslashes collapse, ".." is
  // kept, an empty or ".\" name gives the base, and a Windows-1252 name comes out in UTF-8.
  EXPECT_EQ(platform::Joindre("/base", GetParam().relatif), fs::path(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(
    NomsWindows, Jointure,
    testing::Values(CasJoindre{"point", R"(.\backup\handling.dat.backup)",
                               "/base/backup/handling.dat.backup"},
                    CasJoindre{"barre_en_tete", R"(\mini_screen\x.jpg)", "/base/mini_screen/x.jpg"},
                    CasJoindre{"separateurs_melanges", R"(a/b\\c)", "/base/a/b/c"},
                    CasJoindre{"vide", "", "/base"}, CasJoindre{"point_seul", R"(.\)", "/base"},
                    CasJoindre{"parent_garde", R"(..\x)", "/base/../x"},
                    CasJoindre{"windows_1252", "For\xEAt.jpg", "/base/Forêt.jpg"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Byte 0 is left out. 255 distinct UTF-8 forms show that no two bytes share one, and 0x81, which
// has no Windows-1252 letter, maps to U+0081.
TEST(Windows1252, ChaqueOctetFaitLAllerRetourParUtf8) {
  std::set<std::string> formes;
  for (int octet = 1; octet < 256; ++octet) {
    const std::string ansi(1, static_cast<char>(octet));
    const std::string utf8 = platform::Utf8DepuisAnsi(ansi);
    formes.insert(utf8);
    EXPECT_EQ(platform::AnsiDepuisUtf8(utf8), ansi) << "octet " << octet;
  }
  EXPECT_EQ(formes.size(), 255u);
  EXPECT_EQ(platform::Utf8DepuisAnsi("\x80\x8C\x9F\xE9\x81"), "€ŒŸé\u0081");
}

TEST(Windows1252, CeQuiNAPasDeFormeEnHuitBitsEstRefuse) {
  // These inputs are characters with no Windows-1252 form, a cut-off lead byte, an overlong NUL,
  // an encoded surrogate, and a byte that is never valid in UTF-8.
  for (const std::string_view utf8 : {"中", "😀", "\xC3", "\xC0\x80", "\xED\xA0\x80", "a\xFF"}) {
    EXPECT_EQ(platform::AnsiDepuisUtf8(utf8), std::nullopt) << utf8;
  }
}

// Besides ASCII and the Latin-1 letters, four lower-case letters in the 0x9A to 0xFF range take
// upper-case forms that lie in 0x80 to 0x9F.
TEST(Windows1252, MajusculesCommeWindowsLesCompare) {
  EXPECT_EQ(platform::MajusculesAnsi("az\xE0\xE9\xFE\x9A\x9C\x9E\xFF"),
            "AZ\xC0\xC9\xDE\x8A\x8C\x8E\x9F");
  // Division sign, sharp s, micro sign, digits and punctuation have no upper case of their own.
  EXPECT_EQ(platform::MajusculesAnsi("\xF7\xDF\xB5 09_[]"), "\xF7\xDF\xB5 09_[]");
}

}  // namespace
