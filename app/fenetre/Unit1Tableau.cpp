// "Affichage > Tableau ...": the table of the whole file, beside the main window.
#include <QAction>

#include "FormTableau.h"
#include "ListeModifications.h"
#include "Unit1.h"

void TForm1::Tableau1Click() {
  if (!Tableau1) {
    Tableau1 = new FormTableau(*document_, plagesStock_.get(), this);
    // Undo and redo reach the table's steps from either window, with the same keys.
    for (const char* nom : {"Defaire1", "Refaire1"})
      if (auto* action = findChild<QAction*>(nom)) Tableau1->addAction(action);
    Tableau1->montre = [this](int sorte) -> const MorvaneStruct* {
      if (sorte == OngletsTableau - 1) return selection_.groupe;
      return selection_.entrees.at(static_cast<std::size_t>(sorte)).propre;
    };
    connect(Tableau1, &FormTableau::montrer, this, [this](const Cellule& cellule) {
      if (const auto m = Localiser(catalogue(), cellule)) MontrerModification(*m);
    });
  }
  Tableau1->show();
  Tableau1->raise();
  Tableau1->activateWindow();
}
