#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "Application.h"
#include "DepotFichier.h"
#include "Dialogues.h"
#include "HandlingJeu.h"
#include "LigneDeCommande.h"
#include "MesureRendu.h"
#include "Traductions.h"
#include "Unit1.h"
#include "Unit2.h"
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

int TrouverJeu() {
  const auto chemin = CheminHandlingJeu();
  if (chemin && FichierLisible(*chemin)) {
    std::cout << chemin->string() << '\n';
    return 0;
  }
  std::cerr << "quintrel : fichier handling.dat du jeu introuvable";
  if (chemin) std::cerr << " (" << chemin->string() << ")";
  std::cerr << '\n';
  return 1;
}

// Creates the file: a file already there is left alone, so a copy the user edited survives.
int EcrireStock(const std::string& fichier) {
  std::FILE* f = std::fopen(fichier.c_str(), "wbx");
  if (!f) {
    std::cerr << "quintrel : impossible de créer " << fichier << " : " << std::strerror(errno)
              << '\n';
    return 1;
  }
  const std::string_view texte = DefaultHandlingText();
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
  const int erreur = errno;
  if (std::fclose(f) != 0 || !ecrit) {
    std::remove(fichier.c_str());
    std::cerr << "quintrel : impossible d'écrire " << fichier << " : "
              << std::strerror(ecrit ? errno : erreur) << '\n';
    return 1;
  }
  return 0;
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
      return EcrireStock(ligne.fichier);
    case Commande::Erreur:
      std::cerr << "quintrel : " << ligne.erreur << "\nquintrel --help affiche l'aide.\n";
      return 2;
    case Commande::Fenetre:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt's own options (-platform, -session, ...) are not known yet: a line with one of them is
  // read again once the application object has taken them out.
  LigneDeCommande ligne = AnalyserLigneDeCommande(argc, argv);
  if (ligne.commande != Commande::Fenetre && ligne.commande != Commande::Erreur)
    return Executer(ligne);

  Application application(argc, argv);
  ligne = AnalyserLigneDeCommande(argc, argv);
  if (ligne.commande != Commande::Fenetre) return Executer(ligne);

  application.setApplicationName("quintrel");
  application.setApplicationVersion(QUINTREL_VERSION);
  // Docks and task bars match the window to its menu entry by this name.
  application.setDesktopFileName("quintrel");
  platform::ChargerTraductionsFrancaises(application);
  try {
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
