#pragma once
#include <string>

#include "Catalogue.h"
#include "Fenetre.h"

// Handling texts for the window's tests.

// The stock handling text with CR LF line ends, as the game's own file would hold it.
std::string TexteStock();
// The stock text with the whole line of one vehicle or group replaced (line's first tokens).
std::string RemplacerLigne(std::string texte, const std::string& debut, const std::string& ligne);
// The lines of a car NOUVELLE and a bike ZIPPA (car line and bike line) the stock text lacks.
std::string LignesAjoutees();
// The handling text a catalogue writes.
std::string Ecrit(const Catalogue& catalogue);
