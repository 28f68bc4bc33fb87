#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "HandlingReader.h"
#include "Regles.h"

// The three-way merge of handling catalogues, value by value: two mods that changed different
// columns of one vehicle merge without a conflict. Pure: it reads three catalogues and says
// what to change in the first of the two sides ("mine"); Appliquer makes the change.

// One record of a catalogue: the kind of its line (SorteLigne::Voiture for the car line of any
// vehicle, bikes, flying vehicles and boats included) and its key.
struct CleRecord {
  SorteLigne sorte;
  std::string cle;  // the vehicle's name, or the anim group's number in decimal
  bool operator==(const CleRecord&) const = default;
};

// One value both sides changed, differently. Values are as the files write them (an integer
// column in decimal).
struct Conflit {
  CleRecord record;
  const char* colonne;  // column name ("fMass", "m_nAnimGroup")
  bool avecBase;        // false when both sides added the record: `base` is then empty
  std::string base, mien, leur;
};

// One value to write into a record.
struct ChangementFusion {
  CleRecord record;
  const char* colonne;
  std::string valeur;
};

struct Fusion {
  // What makes mine the merge, each conflict keeping mine: theirs' values taken, then every
  // value of each record theirs adds. Records in the file's order, columns in column order.
  std::vector<ChangementFusion> changements;
  // Same order.
  std::vector<Conflit> conflits;
  std::size_t valeursPrises = 0;   // values taken from theirs into records mine has
  std::vector<CleRecord> ajoutes;  // records theirs adds (a new bike: its car line and its own)
};

// Decides every value of every record either side holds:
// - unchanged on both sides, or changed alike, or only respelled: mine's bytes are kept;
// - changed on theirs only: theirs' bytes are taken;
// - changed on both sides differently: a conflict, mine kept until chosen otherwise.
// Values compare as the game reads them (MemesValeurs with the column's form). A record theirs
// has and mine lacks is added whole, unless the base holds it with the same values; a record
// mine has and theirs lacks is kept (a file cannot delete). A record both sides hold and the
// base lacks is merged with no base: equal values kept, different ones conflicts. A car record
// is found by its vehicle's name, so a special line one side adds for a car the other has joins
// that car.
Fusion Fusionner(const Catalogue& base, const Catalogue& mien, const Catalogue& leur);

// The record `record` designates in `catalogue`, or nullptr.
const MorvaneStruct* RecordDe(const Catalogue& catalogue, const CleRecord& record);

// Value `colonne` of that record as the file writes it (an integer in decimal), and the
// column's form. False when the catalogue has no such record or the record no such column.
bool LireValeur(const Catalogue& catalogue, const CleRecord& record, std::string_view colonne,
                std::string& valeur, FormeValeur* forme = nullptr);

enum class Cote { Mien, Leur };

// The changes of `fusion` with a side chosen for each conflict (`choix` in the order of
// `fusion.conflits`; missing entries keep mine).
std::vector<ChangementFusion> ChangementsChoisis(const Fusion& fusion,
                                                 const std::vector<Cote>& choix);

// What Appliquer did, enough to undo it.
struct Annulation {
  std::vector<ChangementFusion> anciens;  // the values replaced, in the order they were replaced
  std::vector<CleRecord> crees;     // records created, in the order they were created
};

// Writes each value into `catalogue`'s record. A record the catalogue lacks is created, with
// the values it gets as its defaults too (as a vehicle an opened file adds): its car record is
// created before a special record of its name, which is linked to it. An unknown column or a
// value an integer column cannot hold is left out.
Annulation Appliquer(Catalogue& catalogue, const std::vector<ChangementFusion>& changements);

// Undoes Appliquer: the replaced values back, the created records released.
void Defaire(Catalogue& catalogue, const Annulation& annulation);

// Reads a catalogue as the editor does: the stock text as the defaults, then `fichier` over
// it, car records attached. With `lignes`, notes the file's data lines (HandlingReader.h) in
// the catalogue's records. Returns what the read could not keep. The catalogue must be new.
RapportLecture LireCatalogue(Catalogue& catalogue, std::string_view stock, std::string_view fichier,
                             std::vector<LigneDonnees>* lignes = nullptr);
