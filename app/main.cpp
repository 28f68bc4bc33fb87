#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "Application.h"
#include "Chemins.h"
#include "DepotFichier.h"
#include "Demonstration.h"
#include "Dialogues.h"
#include "HandlingJeu.h"
#include "LigneDeCommande.h"
#include "MesureRendu.h"
#include "Traductions.h"
#include "Unit1.h"
#include "Unit3.h"

namespace {

// Decoding the 256-pixel icon is a few milliseconds of the start: it is given to the
// application once the window's first paint is on the screen, which sets it on the window too.
class IconeApresPremierRendu : public QObject {
 public:
  explicit IconeApresPremierRendu(QWidget& fenetre) : QObject(qApp), fenetre_(fenetre) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->window() == &fenetre_) {
      qApp->removeEventFilter(this);
      // Queued, so it runs after the whole first repaint has been flushed.
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icone.png")));
        deleteLater();
      });
    }
    return false;
  }

 private:
  QWidget& fenetre_;
};

// The game's handling file, when the registry names one that can be read.
std::optional<std::filesystem::path> FichierJeu() {
  const auto chemin = CheminHandlingJeu();
  if (chemin && FichierLisible(*chemin)) return chemin;
  return std::nullopt;
}

int TrouverJeu() {
  if (const auto chemin = FichierJeu()) {
    std::cout << chemin->string() << '\n';
    return 0;
  }
  std::cerr << "quintrel : fichier handling.dat du jeu introuvable";
  if (const auto chemin = CheminHandlingJeu()) std::cerr << " (" << chemin->string() << ")";
  std::cerr << '\n';
  return 1;
}

int EcrireStockDans(const std::string& fichier) {
  const std::string raison = EcrireStock(fichier);
  if (raison.empty()) return 0;
  std::cerr << "quintrel : " << raison << '\n';
  return 1;
}

// The commands that print or write and end, without a window.
int Executer(const LigneDeCommande& ligne) {
  switch (ligne.commande) {
    case Commande::Aide:
      std::cout << TexteAide();
      return 0;
    case Commande::Version:
      std::cout << "quintrel " QUINTREL_VERSION "\n";
      return 0;
    case Commande::TrouverJeu:
      return TrouverJeu();
    case Commande::EcrireStock:
      return EcrireStockDans(ligne.fichier);
    case Commande::Erreur:
      std::cerr << TexteErreur(ligne);
      return 2;
    case Commande::Fenetre:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Every option is known before the application object exists, which needs a display.
  LigneDeCommande ligne = AnalyserLigneDeCommande(argc, argv);
  if (ligne.commande != Commande::Fenetre) return Executer(ligne);
  // The menu entry's start: without a file and without the game, the demonstration copy, as
  // scripts/launch does, so a newcomer sees the same window however the program was started.
  std::string demoImpossible;
  if (ligne.demoSansJeu && ligne.fichier.empty() && !FichierJeu()) {
    const auto demo = CheminDemonstration();
    demoImpossible = PreparerDemonstration(demo);
    if (demoImpossible.empty()) ligne.fichier = platform::OctetsChemin(demo);
  }

  Application application(argc, argv);
  application.setApplicationName("quintrel");
  application.setApplicationVersion(QUINTREL_VERSION);
  // Docks and task bars match the window to its menu entry by this name.
  application.setDesktopFileName("quintrel");
  platform::ChargerTraductionsFrancaises(application);
  try {
    // The window then opens with the stock values, as with no game and no file.
    if (!demoImpossible.empty())
      platform::AfficherMessage(nullptr, platform::Style::Erreur, Application::titre(),
                                QString::fromStdString("Copie de démonstration impossible : " +
                                                       demoImpossible));
    // Read now, so editing the help file while the program runs changes nothing.
    const QString aide = LireAideDuDossier();
    TForm1 Form1(nullptr, ligne.fichier);
    Form1.definirTexteAide(aide);
    DepotFichier depot(Form1);
    // Before the paint timing's filter, which then sees the first paint first.
    new IconeApresPremierRendu(Form1);
    InstallerMesureRendu(Form1);
    Form1.show();
    application.exec();
  } catch (const std::exception& e) {
    platform::AfficherMessage(nullptr, platform::Style::Erreur, Application::titre(),
                              QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
