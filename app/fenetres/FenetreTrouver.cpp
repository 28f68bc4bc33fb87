/*
 * A popup that narrows a shared list of names as the user types and hands the chosen row to a
 * callback. The constructor builds a text box over a list whose model, ModeleTrouves, stores only
 * row numbers into the shared ListeTrouvables. Each text change runs filtrer: it asks the index
 * for matching rows, drops those `garder` rejects, resets the model and selects the first row.
 * Keys typed in the text box go through eventFilter, which moves in the list, chooses or cancels.
 * montrer places and shows the popup, and WA_DeleteOnClose deletes it once it is closed.
 */
#include "FenetreTrouver.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "Texte.h"

// The rows found: the name and its kind. A name becomes text only when the view draws its row,
// so a search over many names costs one pass over the index.
class ModeleTrouves : public QAbstractTableModel {
 public:
  // Holds references, not copies: the names and captions live in the owning popup's `trouvables_`
  // and `legendes_`, and only the matching row numbers are stored here.
  ModeleTrouves(QObject* parent, const ListeTrouvables& trouvables,
                const std::vector<QString>& legendes)
      : QAbstractTableModel(parent), trouvables_(trouvables), legendes_(legendes) {}

  // A full reset rather than row signals, since a new query can change any row; the view loses its
  // current index, which is why filtrer sets it again afterwards.
  void remplacer(std::vector<std::size_t> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
  }
  // `ligne` is a view row, translated through `lignes_` to a row of the shared list; at() throws
  // if it is out of range.
  Trouvable trouvable(int ligne) const {
    return trouvables_.trouvable(lignes_.at(static_cast<std::size_t>(ligne)));
  }

  // A flat table: only the invisible root has rows, so no item expands.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  // Only the display role is served. Column 0 converts the name's bytes on each draw; column 1
  // looks up the caption by kind, so a row of kind 2 shows `legendes_[2]`, and every kind present
  // needs a caption or at() throws.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const std::size_t ligne = lignes_.at(static_cast<std::size_t>(index.row()));
    if (index.column() == 0) return platform::VersQString(std::string(trouvables_.index.nom(ligne)));
    return legendes_.at(static_cast<std::size_t>(trouvables_.sortes[ligne]));
  }

 private:
  const ListeTrouvables& trouvables_;
  const std::vector<QString>& legendes_;
  std::vector<std::size_t> lignes_;
};

// Qt::Popup gives the frame its close-on-outside-click behaviour. The closing filtrer({}) fills
// the list before any typing, with whatever the index returns for an empty query.
FenetreTrouver::FenetreTrouver(QWidget* parent, std::shared_ptr<const ListeTrouvables> trouvables,
                               std::vector<QString> legendes,
                               std::function<bool(int, std::string_view)> garder,
                               std::function<void(const Trouvable&)> choisir)
    : QFrame(parent, Qt::Popup),
      trouvables_(std::move(trouvables)),
      legendes_(std::move(legendes)),
      garder_(std::move(garder)),
      choisir_(std::move(choisir)) {
  setObjectName("FenetreTrouver");
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Panel | QFrame::Raised);

  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(4, 4, 4, 4);
  disposition->setSpacing(3);
  texte_ = new QLineEdit(this);
  texte_->setObjectName("EditTrouver");
  texte_->setPlaceholderText(QString::fromUtf8("Nom du véhicule ou du groupe d'animations"));
  // Lets eventFilter see the text box's key presses before the box itself does.
  texte_->installEventFilter(this);
  disposition->addWidget(texte_);

  modele_ = new ModeleTrouves(this, *trouvables_, legendes_);
  liste_ = new QTreeView(this);
  liste_->setObjectName("ListeTrouves");
  liste_->setModel(modele_);
  liste_->setRootIsDecorated(false);
  liste_->setUniformRowHeights(true);
  liste_->setHeaderHidden(true);
  liste_->setAllColumnsShowFocus(true);
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste_->setFocusPolicy(Qt::NoFocus);  // the keys reach it through the text box
  liste_->header()->setStretchLastSection(false);
  liste_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  liste_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  // The kind column keeps 130 pixels; the name column takes the rest of the 420-pixel width.
  liste_->header()->resizeSection(1, 130);
  disposition->addWidget(liste_);
  // A double-click or activation key in the list chooses the same way Enter in the text box does.
  connect(liste_, &QTreeView::activated, this, [this] { choisirCourant(); });
  connect(texte_, &QLineEdit::textChanged, this, &FenetreTrouver::filtrer);
  filtrer({});
}

FenetreTrouver::~FenetreTrouver() = default;

// Centres the popup horizontally, 40 pixels below the parent's top edge: with a parent 1000 pixels
// wide, x is (1000 - 420) / 2 = 290 in parent coordinates, then mapped to the screen. Without a
// parent it sits at the screen origin. The focused widget is recorded before showing, so annuler
// can give the keyboard back.
void FenetreTrouver::montrer() {
  const QWidget* fenetre = parentWidget();
  const QSize taille(420, 320);
  QPoint position(0, 0);
  if (fenetre) {
    const QRect cadre = fenetre->rect();
    position = fenetre->mapToGlobal(QPoint((cadre.width() - taille.width()) / 2, 40));
  }
  focusAvant_ = QApplication::focusWidget();
  setGeometry(QRect(position, taille));
  show();
  texte_->setFocus();
}

// Each row the index returns is kept only if `garder` accepts its kind and name; with no `garder`,
// all of them stay.
void FenetreTrouver::filtrer(const QString& texte) {
  std::vector<std::size_t> lignes = trouvables_->index.chercher(platform::DepuisQString(texte));
  if (garder_)
    std::erase_if(lignes, [this](std::size_t i) {
      return !garder_(trouvables_->sortes[i], trouvables_->index.nom(i));
    });
  modele_->remplacer(std::move(lignes));
  // Preselecting the first match lets Enter choose at once, without an arrow press.
  if (modele_->rowCount() > 0) liste_->setCurrentIndex(modele_->index(0, 0));
}

// The chosen row and a copy of the callback are taken before close(), so the call reads nothing
// from the popup's members afterwards. Nothing happens when no row is current, for example when
// nothing matches.
void FenetreTrouver::choisirCourant() {
  const QModelIndex courant = liste_->currentIndex();
  if (!courant.isValid()) return;
  const Trouvable choisi = modele_->trouvable(courant.row());
  const auto choisir = choisir_;
  close();  // deleted later, by the event loop
  choisir(choisi);
}

void FenetreTrouver::annuler() {
  // Copied before close(); a QPointer becomes null if the widget it watches is destroyed, so a
  // focus widget that has gone since is skipped.
  const QPointer<QWidget> focus = focusAvant_;
  close();
  // A window system gives the keyboard back by itself; without one, nothing would.
  if (focus) {
    focus->window()->activateWindow();
    focus->setFocus();
  }
}

bool FenetreTrouver::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == texte_ && evenement->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(evenement);
    switch (touche->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // The same key event is delivered to the list, which moves its current row; returning true
        // keeps the text box from also acting on it.
        QCoreApplication::sendEvent(liste_, touche);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        choisirCourant();
        return true;
      case Qt::Key_Escape:
        annuler();
        return true;
      default:
        break;
    }
  }
  // All other keys, and all events of other objects, reach their target as usual, so typing still
  // edits the text.
  return QFrame::eventFilter(objet, evenement);
}
