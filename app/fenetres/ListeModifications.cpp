/*
 * Finds every field of the catalogue whose current value differs from its origin and lists them in
 * a dialog that can be filtered and sorted. Modifications walks the cars, then the three special
 * vehicle kinds (each with its car record first), then the anim groups. It names each field
 * through Places, one lazily built map from record class and column name to the label, page and
 * control the main window uses. Localiser uses the same map to tell where a single cell is shown.
 * ModeleModifications holds the rows, and FenetreModifications puts a text filter over them and
 * rebuilds them on each actualiser().
 */
#include "ListeModifications.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <map>
#include <utility>

#include "Colonnes.h"
#include "Marques.h"
#include "Regles.h"
#include "Sortes.h"
#include "Tables.h"
#include "Texte.h"

namespace {

// Where a field appears: its trimmed label, the object name of its page and that of its control,
// the control being null for fields with no edit of their own.
struct Place {
  QString libelle;
  const char* page;
  const char* controle;
};

// Where each column of each record class is shown: from the page tables, plus the fields that
// have no edit of their own.
const std::map<std::pair<Enregistrement, std::string>, Place>& Places() {
  // Built once, on the first call, and shared by LibelleChamp, Modifications and Localiser.
  // Assignment through operator[] lets a later source replace an earlier entry with the same
  // record class and column.
  static const auto places = [] {
    std::map<std::pair<Enregistrement, std::string>, Place> p;
    for (const PageChamps& page : PagesVehicule())
      for (const GroupeChamps& g : page.groupes)
        for (const LigneChamp& l : g.lignes)
          p[{page.enregistrement, l.colonne}] = {QString::fromUtf8(l.label).trimmed(), page.nomPage,
                                                 l.controle};
    for (const GroupeChamps& g : GroupesAnimGroup())
      for (const LigneChamp& l : g.lignes)
        p[{Enregistrement::AnimGroup, l.colonne}] = {QString::fromUtf8(l.label).trimmed(),
                                                     "TabSheetAnimGroup", l.controle};
    // Each flags page maps onto a whole flags column: mot 0 names mFlags and any other value
    // hFlags, so if several pages share a word, the last page's title stays.
    for (const PageFlags& page : PagesFlags())
      p[{Enregistrement::Caisse, page.mot == 0 ? "mFlags" : "hFlags"}] = {
          QString::fromUtf8(page.titre), page.nomPage, nullptr};
    // Set after the loops, so these two entries win over any table entry with the same key.
    p[{Enregistrement::Caisse, "m_nAnimGroup"}] = {
        QString::fromUtf8("Groupe d'animations :").trimmed(), "TabSheetGeneral",
        "ComboAnimationGroupCaisse"};
    p[{Enregistrement::AnimGroup, "SpecialFlag"}] = {"SpecialFlag", "TabSheetAnimGroup", nullptr};
    return p;
  }();
  return places;
}

// Appends one Modification per changed field of r. Text fields come first, in column order, and
// are compared by MemesTextes with the column's form, so equal values written differently don't
// count. Then comes the record's integer field, if its list declares one; it is compared exactly
// and written in decimal. A column missing from Places keeps its raw name as label, with null page
// and control.
template <class R>
void Ajouter(int sorte, const std::string& nom, Enregistrement e, const R& r,
             std::vector<Modification>& lignes) {
  const auto textes = TextesDe(r);
  const auto noms = NomsDe<R>();
  const auto ajouter = [&](const char* colonne, const std::string& defaut,
                           const std::string& courant) {
    const auto place = Places().find({e, colonne});
    const bool connue = place != Places().end();
    lignes.push_back({sorte, nom, connue ? place->second.libelle : QString::fromUtf8(colonne),
                      colonne, defaut, courant, connue ? place->second.page : nullptr,
                      connue ? place->second.controle : nullptr});
  };
  for (std::size_t i = 0; i < textes.size(); ++i) {
    const std::string &courant = textes[i]->valeur, &defaut = textes[i]->origine;
    if (!MemesTextes(FormeColonne<R>(i), courant, defaut)) ajouter(noms[i], defaut, courant);
  }
  // if constexpr discards this branch for record classes whose list declares no integer member, so
  // the member pointer is only used where it exists.
  if constexpr (ListeChamps<R>::entier != nullptr) {
    const auto& entier = r.*ListeChamps<R>::entier;
    if (entier.valeur != entier.origine)
      ajouter(ListeChamps<R>::nomEntier, std::to_string(entier.origine),
              std::to_string(entier.valeur));
  }
}

// For each special vehicle, its car record's changes come before its own, both under the vehicle's
// kind and name; a vehicle without a car record lists only its own fields.
template <class Carte>
void AjouterSpeciaux(int sorte, Enregistrement e, const Carte& carte,
                     std::vector<Modification>& lignes) {
  for (const auto& [nom, r] : carte) {
    if (r->voiture) Ajouter(sorte, nom, Enregistrement::Caisse, *r->voiture, lignes);
    Ajouter(sorte, nom, e, *r, lignes);
  }
}

// Column headers in the order data() fills them; columnCount and texteTabule take their width from
// this array's size.
const char* const kEntetes[] = {"Type", "Véhicule", "Champ", "Colonne", "Par défaut", "Actuelle"};

}  // namespace

QString LibelleChamp(Enregistrement e, const char* colonne) {
  const auto place = Places().find({e, colonne});
  return place == Places().end() ? QString::fromUtf8(colonne) : place->second.libelle;
}

// Within each kind, rows follow the map's order; kinds come 0 to 3, then the anim groups under
// SorteGroupes. An anim group number outside LibellesAnimGroup's range, say -1 or one past its
// end, is named by its digits.
std::vector<Modification> Modifications(const Catalogue& c) {
  std::vector<Modification> lignes;
  for (const auto& [nom, r] : c.Voitures) Ajouter(0, nom, Enregistrement::Caisse, *r, lignes);
  AjouterSpeciaux(1, Enregistrement::Moto, c.Motos, lignes);
  AjouterSpeciaux(2, Enregistrement::Avion, c.Avions, lignes);
  AjouterSpeciaux(3, Enregistrement::Bateau, c.Bateaux, lignes);
  const auto& libelles = LibellesAnimGroup();
  for (const auto& [numero, g] : c.AnimGroups) {
    const bool connu = numero >= 0 && numero < static_cast<std::int32_t>(libelles.size());
    Ajouter(SorteGroupes,
            connu ? libelles[static_cast<std::size_t>(numero)] : std::to_string(numero),
            Enregistrement::AnimGroup, *g, lignes);
  }
  return lignes;
}

namespace {

// An index past the text columns names the record's integer field, which is laid out after them.
// Default and current stay empty; only the location is filled.
template <class R>
Modification Place(int sorte, const std::string& nom, Enregistrement e, int colonne) {
  const auto noms = NomsDe<R>();
  const char* nomColonne = static_cast<std::size_t>(colonne) < noms.size()
                               ? noms[static_cast<std::size_t>(colonne)]
                               : ListeChamps<R>::nomEntier;
  const auto place = Places().find({e, nomColonne});
  if (place == Places().end())
    return {sorte, nom, QString::fromUtf8(nomColonne), nomColonne, {}, {}, nullptr, nullptr};
  return {sorte,      nom, place->second.libelle, nomColonne, {}, {}, place->second.page,
          place->second.controle};
}

// A cell may sit on the vehicle's own record or on its car record. The second case is located with
// the car column list and the Caisse class, still under this kind and name. Returns at the first
// vehicle that matches either.
template <class R, class Carte>
std::optional<Modification> ChercherSpecial(int sorte, Enregistrement e, const Carte& carte,
                                            const Cellule& cellule) {
  for (const auto& [nom, r] : carte) {
    if (r == cellule.enregistrement) return Place<R>(sorte, nom, e, cellule.colonne);
    if (r->voiture == cellule.enregistrement)
      return Place<CAISSE>(sorte, nom, Enregistrement::Caisse, cellule.colonne);
  }
  return std::nullopt;
}

}  // namespace

// Searches cars, bikes, flying vehicles, boats, then anim groups, and stops at the first match, so
// a car record that also stands in Voitures is reported as a car.
std::optional<Modification> Localiser(const Catalogue& c, const Cellule& cellule) {
  for (const auto& [nom, r] : c.Voitures)
    if (r == cellule.enregistrement)
      return Place<CAISSE>(0, nom, Enregistrement::Caisse, cellule.colonne);
  if (auto m = ChercherSpecial<MOTO>(1, Enregistrement::Moto, c.Motos, cellule)) return m;
  if (auto m = ChercherSpecial<AVION>(2, Enregistrement::Avion, c.Avions, cellule)) return m;
  if (auto m = ChercherSpecial<BATEAU>(3, Enregistrement::Bateau, c.Bateaux, cellule)) return m;
  const auto& libelles = LibellesAnimGroup();
  for (const auto& [numero, g] : c.AnimGroups)
    if (g == cellule.enregistrement) {
      const bool connu = numero >= 0 && numero < static_cast<std::int32_t>(libelles.size());
      return Place<ANIMGROUP>(SorteGroupes,
                              connu ? libelles[static_cast<std::size_t>(numero)]
                                    : std::to_string(numero),
                              Enregistrement::AnimGroup, cellule.colonne);
    }
  return std::nullopt;
}

// A model reset: attached views and the proxy re-read every row, and views drop their selection.
void ModeleModifications::remplacer(std::vector<Modification> lignes) {
  beginResetModel();
  lignes_ = std::move(lignes);
  endResetModel();
}

int ModeleModifications::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}
int ModeleModifications::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(std::size(kEntetes));
}

// Only DisplayRole is served; the rows are read-only. Column 0 uses the anim group caption for
// SorteGroupes and otherwise the kind's legend, at() throwing for a kind outside SortesVehicule.
QVariant ModeleModifications::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  const Modification& m = ligne(index.row());
  switch (index.column()) {
    case 0:
      return m.sorte == SorteGroupes ? QString::fromUtf8("Groupe d'animations")
                                     : QString::fromUtf8(SortesVehicule().at(m.sorte).legende);
    case 1:
      return platform::VersQString(m.nom);
    case 2:
      return m.champ;
    case 3:
      return QString::fromUtf8(m.colonne);
    case 4:
      return platform::VersQString(m.defaut);
    case 5:
      return platform::VersQString(m.courant);
    default:
      return {};
  }
}

// Vertical and out-of-range sections fall back to the base class, which numbers rows from 1.
QVariant ModeleModifications::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
    return QAbstractTableModel::headerData(section, o, role);
  return QString::fromUtf8(kEntetes[section]);
}

FenetreModifications::FenetreModifications(const Catalogue& catalogue, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue) {
  setObjectName("FenetreModifications");
  modele_ = new ModeleModifications(this);
  filtre_ = new QSortFilterProxyModel(this);
  filtre_->setSourceModel(modele_);
  filtre_->setFilterKeyColumn(-1);  // any column
  filtre_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  filtre_->setSortCaseSensitivity(Qt::CaseInsensitive);

  saisie_ = new QLineEdit(this);
  saisie_->setObjectName("FiltreModifications");
  saisie_->setPlaceholderText(QString::fromUtf8("Filtrer ..."));
  saisie_->setClearButtonEnabled(true);
  // Typing refilters at once and the title follows, since the title counts the rows that pass the
  // filter.
  connect(saisie_, &QLineEdit::textChanged, this, [this](const QString& texte) {
    filtre_->setFilterFixedString(texte);
    titrer();
  });

  table_ = new QTableView(this);
  table_->setObjectName("TableModifications");
  table_->setModel(filtre_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the catalogue's order until a header is clicked
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Double-click and Enter both activate a row.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    // Sorting and filtering change view rows, so the proxy index is mapped back to the model's
    // row. The emitted Modification carries the page and control names found in Places.
    if (index.isValid()) emit montrer(modele_->ligne(filtre_->mapToSource(index).row()));
  });

  auto* copier = new QPushButton(QString::fromUtf8("Copier"), this);
  copier->setObjectName("CopierModifications");
  copier->setAutoDefault(false);  // Enter belongs to the table
  connect(copier, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(texteTabule()); });
  auto* fermer = new QPushButton(QString::fromUtf8("Fermer"), this);
  fermer->setAutoDefault(false);
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);

  auto* bas = new QHBoxLayout;
  bas->addWidget(copier);
  bas->addStretch(1);
  bas->addWidget(fermer);
  auto* racine = new QVBoxLayout(this);
  racine->addWidget(saisie_);
  racine->addWidget(table_, 1);
  racine->addLayout(bas);
  resize(820, 420);
  actualiser();
}

// Rebuilds every row from the catalogue, then sizes the columns to the new contents. The proxy
// keeps its filter text and sort column across the reset, so the view stays filtered and sorted as
// before.
void FenetreModifications::actualiser() {
  modele_->remplacer(Modifications(catalogue_));
  table_->resizeColumnsToContents();
  titrer();
}

void FenetreModifications::titrer() {
  setWindowTitle(QString::fromUtf8("Liste des modifications (%1)").arg(filtre_->rowCount()));
}

QString FenetreModifications::texteTabule() const {
  QStringList lignes;
  QStringList entetes;
  for (const char* e : kEntetes) entetes << QString::fromUtf8(e);
  lignes << entetes.join('\t');
  // Reads through the proxy, so only rows passing the filter are written, in their shown order,
  // with the same strings data() displays.
  for (int i = 0; i < filtre_->rowCount(); ++i) {
    QStringList cellules;
    for (int j = 0; j < filtre_->columnCount(); ++j) {
      // A tab or line break inside a value would split the cell.
      QString c = filtre_->index(i, j).data().toString();
      c.replace('\t', ' ').replace('\n', ' ');
      cellules << c;
    }
    lignes << cellules.join('\t');
  }
  // Every line, the last included, ends with a newline.
  return lignes.join('\n') + '\n';
}
