#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "Catalogue.h"

// A current value that cannot be written as it stands: empty, holding whitespace, or the longest
// value of a line longer than the reader takes.
struct ChampFautif {
  std::string enregistrement;  // vehicle name, or "^ 7" for anim group 7
  std::string champ;           // column name, e.g. "fMass"
};

// Why a save was refused when `fautifs` lists values.
inline constexpr const char* RaisonValeursRefusees =
    "valeurs vides, contenant des blancs ou trop longues";

// Every current text value that is empty or contains whitespace, in writing order; after the
// values of a line longer than LongueurMaxLigne (11,999 characters), its longest value.
std::vector<ChampFautif> VerifierValeurs(const Catalogue& catalogue);

// Writes the nine blocks (car lines, special car lines, special lines, anim groups, ";"),
// CR LF after every line, no line end after the final ";". Does not check values. A special
// record without a car record (only before AttachCarRecords) gets no car line.
void WriteHandlingText(const Catalogue& catalogue, std::ostream& out);
// The same bytes, built in memory.
std::string TexteHandling(const Catalogue& catalogue);

// What a save writes, and what stops it: the text is to be written only when `fautifs` is empty.
struct TexteAEcrire {
  std::string texte;
  std::vector<ChampFautif> fautifs;
};

// The text of the file and the values VerifierValeurs refuses, from one walk over the records.
// Writing it to a file is WriteHandlingFile's (document/EcritureFichier.h).
TexteAEcrire PreparerEcriture(const Catalogue& catalogue);
