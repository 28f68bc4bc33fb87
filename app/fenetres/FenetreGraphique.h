#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QValueAxis;

// Whether this build draws charts: a Qt without Qt Charts (the Windows one) gives none.
inline constexpr bool GraphiqueDisponible = QUINTREL_GRAPHIQUE;

// One bar: a vehicle's value in the column and its stock value, as numbers and as the file
// writes them; `ligne` is the caller's own key for the vehicle.
struct BarreGraphique {
  QString nom;
  double valeur = 0;
  double defaut = 0;
  QString texte;
  QString texteDefaut;
  int ligne = -1;
};

// What the chart draws, bars in order; `choisie` is the highlighted bar, or -1.
struct SerieGraphique {
  QString titre;
  std::vector<BarreGraphique> barres;
  int choisie = -1;
};

// Past this many bars a bar is narrower than a pixel and Qt Charts takes seconds to lay them
// out: the chart then draws an even sample.
constexpr std::size_t BarresAuPlus = 1000;

// `serie` cut to `limite` bars spread evenly over its order, the first, the last and the
// highlighted one among them, its title saying how many of how many are drawn; unchanged when it
// has no more than `limite` bars (at least 3).
SerieGraphique Echantillonner(SerieGraphique serie, std::size_t limite);

// A bar chart of one column: the values, the stock values beside them in a lighter colour, one
// bar highlighted. Hovering a bar names it; clicking one says which. Non-modal, owned by its
// parent window. It redraws from `source` when asked, once per turn of the event loop.
class FenetreGraphique : public QWidget {
  Q_OBJECT

 public:
  FenetreGraphique(std::function<SerieGraphique()> source, QWidget* parent);

  // Redraws now, or at the next turn of the event loop (many changes, one redraw).
  void actualiser();
  void demanderMiseAJour();

  const SerieGraphique& serie() const { return serie_; }
  QBarSeries* barres() const { return barres_; }
  QBarSet* valeurs() const { return valeurs_; }
  QBarSet* defauts() const { return defauts_; }

 signals:
  // The bar of that `ligne` was clicked.
  void barreCliquee(int ligne);

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void colorer();
  void survoler(bool dessus, int index);

  std::function<SerieGraphique()> source_;
  SerieGraphique serie_;
  QTimer minuterie_;
  QChart* graphique_;
  QChartView* vue_;
  QBarSeries* barres_;
  QBarSet* valeurs_;
  QBarSet* defauts_;
  QBarCategoryAxis* axeNoms_;
  QValueAxis* axeValeurs_;
};
