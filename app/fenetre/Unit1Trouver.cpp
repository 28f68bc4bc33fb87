// The find popup, the copy of values and the comparison (Edition menu).
#include <QListView>

#include "Document.h"
#include "FenetreCopierValeurs.h"
#include "FenetreTrouver.h"
#include "FormComparer.h"
#include "ListeModifications.h"
#include "ModeleNoms.h"
#include "Unit1.h"

namespace {

// The captions of the rows' kinds: the tree's nodes, then the anim groups.
std::vector<QString> LegendesTrouvables() {
  // One caption per kind, in SortesVehicule order, with the anim groups' caption last.
  std::vector<QString> legendes;
  for (const SorteVehicule& sorte : SortesVehicule())
    legendes.push_back(QString::fromUtf8(sorte.legende));
  legendes.push_back(QString::fromUtf8("Groupe d'animations"));
  return legendes;
}

}  // namespace

// Built on the first call, then the cached list is returned whenever trouvables_ is set.
std::shared_ptr<const ListeTrouvables> TForm1::Trouvables() {
  if (trouvables_) return trouvables_;
  auto liste = std::make_shared<ListeTrouvables>();
  const Catalogue& catalogue = document_->catalogue();
  // The vehicles of each kind in the list's order.
  std::vector<std::unique_ptr<SourceNoms>> sources;
  // Counts the rows ahead of the reservation: for example, 2 anim groups and kinds of 3 and 4
  // vehicles give 9.
  std::size_t lignes = catalogue.AnimGroups.size();
  for (const SorteVehicule& sorte : SortesVehicule()) {
    sources.push_back(sorte.lister(catalogue));
    lignes += static_cast<std::size_t>(sources.back()->taille());
  }
  liste->reserver(lignes, 0);
  // A vehicle's kind is its index in sources, which follows SortesVehicule.
  for (std::size_t sorte = 0; sorte < sources.size(); ++sorte)
    for (int i = 0; i < sources[sorte]->taille(); ++i)
      liste->ajouter(static_cast<int>(sorte), sources[sorte]->nom(i));
  // The anim groups as their list shows them, by label.
  for (const auto& [libelle, numero] : LabelsInverses)
    if (catalogue.AnimGroups.count(numero)) liste->ajouter(SorteGroupes, libelle);
  trouvables_ = std::move(liste);
  return trouvables_;
}

// Offers every row, with no filter. A group opens TabSheetAnimGroup and focuses ListGroups; a
// vehicle keeps the current page and focuses ListBox1.
void TForm1::AllerA1Click() {
  auto* popup = new FenetreTrouver(this, Trouvables(), LegendesTrouvables(), {},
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
  // Needs a current vehicle with a car record and a valid row; otherwise nothing opens.
  if (!selection_.courante().caisse || !ligne.isValid()) return;
  const std::string cible = NomsVehicules->nom(ligne.row());
  // Offers only other vehicles of the same kind. The kind and the name are captured now, so a
  // later change of selection does not change the target.
  auto* popup = new FenetreTrouver(
      this, Trouvables(), LegendesTrouvables(),
      [sorte, cible](int autre, std::string_view nom) { return autre == sorte && nom != cible; },
      [this, sorte, cible](const Trouvable& choisi) {
        const SorteVehicule& laSorte = SortesVehicule().at(static_cast<std::size_t>(sorte));
        Catalogue& catalogue = document_->catalogue();
        // Both entries are looked up by name again when a row is chosen, and nothing opens if
        // either is gone.
        const EntreeVehicule source = laSorte.trouver(catalogue, choisi.nom);
        const EntreeVehicule destination = laSorte.trouver(catalogue, cible);
        if (!source.caisse || !destination.caisse) return;
        auto* fenetre = new FenetreCopierValeurs(this, *document_, sorte, source, choisi.nom,
                                                 destination, cible);
        // open() shows the dialog window-modal, and it deletes itself on close.
        fenetre->open();
      });
  popup->montrer();
}

// Has the same precondition as CopierValeurs1Click. Each choice opens a new FormComparer beside
// the main window, without blocking it.
void TForm1::Comparer1Click() {
  const int sorte = selection_.sorte;
  const QModelIndex ligne = ListBox1->currentIndex();
  if (!selection_.courante().caisse || !ligne.isValid()) return;
  const std::string nom = NomsVehicules->nom(ligne.row());
  // Any other vehicle: every kind has the car columns; anim groups have none.
  auto* popup = new FenetreTrouver(
      this, Trouvables(), LegendesTrouvables(),
      [sorte, nom](int autre, std::string_view autreNom) {
        // Excludes the anim groups and the vehicle itself; vehicles of other kinds remain.
        return autre != SorteGroupes && !(autre == sorte && autreNom == nom);
      },
      [this, sorte, nom](const Trouvable& choisi) {
        auto* fenetre =
            new FormComparer(this, *document_, {sorte, nom}, {choisi.sorte, choisi.nom});
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
      });
  popup->montrer();
}
