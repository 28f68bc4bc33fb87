/*
 * A chart window that draws one column as two bar sets, the values and the stock values, over an
 * axis of names. actualiser pulls a new series from the source callback and cuts it to
 * BarresAuPlus bars. It then replaces both sets and the categories, fits the value axis and
 * selects the highlighted bar again. demanderMiseAJour defers that through a single-shot timer
 * with a zero interval, so many requests in one turn of the event loop give one redraw. The
 * colours follow the palette and are applied again when it changes; hovering shows a tooltip, and
 * clicking emits the bar's ligne.
 */
#include "FenetreGraphique.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QLegend>
#include <QLocale>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Past this many bars the names no longer fit under them; hovering still names each one.
constexpr int kNomsLisibles = 60;

// A window colour with a lightness below 128, on the 0 to 255 scale, counts as dark.
bool Sombre(const QPalette& p) { return p.color(QPalette::Window).lightness() < 128; }

}  // namespace

FenetreGraphique::FenetreGraphique(std::function<SerieGraphique()> source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
  setObjectName("FenetreGraphique");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 480);
  // Starting the timer while it is pending only restarts it, so it fires once.
  minuterie_.setSingleShot(true);
  minuterie_.setInterval(0);
  connect(&minuterie_, &QTimer::timeout, this, &FenetreGraphique::actualiser);

  graphique_ = new QChart;
  graphique_->setAnimationOptions(QChart::NoAnimation);
  valeurs_ = new QBarSet(QString::fromUtf8("Valeur"));
  defauts_ = new QBarSet(QString::fromUtf8("Valeur d'origine"));
  barres_ = new QBarSeries;
  barres_->append(valeurs_);
  barres_->append(defauts_);
  graphique_->addSeries(barres_);
  axeNoms_ = new QBarCategoryAxis;
  axeNoms_->setLabelsAngle(-90);
  axeValeurs_ = new QValueAxis;
  axeValeurs_->setLabelFormat("%g");
  graphique_->addAxis(axeNoms_, Qt::AlignBottom);
  graphique_->addAxis(axeValeurs_, Qt::AlignLeft);
  barres_->attachAxis(axeNoms_);
  barres_->attachAxis(axeValeurs_);
  graphique_->legend()->setAlignment(Qt::AlignTop);

  vue_ = new QChartView(graphique_, this);  // owns the chart
  vue_->setObjectName("VueGraphique");
  vue_->setRenderHint(QPainter::Antialiasing);
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(vue_);

  connect(barres_, &QBarSeries::hovered, this,
          [this](bool dessus, int index, QBarSet*) { survoler(dessus, index); });
  // The index is checked against the sampled bars, so the signal carries the ligne of the bar
  // drawn there, not a position in the full series.
  connect(barres_, &QBarSeries::clicked, this, [this](int index, QBarSet*) {
    if (index >= 0 && index < static_cast<int>(serie_.barres.size()))
      emit barreCliquee(serie_.barres[static_cast<std::size_t>(index)].ligne);
  });
  colorer();
  actualiser();
}

void FenetreGraphique::demanderMiseAJour() { minuterie_.start(); }

void FenetreGraphique::actualiser() {
  minuterie_.stop();
  SerieGraphique serie = source_();
  // The window's title comes from the series before sampling, so only the chart's title carries
  // the count of bars drawn.
  setWindowTitle(serie.titre);
  serie_ = Echantillonner(std::move(serie), BarresAuPlus);
  graphique_->setTitle(serie_.titre);
  QList<qreal> valeurs, defauts;
  QStringList noms;
  // Both bounds start at 0, so the axis always includes zero: values from 5 to 8 give a range from
  // 0 to 8.
  double bas = 0, haut = 0;
  for (const BarreGraphique& b : serie_.barres) {
    valeurs << b.valeur;
    defauts << b.defaut;
    noms << b.nom;
    bas = std::min({bas, b.valeur, b.defaut});
    haut = std::max({haut, b.valeur, b.defaut});
  }
  // The selection is cleared before the bars are removed, so an old selection does not carry over
  // to the new bars.
  valeurs_->deselectAllBars();
  valeurs_->remove(0, valeurs_->count());
  defauts_->remove(0, defauts_->count());
  valeurs_->append(valeurs);
  defauts_->append(defauts);
  axeNoms_->setCategories(noms);
  // Above kNomsLisibles names the labels are hidden, and only the tooltip names a bar.
  axeNoms_->setLabelsVisible(noms.size() <= kNomsLisibles);
  // Equal bounds, as with an empty series (0 and 0), widen to 0 to 1 so the axis keeps a nonzero
  // span.
  if (haut == bas) haut = bas + 1;
  axeValeurs_->setRange(bas, haut);
  axeValeurs_->applyNiceNumbers();
  // choisie is an index into the sampled bars, as Echantillonner sets it.
  if (serie_.choisie >= 0) valeurs_->selectBar(serie_.choisie);
}

void FenetreGraphique::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) colorer();
}

void FenetreGraphique::colorer() {
  // The palette's own colours for the frame and the text; bars that read on either background.
  const QPalette& p = palette();
  const bool sombre = Sombre(p);
  const QColor fond = p.color(QPalette::Window), texte = p.color(QPalette::WindowText);
  QColor grille = p.color(QPalette::Mid);
  graphique_->setBackgroundBrush(fond);
  graphique_->setTitleBrush(texte);
  graphique_->legend()->setLabelColor(texte);
  for (QAbstractAxis* axe : {static_cast<QAbstractAxis*>(axeNoms_),
                             static_cast<QAbstractAxis*>(axeValeurs_)}) {
    axe->setLabelsBrush(texte);
    axe->setLinePenColor(grille);
    axe->setGridLineColor(grille);
  }
  const QColor barre = sombre ? QColor(0x6c, 0xa6, 0xe0) : QColor(0x2a, 0x62, 0xa8);
  QColor origine = barre;
  // The stock bars use the same hue with a low alpha, so they read lighter on either background.
  origine.setAlpha(sombre ? 90 : 80);
  valeurs_->setColor(barre);
  valeurs_->setBorderColor(barre);
  defauts_->setColor(origine);
  defauts_->setBorderColor(origine);
  valeurs_->setSelectedColor(sombre ? QColor(0xff, 0xa9, 0x4d) : QColor(0xd9, 0x48, 0x0f));
}

void FenetreGraphique::survoler(bool dessus, int index) {
  // Leaving a bar, or an index outside the drawn bars, hides the tooltip.
  if (!dessus || index < 0 || index >= static_cast<int>(serie_.barres.size())) {
    QToolTip::hideText();
    return;
  }
  const BarreGraphique& b = serie_.barres[static_cast<std::size_t>(index)];
  QToolTip::showText(QCursor::pos(),
                     QString::fromUtf8("%1 : %2 (valeur d'origine : %3)")
                         .arg(b.nom, b.texte, b.texteDefaut),
                     vue_);
}
