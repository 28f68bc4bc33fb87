/*
 * Builds the handling texts the window tests feed in and compare: the stock text with CR LF ends,
 * a copy with one line swapped by its leading tokens, a catalogue written back to a string, and
 * extra lines to add.
 */
#include "Textes.h"

#include <sstream>

#include "HandlingWriter.h"
#include "Unit2.h"

std::string TexteStock() {
  std::string lf(DefaultHandlingText());
  std::string crlf;
  for (char c : lf) {
    // Each LF gets a CR put before it, so "a\nb" becomes "a\r\nb".
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

std::string RemplacerLigne(std::string texte, const std::string& debut, const std::string& ligne) {
  std::size_t pos = 0;
  while (pos < texte.size()) {
    const std::size_t fin = texte.find('\n', pos);
    const std::size_t bout = fin == std::string::npos ? texte.size() : fin;
    // Compare the first tokens, whatever whitespace separates them.
    std::istringstream a(texte.substr(pos, bout - pos)), b(debut);
    std::string ta, tb;
    bool egal = true;
    // Only the tokens of debut are checked, so a line with more tokens still matches, and an empty
    // debut matches the first line.
    while (b >> tb)
      if (!(a >> ta) || ta != tb) egal = false;
    if (egal) {
      // Only the text before the line's CR is replaced, so the line keeps its CR LF end while
      // ligne goes in as given.
      const bool cr = bout > pos && texte[bout - 1] == '\r';
      texte.replace(pos, bout - pos - (cr ? 1 : 0), ligne);
      return texte;
    }
    pos = bout + 1;
  }
  // With no matching line the test is marked failed but goes on with the text unchanged.
  ADD_FAILURE() << "no line starts with " << debut;
  return texte;
}

std::string Ecrit(const Catalogue& catalogue) {
  std::ostringstream s;
  WriteHandlingText(catalogue, s);
  return s.str();
}

std::string LignesAjoutees() {
  return
      "NOUVELLE 1500.0 2.0 70 0.0 0.0 0.0 0.0 5 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 0.53 "
      "0.13 0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 24500 00440020 "
      "00400204 0\r\n"
      "ZIPPA 300.0 2.0 70 0.0 0.0 0.0 0.0 5 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 0.53 "
      "0.13 0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 24500 00440020 "
      "00400204 0\r\n"
      "! ZIPPA 0.42 1.2 0.67 0.7 37.0 40.0 0.69 0.13 0.55 0.09 46.0 79.0 0.07 1.6 0.73\r\n";
}
