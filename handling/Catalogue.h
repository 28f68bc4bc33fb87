#pragma once
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Animgroup.h"
#include "Avion.h"
#include "Bateau.h"
#include "Caisse.h"
#include "Moto.h"

struct RapportLecture;  // HandlingReader.h
struct LigneDonnees;    // HandlingReader.h
struct NotesLecture;    // NotesLecture.h

// Vehicle names sort by unsigned byte value ("POLICE" < "POLICE2", "Z" < "a");
// std::char_traits<char> already compares that way.
using NomsVehicules = std::less<std::string>;

// Every vehicle and anim group the editor knows. The catalogue owns every record and releases
// each exactly once when it is destroyed; the maps only refer to records. A car record of a
// bike, flying vehicle or boat is reached through the special record's `voiture` while the
// catalogue is attached, and is an entry of Voitures again while it is returned.
class Catalogue {
 public:
  Catalogue();
  ~Catalogue();
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  std::map<std::string, CAISSE*, NomsVehicules> Voitures;
  std::map<std::string, MOTO*, NomsVehicules> Motos;
  std::map<std::string, AVION*, NomsVehicules> Avions;
  std::map<std::string, BATEAU*, NomsVehicules> Bateaux;
  std::map<std::int32_t, ANIMGROUP*> AnimGroups;

  // The texts the records were read from: the stock text (read in mode Defauts) and the file
  // read last. A save that keeps the file's layout starts from them
  // (EcritureConservee.h).
  std::string TexteDefauts, TexteFichier;

  // What that save keeps from the read of TexteFichier (NotesLecture.h); every read drops it,
  // and a read of a file over a catalogue holding only the stock text's records makes it anew.
  std::unique_ptr<NotesLecture> Notes;

  // Record factory and release, used by the reader; the catalogue keeps ownership.
  template <typename T>
  T* creer();
  template <typename T>
  void liberer(T* record);

  // The records' storage, defined for the reader in CatalogueStockage.h.
  struct Stockage;

 private:
  std::unique_ptr<Stockage> stockage_;

  // The reader notes the special records it adds to the catalogue; AttachCarRecords releases
  // those it cannot link to a car record.
  friend void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                               RapportLecture& rapport);
  friend void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                               RapportLecture& rapport, std::vector<LigneDonnees>& lignes);
  friend void AttachCarRecords(Catalogue& catalogue, RapportLecture& rapport);
  friend std::size_t HashValeurs(const Catalogue& catalogue);
  // The save that keeps the file's layout notes the read when it starts from the stock alone.
  friend void CommencerNotes(Catalogue& catalogue, std::size_t tailleTexte);
};

// Reads every data line of `in` into the catalogue: in mode Defauts creates records, in mode
// Valeurs updates existing ones (and keeps complete lines of vehicles or anim groups the
// catalogue lacks as new records). Any number of catalogues can be read, each in its own mode. Lines end with LF; a CR before the LF is dropped. Lines longer
// than 11,999 characters are skipped. Reports nothing: HandlingReader.h has the version that
// says which lines it dropped or read only in part.
void ReadHandlingText(Catalogue& catalogue, std::istream& in, ModeLecture mode);
// The same over a text already in memory (the stream version reads `in` to its end, then this).
void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode);

// Puts the car records of bikes, boats and flying vehicles back into Voitures under their names.
void ReturnCarRecords(Catalogue& catalogue);

// Links bikes, boats and flying vehicles to their car records and takes those out of Voitures.
// Special records that the last read added and that found no car record are released
// (HandlingReader.h has the version that reports their lines).
void AttachCarRecords(Catalogue& catalogue);

// The record of kind R filed under `cle` (a vehicle name; for an anim group, its number in
// decimal), or nullptr. A car record is found by its vehicle's name wherever it is filed: in
// Voitures, or as the car record of a bike, flying vehicle or boat.
template <class R>
const R* TrouverRecord(const Catalogue& catalogue, std::string_view cle);
template <class R>
R* TrouverRecord(Catalogue& catalogue, std::string_view cle) {
  return const_cast<R*>(TrouverRecord<R>(std::as_const(catalogue), cle));
}

// Resets every record of the catalogue (special records with their car records).
void ResetAllRecords(Catalogue& catalogue);

// A hash of every current value the catalogue holds, a car record's flags as eight digits (as
// showing the car pads them): an edit changes it, browsing does not. The records are read in the
// order they lie in memory, not the file's (several times faster on a large file), an order
// only a read changes: compare hashes of one catalogue taken between two reads.
std::size_t HashValeurs(const Catalogue& catalogue);
