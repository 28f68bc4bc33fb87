// The atomic replacement with Windows' own rules: attributes, the read-only flag, sharing modes
// of other programs, exclusive temporary files, names in the ANSI code page.
#include <gtest/gtest.h>

#include <string>

#include "AtomicFile.h"
#include "Fichiers.h"
#include "OutilsWindows.h"
#include "Chemins.h"
#include "Registre.h"

namespace fs = std::filesystem;

namespace {

class RemplacementWindows : public testing::Test {
 protected:
  void SetUp() override { EcrireTout(cible(), "ancien"); }
  fs::path cible() const { return dossier_.chemin() / "handling.dat"; }
  DWORD attributs() const { return GetFileAttributesW(cible().c_str()); }
  std::string contenu() const { return dossier_.contenu(); }

 private:
  DossierTemporaire dossier_;
};

TEST_F(RemplacementWindows, GardeLesAttributsDuFichier) {
  for (const DWORD garde : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
    ASSERT_TRUE(SetFileAttributesW(cible().c_str(), garde));
    ASSERT_EQ(attributs() & garde, garde);
    EXPECT_EQ(RemplacerFichier(cible(), "nouveau"), "");
    EXPECT_EQ(LireTout(cible()), "nouveau");
    EXPECT_EQ(attributs() & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), garde) << garde;
  }
  ASSERT_TRUE(SetFileAttributesW(cible().c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(RemplacerFichier(cible(), "clair"), "");
  EXPECT_EQ(attributs() & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
  EXPECT_EQ(contenu(), "handling.dat");
}

TEST_F(RemplacementWindows, RefuseUnFichierEnLectureSeule) {
  ASSERT_TRUE(SetFileAttributesW(cible().c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string raison = RemplacerFichier(cible(), "nouveau");
  EXPECT_NE(raison.find("lecture seule ("), std::string::npos) << raison;
  EXPECT_EQ(LireTout(cible()), "ancien");
  EXPECT_NE(attributs() & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(contenu(), "handling.dat");
  SetFileAttributesW(cible().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holds the file open without sharing its deletion (as an editor or the game
// may): the save says so in words the user can act on, and the file keeps its bytes. Sharing
// the deletion too lets the save through.
TEST_F(RemplacementWindows, FichierTenuParUnAutreProgramme) {
  struct Cas {
    DWORD partage;
    bool accepte;
  };
  for (const Cas cas : {Cas{0, false}, Cas{FILE_SHARE_READ, false},
                        Cas{FILE_SHARE_READ | FILE_SHARE_WRITE, false},
                        Cas{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true}}) {
    SCOPED_TRACE(cas.partage);
    EcrireTout(cible(), "ancien");
    ProgrammeEnfant autre(L"tenir \"" + cible().wstring() + L"\" " +
                          std::to_wstring(cas.partage));
    ASSERT_EQ(autre.LireLigne(), "ouvert");
    const std::string raison = RemplacerFichier(cible(), "nouveau");
    if (cas.accepte) {
      EXPECT_EQ(raison, "");
    } else {
      EXPECT_NE(raison.find("ouvert par un autre programme"), std::string::npos) << raison;
      EXPECT_NE(raison.find("fermez-le"), std::string::npos) << raison;
    }
    EXPECT_EQ(autre.Terminer(), 0u);
    EXPECT_EQ(contenu(), "handling.dat");
    EXPECT_EQ(LireTout(cible()), cas.accepte ? "nouveau" : "ancien");
  }
}

// Another save under way owns its temporary file: a second save (another process, whose first
// names we squat, held open as a save in progress holds its own) takes other names and leaves
// that file alone.
TEST_F(RemplacementWindows, DeuxEnregistrementsNePartagentPasUnFichierTemporaire) {
  ProgrammeEnfant seconde(L"enregistrer \"" + cible().wstring() + L"\" second", true);
  std::vector<HANDLE> occupes;
  for (int i = 0; i < 5; ++i) {
    const fs::path nom = cible().parent_path() / (".handling.dat." +
                                                   std::to_string(seconde.pid()) + "." +
                                                   std::to_string(i) + ".tmp");
    EcrireTout(nom, "premier");
    occupes.push_back(CreateFileW(nom.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(occupes.back(), INVALID_HANDLE_VALUE);
  }
  seconde.Reprendre();
  EXPECT_EQ(seconde.LireLigne(), "ok");
  EXPECT_EQ(seconde.Terminer(), 0u);
  EXPECT_EQ(LireTout(cible()), "second");
  for (const HANDLE h : occupes) {
    char octets[16] = {};
    DWORD lus = 0;
    EXPECT_TRUE(ReadFile(h, octets, sizeof octets, &lus, nullptr));
    EXPECT_EQ(std::string(octets, lus), "premier");
    CloseHandle(h);
  }
  EXPECT_EQ(Entrees(cible().parent_path()).size(), 6u);
}

// A name holding Windows-1252 characters outside ASCII, as the game's folder may have.
TEST_F(RemplacementWindows, NomWindows1252EcritEtRelu) {
  ASSERT_EQ(GetACP(), 1252u) << "the tests need the Windows-1252 code page (scripts/test-windows runs Wine with LC_ALL=C.UTF-8)";
  const fs::path nom = platform::Joindre(cible().parent_path(), "\xC9t\xE9 \x80 \x9C.dat");
  ASSERT_EQ(nom.filename().wstring(), L"\u00C9t\u00E9 \u20AC \u0153.dat");
  for (const char* octets : {"premier", "second"}) {
    EXPECT_EQ(RemplacerFichier(nom, octets), "");
    std::string relu;
    EXPECT_EQ(LireFichier(nom, relu), "");
    EXPECT_EQ(relu, octets);
  }
  EXPECT_TRUE(fs::is_regular_file(cible().parent_path() / L"\u00C9t\u00E9 \u20AC \u0153.dat"));
}

// A file named on the command line is often a bare name in the current folder: Wine's
// ReplaceFileW refused one (error 267) where ".\\a.dat" and whole names went through.
TEST_F(RemplacementWindows, ASaveToABareNameInTheCurrentFolderReplacesThatFile) {
  const fs::path avant = fs::current_path();
  fs::current_path(cible().parent_path());
  for (const fs::path& nom : {fs::path("handling.dat"), fs::path(".\\handling.dat")}) {
    EXPECT_EQ(RemplacerFichier(nom, "relatif"), "") << nom;
    EXPECT_EQ(LireTout(cible()), "relatif") << nom;
    EXPECT_EQ(RemplacerFichier(nom, "ancien"), "") << nom;
  }
  EXPECT_EQ(RemplacerFichier("nouveau.dat", "neuf"), "");
  fs::current_path(avant);
  EXPECT_EQ(LireTout(cible().parent_path() / "nouveau.dat"), "neuf");
  EXPECT_EQ(contenu(), "handling.dat nouveau.dat");
}

TEST_F(RemplacementWindows, EchecsLaissentToutEnPlace) {
  struct Cas {
    fs::path chemin;
    const char* raison;
  };
  fs::create_directory(cible().parent_path() / "dossier");
  for (const Cas& cas : {Cas{cible() / "x.dat", "dossier introuvable ("},
                         Cas{cible().parent_path() / "absent" / "x.dat", "dossier introuvable ("},
                         Cas{cible().parent_path() / "dossier", "désigne un dossier ("},
                         Cas{cible().parent_path() / "a<b.dat", "nom de fichier invalide ("}}) {
    const std::string raison = RemplacerFichier(cas.chemin, "nouveau");
    EXPECT_NE(raison.find(cas.raison), std::string::npos) << cas.chemin << ": " << raison;
  }
  EXPECT_EQ(contenu(), "dossier handling.dat");
  EXPECT_EQ(LireTout(cible()), "ancien");
}

}  // namespace
