/*
 * Both entry points prepare text from the catalogue, one plain and one keeping the file's layout,
 * and share Ecrire, which leaves the disk untouched when any value was refused and otherwise hands
 * the text to RemplacerFichier.
 */
#include "EcritureFichier.h"

#include "AtomicFile.h"
#include "EcritureConservee.h"

namespace {

ResultatEcriture Ecrire(TexteAEcrire aEcrire, const std::filesystem::path& chemin) {
  ResultatEcriture resultat;
  // Refused values: the file is not touched and the offending fields go back to the caller.
  if (!aEcrire.fautifs.empty()) {
    resultat.ok = false;
    resultat.raison = RaisonValeursRefusees;
    resultat.fautifs = std::move(aEcrire.fautifs);
    return resultat;
  }
  resultat.raison = RemplacerFichier(chemin, aEcrire.texte);
  // An empty reason means success; only then does ecrit carry the written bytes.
  resultat.ok = resultat.raison.empty();
  if (resultat.ok) resultat.ecrit = std::move(aEcrire.texte);
  return resultat;
}

}  // namespace

ResultatEcriture WriteHandlingFile(const Catalogue& catalogue,
                                   const std::filesystem::path& chemin) {
  return Ecrire(PreparerEcriture(catalogue), chemin);
}

ResultatEcriture EcrireFichierConserve(const Catalogue& catalogue,
                                       const std::filesystem::path& chemin) {
  return Ecrire(PreparerEcritureConservee(catalogue), chemin);
}
