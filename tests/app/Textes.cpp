#include "Textes.h"

#include <sstream>

#include "HandlingWriter.h"
#include "Unit2.h"

std::string TexteStock() {
  std::string lf(DefaultHandlingText());
  std::string crlf;
  for (char c : lf) {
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
    while (b >> tb)
      if (!(a >> ta) || ta != tb) egal = false;
    if (egal) {
      const bool cr = bout > pos && texte[bout - 1] == '\r';
      texte.replace(pos, bout - pos - (cr ? 1 : 0), ligne);
      return texte;
    }
    pos = bout + 1;
  }
  ADD_FAILURE() << "no line starts with " << debut;
  return texte;
}

std::string Ecrit(const Catalogue& catalogue) {
  std::ostringstream s;
  WriteHandlingText(catalogue, s);
  return s.str();
}
