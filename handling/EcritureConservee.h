#pragma once
#include <string>
#include <vector>

#include "Catalogue.h"
#include "HandlingWriter.h"

// The save that keeps the file read last (Catalogue::TexteFichier) as the user wrote it:
// comments, switched-off lines, order, spacing and line ends. Only what the catalogue changed is
// written, so that the text reads back, after the stock text, to the records the canonical
// save gives:
// - a record's current values stand on the last line that names it (the reader's last line
//   wins); a value token there that differs is replaced where it stands, whitespace untouched,
//   and values a short line lacks are appended to it (single blanks) when they differ from
//   what a read of the file gives. Earlier repeats stay as they are;
// - a record no line names is appended, in the canonical line shape and block order, when a
//   read of the stock text then the file would not give its current values (a vehicle an
//   earlier file added, a stock record edited). Appended lines go before a final ";" line when
//   the file ends with one, and take the file's last line end;
// - lines the reader drops, comments and every other byte stay; a file without a final line
//   end keeps none.

// The text such a save writes. Does not check values; with `tropLongues`, lists the records
// whose changed line would be longer than the reader takes (and their longest value).
std::string TexteConserve(const Catalogue& catalogue,
                          std::vector<ChampFautif>* tropLongues = nullptr);

// The canonical save's checks (VerifierValeurs), and no line of the text longer than the reader
// takes (its record's longest value is named); the text only when both pass. Writing it to a
// file is EcrireFichierConserve's (document/EcritureFichier.h).
TexteAEcrire PreparerEcritureConservee(const Catalogue& catalogue);
