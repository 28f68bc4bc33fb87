/*
 * Checks LireFichierEntier, which reads a whole file, up to a byte limit, into a string or returns
 * a reason. The parameterized suite runs each CasLecture: preparer fills the temporary folder and
 * returns the path, then the read is timed. It must yield either the exact bytes with an empty
 * reason, or a reason containing the given words with the output emptied. Cases cover the limit
 * edge, links to files and devices, missing paths, folders, a FIFO and an endless device. A
 * separate test checks a file without permissions and is skipped under root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "FichierEntier.h"
#include "Fichiers.h"

namespace fs = std::filesystem;

namespace {

// Kept small so a 10-byte file is read and an 11-byte one is refused.
constexpr std::uintmax_t kLimite = 10;
// Every byte goes through as it is: CR LF, NUL, Ctrl-Z, 0xFF.
constexpr std::string_view kOctets("a\r\n\0\x1A\xFF", 6);

// One read case; a null raison selects the success branch of the test.
struct CasLecture {
  const char* nom;
  // Prepares the folder and returns the path to read.
  fs::path (*preparer)(const fs::path& dossier);
  const char* raison;        // part of the reason expected, nullptr when the read succeeds
  std::string_view contenu;  // expected bytes on success
};
void PrintTo(const CasLecture& c, std::ostream* os) {
  *os << c.nom;
}

class LectureEntiere : public ::testing::TestWithParam<CasLecture> {};

// Every case ends at once with the bytes or a reason; a refused read leaves nothing behind.
TEST_P(LectureEntiere, OctetsOuRaisonSansAttendre) {
  DossierTemporaire dossier;
  const fs::path chemin = GetParam().preparer(dossier.chemin());
  // Preset so both a successful read and a refused one must overwrite it.
  std::string contenu = "reste";
  const auto debut = std::chrono::steady_clock::now();
  const std::string raison = LireFichierEntier(chemin, kLimite, contenu);
  // A read that blocked on the FIFO or kept going on /dev/zero would exceed this bound.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
  if (GetParam().raison) {
    EXPECT_NE(raison.find(GetParam().raison), std::string::npos) << raison;
    EXPECT_EQ(contenu, "");
  } else {
    EXPECT_EQ(raison, "");
    EXPECT_EQ(contenu, GetParam().contenu);
  }
}

// Writes kOctets to f.dat and returns its path; the link and the path-under-a-file cases reuse it.
fs::path Ordinaire(const fs::path& dossier) {
  EcrireTout(dossier / "f.dat", kOctets);
  return dossier / "f.dat";
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LectureEntiere,
    ::testing::Values(CasLecture{"ordinaire", Ordinaire, nullptr, kOctets},
                      CasLecture{"vide",
                                 [](const fs::path& d) {
                                   EcrireTout(d / "vide.dat", "");
                                   return d / "vide.dat";
                                 },
                                 nullptr, ""},
                      CasLecture{"juste_a_la_limite",
                                 [](const fs::path& d) {
                                   // Exactly kLimite bytes are accepted, so the limit is
                                   // inclusive.
                                   EcrireTout(d / "f.dat", std::string(kLimite, 'x'));
                                   return d / "f.dat";
                                 },
                                 nullptr, "xxxxxxxxxx"},
                      CasLecture{"lien_vers_un_fichier",
                                 [](const fs::path& d) {
                                   Ordinaire(d);
                                   fs::create_symlink("f.dat", d / "lien.dat");
                                   return d / "lien.dat";
                                 },
                                 nullptr, kOctets},
                      CasLecture{"trop_grand",
                                 [](const fs::path& d) {
                                   // One byte over, 11 against the limit of 10, is refused.
                                   EcrireTout(d / "f.dat", std::string(kLimite + 1, 'x'));
                                   return d / "f.dat";
                                 },
                                 "fichier trop grand",
                                 {}},
                      CasLecture{"absent",
                                 [](const fs::path& d) { return d / "absent.dat"; },
                                 "fichier introuvable",
                                 {}},
                      CasLecture{"sous_un_fichier",
                                 [](const fs::path& d) { return Ordinaire(d) / "x"; },
                                 "fichier introuvable",
                                 {}},
                      CasLecture{"lien_casse",
                                 [](const fs::path& d) {
                                   // A dangling link is reported as not found, like the missing
                                   // file it points to.
                                   fs::create_symlink("absent.dat", d / "lien.dat");
                                   return d / "lien.dat";
                                 },
                                 "fichier introuvable",
                                 {}},
                      CasLecture{"dossier",
                                 [](const fs::path& d) { return d; },
                                 "le chemin désigne un dossier",
                                 {}},
                      // Without a writer, a plain open of a pipe waits for one forever.
                      CasLecture{"tube",
                                 [](const fs::path& d) {
                                   const fs::path tube = d / "tube";
                                   // EXPECT rather than ASSERT, since ASSERT can only be used in
                                   // functions returning void.
                                   EXPECT_EQ(::mkfifo(tube.c_str(), 0600), 0);
                                   return tube;
                                 },
                                 "ce n'est pas un fichier ordinaire",
                                 {}},
                      // Endless: read to its end, it fills the memory.
                      CasLecture{"peripherique_sans_fin",
                                 [](const fs::path&) { return fs::path("/dev/zero"); },
                                 "ce n'est pas un fichier ordinaire",
                                 {}},
                      CasLecture{"lien_vers_un_peripherique",
                                 [](const fs::path& d) {
                                   fs::create_symlink("/dev/zero", d / "lien.dat");
                                   return d / "lien.dat";
                                 },
                                 "ce n'est pas un fichier ordinaire",
                                 {}}));

TEST(LectureEntiere, FichierIlliblePourLUtilisateur) {
  // Root can read whatever the permissions, so the refusal cannot be seen there.
  if (::geteuid() == 0) GTEST_SKIP() << "root lit tout";
  DossierTemporaire dossier;
  const fs::path chemin = Ordinaire(dossier.chemin());
  // Removes every permission bit, so the owner cannot read either.
  fs::permissions(chemin, fs::perms::none);
  std::string contenu = "reste";
  EXPECT_NE(LireFichierEntier(chemin, kLimite, contenu).find("accès refusé"), std::string::npos);
  EXPECT_EQ(contenu, "");
}

}  // namespace
