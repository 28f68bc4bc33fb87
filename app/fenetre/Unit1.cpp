#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "AtomicFile.h"
#include "DialogueFichier.h"
#include "Dialogues.h"
#include "Document.h"
#include "EcritureFichier.h"
#include "FichierEntier.h"
#include "FormTableau.h"
#include "HandlingJeu.h"
#include "HandlingWriter.h"
#include "ImageOutil.h"
#include "Infobulles.h"
#include "Marques.h"
#include "ModeleNoms.h"
#include "NonNumeriques.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Chemins.h"
#include "Recents.h"
#include "Recuperables.h"
#include "Recuperations.h"
#include "Registre.h"
#include "Tables.h"
#include "Texte.h"
#include "Unit2.h"
#include "SuiviRecuperation.h"
#include "Unit3.h"

namespace {

const char* const kTitreOuverture = "Quintrel V0.1  (par Ardemus) - Ouverture de : ";

const char* const kQuestionVehicule =
    "Vous vous apprêtez à écraser toutes les valeurs du véhicule en cours d'édition avec ses "
    "valeurs par défaut. Cela entraînera la perte de toutes vos modifications pour ce "
    "véhicule.\nVoulez-vous continuer ?";
const char* const kQuestionTout =
    "Vous vous apprêtez écraser toutes les valeurs de tous les véhicules avec leurs valeurs par "
    "défaut. Cela entraînera la perte de toutes vos modifications.\nVoulez-vous continuer ?";
const char* const kQuestionChangeSurDisque =
    "Le fichier « %1 » a été modifié par un autre programme depuis que Quintrel l'a lu ou "
    "enregistré.\nVoulez-vous le remplacer quand même ?";
const char* const kQuestionPasHandling =
    "Le fichier « %1 » ne ressemble pas à un fichier handling.\nVoulez-vous vraiment le "
    "remplacer par la table handling de Quintrel ?";
const char* const kQuestionQuitter =
    "Le fichier « %1 » a des modifications qui ne sont pas enregistrées.\nVoulez-vous les "
    "enregistrer avant de quitter ?";
const char* const kQuestionAutreFichier =
    "Le fichier « %1 » a des modifications qui ne sont pas enregistrées.\nVoulez-vous les "
    "enregistrer avant d'ouvrir un autre fichier ?";
const char* const kQuestionRestaurer =
    "Vous vous apprêtez à restaurer votre fichier de jeu par le fichier original. Cela "
    "entraînera la perte de toutes vos modifications.\nVoulez-vous continuer ?";

QString Nom(const std::string& octets) {
  return QFile::decodeName(octets.c_str());
}
std::string Octets(const QString& nom) {
  return QFile::encodeName(nom).toStdString();
}

// The part of a path after its last separator, as the caption shows it.
std::string NomFichier(const std::string& chemin) {
  const auto pos = chemin.find_last_of("/\\");
  return pos == std::string::npos ? chemin : chemin.substr(pos + 1);
}

// Whether a vehicle name can name a picture of mini_screen/: not empty, no separator, no "..",
// and no byte a file name cannot hold on Linux or Windows.
bool NomApercuPossible(std::string_view nom) {
  if (nom.empty() || nom.find("..") != std::string_view::npos) return false;
  return std::none_of(nom.begin(), nom.end(), [](char c) {
    const auto octet = static_cast<unsigned char>(c);
    return octet < 0x20 || octet == 0x7F || std::string_view("/\\:*?\"<>|").find(c) !=
                                                  std::string_view::npos;
  });
}

bool Question(QWidget* parent, const QString& texte) {
  return platform::AfficherMessage(parent, platform::Style::Question, "Attention", texte) ==
         platform::Reponse::Oui;
}
bool Question(QWidget* parent, const char* texte) {
  return Question(parent, QString::fromUtf8(texte));
}


void Erreur(QWidget* parent, const QString& texte) {
  platform::AfficherMessage(parent, platform::Style::Erreur, "Erreur", texte);
}

}  // namespace

TForm1::TForm1(QWidget* owner, const std::string& fichierDemarrage)
    : QMainWindow(owner),
      document_(new Document(this)),
      recuperation_(new SuiviRecuperation(*document_, this)) {
  recuperation_->setObjectName("SuiviRecuperation");
  // 1. The form and its controls, whose writes go to the document.
  ConstruireFenetre();
  ConstruireMenu();
  BrancherEcritures();
  connect(document_, &Document::modifie, this, &TForm1::DocumentModifie);
  // The find popups' list of names is built again once a read file or a merge that adds
  // vehicles is shown: walking a hundred thousand vehicles costs more than a frame, better spent
  // then than at Ctrl+G.
  const auto oublierTrouvables = [this] {
    trouvables_.reset();
    QTimer::singleShot(0, this, [this] { Trouvables(); });
  };
  connect(document_, &Document::fichierLu, this, oublierTrouvables);
  connect(document_, &Document::modifie, this, [oublierTrouvables](const Changement& c) {
    if (c.records) oublierTrouvables();
  });
  // 2. The empty catalogue, label tables and file path are members.
  // 3 to 5. The stock handling text gives every record its default values.
  {
    std::stringstream flux;
    InsertDefaultHandlingText(flux);
    LectureDefauts = true;
    document_->lireDefauts(flux.str());
  }
  // 6 was done with the pages: the flag tables hold the boxes as they were built. 7.
  ConstruireLibellesAnimGroup();
  PoserInfobullesFixes();
  // 8. The file named on the command line, else the game's own file when the registry leads
  // to one.
  const std::string chemin = fichierDemarrage.empty() ? FindGameHandlingFile() : fichierDemarrage;
  if (!chemin.empty()) OpenHandlingFile(chemin);
  // Without a file open, recovery files that can no longer be used are still said at start-up.
  if (!document_->ouvert()) {
    RetablirEnregistrementsInterrompus(this);
    ProposerRecuperations(this, *document_);
  }
}

TForm1::~TForm1() = default;

void TForm1::definirTexteAide(const QString& texte) {
  TexteAide = texte;
}

const Catalogue& TForm1::catalogue() const {
  return document_->catalogue();
}

const std::string& TForm1::cheminFichier() const {
  return document_->chemin();
}

bool TForm1::fichierOuvert() const {
  return document_->ouvert();
}

const MorvaneStruct* TForm1::vehiculeCourant() const {
  return selection_.courante().propre;
}

const ANIMGROUP* TForm1::groupeCourant() const {
  return selection_.groupe;
}

void TForm1::RetirerPage(QWidget* page) {
  const int index = PageControl1->indexOf(page);
  if (index >= 0) PageControl1->removeTab(index);
}

void TForm1::AjouterPage(QWidget* page) {
  if (PageControl1->indexOf(page) < 0) PageControl1->addTab(page, titresPages_.at(page));
}

std::string TForm1::FindGameHandlingFile() {
  const auto chemin = CheminHandlingJeu();
  if (!chemin) return {};
  // The window's names are 8-bit: the code page's on Windows, not path::string()'s UTF-8.
  const std::string octets = platform::OctetsChemin(*chemin);
  Titrer(Nom(octets));
  return FichierLisible(*chemin) ? octets : std::string();
}

void TForm1::TitreOuverture(const std::string& chemin) {
  Titrer(QString::fromUtf8(kTitreOuverture) + Nom(NomFichier(chemin)));
}

void TForm1::OpenHandlingFile(const std::string& chemin) {
  // A save cut short leaves its file torn: the old bytes go back before anything is read.
  RetablirEnregistrementsInterrompus(this);
  // Read the whole file first: a file that cannot be read changes nothing at all.
  std::string contenu;
  const std::string raison = LireFichier(chemin, contenu);  // a folder fails here too
  if (!raison.empty()) {
    Erreur(this, QString::fromUtf8("Impossible d'ouvrir le fichier : ") + Nom(chemin) + "\n" +
                     QString::fromUtf8(raison));
    return;
  }
  TitreOuverture(chemin);
  NomsVehicules->remplacer({});
  // From the first open on, every read is that of a file.
  LectureDefauts = false;
  const RapportLecture rapport = document_->ouvrir(chemin, contenu);
  FichierEnPlace(chemin);
  // The current entries may be records the attach took out.
  selection_.entrees.fill({});
  QTreeWidgetItem* voitures = TreeView1->topLevelItem(0);
  {
    const QSignalBlocker bloque(TreeView1);
    TreeView1->setCurrentItem(voitures);
  }
  TreeView1Change(voitures);
  // A group on display shows the new file's values; the groups the file adds are listed.
  RemplirGroupes();
  if (selection_.groupe) {
    if (!ListGroups->currentItem()) ListGroups->setCurrentRow(0);
    ListGroupsClick();
  }
  MarquerTout();
  // What a save would lose is told now, while the file still holds it.
  const QString rapportTexte =
      TexteRapportOuverture(rapport, document_->pasHandling(), Nom(NomFichier(chemin)));
  if (!rapportTexte.isEmpty())
    platform::AfficherMessage(this, platform::Style::Information, "Quintrel", rapportTexte);
  // Unsaved changes a crash left of this file are offered back once it is on display.
  if (ProposerRecuperations(this, *document_)) {
    ListBox1Click();
    if (selection_.groupe) ListGroupsClick();
    MarquerTout();
  }
}

bool TForm1::modificationsNonEnregistrees() const {
  return document_->nonEnregistre();
}

void TForm1::Ouvrir1Click() {
  const std::string chemin = FindGameHandlingFile();
  // The game's file when there is one, else the folder of the last file opened or saved.
  const auto choisi = OpenDialog1->Execute(chemin.empty() ? DernierDossier() : Nom(chemin));
  if (!choisi || choisi->isEmpty()) return;
  OuvrirAutreFichier(Octets(*choisi));
}

void TForm1::OuvrirAutreFichier(const std::string& chemin) {
  // The edits of the file open now would be lost to it: the same three answers as quitting.
  if (ProposerEnregistrement(kQuestionAutreFichier)) OpenHandlingFile(chemin);
}

void TForm1::Recuperables1Click() {
  if (!Recuperables1)
    Recuperables1 = new FenetreRecuperables(
        [this](const std::string& chemin) { OuvrirAutreFichier(chemin); }, this);
  Recuperables1->show();
  Recuperables1->raise();
  Recuperables1->activateWindow();
}

void TForm1::TreeView1Change(QTreeWidgetItem* Node) {
  NomsVehicules->remplacer({});
  selection_.sorte = TreeView1->indexOfTopLevelItem(Node);
  const int TypeSelectionne = selection_.sorte;
  if (LectureDefauts) return;

  RetirerPage(TabSheetAnimGroup);
  RetirerPage(TabSheet3);
  RetirerPage(TabSheet4);
  const SorteVehicule& sorte = SortesVehicule().at(TypeSelectionne);
  selection_.courante() = {};
  for (QWidget* page : pagesSortes_)
    if (page && page != pagesSortes_[TypeSelectionne]) RetirerPage(page);
  if (QWidget* page = pagesSortes_[TypeSelectionne]) AjouterPage(page);
  // The map's order is the byte order of the names: the list's order.
  NomsVehicules->remplacer(sorte.lister(document_->catalogue()));
  AjouterPage(TabSheet3);
  AjouterPage(TabSheet4);
  AjouterPage(TabSheetAnimGroup);
  PageControl1->setCurrentWidget(TabSheetGeneral);
  if (NomsVehicules->rowCount() > 0) {
    // Choosing from code raises no click of its own.
    ListBox1->setCurrentIndex(NomsVehicules->index(0));
    ListBox1Click();
  }
}

void TForm1::LierFlags(TexteCompact& courant, TexteCompact& defaut, TableFlags& table) {
  NormaliserFlags(courant);
  NormaliserFlags(defaut);
  for (int k = 0; k < 8; ++k)
    for (int bit : {1, 2, 4, 8})
      if (TMorvaneCheckBox* boite = table[k][bit - 1])
        boite->init(defaut, &courant, 7 - k, static_cast<std::int16_t>(bit));
}

void TForm1::ListBox1Click() {
  const QModelIndex choisi = ListBox1->currentIndex();
  if (choisi.isValid()) {
    const std::string& nom = NomsVehicules->nom(choisi.row());
    const SorteVehicule& sorte = SortesVehicule().at(selection_.sorte);
    const EntreeVehicule entree = NomsVehicules->entree(choisi.row());
    selection_.courante() = entree;
    if (CAISSE* caisse = entree.caisse) {
      selection_.caisse = caisse;
      EditID->setText(platform::VersQString(nom));
      Lier(liaisons_[Enregistrement::Caisse], *caisse);
      ComboAnimationGroupCaisse->init(caisse->m_nAnimGroup.origine, &caisse->m_nAnimGroup.valeur,
                                      ValeursAnimGroup.data());
      LierFlags(caisse->mFlags.valeur, caisse->mFlags.origine, FlagsModele);
      LierFlags(caisse->hFlags.valeur, caisse->hFlags.origine, FlagsConduite);
      if (sorte.lierPage) sorte.lierPage(liaisons_[sorte.enregistrement], *entree.propre);
      PoserInfobulles(Enregistrement::Caisse, selection_.sorte, *caisse);
      if (sorte.lierPage) PoserInfobulles(sorte.enregistrement, selection_.sorte, *entree.propre);
    }
    MarquerCourant();
    AfficherApercu(nom);
  } else {
    MarquerCourant();
    AfficherApercu(platform::DepuisQString(EditID->text()));
  }
  if (Tableau1) Tableau1->suivreChoix();
}

void TForm1::AfficherApercu(const std::string& nom) {
  // The picture is named after the vehicle, and an opened file may add any name: one that could
  // lead out of mini_screen/ gets no picture, as a vehicle without one.
  std::filesystem::path chemin;
  std::error_code ec;
  const std::filesystem::path ici = std::filesystem::current_path(ec);
  if (!ec && NomApercuPossible(nom))
    chemin = platform::Joindre(ici, "\\mini_screen\\" + nom + ".jpg");
  if (chemin.empty() || !std::filesystem::exists(chemin, ec)) {
    // No picture is shown already: nothing for Qt to do.
    if (!Image5->pixmap().isNull()) Image5->clear();
    return;
  }
  std::string octets;
  const std::string raison = LireFichierEntier(chemin, TailleMaxApercu, octets);
  QPixmap image;
  if (!raison.empty() || !image.loadFromData(reinterpret_cast<const uchar*>(octets.data()),
                                             static_cast<uint>(octets.size()))) {
    Image5->clear();
    QString texte = QString::fromUtf8("Image d'aperçu illisible : ") +
                    Nom(platform::OctetsChemin(chemin));
    if (!raison.empty()) texte += "\n" + QString::fromUtf8(raison);
    Erreur(this, texte);
    return;
  }
  Image5->setPixmap(image.scaled(Image5->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TForm1::ListGroupsClick() {
  QListWidgetItem* choisi = ListGroups->currentItem();
  if (!choisi) return;
  const auto numero = NumeroGroupe(*choisi);
  if (!numero) return;
  auto& groupes = document_->catalogue().AnimGroups;
  const auto trouve = groupes.find(*numero);
  if (trouve == groupes.end()) return;
  selection_.groupe = trouve->second;
  ANIMGROUP& groupe = *selection_.groupe;
  Lier(liaisons_[Enregistrement::AnimGroup], groupe);
  for (const auto& [boite, bit] : casesSpeciales_)
    boite->init(groupe.SpecialFlag.origine, &groupe.SpecialFlag.valeur, bit);
  PoserInfobulles(Enregistrement::AnimGroup, PlagesStock::Groupes, groupe);
  MarquerCourant();
  if (Tableau1) Tableau1->suivreChoix();
}

bool TForm1::Enregistrer(const std::string& chemin) {
  const Catalogue& catalogue = document_->catalogue();
  if (!ConfirmerValeursNumeriques(this, catalogue)) return false;
  ResultatEcriture resultat = ConserverMiseEnPage1->isChecked()
                                        ? EcrireFichierConserve(catalogue, chemin)
                                        : WriteHandlingFile(catalogue, chemin);
  if (resultat.ok) {
    // The bytes just written, not read back: a change someone makes right after the save must
    // still count as a change on disk.
    document_->enregistre(chemin, std::move(resultat.ecrit));
    FichierEnPlace(chemin);
    recuperation_->enregistre();
    return true;
  }
  QString texte = QString::fromUtf8("Impossible d'enregistrer le fichier : ") + Nom(chemin) + "\n" +
                  QString::fromUtf8(resultat.raison);
  const std::size_t montres = std::min<std::size_t>(resultat.fautifs.size(), 10);
  for (std::size_t i = 0; i < montres; ++i)
    texte += "\n" + platform::VersQString(resultat.fautifs[i].enregistrement) + " : " +
             QString::fromUtf8(resultat.fautifs[i].champ);
  if (resultat.fautifs.size() > montres)
    texte += QString::fromUtf8("\n... et %1 autres").arg(resultat.fautifs.size() - montres);
  Erreur(this, texte);
  return false;
}

// Before the current file is written over: someone else changed it, or it was never a
// handling file. No to either leaves the file and the catalogue as they are.
bool TForm1::ConfirmerEcrasement() {
  const QString nom = Nom(NomFichier(document_->chemin()));
  if (document_->changeSurDisque() &&
      !Question(this, QString::fromUtf8(kQuestionChangeSurDisque).arg(nom)))
    return false;
  return !document_->pasHandling() ||
         Question(this, QString::fromUtf8(kQuestionPasHandling).arg(nom));
}

bool TForm1::Sauver() {
  if (!document_->ouvert()) return false;
  if (!ConfirmerEcrasement()) return false;
  // On failure the file, the records and the screen stay as they were; on success too, as a
  // save changes no value: nothing is shown again.
  return Enregistrer(document_->chemin());
}

void TForm1::SaveHandlingFile() {
  Sauver();
}

void TForm1::Sauvegarder1Click() {
  SaveHandlingFile();
}

void TForm1::Enregistrersous1Click() {
  if (!document_->ouvert()) return;
  const auto choisi = SaveDialog1->Execute(Nom(document_->chemin()));
  if (!choisi || choisi->isEmpty()) return;
  const std::string chemin = Octets(*choisi);
  // Over the current file, the same guards as a save.
  if (std::filesystem::path(chemin) == std::filesystem::path(document_->chemin())) {
    SaveHandlingFile();
    return;
  }
  if (!Enregistrer(chemin)) return;
  TitreOuverture(chemin);
  ListBox1Click();
}

bool TForm1::PeutQuitter() {
  return ProposerEnregistrement(kQuestionQuitter);
}

bool TForm1::ProposerEnregistrement(const char* question) {
  if (!modificationsNonEnregistrees()) return true;
  const QString texte = QString::fromUtf8(question).arg(Nom(NomFichier(document_->chemin())));
  switch (platform::AfficherMessage(this, platform::Style::Enregistrement, "Quintrel", texte)) {
    case platform::Reponse::Oui:
      return Sauver();
    case platform::Reponse::Non:
      return true;
    default:
      return false;
  }
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (QuitterSansQuestion || PeutQuitter()) {
    // Saved, or let go on purpose: nothing is left to offer back.
    recuperation_->fermer();
    e->accept();
  } else {
    e->ignore();
  }
}

void TForm1::Quitter1Click() {
  close();
}

void TForm1::Annuler1Click() {
  if (!document_->ouvert()) return;
  if (!Question(this, kQuestionVehicule)) return;
  if (PageControl1->currentWidget() == TabSheetAnimGroup) {
    if (ANIMGROUP* groupe = selection_.groupe)
      document_->reinitialiser(*groupe, QString::fromUtf8("Valeurs par défaut de ") +
                                            ListGroups->currentItem()->text());
    ListGroupsClick();
    return;
  }
  const SorteVehicule& sorte = SortesVehicule().at(selection_.sorte);
  const QString texte = QString::fromUtf8("Valeurs par défaut de ") + EditID->text();
  MorvaneStruct* vehicule =
      sorte.reinitialiseCaisseAffichee ? selection_.caisse : selection_.courante().propre;
  if (vehicule) sorte.reinitialiser(*document_, *vehicule, texte);
  ListBox1Click();
}

void TForm1::Toutrinitialiser1Click() {
  if (!document_->ouvert()) return;
  if (!Question(this, kQuestionTout)) return;
  document_->reinitialiserTout();
  ListBox1Click();
  ListGroupsClick();
  MarquerTout();
}

void TForm1::Res1Click() {
  std::filesystem::path sauvegarde;
  std::error_code ec;
  const std::filesystem::path ici = std::filesystem::current_path(ec);
  if (!ec) {
    const auto candidat = platform::Joindre(ici, ".\\backup\\handling.dat.backup");
    if (FichierLisible(candidat)) sauvegarde = candidat;
  }
  Titrer(Nom(platform::OctetsChemin(sauvegarde)));
  if (sauvegarde.empty()) {
    Erreur(this, "Impossible de trouver le fichier de restauration");
    return;
  }
  if (document_->chemin().empty()) {
    Erreur(this, QString::fromUtf8("Aucun fichier handling n'est actuellement ouvert"));
    return;
  }
  if (!Question(this, kQuestionRestaurer)) return;
  // Read the backup whole before the target is touched: the target may be the backup itself.
  std::string contenu;
  std::string raison = LireFichier(sauvegarde, contenu);
  if (raison.empty()) raison = RemplacerFichier(document_->chemin(), contenu);
  if (!raison.empty()) {
    Erreur(this, QString::fromUtf8("La restauration a échoué : ") + QString::fromUtf8(raison));
    return;
  }
  platform::AfficherMessage(this, platform::Style::Information, "Quintrel",
                            QString::fromUtf8("Restauration effectuée.\nLe programme va "
                                              "maintenant se fermer"));
  QuitterSansQuestion = true;
  close();
}

void TForm1::Apropos1Click() {
  // Built on first use: most sessions never open it, and building it costs the start-up time.
  if (!Form3) Form3 = TexteAide ? new TForm3(*TexteAide, this) : new TForm3(this);
  Form3->exec();
}

void TForm1::AideClick() {
  if (!Form3) Form3 = TexteAide ? new TForm3(*TexteAide, this) : new TForm3(this);
  if (auto* onglets = Form3->findChild<QTabBar*>("TabSet1")) onglets->setCurrentIndex(1);
  Form3->exec();
}

void TForm1::Titrer(const QString& titre) {
  titreBase_ = titre;
  MarquerTitre();
}

void TForm1::MarquerTitre() {
  // The same question the quit guard asks, so the mark and the guard never disagree. At the
  // clean point of the stack the values are those saved: no need to hash them all.
  const bool modifie = !document_->pile()->isClean() && document_->nonEnregistre();
  setAttribute(Qt::WA_WindowModified, modifie);
  setWindowTitle(modifie ? titreBase_ + " *" : titreBase_);
}

void TForm1::FormShow() {}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (QScreen* ecran = screen()) {
    QRect cadre = frameGeometry();
    cadre.moveCenter(ecran->availableGeometry().center());
    move(cadre.topLeft());
  }
  FormShow();
}

void TForm1::Image2Click() {
  Ouvrir1Click();
}
void TForm1::Image3Click() {
  SaveHandlingFile();
}
void TForm1::Image4Click() {
  Annuler1Click();
}
void TForm1::Image6Click() {
  close();
}
