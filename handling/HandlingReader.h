#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Regles.h"

// How much of a reported line is kept, and how many lines are listed one by one (the count
// goes on beyond that, so a file of another kind does not fill the memory).
inline constexpr std::size_t LongueurDebutLigne = 40;
inline constexpr std::size_t MaxLignesIgnorees = 1000;

struct LigneIgnoree {
  std::size_t numero;    // line number, from 1
  RaisonIgnoree raison;  // the first reason found for that line
  std::string debut;     // its first LongueurDebutLigne bytes, as in the file (Windows-1252)
};

// What a read could not keep. A save writes the catalogue, so a line listed here will not be in
// the saved file as it was.
struct RapportLecture {
  std::vector<LigneIgnoree> lignes;  // in line order, the first MaxLignesIgnorees of them
  std::size_t nombreIgnorees = 0;    // every line reported, listed or not
  std::size_t lignesGardees = 0;     // data lines read, in whole or in part; 0: not a handling file
};

// ReadHandlingText (Catalogue.h) that also reports; `rapport` is replaced. Like every read, it
// keeps a copy of `texte` in the catalogue (TexteDefauts or TexteFichier). A special line whose
// vehicle has no car line is known only when the car records are attached: the
// AttachCarRecords below adds those lines to the same report.
void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                      RapportLecture& rapport);
void AttachCarRecords(Catalogue& catalogue, RapportLecture& rapport);

// Where a data line that went into a record stands in the text, as byte offsets: the line from
// its first byte to its end (before its LF or CR LF), and where its values begin (right after
// the kind character and the name or number).
struct LigneDonnees {
  const MorvaneStruct* record;
  std::size_t debut, valeurs, fin;
};

// The same read, which also notes, in line order, every data line it filed into a record, in
// whole or in part (lines it dropped are not noted). It keeps no copy of `texte`: the caller
// holds the text the offsets refer to.
void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                      RapportLecture& rapport, std::vector<LigneDonnees>& lignes);

// The whole open of a handling text over a catalogue that holds the stock text: the car
// records returned (there are none before the first open), the text read as current values,
// the car records attached.
RapportLecture OuvrirTexteHandling(Catalogue& catalogue, std::string_view texte);
