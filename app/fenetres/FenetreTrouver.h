#pragma once
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Recherche.h"

class QLineEdit;
class QTreeView;
class ModeleTrouves;

// Something the popup finds: a vehicle of a kind, or an anim group.
struct Trouvable {
  int sorte;        // index of the tree's node, or the kinds' count for an anim group
  std::string nom;  // vehicle name (the map's key) or anim group label, as bytes
};

// What the popups search: each row's kind and its name, folded once. Built once for the names a
// file holds and shared by every popup opened until another file is read, so opening one over a
// hundred thousand names does not gather and fold them again.
struct ListeTrouvables {
  IndexNoms index;
  std::vector<int> sortes;  // by row, as Trouvable::sorte

  void reserver(std::size_t lignes, std::size_t octets) {
    index.reserver(lignes, octets);
    sortes.reserve(lignes);
  }
  void ajouter(int sorte, std::string_view nom) {
    index.ajouter(nom);
    sortes.push_back(sorte);
  }
  Trouvable trouvable(std::size_t ligne) const {
    return {sortes[ligne], std::string(index.nom(ligne))};
  }
};

// A small popup over a window: a text box and the list of what contains the typed text (case
// and accents ignored, Recherche.h), each row with its kind. Up and down move in the list,
// Enter chooses, Escape or a click elsewhere closes and changes nothing. It deletes itself once
// closed; `choisir` runs after it closed. It lists only the rows whose kind and name `garder`
// accepts (every row without it).
class FenetreTrouver : public QFrame {
  Q_OBJECT

 public:
  // `legendes`: the caption of each kind, by `Trouvable::sorte`.
  FenetreTrouver(QWidget* parent, std::shared_ptr<const ListeTrouvables> trouvables,
                 std::vector<QString> legendes, std::function<bool(int, std::string_view)> garder,
                 std::function<void(const Trouvable&)> choisir);
  ~FenetreTrouver() override;

  // Shows the popup near the top of its parent, the text box ready for typing.
  void montrer();

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void filtrer(const QString& texte);
  void choisirCourant();
  // Escape: closed, and the keyboard back where it was.
  void annuler();

  std::shared_ptr<const ListeTrouvables> trouvables_;
  std::vector<QString> legendes_;
  std::function<bool(int, std::string_view)> garder_;
  std::function<void(const Trouvable&)> choisir_;
  QLineEdit* texte_ = nullptr;
  QTreeView* liste_ = nullptr;
  ModeleTrouves* modele_ = nullptr;
  QPointer<QWidget> focusAvant_;
};
