#pragma once
#include <cstdint>
#include <vector>

#include "HandlingReader.h"

// What the layout-keeping save needs from the read of the file, kept from that read so that a
// save reads nothing again. Kept only when the read started from a catalogue that holds the stock
// text's records and values alone (what a fresh read starts from): the catalogue right after the
// read is then what a fresh read of the stock text and the file gives.

// One record, in the writing order of the catalogue right after the read.
struct NoteRecord {
  static constexpr std::uint32_t SansLigne = UINT32_MAX;
  const MorvaneStruct* record;
  std::uint64_t empreinte;            // of its values right after the read
  std::uint32_t debut, valeurs, fin;  // its last line in the file (LigneDonnees); debut SansLigne when none
  bool repete;                        // a car record shared by two special records, met again
  bool ecrivable;                     // its values right after the read pass the save's checks
  std::uint8_t sorte;                 // its type: CAISSE, MOTO, AVION, BATEAU, ANIMGROUP
};

struct NotesLecture {
  std::vector<LigneDonnees> lignes;  // noted by the read, until the car records are attached
  std::vector<NoteRecord> records;   // once they are
  // Indices into `records` in the order the records lie in memory (repeats left out): looking
  // at every record that way is several times faster than in name order.
  std::vector<std::uint32_t> parAdresse;
  bool pretes = false;
};

// Before a read of a file as current values: notes begin (and the read notes its lines into
// `lignes`) when the catalogue holds what the stock text gives and nothing else; otherwise none.
void CommencerNotes(Catalogue& catalogue, std::size_t tailleTexte);

// How many records the maps hold, and a fingerprint of their keys and values (name order).
std::size_t NombreRecords(const Catalogue& catalogue);
std::uint64_t EmpreinteCatalogue(const Catalogue& catalogue);

// After the car records are attached: the notes of the read just made, completed.
void TerminerNotes(Catalogue& catalogue);
