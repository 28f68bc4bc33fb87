#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Outils.h"

namespace fs = std::filesystem;

namespace {

// Who saves: the test prepares the files as root, then a forked child takes this identity
// (as setpriv --reuid --regid --groups would) and saves. Numeric ids no account uses.
struct Compte {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groupes;
};
constexpr uid_t kProprietaire = 61001, kMembre = 61002, kTiers = 61003;
constexpr gid_t kGroupe = 61100;
const Compte kRoot{0, 0, {}};
const Compte kLeProprietaire{kProprietaire, kProprietaire, {kGroupe}};
const Compte kUnMembre{kMembre, kMembre, {kGroupe}};

// Runs a shell command; its output, or "exit N: output" when it fails.
std::string Commande(const std::string& commande) {
  std::string sortie;
  FILE* flux = ::popen((commande + " 2>&1").c_str(), "r");
  if (!flux) return "popen failed";
  std::array<char, 4096> tampon;
  for (std::size_t n; (n = std::fread(tampon.data(), 1, tampon.size(), flux)) > 0;)
    sortie.append(tampon.data(), n);
  const int statut = ::pclose(flux);
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
    return "exit " + std::to_string(WEXITSTATUS(statut)) + ": " + sortie;
  return sortie;
}

void Executer(const std::string& commande) {
  const std::string sortie = Commande(commande);
  if (sortie.starts_with("exit ")) throw std::runtime_error(commande + " -> " + sortie);
}

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Everything a file is apart from its bytes, as stat, getfacl and getfattr show it.
struct Identite {
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  nlink_t liens = 0;
  std::string acl, attributs, lien;
  bool operator==(const Identite&) const = default;
};
void PrintTo(const Identite& i, std::ostream* os) {
  *os << "mode " << std::oct << i.mode << std::dec << " owner " << i.uid << ":" << i.gid
      << " links " << i.liens << " symlink '" << i.lien << "'\nACL:\n"
      << i.acl << "xattrs:\n"
      << i.attributs;
}

Identite Lire(const fs::path& chemin) {
  Identite i;
  struct stat infos {};
  if (::stat(chemin.c_str(), &infos) != 0) return i;
  i.mode = infos.st_mode;
  i.uid = infos.st_uid;
  i.gid = infos.st_gid;
  i.liens = infos.st_nlink;
  i.acl = Commande("getfacl -cpn " + Q(chemin));
  i.attributs = Commande("getfattr -d -m - -e hex --absolute-names " + Q(chemin) + " | tail -n +2");
  std::error_code ec;
  if (fs::is_symlink(chemin, ec)) i.lien = fs::read_symlink(chemin, ec).string();
  return i;
}

// Saves `contenu` to `chemin` as `compte`, in a child process, with its cache folder at
// `cache` and, when given, a file-size limit; what RemplacerFichier returned.
std::string EnregistrerComme(const Compte& compte, const fs::path& cache, const fs::path& chemin,
                             const std::string& contenu, rlim_t limite = RLIM_INFINITY) {
  int tube[2];
  if (::pipe(tube) != 0) return "pipe failed";
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[0]);
    std::string resultat = "ok:";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limite, limite};
    if (::setgroups(compte.groupes.size(), compte.groupes.data()) != 0 ||
        ::setresgid(compte.gid, compte.gid, compte.gid) != 0 ||
        ::setresuid(compte.uid, compte.uid, compte.uid) != 0 ||
        (limite != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &r) != 0))
      resultat = "could not take the identity";
    else
      resultat += RemplacerFichier(chemin, contenu);
    const ssize_t n = ::write(tube[1], resultat.data(), resultat.size());
    ::_exit(n == static_cast<ssize_t>(resultat.size()) ? 0 : 1);
  }
  ::close(tube[1]);
  std::string resultat;
  char bloc[512];
  for (ssize_t n; (n = ::read(tube[0], bloc, sizeof bloc)) > 0;) resultat.append(bloc, n);
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "child status " << statut;
  EXPECT_TRUE(resultat.starts_with("ok:")) << resultat;
  return resultat.substr(std::min<std::size_t>(3, resultat.size()));
}

// A folder `data` with handling.dat in it, and a cache folder, owned as a case wants them.
// Public: the cases of the table prepare it.
class Identites : public ::testing::Test {
 public:
  void SetUp() override {
    if (::geteuid() != 0)
      GTEST_SKIP() << "needs root: the files are given other owners, groups and ACLs, then "
                      "saved as other users";
    fs::create_directories(data);
    fs::create_directories(cache);
    EcrireTout(fichier, kAncien);
  }
  void Posseder(const fs::path& p, uid_t uid, gid_t gid, mode_t mode) {
    ASSERT_EQ(::lchown(p.c_str(), uid, gid), 0) << p;
    ASSERT_EQ(::chmod(p.c_str(), mode), 0) << p;
  }

  static constexpr const char* kAncien = "; old bytes\r\n";
  static constexpr const char* kNouveau = "; new bytes, longer than the old ones\r\n;";
  DossierTemporaire racine;
  const fs::path data = racine.chemin() / "data";
  const fs::path cache = racine.chemin() / "cache";
  const fs::path fichier = data / "handling.dat";
};

struct CasIdentite {
  const char* nom;
  Compte qui;
  // Prepares the files (as root) and returns the path to save to.
  std::function<fs::path(Identites&)> preparer;
};
void PrintTo(const CasIdentite& c, std::ostream* os) {
  *os << c.nom;
}

class IdentiteGardee : public Identites, public ::testing::WithParamInterface<CasIdentite> {};

// After the save, the path leads to the new bytes and to a file that is otherwise what it was:
// mode, owner, group, ACL, extended attributes, number of links, the link itself; nothing is
// left beside it or in the cache folder.
TEST_P(IdentiteGardee, OnlyTheBytesChange) {
  const CasIdentite& cas = GetParam();
  const fs::path chemin = cas.preparer(*this);
  if (HasFatalFailure()) return;
  ASSERT_EQ(::chown(cache.c_str(), cas.qui.uid, cas.qui.gid), 0);
  const Identite avant = Lire(chemin);
  ASSERT_FALSE(avant.acl.starts_with("exit ")) << avant.acl;
  const auto entrees = Entrees(data);

  EXPECT_EQ(EnregistrerComme(cas.qui, cache, chemin, kNouveau), "");
  EXPECT_EQ(LireTout(chemin), kNouveau);
  EXPECT_EQ(Lire(chemin), avant);
  EXPECT_EQ(Entrees(data), entrees);
  EXPECT_EQ(Entrees(cache / "quintrel").size(), 0u) << "safety copy left";
}

const CasIdentite kCas[] = {
    // A group member saves a shared group-writable file: owner and group stay the owner's.
    {"GroupMemberSavesSharedFile", kUnMembre,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kGroupe, 02775);
       t.Posseder(t.fichier, kProprietaire, kGroupe, 0660);
       return t.fichier;
     }},
    // The same in a folder the member may not write: written in place, never "accès refusé".
    {"GroupWritableFileInFolderTheUserMayNotWrite", kUnMembre,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       t.Posseder(t.fichier, kProprietaire, kGroupe, 0664);
       return t.fichier;
     }},
    {"OwnFileInReadOnlyFolder", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.fichier, kProprietaire, kProprietaire, 0644);
       t.Posseder(t.data, kProprietaire, kProprietaire, 0555);
       return t.fichier;
     }},
    // Root also sees, and so keeps, the attributes only it may read.
    {"RootSavesAnotherUsersFile", kRoot,
     [](Identites& t) {
       t.Posseder(t.fichier, kProprietaire, kGroupe, 0640);
       Executer("setfattr -n trusted.gestionnaire -v 0x00ff " + Q(t.fichier));
       return t.fichier;
     }},
    // group::r-- must not become rw-, nor the named entries go.
    {"AclEntries", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       t.Posseder(t.fichier, kProprietaire, kGroupe, 0640);
       Executer("setfacl -m u:" + std::to_string(kTiers) +
                ":rw-,g::r--,g:" + std::to_string(kGroupe + 1) + ":r-- " + Q(t.fichier));
       return t.fichier;
     }},
    // The new file would inherit the folder's default ACL; the old file has none.
    {"NoAclFromTheFolderDefault", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       t.Posseder(t.fichier, kProprietaire, kProprietaire, 0644);
       Executer("setfacl -d -m u:" + std::to_string(kTiers) + ":rwx " + Q(t.data));
       return t.fichier;
     }},
    {"ExtendedAttributes", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       t.Posseder(t.fichier, kProprietaire, kProprietaire, 0644);
       Executer("setfattr -n user.modpack -v 'Rallye 2' " + Q(t.fichier));
       Executer("setfattr -n user.vide " + Q(t.fichier));
       return t.fichier;
     }},
    // Mod managers deploy files with hard links: both names must see the new bytes.
    {"HardLinks", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       t.Posseder(t.fichier, kProprietaire, kProprietaire, 0644);
       fs::create_directory(t.racine.chemin() / "mods");
       fs::create_hard_link(t.fichier, t.racine.chemin() / "mods" / "handling.dat");
       return t.fichier;
     }},
    {"SymbolicLink", kLeProprietaire,
     [](Identites& t) {
       t.Posseder(t.data, kProprietaire, kProprietaire, 0755);
       fs::create_directory(t.racine.chemin() / "jeu");
       fs::rename(t.fichier, t.racine.chemin() / "jeu" / "handling.dat");
       t.Posseder(t.racine.chemin() / "jeu" / "handling.dat", kProprietaire, kProprietaire, 0600);
       fs::create_symlink("../jeu/handling.dat", t.fichier);
       return t.fichier;
     }},
    {"LinkToWritableFileInReadOnlyFolder", kLeProprietaire,
     [](Identites& t) {
       const fs::path jeu = t.racine.chemin() / "jeu";
       fs::create_directory(jeu);
       fs::rename(t.fichier, jeu / "handling.dat");
       t.Posseder(jeu / "handling.dat", kProprietaire, kProprietaire, 0644);
       t.Posseder(jeu, kProprietaire, kProprietaire, 0555);
       fs::create_symlink(jeu / "handling.dat", t.fichier);
       return t.fichier;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cas, IdentiteGardee, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Identites, HardLinkSeesTheNewBytes) {
  fs::create_hard_link(fichier, racine.chemin() / "copie.dat");
  ASSERT_EQ(EnregistrerComme(kRoot, cache, fichier, kNouveau), "");
  EXPECT_EQ(LireTout(racine.chemin() / "copie.dat"), kNouveau);
}

// A link whose target is missing stays a link, and the target is made.
TEST_F(Identites, LinkToAMissingFileCreatesIt) {
  fs::create_directory(racine.chemin() / "jeu");
  fs::create_symlink("../jeu/handling.dat", data / "lien.dat");
  ASSERT_EQ(EnregistrerComme(kRoot, cache, data / "lien.dat", kNouveau), "");
  EXPECT_TRUE(fs::is_symlink(data / "lien.dat"));
  EXPECT_EQ(fs::read_symlink(data / "lien.dat"), "../jeu/handling.dat");
  EXPECT_EQ(LireTout(racine.chemin() / "jeu" / "handling.dat"), kNouveau);
}

struct CasEnPlaceRate {
  const char* nom;
  rlim_t limite;  // file-size limit of the saver: the write stops there
  bool cacheEcrivable;
  const char* raison;  // how the reason begins
  const char* suite;   // what it says about the old bytes
};
void PrintTo(const CasEnPlaceRate& c, std::ostream* os) {
  *os << c.nom;
}

class EnPlaceRate : public Identites, public ::testing::WithParamInterface<CasEnPlaceRate> {};

// A write in place that cannot be done, or fails half-way, leaves the old bytes, says so, and
// leaves no safety copy behind once they are back.
TEST_P(EnPlaceRate, TheOldBytesStayAndTheUserIsTold) {
  const CasEnPlaceRate& cas = GetParam();
  Posseder(fichier, kProprietaire, kProprietaire, 0644);
  Posseder(data, kProprietaire, kProprietaire, 0555);
  Posseder(cache, cas.cacheEcrivable ? kProprietaire : 0, 0, 0755);
  const Identite avant = Lire(fichier);

  const std::string raison =
      EnregistrerComme(kLeProprietaire, cache, fichier, std::string(100000, 'x'), cas.limite);
  EXPECT_TRUE(raison.starts_with(cas.raison)) << raison;
  EXPECT_NE(raison.find(cas.suite), std::string::npos) << raison;
  EXPECT_EQ(LireTout(fichier), kAncien);
  EXPECT_EQ(Lire(fichier), avant);
  EXPECT_EQ(Entrees(data), std::vector<std::string>{"handling.dat"});
  EXPECT_EQ(Entrees(cache / "quintrel").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EnPlaceRate,
    ::testing::Values(CasEnPlaceRate{"DiskFullHalfWay", 4096, true, "fichier trop volumineux",
                                     "l'ancien contenu a été remis en place"},
                      CasEnPlaceRate{"NoRoomForTheSafetyCopy", RLIM_INFINITY, false,
                                     "copie de sécurité impossible", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
