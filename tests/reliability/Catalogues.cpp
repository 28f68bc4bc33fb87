/*
 * Shared helpers: the stock handling text with CRLF line ends, a catalogue opened the way a file
 * is, and a search for a written line by its first tokens.
 */
#include "Catalogues.h"

#include <gtest/gtest.h>

#include "Unit2.h"

std::string TexteJeu() {
  std::string texte;
  for (const char c : DefaultHandlingText()) {
    if (c == '\n') texte += '\r';
    texte += c;
  }
  return texte;
}

CatalogueOuvert::CatalogueOuvert(std::string_view fichier) {
  // Defaults must be read first: the file's values then overwrite them before the car records are
  // attached.
  ReadHandlingText(catalogue, DefaultHandlingText(), ModeLecture::Defauts);
  ReadHandlingText(catalogue, fichier, ModeLecture::Valeurs);
  AttachCarRecords(catalogue);
}

std::string LigneEcrite(const std::string& texte, const std::string& debut) {
  for (std::size_t pos = 0; pos < texte.size();) {
    const std::size_t fin = texte.find("\r\n", pos);
    const std::string ligne = texte.substr(pos, fin == std::string::npos ? fin : fin - pos);
    // The trailing blank keeps "^ 7" from matching "^ 70".
    if (ligne.starts_with(debut + " ")) return ligne;
    if (fin == std::string::npos) break;
    pos = fin + 2;
  }
  ADD_FAILURE() << "no written line starts with " << debut;
  return {};
}
