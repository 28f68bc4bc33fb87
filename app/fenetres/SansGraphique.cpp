// The chart window of a build whose Qt has no Qt Charts (the Windows one): the table offers no
// chart there (GraphiqueDisponible), and this only lets it link the same way.
#include "FenetreGraphique.h"

#include <utility>

FenetreGraphique::FenetreGraphique(std::function<SerieGraphique()> source, QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      graphique_(nullptr),
      vue_(nullptr),
      barres_(nullptr),
      valeurs_(nullptr),
      defauts_(nullptr),
      axeNoms_(nullptr),
      axeValeurs_(nullptr) {}

void FenetreGraphique::demanderMiseAJour() {}

void FenetreGraphique::actualiser() { serie_ = source_(); }

void FenetreGraphique::changeEvent(QEvent* e) { QWidget::changeEvent(e); }

void FenetreGraphique::colorer() {}

void FenetreGraphique::survoler(bool, int) {}
