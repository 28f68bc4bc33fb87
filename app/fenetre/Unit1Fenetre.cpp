// Construction of the main window: the form, its menu and its pages, built from tables.
#include <QAction>
#include <QApplication>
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
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Aplat.h"
#include "AtomicFile.h"
#include "DialogueFichier.h"
#include "Dialogues.h"
#include "Document.h"
#include "HandlingWriter.h"
#include "ImageOutil.h"
#include "ListeCliquable.h"
#include "ModeleNoms.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Tables.h"
#include "Texte.h"
#include "Unit1.h"

namespace {

const char* const kTitreInitial = "Quintrel V0.1 ";

constexpr int kLargeurEdit = 62;
constexpr int kHauteurEdit = 17;
// Anim group page: the list's panel, the edits of times and those of animation folders.
constexpr int kLargeurPanneauGroupes = 146;
constexpr int kLargeurTemps = 40;
constexpr int kLargeurDossier = 50;

// Labels and controls inside a bold group box keep the normal font.
void PoliceNormale(QWidget* w) {
  QFont f = w->font();
  f.setBold(false);
  w->setFont(f);
}

// In the normal font before its text: the text is laid out once, in that font.
TMorvaneEdit* NouvelEdit(QWidget* parent, const char* nom) {
  auto* e = new TMorvaneEdit(parent);
  e->setObjectName(nom);
  PoliceNormale(e);
  e->setText("?");
  e->setFixedSize(kLargeurEdit, kHauteurEdit);
  return e;
}

// Bold before its title: the title is measured once, in that font.
QGroupBox* NouveauGroupe(QWidget* parent, const char* titre) {
  auto* g = new QGroupBox(parent);
  QFont f = g->font();
  f.setBold(true);
  g->setFont(f);
  g->setTitle(QString::fromUtf8(titre));
  return g;
}

// The long flag names and group labels fit their columns one pixel smaller.
void PolicePetite(QWidget* w) {
  QFont f = w->font();
  f.setBold(false);
  f.setPixelSize(10);
  w->setFont(f);
}

// Text on the light panels of the left column is black whatever the desktop's colours, and a
// chosen item is white on a blue dark enough for it, focused or not.
void SurPanneauClair(QWidget* w, const QColor& fond) {
  QPalette p = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Base, fond);
    p.setColor(g, QPalette::Window, fond);
    p.setColor(g, QPalette::Text, Qt::black);
    p.setColor(g, QPalette::WindowText, Qt::black);
    p.setColor(g, QPalette::Highlight, QColor(0x2f, 0x5f, 0xb3));
    p.setColor(g, QPalette::HighlightedText, Qt::white);
  }
  w->setPalette(p);
}

// The page control's tabs are as wide as their captions and a small margin, so that all eight
// fit the page control before a file is opened. Owns the style it is built on.
class StyleOnglets : public QProxyStyle {
 public:
  StyleOnglets() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int pixelMetric(PixelMetric pm, const QStyleOption* o, const QWidget* w) const override {
    if (pm == PM_TabBarTabHSpace) return 6;
    return QProxyStyle::pixelMetric(pm, o, w);
  }
};

// Keeps `posee` (a child of the page) on the place that `place` (a child of a group box) holds.
class Superposition : public QObject {
 public:
  Superposition(QWidget* place, QWidget* posee) : QObject(place), place_(place), posee_(posee) {
    // The place moves with its group box too, and then has no move of its own.
    place->installEventFilter(this);
    place->parentWidget()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) {
      const QPoint coin = place_->mapTo(posee_->parentWidget(), QPoint(0, 0));
      posee_->setGeometry(QRect(coin, place_->size()));
      posee_->raise();
    }
    return false;
  }

 private:
  QWidget* place_;
  QWidget* posee_;
};

class PagesSerrees : public QTabWidget {
 public:
  explicit PagesSerrees(QWidget* parent) : QTabWidget(parent) {
    auto* style = new StyleOnglets;
    style->setParent(this);
    tabBar()->setStyle(style);
    QFont f = tabBar()->font();
    f.setPixelSize(10);
    f.setLetterSpacing(QFont::PercentageSpacing, 95);
    tabBar()->setFont(f);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // A stack never sized is sized to its largest page when first shown, which lays out every
    // page before the first paint; the tab widget gives it its real size when shown anyway.
    if (auto* pile = findChild<QStackedWidget*>()) pile->resize(size());
  }
};

QGridLayout* GrilleCompacte(QWidget* parent) {
  auto* g = new QGridLayout(parent);
  g->setContentsMargins(5, 1, 5, 2);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(1);
  return g;
}

}  // namespace

void TForm1::ConstruireFenetre() {
  setObjectName("Form1");
  Titrer(kTitreInitial);
  // Fixed size, no maximise button, but an ordinary top-level window with a taskbar entry.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  // A narrow sans-serif at 11 pixels, as the layout was designed for. Menus and message boxes
  // are windows of their own, which take the application's font rather than this window's.
  QFont police;
  police.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
  police.setPixelSize(11);
  QApplication::setFont(police);
  setFont(police);
  menuBar()->setFont(police);

  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(650, 465);
  // The form is white on a light desktop; a dark one keeps its own colour for the pages, where
  // its light text must read.
  if (palette().color(QPalette::Window).lightness() >= 128) {
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
  }
  setCentralWidget(client);
  // The window takes the size of its menu and client area and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  auto aplat = [client](const char* nom, QColor fond, QColor trait, int rayon, QRect r) {
    auto* f = new Aplat(client, fond, trait, rayon);
    f->setObjectName(nom);
    f->setGeometry(r);
    return f;
  };
  auto etiquette = [client](const char* nom, const char* texte, QRect r, QColor couleur,
                            Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(texte), client);
    l->setObjectName(nom);
    l->setGeometry(r);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
  };

  const QColor bleu = CouleurBGR(16046269), gris = CouleurBGR(15920347);
  aplat("Shape5", Qt::black, Qt::black, 0, QRect(-8, 0, 657, 465));
  aplat("Shape2", bleu, bleu, 10, QRect(8, 4, 129, 87));
  SurPanneauClair(
      etiquette("Label17", "Type de véhicule", QRect(8, 6, 129, 16), Qt::black, Qt::AlignCenter),
      bleu);
  aplat("Shape8", Qt::black, Qt::black, 0, QRect(16, 22, 113, 1));

  TreeView1 = new QTreeWidget(client);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setGeometry(16, 25, 113, 64);
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  TreeView1->setFrameShape(QFrame::NoFrame);
  TreeView1->setIndentation(6);
  TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TreeView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SurPanneauClair(TreeView1, bleu);
  for (const SorteVehicule& sorte : SortesVehicule())
    TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(sorte.legende)}));
  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* courant, QTreeWidgetItem*) {
            if (courant) TreeView1Change(courant);
          });

  // The label shows through while the preview holds no picture.
  auto* label88 = etiquette("Label88", "Pas d'aperçu disponible", QRect(8, 93, 129, 80), Qt::white,
                            Qt::AlignCenter);
  label88->setWordWrap(true);
  {
    // White on the black background whatever the desktop's colours.
    QPalette p = label88->palette();
    p.setColor(QPalette::Window, Qt::black);
    label88->setPalette(p);
  }
  Image5 = new QLabel(client);
  Image5->setObjectName("Image5");
  Image5->setGeometry(8, 93, 129, 80);
  Image5->setAlignment(Qt::AlignCenter);
  Image5->setAttribute(Qt::WA_TranslucentBackground);

  aplat("Shape3", gris, gris, 10, QRect(8, 176, 129, 281));
  SurPanneauClair(etiquette("Label91", "Liste des véhicules", QRect(8, 181, 129, 16), Qt::black,
                            Qt::AlignCenter),
                  gris);
  aplat("Shape6", Qt::black, Qt::black, 0, QRect(16, 200, 113, 1));
  // A view over the names alone: filling it costs one copy of the map's keys.
  auto* liste = new ListeCliquable<QListView>(client);
  ListBox1 = liste;
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(16, 208, 113, 241);
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row is one line in one font: lets the list skip measuring thousands of names.
  ListBox1->setUniformItemSizes(true);
  NomsVehicules = new ModeleNoms(ListBox1);
  ListBox1->setModel(NomsVehicules);
  SurPanneauClair(ListBox1, gris);
  liste->Click = [this] { ListBox1Click(); };

  aplat("Shape4", Qt::white, Qt::white, 12, QRect(144, 48, 489, 409));

  struct Outil {
    ImageOutil** image;
    const char* nom;
    int gauche;
    const char* bulle;
    int normale;
    void (TForm1::*commande)();
  };
  const Outil outils[] = {
      {&Image2, "Image2", 160, "Ouverture rapide ( ouvre le fichier handling du jeu s'il existe)",
       0, &TForm1::Image2Click},
      {&Image3, "Image3", 216, "Sauvegarder (CTRL+S)", 2, &TForm1::Image3Click},
      {&Image4, "Image4", 280, "Réinitialisation des valeurs du véhicule", 4, &TForm1::Image4Click},
      {&Image6, "Image6", 584, "Quitter", 6, &TForm1::Image6Click},
  };
  ImageList1 = new ListeImages(this);
  for (const Outil& o : outils) {
    auto* image = new ImageOutil(client, *ImageList1, o.normale);
    image->setObjectName(o.nom);
    image->setGeometry(o.gauche, 6, 49, 37);
    image->setToolTip(QString::fromUtf8(o.bulle));
    image->Click = [this, c = o.commande] { (this->*c)(); };
    *o.image = image;
  }
  aplat("Shape1", CouleurBGR(4227200), CouleurBGR(4227200), 0, QRect(272, 6, 3, 37));

  auto* image7 = new QLabel(client);
  image7->setObjectName("Image7");
  image7->setGeometry(208, 50, 353, 39);
  image7->setPixmap(QPixmap(":/banner.png"));
  image7->setScaledContents(true);
  aplat("Shape7", Qt::black, Qt::black, 0, QRect(160, 88, 457, 1));

  PageControl1 = new PagesSerrees(client);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setGeometry(160, 96, 457, 345);
  QWidget** pagesChamps[] = {&TabSheetGeneral, &TabSheetSuspensions, &TabSheetAvion,
                             &TabSheetBateau, &TabSheetMoto};
  for (int i = 0; i < 5; ++i) *pagesChamps[i] = ConstruirePageChamps(i);
  TabSheet3 = ConstruirePageFlags(0);
  TabSheet4 = ConstruirePageFlags(1);
  TabSheetAnimGroup = ConstruirePageAnimGroup();
  for (QWidget* page : {TabSheetGeneral, TabSheetSuspensions, TabSheet3, TabSheet4, TabSheetAvion,
                        TabSheetBateau, TabSheetMoto, TabSheetAnimGroup})
    AjouterPage(page);
  PageControl1->setCurrentWidget(TabSheetGeneral);
  for (std::size_t k = 0; k < pagesSortes_.size(); ++k)
    if (const char* nom = SortesVehicule()[k].page)
      pagesSortes_[k] = PageControl1->findChild<QWidget*>(nom);

  // The dialogs the window keeps, preset by the commands that show them.
  OpenDialog1 = new DialogueFichier(this, "OpenDialog1", DialogueFichier::Sorte::Ouvrir,
                                    "Fichiers handling (*.dat *.cfg);;Tous les fichiers (*)");
  SaveDialog1 = new DialogueFichier(this, "SaveDialog1", DialogueFichier::Sorte::Enregistrer);
}

void TForm1::ConstruireMenu() {
  QMenuBar* barre = menuBar();
  barre->setObjectName("MainMenu1");
  struct Article {
    const char* menu;
    const char* nom;
    const char* texte;
    QKeySequence raccourci;
    void (TForm1::*commande)();
  };
  const Article articles[] = {
      {"Fichier1", "Ouvrir1", "&Ouvrir ...", QKeySequence(Qt::CTRL | Qt::Key_O),
       &TForm1::Ouvrir1Click},
      {"Fichier1", "Sauvegarder1", "&Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S),
       &TForm1::Sauvegarder1Click},
      {"Fichier1", "Enregistrersous1", "Enregistrer sous ...",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::Enregistrersous1Click},
      {"Fichier1", "Fusionner1", "Fusionner un fichier ...", QKeySequence(Qt::CTRL | Qt::Key_M),
       &TForm1::Fusionner1Click},
      {"Fichier1", "Recuperables1", "Modifications récupérables ...", {},
       &TForm1::Recuperables1Click},
      {"Fichier1", "Quitter1", "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_F),
       &TForm1::Quitter1Click},
      {"Edition1", "Annuler1", "Valeurs par défaut pour ce véhicule",
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), &TForm1::Annuler1Click},
      {"Edition1",
       "Toutrinitialiser1",
       "Tout réinitialiser (valeurs par défaut sur TOUS les véhicules)",
       {},
       &TForm1::Toutrinitialiser1Click},
      {"Edition1",
       "ListeModifications1",
       "Liste des modifications ...",
       {},
       &TForm1::ListeModifications1Click},
      {"Edition1", "AllerA1", "Aller au véhicule ...", QKeySequence(Qt::CTRL | Qt::Key_G),
       &TForm1::AllerA1Click},
      {"Edition1", "CopierValeurs1", "Copier les valeurs de ...", {},
       &TForm1::CopierValeurs1Click},
      {"Edition1", "Comparer1", "Comparer avec ...", {}, &TForm1::Comparer1Click},
      {"Edition1", "Res1", "&Restaurer le fichier original puis quitter", {}, &TForm1::Res1Click},
      {"Edition1",
       "Historique1",
       "Historique des modifications ...",
       {},
       &TForm1::Historique1Click},
      {"Affichage1", "Tableau1", "Tableau ...", QKeySequence(Qt::CTRL | Qt::Key_T),
       &TForm1::Tableau1Click},
      {"N1", "Apropos1", "A propos ...", {}, &TForm1::Apropos1Click},
  };
  const std::pair<const char*, const char*> menus[] = {
      {"Fichier1", "&Fichier"}, {"Edition1", "Edition"}, {"Affichage1", "Affichage"}, {"N1", "?"}};
  std::map<std::string, QMenu*> parNom;
  for (const auto& [nom, texte] : menus) {
    QMenu* m = barre->addMenu(QString::fromUtf8(texte));
    m->setObjectName(nom);
    parNom[nom] = m;
  }
  for (const Article& a : articles) {
    QAction* action = parNom[a.menu]->addAction(QString::fromUtf8(a.texte));
    action->setObjectName(a.nom);
    action->setShortcut(a.raccourci);
    connect(action, &QAction::triggered, this, [this, c = a.commande] { (this->*c)(); });
  }
  // Undo and redo of the document's steps, between the restore and the history. Their texts
  // name the step; the design's Ctrl+Z stays a field's own stock value.
  QUndoStack* pile = document_->pile();
  QAction* defaire = pile->createUndoAction(this);
  defaire->setObjectName("Defaire1");
  defaire->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
  QAction* refaire = pile->createRedoAction(this);
  refaire->setObjectName("Refaire1");
  refaire->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                         QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)});
  const auto nommer = [](QAction* action, const char* verbe) {
    return [action, verbe](const QString& etape) {
      const QString texte = QString::fromUtf8(verbe);
      action->setText(etape.isEmpty() ? texte : texte + " : " + etape);
    };
  };
  connect(pile, &QUndoStack::undoTextChanged, defaire, nommer(defaire, "Défaire"));
  connect(pile, &QUndoStack::redoTextChanged, refaire, nommer(refaire, "Refaire"));
  nommer(defaire, "Défaire")(pile->undoText());
  nommer(refaire, "Refaire")(pile->redoText());
  // F1, as everywhere: the help page of the about window.
  auto* aide = new QAction(this);
  aide->setObjectName("Aide1");
  aide->setShortcut(QKeySequence(Qt::Key_F1));
  connect(aide, &QAction::triggered, this, &TForm1::AideClick);
  addAction(aide);
  ConstruireRecents(parNom["Fichier1"], findChild<QAction*>("Sauvegarder1"));
  QAction* historique = findChild<QAction*>("Historique1");
  parNom["Edition1"]->insertAction(historique, defaire);
  parNom["Edition1"]->insertAction(historique, refaire);

  // The one setting the program keeps, in the platform's usual place: whether a save keeps the
  // layout of the file read last (EcritureConservee.h) instead of writing the canonical one.
  const auto reglages = [] { return QSettings("quintrel", "quintrel"); };
  ConserverMiseEnPage1 =
      new QAction(QString::fromUtf8("Conserver la mise en page du fichier"), this);
  ConserverMiseEnPage1->setObjectName("ConserverMiseEnPage1");
  ConserverMiseEnPage1->setCheckable(true);
  ConserverMiseEnPage1->setChecked(reglages().value("conserverMiseEnPage", false).toBool());
  parNom["Fichier1"]->insertAction(findChild<QAction*>("Quitter1"), ConserverMiseEnPage1);
  connect(ConserverMiseEnPage1, &QAction::toggled, this,
          [reglages](bool coche) { reglages().setValue("conserverMiseEnPage", coche); });
}

QWidget* TForm1::ConstruirePageChamps(int indexPage) {
  const PageChamps& def = PagesVehicule()[indexPage];
  auto* page = new QWidget(PageControl1);
  page->setObjectName(def.nomPage);
  titresPages_[page] = QString::fromUtf8(def.titre);
  auto* racine = new QVBoxLayout(page);
  racine->setContentsMargins(3, 3, 3, 3);
  racine->setSpacing(2);

  auto& liaisons = liaisons_[def.enregistrement];

  if (page->objectName() == "TabSheetGeneral") {
    // Two rows above the group boxes: the vehicle's name and its anim group.
    auto* haut = new QGridLayout;
    haut->setContentsMargins(4, 0, 4, 0);
    haut->setVerticalSpacing(2);
    haut->addWidget(new QLabel(QString::fromUtf8("Identifiant véhicule : "), page), 0, 0);
    EditID = new QLineEdit("##############", page);
    EditID->setObjectName("EditID");
    EditID->setReadOnly(true);
    EditID->setFixedSize(150, kHauteurEdit + 2);
    haut->addWidget(EditID, 0, 1, Qt::AlignLeft);
    haut->addWidget(new QLabel(QString::fromUtf8("Groupe d'animations : "), page), 1, 0);
    ComboAnimationGroupCaisse = new TMorvaneComboBox(page);
    ComboAnimationGroupCaisse->setObjectName("ComboAnimationGroupCaisse");
    ComboAnimationGroupCaisse->setFixedWidth(170);
    haut->addWidget(ComboAnimationGroupCaisse, 1, 1, Qt::AlignLeft);
    haut->setColumnStretch(2, 1);
    racine->addLayout(haut);
  }

  auto* colonnes = new QHBoxLayout;
  colonnes->setSpacing(6);
  QVBoxLayout* colonne[2] = {new QVBoxLayout, new QVBoxLayout};
  for (QVBoxLayout* c : colonne) {
    c->setSpacing(2);
    colonnes->addLayout(c, 1);
  }
  for (const GroupeChamps& groupe : def.groupes) {
    QGroupBox* boite = NouveauGroupe(page, groupe.titre);
    QGridLayout* grille = GrilleCompacte(boite);
    int colonneLabel = 0;
    if (std::string(groupe.titre) == "Centre de gravité : ") {
      // The fixed picture stands left of the three edits.
      auto* image1 = new QLabel(boite);
      image1->setObjectName("Image1");
      image1->setPixmap(QPixmap(":/centre_gravite.png")
                            .scaled(48, 58, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      grille->addWidget(image1, 0, 0, static_cast<int>(groupe.lignes.size()), 1);
      colonneLabel = 1;
    }
    int ligne = 0;
    for (const LigneChamp& l : groupe.lignes) {
      auto* label = new QLabel(QString::fromUtf8(l.label), boite);
      PoliceNormale(label);
      TMorvaneEdit* edit = NouvelEdit(boite, l.controle);
      label->setBuddy(edit);
      grille->addWidget(label, ligne, colonneLabel);
      grille->addWidget(edit, ligne, colonneLabel + 1, Qt::AlignRight);
      liaisons.push_back({edit, IndiceChamp(def.enregistrement, l.colonne)});
      ++ligne;
    }
    grille->setColumnStretch(colonneLabel, 1);
    colonne[groupe.colonne]->addWidget(boite);
  }
  for (QVBoxLayout* c : colonne) c->addStretch(1);
  racine->addLayout(colonnes, 1);
  return page;
}

QWidget* TForm1::ConstruirePageFlags(int indexPage) {
  const PageFlags& def = PagesFlags()[indexPage];
  auto* page = new QWidget(PageControl1);
  page->setObjectName(def.nomPage);
  titresPages_[page] = QString::fromUtf8(def.titre);
  auto* grille = new QGridLayout(page);
  grille->setContentsMargins(2, 3, 2, 3);
  grille->setSpacing(2);
  const char* prefixe = def.mot == 0 ? "ModelFlag" : "HandlingFlag";
  TableFlags& table = def.mot == 0 ? FlagsModele : FlagsConduite;
  // Without spanning groups, each column stacks its groups at their own heights.
  bool colonnesLibres = true;
  for (const GroupeFlags& groupe : def.groupes) colonnesLibres &= groupe.largeur == 1;
  QVBoxLayout* piles[2] = {nullptr, nullptr};
  if (colonnesLibres)
    for (int c = 0; c < 2; ++c) {
      piles[c] = new QVBoxLayout;
      piles[c]->setSpacing(3);
      grille->addLayout(piles[c], 0, c);
      // The left column keeps what its names need; the right one takes the rest.
      grille->setColumnStretch(c, c);
    }
  // Boxes without a group box stand on the page, over the top of the next group box.
  QWidget* posees = nullptr;
  for (const GroupeFlags& groupe : def.groupes) {
    QWidget* conteneur = groupe.titre ? NouveauGroupe(page, groupe.titre) : new QWidget(page);
    QGridLayout* cases = GrilleCompacte(conteneur);
    cases->setContentsMargins(2, 2, 2, 2);
    cases->setHorizontalSpacing(1);
    const int n = static_cast<int>(groupe.boites.size());
    const int lignes = (n + groupe.colonnesInternes - 1) / groupe.colonnesInternes;
    const int premiere = posees && groupe.titre ? 1 : 0;
    if (premiere) {
      // The group box keeps the room at its top, and the boxes of the page follow that room.
      auto* place = new QWidget(conteneur);
      place->setFixedHeight(posees->sizeHint().height());
      cases->addWidget(place, 0, 0, 1, groupe.colonnesInternes);
      new Superposition(place, posees);
      posees = nullptr;
    }
    for (int i = 0; i < n; ++i) {
      const auto [chiffre, bit] = groupe.boites[i];
      const char* legende = NomFlag(def.mot, chiffre, bit);
      auto* boite = new TMorvaneCheckBox(conteneur);
      boite->setObjectName(QString("%1%2%3").arg(prefixe).arg(chiffre).arg(bit));
      boite->setText(QString::fromUtf8(legende));
      PolicePetite(boite);
      boite->setFixedHeight(16);
      // The "N/A" bits are bound like the others but never shown.
      if (std::string(legende) == "N/A") boite->setVisible(false);
      cases->addWidget(boite, premiere + i % lignes, i / lignes);
      table.at(chiffre - 1).at(bit - 1) = boite;
    }
    if (!groupe.titre) {
      posees = conteneur;
      continue;
    }
    if (colonnesLibres)
      piles[groupe.colonne]->addWidget(conteneur);
    else
      grille->addWidget(conteneur, groupe.ligne, groupe.colonne, 1, groupe.largeur);
  }
  for (QVBoxLayout* pile : piles)
    if (pile) pile->addStretch(1);
  if (!colonnesLibres) {
    // The first column holds short names; the others need the room.
    grille->setColumnStretch(0, 0);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(2, 1);
  }
  grille->setRowStretch(grille->rowCount(), 1);
  return page;
}

QWidget* TForm1::ConstruirePageAnimGroup() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetAnimGroup");
  titresPages_[page] = QString::fromUtf8("Grp. anim.");
  auto* racine = new QHBoxLayout(page);
  racine->setContentsMargins(3, 3, 3, 3);
  racine->setSpacing(4);

  // The list of groups on its light yellow rounded panel.
  const QColor jaune = CouleurBGR(12058623);
  auto* panneau = new Aplat(page, jaune, jaune, 10);
  panneau->setObjectName("PanneauGroupes");
  panneau->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  panneau->setFixedWidth(kLargeurPanneauGroupes);
  auto* pile = new QVBoxLayout(panneau);
  pile->setContentsMargins(2, 4, 1, 6);
  pile->setSpacing(2);
  auto* titre = new QLabel("Liste des groupes", panneau);
  QFont gras = titre->font();
  gras.setBold(true);
  titre->setFont(gras);
  titre->setAlignment(Qt::AlignCenter);
  SurPanneauClair(titre, jaune);
  pile->addWidget(titre);
  auto* groupes = new ListeCliquable<QListWidget>(panneau);
  ListGroups = groupes;
  ListGroups->setObjectName("ListGroups");
  ListGroups->setFrameShape(QFrame::NoFrame);
  ListGroups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PolicePetite(ListGroups);
  SurPanneauClair(ListGroups, jaune);
  pile->addWidget(ListGroups);
  groupes->Click = [this] { ListGroupsClick(); };
  racine->addWidget(panneau);

  auto* droite = new QVBoxLayout;
  droite->setSpacing(2);
  racine->addLayout(droite, 1);
  // "Ouverture des portes": six rows left, seven right. "Groupes d'animations": one row per
  // action, the "(prio)" folder left and the "(defaut)" folder right. Each column of labels is as
  // wide as its longest label, each column of edits as wide as the stock values need.
  for (const GroupeChamps& groupe : GroupesAnimGroup()) {
    QGroupBox* boite = NouveauGroupe(page, groupe.titre);
    QGridLayout* grille = GrilleCompacte(boite);
    grille->setContentsMargins(3, 1, 3, 2);
    grille->setHorizontalSpacing(2);
    const bool portes = std::string(groupe.titre) == "Ouverture des portes";
    for (int i = 0; i < static_cast<int>(groupe.lignes.size()); ++i) {
      const LigneChamp& l = groupe.lignes[i];
      const int ligne = portes ? (i < 6 ? i : i - 6) : i / 2;
      const int colonne = portes ? (i < 6 ? 0 : 3) : (i % 2) * 3;
      // The page's labels share the small font of its list and its flags: the list of groups
      // needs the room.
      auto* label = new QLabel(QString::fromUtf8(l.label), boite);
      PolicePetite(label);
      TMorvaneEdit* edit = NouvelEdit(boite, l.controle);
      edit->setFixedWidth(portes ? kLargeurTemps : kLargeurDossier);
      label->setBuddy(edit);
      grille->addWidget(label, ligne, colonne);
      grille->addWidget(edit, ligne, colonne + 1);
      liaisons_[Enregistrement::AnimGroup].push_back(
          {edit, IndiceChamp(Enregistrement::AnimGroup, l.colonne)});
    }
    // The gap between the two halves takes what is left.
    grille->setColumnMinimumWidth(2, 4);
    grille->setColumnStretch(2, 1);
    droite->addWidget(boite);
  }
  QGroupBox* flags = NouveauGroupe(page, "Flags : ");
  QGridLayout* grille = GrilleCompacte(flags);
  grille->setContentsMargins(5, 1, 5, 2);
  grille->setHorizontalSpacing(2);
  const auto& cases = CasesSpecialFlag();
  std::vector<TMorvaneCheckBox*> droites;
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    auto* boite = new TMorvaneCheckBox(flags);
    boite->setObjectName(cases[i].controle);
    boite->setText(QString::fromUtf8(cases[i].legende));
    PolicePetite(boite);
    boite->setFixedHeight(16);
    if (i < 4) {
      grille->addWidget(boite, i, 0);
    } else {
      // Right column: caption to the left of the box, the boxes under one another.
      boite->setLayoutDirection(Qt::RightToLeft);
      grille->addWidget(boite, i - 4, 2, Qt::AlignRight);
      droites.push_back(boite);
    }
    casesSpeciales_.push_back({boite, cases[i].bit});
  }
  int largeur = 0;
  for (auto* boite : droites) largeur = std::max(largeur, boite->sizeHint().width());
  for (auto* boite : droites) boite->setFixedWidth(largeur);
  grille->setColumnStretch(1, 1);
  droite->addWidget(flags);
  droite->addStretch(1);
  return page;
}

void TForm1::ConstruireLibellesAnimGroup() {
  const auto& libelles = LibellesAnimGroup();
  for (int n = 0; n < static_cast<int>(libelles.size()); ++n) LabelsAnimGroup[n] = libelles[n];
  for (const auto& [numero, libelle] : LabelsAnimGroup) LabelsInverses[libelle] = numero;
  int i = 0;
  for (const auto& [libelle, numero] : LabelsInverses) {
    ComboAnimationGroupCaisse->addItem(platform::VersQString(libelle));
    ListGroups->addItem(platform::VersQString(libelle));
    ValeursAnimGroup[i++] = numero;
  }
  // Filling a combo box selects its first item; nothing is shown until a vehicle is.
  ComboAnimationGroupCaisse->setCurrentIndex(-1);
}
