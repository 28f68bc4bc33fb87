/*
 * Builds the writes that give one vehicle another's values, page by page, and the list of pages
 * such a copy can offer. Both walk PagesVehicule, then PagesFlags, so the order of the pages
 * matches the order of the writes. Each write is made only where the target's value differs, and
 * holds the target record and the column index. The writes are gathered for the caller to apply.
 */
#include "CopieValeurs.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "Champs.h"

namespace {

// A page counts as ticked when its object name is in the list exactly.
bool Cochee(const std::vector<std::string>& pages, std::string_view nom) {
  return std::find(pages.begin(), pages.end(), nom) != pages.end();
}

// The column `colonne` of `cible` takes the value of `source`, when they differ.
template <class R>
void CopierTexte(const R& source, R& cible, int colonne, std::vector<Ecriture>& ecritures) {
  // The column is an index into TextesDe, the same for source and target since both are of type R.
  const auto i = static_cast<std::size_t>(colonne);
  const TexteCompact& valeur = TextesDe(source)[i]->valeur;
  TexteCompact& champ = TextesDe(cible)[i]->valeur;
  if (champ != valeur) ecritures.push_back(Ecriture::DeTexte(champ, valeur, {&cible, colonne}));
}

template <class R>
void CopierEntier(const R& source, R& cible, std::vector<Ecriture>& ecritures) {
  const bivar<std::int32_t>* valeur = EntierDe(source);
  bivar<std::int32_t>* champ = EntierDe(cible);
  // No write when either record has no integer field. The integer's column index is
  // NombreColonnes<R>, one past the last text column, as in the comparison.
  if (valeur && champ && champ->valeur != valeur->valeur)
    ecritures.push_back(Ecriture::DEntier(
        champ->valeur, valeur->valeur, {&cible, static_cast<int>(NombreColonnes<R>)}));
}

// Every value of the line: a kind's own page shows its special record whole.
template <class R>
void CopierLigne(const R& source, R& cible, std::vector<Ecriture>& ecritures) {
  // The whole line goes across: every text column, then the integer.
  for (int colonne = 0; colonne < static_cast<int>(NombreColonnes<R>); ++colonne)
    CopierTexte(source, cible, colonne, ecritures);
  CopierEntier(source, cible, ecritures);
}

}  // namespace

// A kind whose page is null offers only the car pages and the flag pages.
std::vector<PageCopiable> PagesCopiables(int sorte) {
  const char* pageSorte = SortesVehicule().at(static_cast<std::size_t>(sorte)).page;
  std::vector<PageCopiable> pages;
  for (const PageChamps& page : PagesVehicule())
    if (page.enregistrement == Enregistrement::Caisse ||
        (pageSorte && std::string_view(page.nomPage) == pageSorte))
      pages.push_back({page.nomPage, page.titre});
  for (const PageFlags& page : PagesFlags()) pages.push_back({page.nomPage, page.titre});
  return pages;
}

std::vector<Ecriture> EcrituresCopie(int sorte, const EntreeVehicule& source,
                                     const EntreeVehicule& cible,
                                     const std::vector<std::string>& pages) {
  std::vector<Ecriture> ecritures;
  // Empty when either entry has no car record, or when both point at the same one, so a vehicle is
  // never copied onto itself.
  if (!source.caisse || !cible.caisse || source.caisse == cible.caisse) return ecritures;
  const SorteVehicule& laSorte = SortesVehicule().at(static_cast<std::size_t>(sorte));
  for (const PageChamps& page : PagesVehicule()) {
    // Unticked pages add nothing.
    if (!Cochee(pages, page.nomPage)) continue;
    if (page.enregistrement == Enregistrement::Caisse) {
      for (const GroupeChamps& groupe : page.groupes)
        for (const LigneChamp& ligne : groupe.lignes)
          CopierTexte(*source.caisse, *cible.caisse,
                      IndiceChamp(Enregistrement::Caisse, ligne.colonne), ecritures);
      // The general page also shows the anim group, in its drop-down list.
      if (std::string_view(page.nomPage) == "TabSheetGeneral")
        CopierEntier(*source.caisse, *cible.caisse, ecritures);
    } else if (page.enregistrement == laSorte.enregistrement && source.propre && cible.propre) {
      // The kind's own line is copied only when this page holds the kind's record and both entries
      // have one.
      SelonEnregistrement(laSorte.enregistrement, [&](auto type) {
        using R = typename decltype(type)::type;
        if constexpr (!std::is_same_v<R, CAISSE> && !std::is_same_v<R, ANIMGROUP>)
          CopierLigne(static_cast<const R&>(*source.propre), static_cast<R&>(*cible.propre),
                      ecritures);
      });
    }
  }
  // A flag page shows the whole word, bit by bit.
  for (const PageFlags& page : PagesFlags())
    if (Cochee(pages, page.nomPage))
      CopierTexte(*source.caisse, *cible.caisse,
                  IndiceColonne<CAISSE>(page.mot == 0 ? "mFlags" : "hFlags"), ecritures);
  return ecritures;
}
