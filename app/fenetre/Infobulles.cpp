#include "Infobulles.h"

#include <algorithm>
#include <set>

#include "Colonnes.h"
#include "Texte.h"

Plage PlageDe(const std::vector<std::string_view>& valeurs) {
  if (valeurs.empty()) return {};
  // Each value is read once (the comparisons would read both sides every time), with '.' as the
  // decimal point whatever the user's locale.
  std::vector<double> nombres;
  nombres.reserve(valeurs.size());
  for (const std::string_view v : valeurs) {
    double x = 0;
    if (!LireNombreDecimal(v, x)) {
      const auto [min, max] = std::minmax_element(valeurs.begin(), valeurs.end());
      return {std::string(*min), std::string(*max)};
    }
    nombres.push_back(x);
  }
  const auto [min, max] = std::minmax_element(nombres.begin(), nombres.end());
  return {std::string(valeurs[static_cast<std::size_t>(min - nombres.begin())]),
          std::string(valeurs[static_cast<std::size_t>(max - nombres.begin())])};
}

namespace {

using E = Enregistrement;
// Values by column index: views of the catalogue's texts, which outlive the ranges' computation.
using Colonnes = std::vector<std::vector<std::string_view>>;

// Defaults of every column of these records, added to `valeurs`.
template <class R>
void Collecter(const R& r, Colonnes& valeurs) {
  const auto textes = TextesDe(r);
  valeurs.resize(textes.size());
  for (std::size_t i = 0; i < textes.size(); ++i)
    if (!textes[i]->origine.empty()) valeurs[i].push_back(textes[i]->origine);
}

}  // namespace

PlagesStock::PlagesStock(const Catalogue& c) {
  const auto ranger = [this](int sorte, E e, const Colonnes& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      plages_[{sorte, e, static_cast<int>(i)}] = PlageDe(v[i]);
  };
  // Until a file is opened the car lines of the other kinds may still stand in Voitures.
  std::set<std::string> autres;
  const auto voiture = [&c](const auto& r, const std::string& nom) -> const CAISSE* {
    if (r->voiture) return r->voiture;
    const auto v = c.Voitures.find(nom);
    return v == c.Voitures.end() ? nullptr : v->second;
  };
  const auto special = [&](int sorte, E e, const auto& carte) {
    Colonnes propres, caisses;
    for (const auto& [nom, r] : carte) {
      autres.insert(nom);
      Collecter(*r, propres);
      if (const CAISSE* v = voiture(r, nom)) Collecter(*v, caisses);
    }
    ranger(sorte, e, propres);
    ranger(sorte, E::Caisse, caisses);
  };
  special(1, E::Moto, c.Motos);
  special(2, E::Avion, c.Avions);
  special(3, E::Bateau, c.Bateaux);
  Colonnes voitures, groupes;
  for (const auto& [nom, r] : c.Voitures)
    if (!autres.count(nom)) Collecter(*r, voitures);
  ranger(0, E::Caisse, voitures);
  for (const auto& [numero, g] : c.AnimGroups) Collecter(*g, groupes);
  ranger(Groupes, E::AnimGroup, groupes);
}

const Plage& PlagesStock::plage(int sorte, Enregistrement e, int indice) const {
  static const Plage vide;
  const auto p = plages_.find({sorte, e, indice});
  return p == plages_.end() ? vide : p->second;
}

QString InfobulleChamp(const char* colonne, const std::string& defaut, const Plage& plage,
                       const char* sorte) {
  // Appended piece by piece: a click sets some forty of these, and arg() scans its text again
  // for every marker.
  QString texte;
  texte.reserve(96);
  texte += u"Colonne : ";
  texte += QString::fromUtf8(colonne);
  texte += u"\nPar d\u00e9faut : ";
  texte += platform::VersQString(defaut);
  if (!plage.min.empty()) {
    texte += u"\nValeurs d'origine (";
    texte += QString::fromUtf8(sorte);
    texte += u") : ";
    texte += platform::VersQString(plage.min);
    texte += u" \u2013 ";
    texte += platform::VersQString(plage.max);
  }
  return texte;
}

QString InfobulleFlag(int mot, int chiffre, int bit) {
  return QString::fromUtf8("%1\n%2, chiffre %3, valeur %4")
      .arg(QString::fromUtf8(NomFlag(mot, chiffre, bit)), mot == 0 ? "mFlags" : "hFlags")
      .arg(chiffre)
      .arg(bit);
}

QString InfobulleSpecialFlag(const char* legende, int bit) {
  return QString::fromUtf8("%1\nSpecialFlag, valeur %2").arg(QString::fromUtf8(legende)).arg(bit);
}

const char* NomColonne(Enregistrement e, int indice) {
  return SelonEnregistrement(e, [indice]<class R>(std::type_identity<R>) {
    return NomsDe<R>()[static_cast<std::size_t>(indice)];
  });
}

const TexteCompact& DefautColonne(Enregistrement e, const MorvaneStruct& r, int indice) {
  return SelonEnregistrement(
      e, [&r, indice]<class R>(std::type_identity<R>) -> const TexteCompact& {
        return TextesDe(static_cast<const R&>(r))[static_cast<std::size_t>(indice)]->origine;
      });
}
