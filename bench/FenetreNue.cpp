// The floor of the whole-process figures (scripts/bench): a bare Qt window with what the main
// window is made of at its coarsest (a menu, a tree, a list, eight tabs), laid out the same
// size, timed by the same paint hook. Given a handling file it does the least the editor does
// with it: reads its bytes, lists the first word of each car line, shows a clicked name, and on
// Ctrl+S writes the bytes back (new file, flushed, renamed over, folder flushed).
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringListModel>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>

#include "MesureRendu.h"

namespace {

QStringList NomsDesVoitures(const QByteArray& octets) {
  QStringList noms;
  for (qsizetype debut = 0; debut < octets.size();) {
    qsizetype fin = octets.indexOf('\n', debut);
    if (fin < 0) fin = octets.size();
    const QByteArrayView ligne = QByteArrayView(octets).sliced(debut, fin - debut).trimmed();
    debut = fin + 1;
    if (ligne.isEmpty() || QByteArrayView(";#!$%^").contains(ligne.front())) continue;
    const qsizetype blanc = ligne.indexOf(' ');
    noms.append(QString::fromLatin1(blanc < 0 ? ligne : ligne.first(blanc)));
  }
  noms.sort();
  return noms;
}

bool EcrireDurable(const QByteArray& octets, const QString& fichier) {
  const QByteArray cible = QFile::encodeName(fichier), temporaire = cible + ".tmp";
  const int f = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f < 0) return false;
  bool ok = ::write(f, octets.constData(), static_cast<size_t>(octets.size())) == octets.size();
  ok = ::fsync(f) == 0 && ok;
  ok = ::close(f) == 0 && ok;
  ok = ok && std::rename(temporaire.constData(), cible.constData()) == 0;
  const QByteArray dossier = QFile::encodeName(fichier.section('/', 0, -2, QString::SectionIncludeLeadingSep));
  const int d = ::open(dossier.isEmpty() ? "." : dossier.constData(), O_RDONLY | O_DIRECTORY);
  ok = d >= 0 && ::fsync(d) == 0 && ok;
  if (d >= 0) ::close(d);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  const QString fichier = arguments.size() > 1 ? arguments.at(1) : QString();
  QByteArray octets;
  if (!fichier.isEmpty()) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    octets = f.readAll();
  }

  QMainWindow fenetre;
  fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
  QMenu* menu = fenetre.menuBar()->addMenu(QStringLiteral("&Fichier"));
  menu->addAction(QStringLiteral("&Ouvrir"));
  QAction* enregistrer = menu->addAction(QStringLiteral("&Enregistrer"));
  enregistrer->setShortcut(QKeySequence::Save);
  menu->addAction(QStringLiteral("&Quitter"), &fenetre, &QWidget::close);
  fenetre.menuBar()->addMenu(QStringLiteral("&Aide"))->addAction(QStringLiteral("A propos"));

  auto* client = new QWidget;
  client->setFixedSize(650, 465);
  fenetre.setCentralWidget(client);
  auto* arbre = new QTreeWidget(client);
  arbre->setGeometry(16, 25, 113, 64);
  arbre->setHeaderHidden(true);
  for (const char* sorte : {"Voitures", "Motos", "Avions", "Bateaux"})
    arbre->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(sorte)}));
  auto* modele = new QStringListModel(NomsDesVoitures(octets), &fenetre);
  auto* liste = new QListView(client);
  liste->setGeometry(16, 208, 113, 241);
  liste->setUniformItemSizes(true);
  liste->setModel(modele);
  auto* pages = new QTabWidget(client);
  pages->setGeometry(160, 96, 457, 345);
  for (int i = 1; i <= 8; ++i) pages->addTab(new QWidget, QStringLiteral("Page %1").arg(i));
  auto* nom = new QLabel(pages->widget(0));
  nom->setGeometry(10, 10, 300, 20);
  QObject::connect(liste->selectionModel(), &QItemSelectionModel::currentChanged,
                   [nom](const QModelIndex& i) { nom->setText(i.data().toString()); });
  QObject::connect(enregistrer, &QAction::triggered, [&] {
    if (!fichier.isEmpty() && !EcrireDurable(octets, fichier)) std::fputs("save failed\n", stderr);
  });

  InstallerMesureRendu(fenetre);
  fenetre.show();
  return application.exec();
}
