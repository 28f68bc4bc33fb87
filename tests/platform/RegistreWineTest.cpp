/*
 * Tests how HKLM values are read from Wine's system.reg. LireValeurWine parses the text it is
 * given. LireRegistreHKLM finds the file through PrefixeWine, which uses WINEPREFIX and falls back
 * to HOME/.wine, or asks the replacement held in registreDeTest when one is set. The helpers build
 * files shaped like Wine's: a header, sections with time stamps, and value lines with doubled
 * backslashes. The cases fix the order of the 32-bit and 64-bit views, case-insensitive matching,
 * the decoding of escapes into Windows-1252, the value types, and a 254-byte limit on results.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Outils.h"
#include "Chemins.h"
#include "Registre.h"

namespace {

using platform::LireRegistreHKLM;
using platform::LireValeurWine;

constexpr std::string_view kCle = "SOFTWARE\\Tamberlin Games\\Morvane";
constexpr std::string_view kNom = "InstallFolder";

// One key as Wine writes it: header line with its time stamp, then the value lines.
std::string Section(std::string_view cle, std::string_view lignes) {
  return "[" + std::string(cle) + "] 1712345690\n#time=1da8c2b5f0a1b22\n" + std::string(lignes) +
         "\n\n";
}

std::string Fichier(std::string_view sections) {
  return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" +
         std::string(sections);
}

// texte goes in as it stands, so its escapes are the file's own, e.g. "\\" stands for one
// backslash.
std::string Dossier(std::string_view texte) {
  return R"("InstallFolder"=")" + std::string(texte) + "\"";
}

// Keys in the file are written relative to the machine, with doubled backslashes and a different
// case from kCle.
const std::string kPlain = R"(Software\\Tamberlin Games\\Morvane)";
const std::string kWow = R"(Software\\Wow6432Node\\Tamberlin Games\\Morvane)";

struct CasWine {
  const char* nom;
  std::string texte;
  std::optional<std::string> attendu;
  // Every case asks for kCle and kNom unless it says otherwise.
  std::string_view cle = kCle;
  std::string_view valeur = kNom;
};

void PrintTo(const CasWine& cas, std::ostream* os) {
  *os << cas.nom;
}

class LectureWine : public testing::TestWithParam<CasWine> {};

// The hexadecimal case shows the decoding. \xe9 becomes byte E9, \x00e9 reads four hex digits and
// then leaves 'a', \x20ac becomes 0x80, and \x4e2d has no 8-bit form and becomes '?'. In "\xz"
// with no hex digit, only the backslash is dropped.
TEST_P(LectureWine, TrouveLaValeurCommeWindowsLaLirait) {
  const CasWine& cas = GetParam();
  EXPECT_EQ(LireValeurWine(Fichier(cas.texte), cas.cle, cas.valeur), cas.attendu);
}

// The Wow6432Node view is looked up first wherever it stands in the file, and the plain view only
// when the 32-bit one lacks the value. A value too long in the 32-bit view gives nullopt with no
// fallback. str(2) stays unexpanded, str(7) gives its first string, and dword gives nothing. The
// default value @ is asked for with an empty name and is never used in place of a missing name. A
// subkey or a key with an extra suffix does not count. 254 bytes pass and 255 do not.
INSTANTIATE_TEST_SUITE_P(
    SystemReg, LectureWine,
    testing::Values(
        CasWine{"vue_ordinaire", Section(kPlain, Dossier(R"(C:\\Games\\Morvane)")),
                R"(C:\Games\Morvane)"},
        CasWine{"vue_wow6432node", Section(kWow, Dossier(R"(C:\\Games\\Morvane)")),
                R"(C:\Games\Morvane)"},
        CasWine{"vue_32_bits_avant_l_autre",
                Section(kPlain, Dossier(R"(C:\\Jeux64)")) + Section(kWow, Dossier(R"(C:\\Jeux32)")),
                R"(C:\Jeux32)"},
        CasWine{"vue_32_bits_sans_la_valeur",
                Section(kWow, R"("Version"="1.0")") + Section(kPlain, Dossier(R"(C:\\Jeux64)")),
                R"(C:\Jeux64)"},
        CasWine{"trop_long_dans_la_vue_32_bits",
                Section(kWow, Dossier(std::string(255, 'a'))) + Section(kPlain, Dossier("C:")),
                std::nullopt},
        CasWine{"casse_de_la_cle", Section(R"(SOFTWARE\\TAMBERLIN GAMES\\morvane)", Dossier("C:")),
                "C:", "software\\tamberlin games\\Morvane"},
        CasWine{"casse_du_nom", Section(kPlain, R"("INSTALLFOLDER"="C:")"), "C:", kCle,
                "installFolder"},
        CasWine{"separateurs_en_trop", Section(kPlain, Dossier("C:")),
                "C:", "\\SOFTWARE\\\\Tamberlin Games\\Morvane\\"},
        CasWine{"barres_et_guillemets", Section(kPlain, Dossier(R"(C:\\Jeux \"Morvane\"\\)")),
                R"(C:\Jeux "Morvane"\)"},
        CasWine{"controles_et_octal", Section(kPlain, Dossier(R"(a\tb\nc\101\e)")), "a\tb\ncA\x1b"},
        CasWine{"hexadecimal", Section(kPlain, Dossier(R"(vid\xe9o \x00e9a \x20ac \x4e2d \xz)")),
                "vid\xE9o \xE9"
                "a \x80 ? x"
                "z"},
        CasWine{"utf8_brut", Section(kPlain, Dossier(R"(C:\\Jeux vidéo)")), "C:\\Jeux vid\xE9o"},
        CasWine{"type_str_2", Section(kPlain, R"("InstallFolder"=str(2):"%ProgramFiles%\\M")"),
                R"(%ProgramFiles%\M)"},
        CasWine{"type_str", Section(kPlain, R"("InstallFolder"=str:"C:\\M")"), R"(C:\M)"},
        CasWine{"type_str_7_premier_texte",
                Section(kPlain, R"("InstallFolder"=str(7):"C:\\Un\0C:\\Deux\0")"), R"(C:\Un)"},
        CasWine{"type_nombre", Section(kPlain, R"("InstallFolder"=dword:00000001)"), std::nullopt},
        CasWine{"guillemet_non_ferme", Section(kPlain, R"("InstallFolder"="C:\\Jeux)"),
                std::nullopt},
        CasWine{"derniere_ligne_gagne",
                Section(kPlain, Dossier(R"(C:\\Avant)") + "\n" + Dossier(R"(C:\\Apres)")),
                R"(C:\Apres)"},
        CasWine{"fins_de_ligne_crlf",
                "[" + kPlain + "] 1712345690\r\n" + Dossier(R"(C:\\M)") + "\r\n", R"(C:\M)"},
        CasWine{"valeur_par_defaut", Section(kPlain, R"(@="C:\\Defaut")"), R"(C:\Defaut)", kCle,
                ""},
        CasWine{"valeur_absente_de_la_cle",
                Section(kPlain, R"("Version"="1.0")"
                                "\n"
                                R"(@="C:\\Defaut")") +
                    Section(kPlain + R"(\\Patch)", Dossier(R"(C:\\Patch)")),
                std::nullopt},
        CasWine{"cle_absente",
                Section(R"(Software\\Tamberlin Games)", Dossier("C:")) +
                    Section(kPlain + "2", Dossier("C:")),
                std::nullopt},
        // 252 letters, one escaped backslash and one hex escape: 254 bytes once decoded.
        CasWine{"254_octets", Section(kPlain, Dossier(std::string(252, 'a') + R"(\\\xe9)")),
                std::string(252, 'a') + "\\\xE9"},
        CasWine{"255_octets", Section(kPlain, Dossier(std::string(255, 'a'))), std::nullopt}),
    [](const testing::TestParamInfo<CasWine>& info) { return std::string(info.param.nom); });

TEST(RegistreMachine, LitLeSystemRegDuPrefixeWine) {
  // While the variable is set, the prefix is the one named by the build macro, and its values come
  // back in Windows-1252.
  const VariableEnvironnement prefixe("WINEPREFIX", QUINTREL_PREFIXE_WINE);
  EXPECT_EQ(LireRegistreHKLM(kCle, kNom), "C:\\Jeux vid\xE9o\\Morvane");
  EXPECT_EQ(LireRegistreHKLM(kCle, "Language"),
            "fran\xE7"
            "ais");
  // A name absent from the key gives nullopt.
  EXPECT_EQ(LireRegistreHKLM(kCle, "Patches"), std::nullopt);

  const DossierTemporaire vide;
  // A prefix folder without a system.reg also gives nullopt.
  const VariableEnvironnement sansRegistre("WINEPREFIX", vide.chemin().string());
  EXPECT_EQ(LireRegistreHKLM(kCle, kNom), std::nullopt);
}

struct CasPrefixe {
  const char* nom;
  std::optional<std::string> winePrefix;
  std::string attendu;
};

void PrintTo(const CasPrefixe& cas, std::ostream* os) {
  *os << cas.nom;
}

class Prefixe : public testing::TestWithParam<CasPrefixe> {};

// HOME is fixed, so the fallback is predictable. An empty WINEPREFIX counts as unset.
TEST_P(Prefixe, SuitWineprefixSinonLeDossierPersonnel) {
  const VariableEnvironnement maison("HOME", "/maison/test");
  const VariableEnvironnement prefixe("WINEPREFIX", GetParam().winePrefix);
  EXPECT_EQ(platform::PrefixeWine(), std::filesystem::path(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(Environnement, Prefixe,
                         testing::Values(CasPrefixe{"defini", "/jeux/prefixe", "/jeux/prefixe"},
                                         CasPrefixe{"vide", "", "/maison/test/.wine"},
                                         CasPrefixe{"absent", std::nullopt, "/maison/test/.wine"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(RegistreMachine, SuitLeDossierPersonnelSansWineprefix) {
  const DossierTemporaire maison;
  std::filesystem::create_directory(maison.chemin() / ".wine");
  // The value sits in the Wow6432Node view, so the read goes through the same lookup order as in
  // the parsing cases.
  std::ofstream(maison.chemin() / ".wine" / "system.reg")
      << Fichier(Section(kWow, Dossier(R"(D:\\Morvane)")));
  const VariableEnvironnement home("HOME", maison.chemin().string());
  const VariableEnvironnement prefixe("WINEPREFIX", std::nullopt);
  EXPECT_EQ(LireRegistreHKLM(kCle, kNom), R"(D:\Morvane)");
}

struct CasRemplacant {
  const char* nom;
  std::optional<std::string> reponse;
  std::optional<std::string> attendu;
};

void PrintTo(const CasRemplacant& cas, std::ostream* os) {
  *os << cas.nom;
}

class RegistreRemplace : public testing::TestWithParam<CasRemplacant> {
 protected:
  // Clears the replacement so the following tests read the machine's registry.
  void TearDown() override { platform::registreDeTest() = nullptr; }
};

// The machine holds a value too; the fixture alone must answer, under the same buffer limit.
TEST_P(RegistreRemplace, LeRemplacantRepondALaPlaceDeLaMachine) {
  const VariableEnvironnement prefixe("WINEPREFIX", QUINTREL_PREFIXE_WINE);
  std::string cleDemandee;
  std::string nomDemande;
  // The replacement receives the key and name exactly as they were asked, with single backslashes.
  platform::registreDeTest() = [&](std::string_view cle, std::string_view nom) {
    cleDemandee = cle;
    nomDemande = nom;
    return GetParam().reponse;
  };
  EXPECT_EQ(LireRegistreHKLM(kCle, kNom), GetParam().attendu);
  EXPECT_EQ(cleDemandee, kCle);
  EXPECT_EQ(nomDemande, kNom);
}

// The replacement's reply faces the same limit: 254 bytes pass, 255 give nullopt, and a NUL inside
// the reply ends the value there.
INSTANTIATE_TEST_SUITE_P(
    Reponses, RegistreRemplace,
    testing::Values(CasRemplacant{"texte", R"(C:\Test)", R"(C:\Test)"},
                    CasRemplacant{"absent", std::nullopt, std::nullopt},
                    CasRemplacant{"254_octets", std::string(254, 'b'), std::string(254, 'b')},
                    CasRemplacant{"255_octets", std::string(255, 'b'), std::nullopt},
                    CasRemplacant{"zero_interne", std::string("C:\\A\0reste", 10), R"(C:\A)"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
