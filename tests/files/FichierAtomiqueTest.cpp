/*
 * Checks RemplacerFichier and LireFichier on real files, each test in its own DossierTemporaire.
 * The failure cases run as a parameterized suite. Each CasEchec builds its obstacle in the folder
 * and returns the target. The shared test then checks three things: the reason contains the
 * expected words, the folder listing is unchanged, and the old file still reads "ancien". Separate
 * tests cover a file-size limit hit in a forked child, kept and umask-derived permissions, saving
 * through a symlink, refusing pipes and devices without blocking, and sweeping temporaries left by
 * dead processes. The last test checks that reads return raw bytes, or a reason and an emptied
 * output.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

#include "AtomicFile.h"
#include "Fichiers.h"

namespace fs = std::filesystem;

namespace {

// One failure case: nom becomes the instance name, preparer sets up the obstacle and returns the
// target, and raison is a substring the returned reason must contain.
struct CasEchec {
  const char* nom;
  // Prepares the folder and returns the path to save to.
  fs::path (*preparer)(const fs::path& dossier);
  const char* raison;
};
// Lets gtest print a failing case by its name alone, rather than dumping the struct and its
// function pointer as bytes.
void PrintTo(const CasEchec& c, std::ostream* os) {
  *os << c.nom;
}

class EchecRemplacement : public ::testing::TestWithParam<CasEchec> {};

// Failures that root meets as well: the old file, if any, keeps its bytes and no temporary file
// stays behind.
TEST_P(EchecRemplacement, LaisseToutEnPlace) {
  DossierTemporaire dossier;
  EcrireTout(dossier.chemin() / "handling.dat", "ancien");
  const fs::path cible = GetParam().preparer(dossier.chemin());
  // The listing is taken after preparation, so the comparison below catches any temporary or other
  // entry that the failed replace leaves behind.
  const std::string avant = dossier.contenu();

  // Replacing with "nouveau" must fail in every case; the checks below only hold if nothing was
  // written.
  const std::string raison = RemplacerFichier(cible, "nouveau");
  EXPECT_NE(raison.find(GetParam().raison), std::string::npos) << raison;
  // Our words, then the system's in brackets.
  EXPECT_NE(raison.find(" ("), std::string::npos) << raison;
  EXPECT_EQ(dossier.contenu(), avant);
  EXPECT_EQ(LireTout(dossier.chemin() / "handling.dat"), "ancien");
}

INSTANTIATE_TEST_SUITE_P(Causes, EchecRemplacement,
                         ::testing::Values(CasEchec{"chemin_par_un_fichier",
                                                    [](const fs::path& d) {
                                                      // handling.dat is a regular file, so no path can go
                                                      // through it as if it were a folder.
                                                      return d / "handling.dat" / "handling.dat";
                                                    },
                                                    "dossier introuvable"},
                                           CasEchec{"dossier_supprime",
                                                    [](const fs::path& d) {
                                                      fs::create_directory(d / "parti");
                                                      // Creating and then removing the folder leaves a
                                                      // parent path that no longer exists.
                                                      fs::remove(d / "parti");
                                                      return d / "parti" / "handling.dat";
                                                    },
                                                    "dossier introuvable"},
                                           CasEchec{"cible_est_un_dossier",
                                                    [](const fs::path& d) {
                                                      fs::create_directory(d / "data");
                                                      // The entry inside keeps the target folder
                                                      // non-empty.
                                                      EcrireTout(d / "data" / "garde", "x");
                                                      return d / "data";
                                                    },
                                                    "dossier"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The disk fills up half-way: simulated with a file-size limit in a child process, which then
// gets EFBIG instead of being killed by SIGXFSZ.
TEST(Remplacement, LimiteDeTailleAtteinte) {
  DossierTemporaire dossier;
  const fs::path cible = dossier.chemin() / "handling.dat";
  EcrireTout(cible, "ancien");

  // The child can only report through this pipe and its exit status, so its reason text travels
  // back here.
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    close(tube[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 4096 bytes, while 100000 bytes are written below, so the write
    // must fail part-way.
    const rlimit limite{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limite);
    const std::string raison = RemplacerFichier(cible, std::string(100000, 'x'));
    const bool ecrit =
        write(tube[1], raison.data(), raison.size()) == static_cast<ssize_t>(raison.size());
    // _exit skips the child's copy of atexit handlers and test teardown; status 0 only if the
    // whole reason reached the pipe.
    _exit(ecrit ? 0 : 1);
  }
  // The parent must close its write end, or read never sees end-of-file and the loop below never
  // ends.
  close(tube[1]);
  std::string raison;
  char bloc[256];
  for (ssize_t n; (n = read(tube[0], bloc, sizeof bloc)) > 0;) raison.append(bloc, n);
  close(tube[0]);
  int etat = 0;
  ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
  // A non-zero status means the reason was cut short, so the checks below would mean nothing.
  ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);

  EXPECT_NE(raison.find("fichier trop volumineux"), std::string::npos) << raison;
  EXPECT_EQ(LireTout(cible), "ancien");
  // Only the target is left, so the partly written temporary was removed.
  EXPECT_EQ(dossier.contenu(), "handling.dat");
}

TEST(Remplacement, GardeLesDroitsDeLaCible) {
  DossierTemporaire dossier;
  const fs::path cible = dossier.chemin() / "handling.dat";
  EcrireTout(cible, "ancien contenu plus long");
  // A mode set apart from the usual defaults, so a replacement created with default permissions
  // would show.
  ASSERT_EQ(chmod(cible.c_str(), 0640), 0);

  // The length is given because the literal holds a NUL; the 8 bytes with CR LF and NUL are
  // shorter than the old content, so any leftover tail would show.
  ASSERT_EQ(RemplacerFichier(cible, std::string("neuf\r\n\0;", 8)), "");
  EXPECT_EQ(LireTout(cible), std::string("neuf\r\n\0;", 8));
  struct stat infos {};
  ASSERT_EQ(stat(cible.c_str(), &infos), 0);
  // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  EXPECT_EQ(infos.st_mode & 07777, 0640u);
  EXPECT_EQ(dossier.contenu(), "handling.dat");
}

TEST(Remplacement, NouveauFichierSelonLeMasque) {
  DossierTemporaire dossier;
  const fs::path cible = dossier.chemin() / "handling.dat";
  // With umask 027 the usual 0666 for a new file becomes 0640; the old mask is restored at once so
  // other tests keep theirs.
  const mode_t masque = umask(027);
  const std::string raison = RemplacerFichier(cible, "neuf");
  umask(masque);
  ASSERT_EQ(raison, "");
  EXPECT_EQ(LireTout(cible), "neuf");
  struct stat infos {};
  ASSERT_EQ(stat(cible.c_str(), &infos), 0);
  EXPECT_EQ(infos.st_mode & 07777, 0640u);
}

// Saving through a link replaces the file it points to and leaves the link in place.
TEST(Remplacement, LienSymbolique) {
  DossierTemporaire dossier;
  fs::create_directory(dossier.chemin() / "jeu");
  EcrireTout(dossier.chemin() / "jeu" / "handling.dat", "ancien");
  // The link target is relative, so it resolves against the folder holding the link.
  fs::create_symlink("jeu/handling.dat", dossier.chemin() / "lien.dat");

  ASSERT_EQ(RemplacerFichier(dossier.chemin() / "lien.dat", "neuf"), "");
  EXPECT_TRUE(fs::is_symlink(dossier.chemin() / "lien.dat"));
  EXPECT_EQ(LireTout(dossier.chemin() / "jeu" / "handling.dat"), "neuf");
  EXPECT_EQ(dossier.contenu(), "jeu lien.dat");
}

// A pipe or a device at the target (or behind a link) would be replaced by a regular file, or
// written to without end: refused at once, left as it is.
TEST(Remplacement, CibleSpecialeRefusee) {
  DossierTemporaire dossier;
  const fs::path tube = dossier.chemin() / "tube";
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
  fs::create_symlink("tube", dossier.chemin() / "lien_tube");
  fs::create_symlink("/dev/null", dossier.chemin() / "lien_peripherique");
  for (const char* nom : {"tube", "lien_tube", "lien_peripherique"}) {
    SCOPED_TRACE(nom);
    // Opening a FIFO with no reader can block, so the time limit shows the target was refused
    // before any such open.
    const auto debut = std::chrono::steady_clock::now();
    const std::string raison = RemplacerFichier(dossier.chemin() / nom, "neuf");
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
    EXPECT_EQ(raison, "ce n'est pas un fichier ordinaire");
    EXPECT_EQ(dossier.contenu(), "lien_peripherique lien_tube tube");
    EXPECT_TRUE(fs::is_fifo(tube));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

// A save removes the temporary files of this target that a killed save left (its process is
// gone), and no other file: not one a running process may own, not another target's.
TEST(Remplacement, RetireLesTemporairesDesEnregistrementsInterrompus) {
  DossierTemporaire dossier;
  const fs::path cible = dossier.chemin() / "handling.dat";
  EcrireTout(cible, "ancien");
  // A child that exits at once and is reaped leaves a pid that belongs to no running process.
  const pid_t mort = ::fork();
  if (mort == 0) ::_exit(0);
  ASSERT_GT(mort, 0);
  ASSERT_EQ(::waitpid(mort, nullptr, 0), mort);
  // The parent of the test process is running, so temporaries that carry its pid must be kept.
  const std::string m = std::to_string(mort), vivant = std::to_string(::getppid());
  const struct {
    std::string nom;
    bool retire;
  } entrees[] = {
      {".handling.dat." + m + ".0.tmp", true},       {".handling.dat." + m + ".17.tmp", true},
      {".handling.dat." + vivant + ".0.tmp", false}, {".handling.cfg." + m + ".0.tmp", false},
      {".handling.dat." + m + ".tmp", false},        {".handling.dat.x" + m + ".0.tmp", false},
      {"handling.dat." + m + ".0.tmp", false}};
  // Only the first two names fit the form dot, target, dead pid, counter, .tmp. The others differ
  // by a live pid, another target, a missing counter, a letter before the pid, or a missing
  // leading dot.
  for (const auto& e : entrees) EcrireTout(dossier.chemin() / e.nom, "reste");

  ASSERT_EQ(RemplacerFichier(cible, "neuf"), "");
  // Each entry must still exist exactly when it was not meant to be removed.
  for (const auto& e : entrees) EXPECT_EQ(fs::exists(dossier.chemin() / e.nom), !e.retire) << e.nom;
  EXPECT_EQ(LireTout(cible), "neuf");
}

TEST(LectureFichier, OctetsBrutsOuRaison) {
  DossierTemporaire dossier;
  const std::string octets("a\r\n\0\x1A\xFF", 6);
  EcrireTout(dossier.chemin() / "f.dat", octets);
  // Preset so the test shows that a read replaces the text, and that a failure empties it.
  std::string contenu = "reste";
  EXPECT_EQ(LireFichier(dossier.chemin() / "f.dat", contenu), "");
  EXPECT_EQ(contenu, octets);

  const struct {
    fs::path chemin;
    const char* raison;
  } echecs[] = {{dossier.chemin() / "absent.dat", "fichier introuvable"},
                {dossier.chemin() / "f.dat" / "x", "fichier introuvable"},
                {dossier.chemin(), "dossier"}};
  for (const auto& echec : echecs) {
    contenu = "reste";
    const std::string raison = LireFichier(echec.chemin, contenu);
    EXPECT_NE(raison.find(echec.raison), std::string::npos) << echec.chemin << ": " << raison;
    EXPECT_EQ(contenu, "");
  }
}

}  // namespace
