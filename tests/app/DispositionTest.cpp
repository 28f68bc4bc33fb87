// The window's look: nothing overlaps, every caption and every stock value fits its control,
// every tab shows, the colours read on a light and on a dark desktop, one font everywhere.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "Bureau.h"
#include "Contraste.h"
#include "ImageOutil.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Textes.h"
#include "Unit3.h"

namespace {

using Fautes = std::vector<std::string>;

std::string Nom(const QWidget* w) {
  const QString nom = w->objectName();
  if (!nom.isEmpty()) return nom.toStdString();
  if (const auto* l = qobject_cast<const QLabel*>(w))
    return "label \"" + l->text().toStdString() + "\"";
  if (const auto* g = qobject_cast<const QGroupBox*>(w))
    return "box \"" + g->title().toStdString() + "\"";
  return w->metaObject()->className();
}

// Plain containers: their children are the controls a person sees. The inner parts of a list, an
// edit or a combo box are Qt's own.
bool Conteneur(const QWidget* w) {
  return qstrcmp(w->metaObject()->className(), "QWidget") == 0 || qobject_cast<const QGroupBox*>(w);
}

std::vector<QWidget*> Controles(QWidget* page) {
  std::vector<QWidget*> controles;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    // An empty plain widget shows nothing: it only keeps room.
    if (!w->isVisibleTo(page) || (Conteneur(w) && w->findChildren<QWidget*>().isEmpty())) continue;
    bool dedans = true;
    for (QWidget* p = w->parentWidget(); p != page && dedans; p = p->parentWidget())
      dedans = Conteneur(p);
    if (dedans) controles.push_back(w);
  }
  return controles;
}

QRect Titre(const QGroupBox* g) {
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.text = g->title();
  opt.textAlignment = g->alignment();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// Room for text inside an edit: the style's contents less Qt's fixed margin of 2 pixels a side.
QRect RoomOfEdit(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.state |= QStyle::State_Sunken;
  const QMargins m = e->textMargins();
  return e->style()
      ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
      .marginsRemoved(m)
      .adjusted(2, 0, -2, 0);
}

void TexteTient(const QLineEdit* e, Fautes& fautes) {
  const QFontMetrics fm(e->font());
  const QRect place = RoomOfEdit(e);
  if (fm.horizontalAdvance(e->text()) > place.width() || fm.height() > place.height())
    fautes.push_back(Nom(e) + ": \"" + e->text().toStdString() + "\" needs " +
                     std::to_string(fm.horizontalAdvance(e->text())) + "x" +
                     std::to_string(fm.height()) + ", has " + std::to_string(place.width()) + "x" +
                     std::to_string(place.height()));
}

// A group box holds a control laid over it from outside when it lies below the title and
// covers none of the box's own controls.
bool PoseSur(const QWidget* dessus, const QGroupBox* g, const std::vector<QWidget*>& controles) {
  const QRect r = dessus->geometry();
  if (!g->geometry().contains(r) || r.intersects(Titre(g).translated(g->pos()))) return false;
  for (const QWidget* c : controles)
    if (c->parentWidget() == g && r.intersects(c->geometry().translated(g->pos()))) return false;
  return true;
}

// No two sibling controls overlap, each lies inside its parent and clear of a group box's title,
// and every caption fits its control.
void VerifierPage(QWidget* page, Fautes& fautes) {
  const std::vector<QWidget*> controles = Controles(page);
  for (std::size_t i = 0; i < controles.size(); ++i) {
    const QWidget* a = controles[i];
    const QWidget* parent = a->parentWidget();
    if (!parent->rect().contains(a->geometry()))
      fautes.push_back(Nom(a) + " is cut by its parent " + Nom(parent));
    if (const auto* g = qobject_cast<const QGroupBox*>(parent))
      if (a->geometry().intersects(Titre(g)))
        fautes.push_back(Nom(a) + " covers the title of " + Nom(g));
    for (std::size_t j = i + 1; j < controles.size(); ++j) {
      const QWidget* b = controles[j];
      if (b->parentWidget() != parent || !a->geometry().intersects(b->geometry())) continue;
      const auto* ga = qobject_cast<const QGroupBox*>(a);
      const auto* gb = qobject_cast<const QGroupBox*>(b);
      if ((ga && PoseSur(b, ga, controles)) || (gb && PoseSur(a, gb, controles))) continue;
      fautes.push_back(Nom(a) + " overlaps " + Nom(b));
    }
    if (const auto* l = qobject_cast<const QLabel*>(a);
        l && !l->text().isEmpty() && !l->wordWrap()) {
      const QFontMetrics fm(l->font());
      if (fm.horizontalAdvance(l->text().trimmed()) > l->contentsRect().width() ||
          fm.height() > l->contentsRect().height())
        fautes.push_back(Nom(l) + " is cut: " + std::to_string(fm.horizontalAdvance(l->text())) +
                         " in " + std::to_string(l->contentsRect().width()));
    } else if (const auto* c = qobject_cast<const QCheckBox*>(a)) {
      QStyleOptionButton opt;
      opt.initFrom(c);
      opt.text = c->text();
      const QRect texte = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
      const QFontMetrics fm(c->font());
      if (fm.horizontalAdvance(c->text()) > texte.width() || fm.height() > texte.height())
        fautes.push_back(Nom(c) + " is cut");
    } else if (const auto* g = qobject_cast<const QGroupBox*>(a)) {
      const QRect titre = Titre(g);
      if (!g->rect().contains(titre) ||
          QFontMetrics(g->font()).horizontalAdvance(g->title().trimmed()) > titre.width())
        fautes.push_back(
            Nom(g) + "'s title is cut: " +
            std::to_string(QFontMetrics(g->font()).horizontalAdvance(g->title().trimmed())) + " " +
            std::to_string(titre.x()) + "," + std::to_string(titre.y()) + " " +
            std::to_string(titre.width()) + "x" + std::to_string(titre.height()) + " in " +
            std::to_string(g->width()) + "x" + std::to_string(g->height()));
    }
  }
}

void VerifierOnglets(const QTabWidget* pages, Fautes& fautes) {
  const QTabBar* barre = pages->tabBar();
  if (!pages->rect().contains(barre->geometry())) fautes.push_back("the tab bar is cut");
  for (const QToolButton* b : barre->findChildren<QToolButton*>())
    if (b->isVisible()) fautes.push_back("the tab bar shows scroll arrows");
  const QFontMetrics fm(barre->font());
  for (int i = 0; i < barre->count(); ++i) {
    const QRect r = barre->tabRect(i);
    if (!barre->rect().contains(r) || fm.horizontalAdvance(barre->tabText(i)) + 4 > r.width())
      fautes.push_back("the tab \"" + barre->tabText(i).toStdString() + "\" is cut");
  }
}

void Afficher(QTabWidget* pages, QWidget* page) {
  pages->setCurrentWidget(page);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Every edit of the pages on display, the name and the combo box: their texts fit.
void VerifierValeurs(const TForm1& f, Fautes& fautes) {
  const auto* pages = Controle<QTabWidget>(f, "PageControl1");
  for (int i = 0; i < pages->count(); ++i)
    for (const auto* e : pages->widget(i)->findChildren<TMorvaneEdit*>()) TexteTient(e, fautes);
  TexteTient(Controle<QLineEdit>(f, "EditID"), fautes);
}

}  // namespace

// Before a file: eight tabs; after, five or six by kind. Every page, with every stock vehicle of
// its kind and every stock anim group, shows its controls whole.
TEST_F(FenetreTest, EveryPageShowsEveryControlAndStockValueWhole) {
  Fautes fautes;
  {
    auto f = Demarrer();
    auto* pages = Controle<QTabWidget>(*f, "PageControl1");
    ASSERT_EQ(pages->count(), 8);
    VerifierOnglets(pages, fautes);
    for (int i = 0; i < pages->count(); ++i) {
      Afficher(pages, pages->widget(i));
      VerifierPage(pages->widget(i), fautes);
    }
  }
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  auto* pages = Controle<QTabWidget>(*f, "PageControl1");
  auto* liste = Controle<QListView>(*f, "ListBox1");
  for (int type : {1, 2, 3, 0}) {
    ChoisirType(*f, type);
    SCOPED_TRACE(type);
    EXPECT_EQ(pages->count(), type == 0 ? 5 : 6);
    VerifierOnglets(pages, fautes);
    for (int i = 0; i < pages->count(); ++i) {
      Afficher(pages, pages->widget(i));
      VerifierPage(pages->widget(i), fautes);
    }
    for (int r = 0; r < liste->model()->rowCount(); ++r) {
      liste->setCurrentIndex(liste->model()->index(r, 0));
      f->ListBox1Click();
      VerifierValeurs(*f, fautes);
    }
  }
  // The anim group combo box and the list of groups show each label whole.
  const auto* combo = Controle<QComboBox>(*f, "ComboAnimationGroupCaisse");
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  const QRect champ = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                     QStyle::SC_ComboBoxEditField, combo);
  auto* groupes = Controle<QListWidget>(*f, "ListGroups");
  Afficher(pages, Controle(*f, "TabSheetAnimGroup"));
  for (int r = 0; r < groupes->count(); ++r) {
    const QString libelle = groupes->item(r)->text();
    if (QFontMetrics(combo->font()).horizontalAdvance(libelle) > champ.width() - 2)
      fautes.push_back("ComboAnimationGroupCaisse cuts " + libelle.toStdString());
    // A row draws its text inside a margin the style gives, within the list's viewport.
    const int marge =
        groupes->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, groupes) + 1;
    const QRect ligne = groupes->visualItemRect(groupes->item(r)) & groupes->viewport()->rect();
    if (ligne.width() - 2 * marge < QFontMetrics(groupes->font()).horizontalAdvance(libelle))
      fautes.push_back("ListGroups cuts " + libelle.toStdString() + ": " +
                       std::to_string(QFontMetrics(groupes->font()).horizontalAdvance(libelle)) +
                       " in " + std::to_string(ligne.width()) + " less 2 x " +
                       std::to_string(marge));
    groupes->setCurrentRow(r);
    f->ListGroupsClick();
    for (const auto* e : Controle(*f, "TabSheetAnimGroup")->findChildren<TMorvaneEdit*>())
      TexteTient(e, fautes);
  }
  for (const std::string& faute : fautes) ADD_FAILURE() << faute;
}

namespace {

class CouleursFenetre : public FenetreTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

// Unchanged values in the desktop's text colour (black on a light one), changed ones in a red
// that reads; the light panels of the left column keep dark text; every label of the pages reads.
TEST_P(CouleursFenetre, EveryTextReadsOnItsBackground) {
  const Bureau bureau(GetParam());
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const QColor texte = QApplication::palette().color(QPalette::Text);
  if (!GetParam()) {
    EXPECT_EQ(texte, clBlack);
  }

  auto* masse = f->findChild<TMorvaneEdit*>("EditfMass");
  auto* boite = f->findChild<TMorvaneCheckBox*>("ModelFlag11");
  const auto fond = [](const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role);
  };
  EXPECT_EQ(fond(masse, QPalette::Text), texte);
  EXPECT_GE(Contraste(fond(masse, QPalette::Text), fond(masse, QPalette::Base)), 4.5);
  EXPECT_GE(Contraste(fond(boite, QPalette::WindowText), fond(boite, QPalette::Window)), 4.5);
  masse->setText("1.5");
  Cocher(boite);
  for (const auto& [w, role, arriere] :
       {std::tuple<QWidget*, QPalette::ColorRole, QPalette::ColorRole>{masse, QPalette::Text,
                                                                       QPalette::Base},
        {boite, QPalette::WindowText, QPalette::Window}}) {
    EXPECT_EQ(fond(w, role), clRed) << Nom(w);
    EXPECT_GE(Contraste(fond(w, role), fond(w, arriere)), 3.0) << Nom(w);
  }

  // Lists on their panels: names and the chosen name, with or without the focus.
  for (const char* nom : {"TreeView1", "ListBox1", "ListGroups"}) {
    const QPalette p = Controle(*f, nom)->palette();
    for (auto groupe : {QPalette::Active, QPalette::Inactive}) {
      EXPECT_GE(Contraste(p.color(groupe, QPalette::Text), p.color(groupe, QPalette::Base)), 4.5)
          << nom;
      EXPECT_GE(Contraste(p.color(groupe, QPalette::HighlightedText),
                          p.color(groupe, QPalette::Highlight)),
                4.5)
          << nom;
    }
  }
  // Every label reads on what lies behind it: the window's colour, or the panel it stands on.
  for (const QLabel* l : f->findChildren<QLabel*>()) {
    if (l->text().isEmpty() || !l->isVisibleTo(f.get())) continue;
    const QColor devant = l->palette().color(QPalette::WindowText);
    EXPECT_GE(Contraste(devant, l->palette().color(QPalette::Window)), 4.5) << Nom(l);
  }
  // scripts/e2e --screenshots keeps the picture of the General page, one value changed.
  if (const QByteArray dossier = qgetenv("QUINTREL_CAPTURES"); !dossier.isEmpty()) {
    QCoreApplication::processEvents();
    const QString nom = GetParam() ? "general-dark.png" : "general-light.png";
    EXPECT_TRUE(f->grab().save(QString::fromLocal8Bit(dossier) + "/" + nom));
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, CouleursFenetre, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

// Menus and message boxes are windows of their own: they speak in the window's font too.
TEST_F(FenetreTest, OneFontForTheWindowItsMenusAndItsMessageBoxes) {
  auto f = Demarrer();
  const QFontInfo police(f->font());
  QMessageBox boite(QMessageBox::Question, "Attention", "Continuer ?",
                    QMessageBox::Yes | QMessageBox::No, f.get());
  std::vector<const QWidget*> fenetres = {&boite, boite.findChild<QLabel*>("qt_msgbox_label"),
                                          f->menuBar()};
  for (const QMenu* m : f->findChildren<QMenu*>()) fenetres.push_back(m);
  for (const QWidget* w : fenetres) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QFontInfo(w->font()).family(), police.family()) << Nom(w);
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), police.pixelSize()) << Nom(w);
  }
}

// The objects the window keeps under their own names: the two file dialogs, the tool pictures
// (decoded once: the tool buttons show the list's own pictures) and the about window.
TEST_F(FenetreTest, TheWindowKeepsItsDialogsPicturesAndAboutWindowByName) {
  auto f = Demarrer();
  Controle<QObject>(*f, "OpenDialog1");
  Controle<QObject>(*f, "SaveDialog1");
  const auto* images = Controle<ListeImages>(*f, "ImageList1");
  for (int i = 0; i < ListeImages::Count; ++i) EXPECT_FALSE(images->image(i).isNull()) << i;
  const std::pair<const char*, int> outils[] = {
      {"Image2", 0}, {"Image3", 2}, {"Image4", 4}, {"Image6", 6}};
  for (const auto& [nom, index] : outils)
    EXPECT_EQ(Controle<QLabel>(*f, nom)->pixmap().cacheKey(), images->image(index).cacheKey())
        << nom;
  const TForm3 apropos(f.get());
  EXPECT_EQ(apropos.objectName(), "Form3");
}
