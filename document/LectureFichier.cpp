/*
 * Reads the whole file under a size cap, and parses it into the catalogue only when the read
 * succeeded.
 */
#include "LectureFichier.h"

#include "FichierEntier.h"

ResultatLecture ReadHandlingFile(Catalogue& catalogue, const std::filesystem::path& chemin) {
  ResultatLecture resultat;
  std::string contenu;
  resultat.raison = LireFichierEntier(chemin, TailleMaxHandling, contenu);
  resultat.ok = resultat.raison.empty();
  if (resultat.ok) resultat.rapport = OuvrirTexteHandling(catalogue, contenu);
  return resultat;
}
