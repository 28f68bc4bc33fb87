// "Fichiers récents", and what follows a file opened or saved: noted first of the list, its
// folder where dialogs start, watched for changes by other programs.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "Dialogues.h"
#include "Document.h"
#include "Recents.h"
#include "Surveillance.h"
#include "Unit1.h"

// The submenu is filled now and again each time it is about to show. Surveillance1 is created
// here, so FichierEnPlace must come after this.
void TForm1::ConstruireRecents(QMenu* fichier, QAction* avant) {
  Recents1 = new QMenu(QString::fromUtf8("Fichiers récents"), this);
  Recents1->setObjectName("Recents1");
  fichier->insertMenu(avant, Recents1);
  connect(Recents1, &QMenu::aboutToShow, this, &TForm1::RemplirRecents);
  RemplirRecents();
  Surveillance1 = new Surveillance(this);
  connect(Surveillance1, &Surveillance::change, this, &TForm1::FichierChangeAilleurs);
}

// Rebuilt from the stored list each time; each action captures its path by value.
void TForm1::RemplirRecents() {
  Recents1->clear();
  const QStringList recents = LireRecents();
  for (const QString& chemin : recents) {
    QAction* action = Recents1->addAction(chemin);
    connect(action, &QAction::triggered, this, [this, chemin] { OuvrirRecent(chemin); });
  }
  Recents1->addSeparator();
  QAction* vider = Recents1->addAction("Vider la liste");
  vider->setObjectName("ViderRecents1");
  // "Vider la liste" is disabled on an empty list; using it writes an empty list and rebuilds the
  // menu.
  vider->setEnabled(!recents.isEmpty());
  connect(vider, &QAction::triggered, this, [this] {
    EcrireRecents({});
    RemplirRecents();
  });
}

void TForm1::OuvrirRecent(const QString& chemin) {
  // A missing file is dropped from the stored list and the menu before the error shows, and
  // nothing is opened.
  if (!QFileInfo::exists(chemin)) {
    QStringList recents = LireRecents();
    recents.removeAll(chemin);
    EcrireRecents(recents);
    RemplirRecents();
    platform::AfficherMessage(
        this, platform::Style::Erreur, "Erreur",
        QString::fromUtf8("Le fichier « %1 » n'existe plus : il est retiré de la liste des "
                          "fichiers récents.")
            .arg(chemin));
    return;
  }
  // encodeName turns the path into the bytes the file system expects.
  OuvrirAutreFichier(QFile::encodeName(chemin).toStdString());
}

void TForm1::FichierEnPlace(const std::string& chemin) {
  // decodeName reverses the encodeName done when opening.
  const QString nom = QFile::decodeName(chemin.c_str());
  // The menu is rebuilt only when NoterRecent returns true.
  if (NoterRecent(nom)) RemplirRecents();
  Surveillance1->surveiller(nom);
}
