// The sample of a long series, apart from the chart itself: a build without Qt Charts has it too.
#include <QLocale>
#include <algorithm>

#include "FenetreGraphique.h"

SerieGraphique Echantillonner(SerieGraphique serie, std::size_t limite) {
  const std::size_t n = serie.barres.size();
  if (n <= limite || limite < 3) return serie;
  std::vector<std::size_t> gardes(limite);
  for (std::size_t k = 0; k < limite; ++k) gardes[k] = (k * (n - 1) + (limite - 1) / 2) / (limite - 1);
  // The highlighted bar takes the place of its nearest kept neighbour inside the ends.
  if (serie.choisie >= 0) {
    const auto choisie = static_cast<std::size_t>(serie.choisie);
    const auto apres = std::lower_bound(gardes.begin(), gardes.end(), choisie);
    if (*apres != choisie) {
      auto voisin = apres - 1;
      if (voisin == gardes.begin() || (apres + 1 != gardes.end() && *apres - choisie < choisie - *voisin))
        voisin = apres;
      *voisin = choisie;
    }
  }
  std::vector<BarreGraphique> barres;
  barres.reserve(limite);
  int choisie = -1;
  for (std::size_t i : gardes) {
    if (static_cast<int>(i) == serie.choisie) choisie = static_cast<int>(barres.size());
    barres.push_back(std::move(serie.barres[i]));
  }
  const QLocale francais(QLocale::French);
  serie.titre += QString::fromUtf8(" (%1 barres sur %2, réparties sur toutes les valeurs ; "
                                   "filtrez le tableau pour toutes les voir)")
                     .arg(francais.toString(static_cast<qulonglong>(limite)),
                          francais.toString(static_cast<qulonglong>(n)));
  serie.barres = std::move(barres);
  serie.choisie = choisie;
  return serie;
}
