#pragma once
#include <QDialog>
#include <QString>
#include <memory>

#include "Comparaison.h"

class Catalogue;
class Document;
class QLabel;
class QTableWidget;

// "Comparer avec ...": every column where the shown vehicle and another differ, with the stock
// value of each; sortable by any column, the rows copied as tab-separated text. It follows the
// document's steps and closes when either vehicle is no longer there.
class FormComparer : public QDialog {
  Q_OBJECT

 public:
  FormComparer(QWidget* parent, Document& document, VehiculeNomme vehicule, VehiculeNomme autre);
  ~FormComparer() override;

  // The rows as shown (sorted as shown), a header row first; tab-separated.
  QString texteTabule() const;

 private:
  void actualiser();

  Document& document_;
  VehiculeNomme vehicule_, autre_;
  std::unique_ptr<Catalogue> stock_;  // the stock text, for the stock values
  QLabel* resume_ = nullptr;
  QTableWidget* table_ = nullptr;
};
