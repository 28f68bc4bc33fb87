#pragma once
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Dialogues.h"
#include "Fichiers.h"
#include "Unit1.h"

class QCheckBox;

// The child of that object name; throws naming it when there is none, so the test stops there.
template <class T = QWidget>
T* Controle(const QObject& parent, const char* nom) {
  T* trouve = parent.findChild<T*>(QString::fromUtf8(nom));
  if (!trouve) throw std::runtime_error(std::string("no control named ") + nom);
  return trouve;
}

// The names the vehicle list shows, in its order, and the row of its current one (-1: none).
QStringList NomsListe(const TForm1& f);
int LigneCourante(const TForm1& f);

// Clicks a check box on its indicator, as a person would.
void Cocher(QCheckBox* boite);

// The main window tried as a person would, with tests in place of the person and the machine:
// it runs from a temporary folder (the preview and the restore look there), the registry comes
// from `valeurRegistre` (nothing installed unless set), message boxes are answered from
// `reponses` (once it is empty: No to a question, Cancel to the
// save-before-quitting box, OK otherwise) and every message is kept in
// `messages`, and file dialogs answer `fichierChoisi` (cancelled unless set) and note the name
// they were preset to.
class FenetreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Game installed as "C:\Games\Morvane" in a Wine prefix of the temporary folder (on Windows,
  // in the temporary folder itself), with this handling text; `dossierJeu`, Windows-1252, names
  // the folder in place of "Games".
  std::filesystem::path InstallerJeu(const std::string& texte,
                                     const std::string& dossierJeu = "Games");
  // A new window, shown and active (menu shortcuts reach only an active window).
  std::unique_ptr<TForm1> Demarrer();
  // The error texts shown, in order.
  std::vector<std::string> Erreurs() const;

  // Chooses a kind in the tree, a vehicle in the list, an anim group on its page, by mouse.
  void ChoisirType(TForm1& f, int type);
  void ChoisirVehicule(TForm1& f, const std::string& nom);
  void ChoisirGroupe(TForm1& f, const QString& libelle);
  // Makes a page of the page control the current one, as a click on its tab would.
  void ChoisirPage(TForm1& f, const char* page);
  // The page control's current page.
  QWidget* PageCourante(const TForm1& f);

  DossierTemporaire dossier;
  // The state and cache folders (recovery files, safety copies), never the user's.
  DossierTemporaire etat;
  std::optional<std::string> valeurRegistre;
  std::vector<platform::Message> messages;
  std::deque<platform::Reponse> reponses;
  std::optional<QString> fichierChoisi;
  std::vector<QString> dialoguesOuverts;

 private:
  std::filesystem::path ancienDossierCourant_;
  std::vector<std::pair<const char*, std::optional<std::string>>> anciensDossiers_;
};
