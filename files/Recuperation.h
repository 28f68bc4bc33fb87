#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Recovery files: the unsaved changes of one open document, kept in the user's state folder
// ($XDG_STATE_HOME/quintrel/recuperation, else ~/.local/state/quintrel/recuperation) so that a
// crash, a kill or a power cut loses at most a moment of work. Each one has a lock file beside
// it ("<name>.verrou"), held by the running program that writes it.

// One value changed since the last save: the record by its kind ("voiture", "moto.voiture",
// "groupe", ...) and name, the column's index in its field list, the new value as written in
// the file.
struct ValeurRecuperee {
  std::string sorte;
  std::string nom;
  int colonne = 0;
  std::string valeur;
  bool operator==(const ValeurRecuperee&) const = default;
};

struct Recuperation {
  std::string fichier;  // the open file's path, file system bytes
  std::uintmax_t taille = 0;  // the fingerprint of its bytes as opened or last saved
  std::uint64_t hash = 0;
  std::int64_t date = 0;  // seconds since 1970, when written
  std::vector<ValeurRecuperee> valeurs;
  bool operator==(const Recuperation&) const = default;
};

// The file's text, and back. A text cut short, with an unknown line or a count that does not
// match gives nullopt. Names and values hold no blank (the handling format splits on them); a
// path holds no line break (such a file gets no recovery file).
std::string TexteRecuperation(const Recuperation& r);
std::optional<Recuperation> LireTexteRecuperation(std::string_view texte);

// The folder of recovery files.
std::filesystem::path DossierRecuperation();
// A new recovery file's name for `fichier` in `dossier`, used by nobody else.
std::filesystem::path NouveauFichierRecuperation(const std::filesystem::path& dossier,
                                                 const std::string& fichier);
// Every recovery file of the folder (".recup"), sorted.
std::vector<std::filesystem::path> FichiersRecuperation(const std::filesystem::path& dossier);

// One recovery file kept in the folder, as the list of them shows it.
struct RecuperationGardee {
  std::filesystem::path chemin;
  std::optional<Recuperation> contenu;  // nullopt: it cannot be read
  bool aPart = false;                   // set aside (unreadable, or its file gone)
  bool enUsage = false;                 // locked by a running program, this one included
  bool fichierExiste = false;           // the file it names is there
  std::int64_t date = 0;  // when written: from its text, else the file's time (seconds)
};
// Every recovery file of the folder, set-aside ones included, the latest first.
std::vector<RecuperationGardee> RecuperationsGardees(const std::filesystem::path& dossier);
// Removes a recovery file no running program holds, with its lock; false when one holds it
// or the file could not be removed.
bool SupprimerRecuperationLibre(const std::filesystem::path& chemin);
// Puts a set-aside recovery file back among those offered at an open; returns its new path,
// or the old one when the move failed or it was not set aside.
std::filesystem::path ReprendreRecuperation(const std::filesystem::path& chemin);

// Writes the recovery file atomically and flushed to disk; empty on success, else the reason.
std::string EcrireRecuperation(const std::filesystem::path& chemin, std::string_view texte);
// Removes the recovery file and its lock file.
void SupprimerRecuperation(const std::filesystem::path& chemin);
// Moves a recovery file that cannot be used (unreadable, its file gone) aside so it is not
// offered again: "<name>.a-part". Returns the new path, or the old one if the move failed.
std::filesystem::path MettreRecuperationAPart(const std::filesystem::path& chemin);

// The lock of one recovery file, held from prendre() until liberer() or destruction. Another
// process holding it makes prendre() fail: that file belongs to a running program.
class VerrouRecuperation {
 public:
  VerrouRecuperation() = default;
  ~VerrouRecuperation() { liberer(); }
  VerrouRecuperation(const VerrouRecuperation&) = delete;
  VerrouRecuperation& operator=(const VerrouRecuperation&) = delete;

  bool prendre(const std::filesystem::path& recuperation);
  void liberer();
  bool tenu() const { return fd_ >= 0; }

 private:
  int fd_ = -1;  // -1 when not held
#ifdef _WIN32
  void* poignee_ = nullptr;
#endif
};
