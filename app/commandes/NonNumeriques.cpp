/*
 * Lists values in decimal columns that do not parse as decimal numbers, across every vehicle map
 * and the anim groups, and asks before a save when any are found. Each record's text columns are
 * walked alongside their names. Bikes, flying vehicles and boats are checked on their own record
 * and then on their car record, both under the vehicle's name.
 */
#include "NonNumeriques.h"

#include "Colonnes.h"
#include "Dialogues.h"
#include "Regles.h"
#include "Tables.h"
#include "Texte.h"

namespace {

template <class R>
void Relever(const R& r, const std::string& nom, std::vector<ValeurNonNumerique>& releve) {
  const auto textes = TextesDe(r);
  const auto noms = NomsDe<R>();
  for (std::size_t i = 0; i < textes.size(); ++i) {
    const TexteCompact& v = textes[i]->valeur;
    if (!v.empty() && FormeColonne<R>(i) == FormeValeur::Decimal && !EstNombreDecimal(v))
      releve.push_back({nom, noms[i], v});
  }
}

template <class Carte>
void ReleverSpeciaux(const Carte& carte, std::vector<ValeurNonNumerique>& releve) {
  for (const auto& [nom, r] : carte) {
    Relever(*r, nom, releve);
    if (r->voiture) Relever(*r->voiture, nom, releve);
  }
}

}  // namespace

std::vector<ValeurNonNumerique> ValeursNonNumeriques(const Catalogue& c) {
  std::vector<ValeurNonNumerique> releve;
  for (const auto& [nom, r] : c.Voitures) Relever(*r, nom, releve);
  ReleverSpeciaux(c.Motos, releve);
  ReleverSpeciaux(c.Avions, releve);
  ReleverSpeciaux(c.Bateaux, releve);
  const auto& libelles = LibellesAnimGroup();
  for (const auto& [numero, g] : c.AnimGroups) {
    // A number inside the label table is reported under its label; one outside it, negative or
    // past the end, is reported as its decimal digits.
    const bool connu = numero >= 0 && numero < static_cast<std::int32_t>(libelles.size());
    Relever(*g, connu ? libelles[static_cast<std::size_t>(numero)] : std::to_string(numero),
            releve);
  }
  return releve;
}

bool ConfirmerValeursNumeriques(QWidget* parent, const Catalogue& catalogue) {
  const auto releve = ValeursNonNumeriques(catalogue);
  if (releve.empty()) return true;
  QString texte = QString::fromUtf8("Ces valeurs ne sont pas des nombres que le jeu sait lire :\n");
  // At most ten values are listed: 14 found give ten lines, then "... et 4 autres".
  const std::size_t montres = std::min<std::size_t>(releve.size(), 10);
  for (std::size_t i = 0; i < montres; ++i)
    texte += "\n" + platform::VersQString(releve[i].enregistrement) + " : " +
             QString::fromUtf8(releve[i].colonne) + " = " + platform::VersQString(releve[i].valeur);
  if (releve.size() > montres)
    texte += QString::fromUtf8("\n... et %1 autres").arg(releve.size() - montres);
  texte += QString::fromUtf8("\n\nVoulez-vous enregistrer quand même ?");
  // Only a Yes answer lets the save go on; any other answer returns false.
  return platform::AfficherMessage(parent, platform::Style::Question, "Attention", texte) ==
         platform::Reponse::Oui;
}
