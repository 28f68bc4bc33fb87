#pragma once
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Gardes.h"
#include "Selection.h"
#include "Sortes.h"

class QAction;
class QMenu;
class Surveillance;
class QTimer;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class DialogueFichier;
class Document;
class ImageOutil;
class ListeImages;
class ModeleNoms;
class PlagesStock;
struct Plage;
class SuiviRecuperation;
class FenetreHistorique;
class FenetreRecuperables;
class FormTableau;
class FenetreModifications;
struct Modification;
struct ListeTrouvables;
class TForm3;
class TMorvaneCheckBox;
class TMorvaneComboBox;
class TMorvaneEdit;

// The main window: owns the open document, shows the chosen vehicle or anim group in bound
// controls whose writes reach the records through the document, and runs every command of the
// menu and of the tool pictures.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Opens `fichierDemarrage` (file system bytes) at start instead of the game's file when given.
  explicit TForm1(QWidget* owner = nullptr, const std::string& fichierDemarrage = {});
  ~TForm1() override;

  // Flag check boxes by [digit - 1][bit value - 1]; null where the word has no box.
  using TableFlags = std::array<std::array<TMorvaneCheckBox*, 8>, 8>;

  // The help text of the about window, read at start-up; the window itself is built the first
  // time Apropos1Click shows it. Without this text, that first click reads ".\Readme.txt".
  void definirTexteAide(const QString& texte);

  // Opening (a path is the file system's bytes of the name).
  std::string FindGameHandlingFile();
  void OpenHandlingFile(const std::string& chemin);
  // Opens another file as "&Ouvrir ..." and a drop do: unsaved changes are offered a save first.
  void OuvrirAutreFichier(const std::string& chemin);
  // Browser and anim group page.
  void TreeView1Change(QTreeWidgetItem* Node);
  void ListBox1Click();
  void ListGroupsClick();
  // Commands.
  void Ouvrir1Click();
  void SaveHandlingFile();
  void Sauvegarder1Click();
  void Enregistrersous1Click();
  void Quitter1Click();
  void Annuler1Click();
  void Toutrinitialiser1Click();
  void Res1Click();
  void Apropos1Click();
  // F1: the about window on its help page.
  void AideClick();
  // "Liste des modifications ...": opens (or raises) the list of every changed field.
  void ListeModifications1Click();
  // "Historique des modifications ...": opens (or raises) the window of the document's steps.
  void Historique1Click();
  // "Aller au véhicule ...": a popup finds any vehicle or anim group by a part of its name and
  // shows it as a click in the tree and the list would.
  void AllerA1Click();
  // "Copier les valeurs de ...": the same popup picks another vehicle of the shown one's kind,
  // then a window which of its pages to copy into the shown one, as one step.
  void CopierValeurs1Click();
  // "Comparer avec ...": the same popup picks any other vehicle, then a window lists every
  // column where the two differ (FormComparer).
  void Comparer1Click();
  // "Fusionner un fichier ...": merges another file into the open document as one step, its
  // conflicts chosen in FormFusion (Unit1Fusion.cpp).
  void Fusionner1Click();
  // "Modifications récupérables ...": the recovery files kept, to open or delete them.
  void Recuperables1Click();
  // The open file changed on disk: read again, or with unsaved changes, merged on request.
  void FichierChangeAilleurs();
  void Tableau1Click();
  // Shows that vehicle or anim group, on the page of that field, with its control focused.
  // By value: showing the vehicle refreshes the list of changes, which holds the row shown.
  void MontrerModification(Modification m);
  // Brings up that page (object name) and focuses that control (either may be null).
  void MontrerChamp(const char* page, const char* controle);
  void FormShow();
  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image6Click();

  // Read-only view of the window's state, for tests and benchmarks.
  const Catalogue& catalogue() const;
  const Document& document() const { return *document_; }
  const std::string& cheminFichier() const;  // file read last
  bool fichierOuvert() const;
  // A file is open and a save would now write other values than were last read or written.
  bool modificationsNonEnregistrees() const;
  int typeSelectionne() const { return selection_.sorte; }  // index of the tree's node
  // The car record the common pages are bound to; null until a vehicle is shown.
  const CAISSE* caisseAffichee() const { return selection_.caisse; }
  // The current entry's record of the selected kind (CAISSE, MOTO, AVION or BATEAU), or null.
  const MorvaneStruct* vehiculeCourant() const;
  // The anim group the page is bound to, or null.
  const ANIMGROUP* groupeCourant() const;
  // Flag check boxes of mFlags (word 0) or hFlags (word 1).
  const TableFlags& tableFlags(int mot) const { return mot == 0 ? FlagsModele : FlagsConduite; }

 protected:
  void showEvent(QShowEvent* e) override;
  // Every way out (menu, Ctrl+F, close box, quit picture) asks first about unsaved changes.
  void closeEvent(QCloseEvent* e) override;

 private:
  void ConstruireFenetre();
  void ConstruireMenu();
  QWidget* ConstruirePageChamps(int indexPage);
  QWidget* ConstruirePageFlags(int indexPage);
  QWidget* ConstruirePageAnimGroup();
  void ConstruireLibellesAnimGroup();
  void LierFlags(TexteCompact& courant, TexteCompact& defaut, TableFlags& table);
  void RetirerPage(QWidget* page);
  void AjouterPage(QWidget* page);
  void AfficherApercu(const std::string& nom);
  bool Enregistrer(const std::string& chemin);
  bool Sauver();
  bool ConfirmerEcrasement();
  bool PeutQuitter();
  // Unsaved changes: asks `question` (%1 = file name) with three answers; true to go on.
  bool ProposerEnregistrement(const char* question);
  // After a step of the document: the bound controls show the records again, marks follow.
  void DocumentModifie(const Changement& changement);
  // Every bound control's writes go to the document, in the cell of the record shown.
  void BrancherEcritures();
  // The cell of a member of a shown record and the name of a step writing it ("fMass de
  // ELSMERE"); a null record when no shown record holds that member.
  std::pair<Cellule, QString> CelluleDe(const void* champ) const;
  // Records went into the catalogue or out of it: the vehicle list of the kind shown and the
  // anim group list are made again, a record shown that went out replaced by the first one.
  void SuivreRecords();
  // The anim groups without a label (a file adds them) after the labelled ones, by number.
  void RemplirGroupes();
  // The anim group number of an item of ListGroups: its label's, else the number it shows.
  std::optional<std::int32_t> NumeroGroupe(const QListWidgetItem& item) const;
  // Whether the record is bound to the controls on display.
  bool EstMontre(const MorvaneStruct* r) const;
  // The bound controls, gathered once the pages are built.
  std::vector<TMorvaneEdit*> edits_;
  std::vector<TMorvaneCheckBox*> cases_;
  std::vector<TMorvaneComboBox*> listes_;
  void TitreOuverture(const std::string& chemin);
  // Merges `leur` (its name `nom`) into the document over `base` read over the stock values;
  // conflicts go to FormFusion. `rechargement`: `leur` is the open file's new bytes.
  void FusionnerFichier(const QString& nom, std::string_view base, const std::string& leur,
                        bool rechargement);
  // "Fichiers récents" (Unit1Recents.cpp), put in `fichier` before `avant`.
  void ConstruireRecents(QMenu* fichier, QAction* avant);
  void RemplirRecents();
  void OuvrirRecent(const QString& chemin);
  // A file was opened or saved: first of the recent files, and watched.
  void FichierEnPlace(const std::string& chemin);
  QMenu* Recents1 = nullptr;
  Surveillance* Surveillance1 = nullptr;
  bool rechargementEnCours_ = false;
  // The caption: the design's text, and " *" after it while there are unsaved changes. The mark
  // follows the steps a moment later (MarquerTitre), a burst of typing checked once.
  void Titrer(const QString& titre);
  void MarquerTitre();
  QString titreBase_;
  QTimer* minuterieTitre_ = nullptr;
  // Marks of changed vehicles and anim groups in their lists (Unit1Marques.cpp). A change of
  // the shown records re-checks those only; MarquerTout, after many records changed,
  // has every vehicle row worked out again as it is drawn and re-checks the anim groups.
  void MarquerTout();
  void MarquerCourant();
  // Hints of the fields (Unit1Infobulles.cpp): the fixed ones and the stock ranges once, the
  // defaults of the shown record at each binding.
  void PoserInfobullesFixes();
  void PoserInfobulles(Enregistrement e, int sorte, const MorvaneStruct& r);

  // The open document (a child of the window) and the window's state.
  Document* document_ = nullptr;
  SuiviRecuperation* recuperation_ = nullptr;  // its unsaved changes kept on disk, a child too
  std::map<std::int32_t, std::string> LabelsAnimGroup;  // number -> label
  std::map<std::string, std::int32_t> LabelsInverses;   // label -> number (byte order)
  bool QuitterSansQuestion = false;  // set by the restore, whose own question said it all
  TableFlags FlagsModele{}, FlagsConduite{};
  std::array<std::int32_t, 30> ValeursAnimGroup{};  // item index -> anim group number

  Selection selection_;

  std::optional<QString> TexteAide;
  TForm3* Form3 = nullptr;  // owned as a child of the window, built on first use
  FenetreModifications* Modifications1 = nullptr;  // the same
  FenetreHistorique* Historique1 = nullptr;        // the same
  FenetreRecuperables* Recuperables1 = nullptr;    // the same
  FormTableau* Tableau1 = nullptr;                 // the same

  // Controls the handlers use (every control also carries its design name as object name).
  QTreeWidget* TreeView1 = nullptr;
  QListView* ListBox1 = nullptr;
  ModeleNoms* NomsVehicules = nullptr;  // ListBox1's names, in byte order
  QListWidget* ListGroups = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QLineEdit* EditID = nullptr;
  QLabel* Image5 = nullptr;
  TMorvaneComboBox* ComboAnimationGroupCaisse = nullptr;
  QWidget *TabSheetGeneral = nullptr, *TabSheetSuspensions = nullptr, *TabSheet3 = nullptr,
          *TabSheet4 = nullptr, *TabSheetAvion = nullptr, *TabSheetBateau = nullptr,
          *TabSheetMoto = nullptr, *TabSheetAnimGroup = nullptr;
  ImageOutil *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image6 = nullptr;
  ListeImages* ImageList1 = nullptr;
  DialogueFichier *OpenDialog1 = nullptr, *SaveDialog1 = nullptr;
  QAction* ConserverMiseEnPage1 = nullptr;  // checked: a save keeps the file's layout
  std::array<QWidget*, 4> pagesSortes_{};   // each kind's own page; null for cars

  // Edits of each record class's pages, filled while the pages are built.
  std::map<Enregistrement, std::vector<Liaison>> liaisons_;
  std::vector<std::pair<TMorvaneCheckBox*, std::int32_t>> casesSpeciales_;
  std::map<QWidget*, QString> titresPages_;
  std::unique_ptr<PlagesStock> plagesStock_;
  std::map<const QWidget*, QLabel*> libellesEdits_;  // edit -> its label
  // What each edit's hint was made of, so that a click leaves alone a hint that stays the same.
  struct InfobullePosee {
    std::string defaut;
    const Plage* plage = nullptr;
    const char* legende = nullptr;
    QString debut, fin;  // the hint before the default and after it
  };
  std::unordered_map<const QWidget*, InfobullePosee> infobullesPosees_;
  // What the find popups search (Unit1Trouver.cpp): built on first use, dropped when another
  // file is read or vehicles come or go.
  std::shared_ptr<const ListeTrouvables> Trouvables();
  std::shared_ptr<const ListeTrouvables> trouvables_;
};
