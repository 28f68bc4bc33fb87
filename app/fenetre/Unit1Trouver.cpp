// The find popup and the copy of values (Edition menu).
#include <QListView>

#include "Document.h"
#include "FenetreCopierValeurs.h"
#include "FenetreTrouver.h"
#include "ListeModifications.h"
#include "ModeleNoms.h"
#include "Unit1.h"

namespace {

// The captions of the rows' kinds: the tree's nodes, then the anim groups.
std::vector<QString> LegendesTrouvables() {
  std::vector<QString> legendes;
  for (const SorteVehicule& sorte : SortesVehicule())
    legendes.push_back(QString::fromUtf8(sorte.legende));
  legendes.push_back(QString::fromUtf8("Groupe d'animations"));
  return legendes;
}

// The vehicles of kind `sorte`, in the list's order.
void AjouterVehicules(const Catalogue& catalogue, int sorte, std::vector<Trouvable>& trouvables) {
  const auto noms = SortesVehicule().at(static_cast<std::size_t>(sorte)).lister(catalogue);
  for (int i = 0; i < noms->taille(); ++i) trouvables.push_back({sorte, noms->nom(i)});
}

}  // namespace

void TForm1::AllerA1Click() {
  std::vector<Trouvable> trouvables;
  const Catalogue& catalogue = document_->catalogue();
  for (int sorte = 0; sorte < static_cast<int>(SortesVehicule().size()); ++sorte)
    AjouterVehicules(catalogue, sorte, trouvables);
  // The anim groups as their list shows them, by label.
  for (const auto& [libelle, numero] : LabelsInverses)
    if (catalogue.AnimGroups.count(numero)) trouvables.push_back({SorteGroupes, libelle});
  auto* popup = new FenetreTrouver(this, std::move(trouvables), LegendesTrouvables(),
                                   [this](const Trouvable& choisi) {
                                     const bool groupe = choisi.sorte == SorteGroupes;
                                     Modification m{};
                                     m.sorte = choisi.sorte;
                                     m.nom = choisi.nom;
                                     m.page = groupe ? "TabSheetAnimGroup" : nullptr;
                                     m.controle = groupe ? "ListGroups" : "ListBox1";
                                     MontrerModification(std::move(m));
                                   });
  popup->montrer();
}

void TForm1::CopierValeurs1Click() {
  const int sorte = selection_.sorte;
  const QModelIndex ligne = ListBox1->currentIndex();
  if (!selection_.courante().caisse || !ligne.isValid()) return;
  const std::string cible = NomsVehicules->nom(ligne.row());
  std::vector<Trouvable> trouvables;
  AjouterVehicules(document_->catalogue(), sorte, trouvables);
  std::erase_if(trouvables, [&cible](const Trouvable& t) { return t.nom == cible; });
  auto* popup = new FenetreTrouver(
      this, std::move(trouvables), LegendesTrouvables(),
      [this, sorte, cible](const Trouvable& choisi) {
        const SorteVehicule& laSorte = SortesVehicule().at(static_cast<std::size_t>(sorte));
        Catalogue& catalogue = document_->catalogue();
        const EntreeVehicule source = laSorte.trouver(catalogue, choisi.nom);
        const EntreeVehicule destination = laSorte.trouver(catalogue, cible);
        if (!source.caisse || !destination.caisse) return;
        auto* fenetre = new FenetreCopierValeurs(this, *document_, sorte, source, choisi.nom,
                                                 destination, cible);
        fenetre->open();
      });
  popup->montrer();
}
