/*
 * Tests the platform dialog functions in two ways. When a seam in platform::seams() is set,
 * AfficherMessage and the file prompts must pass their arguments to it and return its answer, and
 * no real window may appear. Without a seam, real Qt windows are shown, and a Personne receives
 * each one, checks its title, text, icon, buttons and default, then acts on it with QTest clicks
 * or keys. Each real-box case then checks the Reponse that the gesture produces. The Remplacants
 * fixture clears the seams after each test, so later tests get real windows again.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <fstream>

#include "Dialogues.h"
#include "Outils.h"
#include "Personne.h"

// Readable failure messages.
static void PrintTo(const QString& texte, std::ostream* os) {
  *os << texte.toStdString();
}

namespace {

using platform::Reponse;
using platform::Style;

// The text holds an HTML tag and a line break, so the real boxes must show it as plain text, and
// textFormat is checked for that.
const QString kTitre = "Attention";
const QString kTexte =
    QString::fromUtf8("Vous vous apprêtez à <b>écraser</b>.\nVoulez-vous continuer ?");

class Remplacants : public testing::Test {
 protected:
  // Seams left set would silence the real-window tests that follow.
  void TearDown() override { platform::seams() = {}; }

  // Any real window shown although a replacement is set is closed and noticed.
  Personne garde_{[](QWidget& fenetre) { fenetre.close(); }};
};

struct CasRemplacant {
  Style style;
  Reponse reponse;
};

class MessageRemplace : public Remplacants, public testing::WithParamInterface<CasRemplacant> {};

TEST_P(MessageRemplace, LeMessageEstNoteEtLaReponseDuTestRendue) {
  std::vector<platform::Message> notes;
  // The replacement records each call and gives back the case's reply, so one note proves exactly
  // one call with the arguments unchanged.
  platform::seams().message = [&](const platform::Message& message) {
    notes.push_back(message);
    return GetParam().reponse;
  };
  EXPECT_EQ(platform::AfficherMessage(nullptr, GetParam().style, kTitre, kTexte),
            GetParam().reponse);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].style, GetParam().style);
  EXPECT_EQ(notes[0].titre, kTitre);
  EXPECT_EQ(notes[0].texte, kTexte);
  // A garde_ that never acted means no real window was shown.
  EXPECT_FALSE(garde_.aAgi());
}

// A seam may return any reply for any style, even Annuler for a save prompt.
INSTANTIATE_TEST_SUITE_P(Styles, MessageRemplace,
                         testing::Values(CasRemplacant{Style::Question, Reponse::Oui},
                                         CasRemplacant{Style::Question, Reponse::Non},
                                         CasRemplacant{Style::Erreur, Reponse::Ok},
                                         CasRemplacant{Style::Information, Reponse::Ok},
                                         CasRemplacant{Style::Enregistrement, Reponse::Annuler}));

class FichierRemplace : public Remplacants,
                        public testing::WithParamInterface<std::optional<QString>> {};

TEST_P(FichierRemplace, LeNomProposeEstNoteEtLeChoixDuTestRendu) {
  QStringList proposes;
  // One lambda serves both file seams and records each proposed name in call order. The "*.cfg"
  // filter is not part of what the seam receives.
  const auto choix = [&](const QString& nomInitial) {
    proposes << nomInitial;
    return GetParam();
  };
  platform::seams().ouvrir = choix;
  platform::seams().enregistrer = choix;
  EXPECT_EQ(platform::DemanderFichierAOuvrir(nullptr, "/jeu/handling.dat", "*.cfg"), GetParam());
  EXPECT_EQ(platform::DemanderFichierAEnregistrer(nullptr, "/jeu/copie.dat"), GetParam());
  EXPECT_EQ(proposes, QStringList({"/jeu/handling.dat", "/jeu/copie.dat"}));
  EXPECT_FALSE(garde_.aAgi());
}

// Covers both a chosen path and a cancel, which is an empty optional.
INSTANTIATE_TEST_SUITE_P(Choix, FichierRemplace,
                         testing::Values(std::optional<QString>("/ailleurs/mien.cfg"),
                                         std::optional<QString>()));

// The real message box, answered by a person.
struct CasBoite {
  const char* nom;
  Style style;
  // The gesture the person makes once the box has been checked.
  std::function<void(QMessageBox&)> geste;
  Reponse attendue;
  // The icon and standard buttons the box must show.
  QMessageBox::Icon icone;
  QMessageBox::StandardButtons boutons;
};

void PrintTo(const CasBoite& cas, std::ostream* os) {
  *os << cas.nom;
}

std::function<void(QMessageBox&)> Cliquer(QMessageBox::StandardButton bouton) {
  // Clicks the box's own standard button, found by its role.
  return [bouton](QMessageBox& boite) { QTest::mouseClick(boite.button(bouton), Qt::LeftButton); };
}

std::function<void(QMessageBox&)> Appuyer(Qt::Key touche) {
  // Sends the key to the box itself, so it goes to the box's default or escape handling.
  return [touche](QMessageBox& boite) { QTest::keyClick(&boite, touche); };
}

class BoiteReelle : public testing::TestWithParam<CasBoite> {};

TEST_P(BoiteReelle, MontreLeStyleEtRendLaReponseDeLaPersonne) {
  const CasBoite& cas = GetParam();
  // A question defaults to No, so Enter on it answers Non. Any other style defaults to Ok.
  const QMessageBox::StandardButton parDefaut =
      cas.style == Style::Question ? QMessageBox::No : QMessageBox::Ok;
  Personne personne([&](QWidget& fenetre) {
    auto* boite = qobject_cast<QMessageBox*>(&fenetre);
    // ASSERT_NE returns from this lambda only, so the gesture is skipped when the window is no
    // message box.
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->windowTitle(), kTitre);
    EXPECT_EQ(boite->text(), kTexte);
    EXPECT_EQ(boite->textFormat(), Qt::PlainText);
    EXPECT_EQ(boite->icon(), cas.icone);
    EXPECT_EQ(boite->standardButtons(), cas.boutons);
    EXPECT_EQ(boite->defaultButton(), boite->button(parDefaut));
    cas.geste(*boite);
  });
  // No forced closes means the person's gesture itself ended the box.
  EXPECT_EQ(platform::AfficherMessage(nullptr, cas.style, kTitre, kTexte), cas.attendue);
  EXPECT_TRUE(personne.aAgi());
  EXPECT_EQ(personne.fenetresFermeesDeForce(), 0);
}

const auto kOuiNon = QMessageBox::Yes | QMessageBox::No;

// Enter and Escape on a question both answer Non: Enter hits the default No button.
INSTANTIATE_TEST_SUITE_P(
    Gestes, BoiteReelle,
    testing::Values(CasBoite{"question_oui", Style::Question, Cliquer(QMessageBox::Yes),
                             Reponse::Oui, QMessageBox::Question, kOuiNon},
                    CasBoite{"question_non", Style::Question, Cliquer(QMessageBox::No),
                             Reponse::Non, QMessageBox::Question, kOuiNon},
                    CasBoite{"question_entree_sur_non", Style::Question, Appuyer(Qt::Key_Return),
                             Reponse::Non, QMessageBox::Question, kOuiNon},
                    CasBoite{"question_echap", Style::Question, Appuyer(Qt::Key_Escape),
                             Reponse::Non, QMessageBox::Question, kOuiNon},
                    CasBoite{"erreur_ok", Style::Erreur, Cliquer(QMessageBox::Ok), Reponse::Ok,
                             QMessageBox::Critical, QMessageBox::Ok},
                    CasBoite{"information_entree", Style::Information, Appuyer(Qt::Key_Return),
                             Reponse::Ok, QMessageBox::Information, QMessageBox::Ok}),
    [](const auto& info) { return std::string(info.param.nom); });

// The real save-before-quitting box: its three buttons as a French user reads them.
struct CasEnregistrement {
  const char* nom;
  std::function<void(QMessageBox&)> geste;
  Reponse attendue;
};

void PrintTo(const CasEnregistrement& cas, std::ostream* os) {
  *os << cas.nom;
}

// The match is on the exact text, '&' mnemonic marks included. Returns nullptr when no button
// carries it.
QAbstractButton* Bouton(QMessageBox& boite, const QString& texte) {
  for (QAbstractButton* bouton : boite.buttons())
    if (bouton->text() == texte) return bouton;
  return nullptr;
}

// texte must outlive the lambda, and the string literals passed here do.
std::function<void(QMessageBox&)> CliquerSur(const char* texte) {
  return [texte](QMessageBox& boite) {
    QTest::mouseClick(Bouton(boite, QString::fromUtf8(texte)), Qt::LeftButton);
  };
}

class BoiteEnregistrement : public testing::TestWithParam<CasEnregistrement> {};

TEST_P(BoiteEnregistrement, NommeSesTroisReponsesEtRendCelleDeLaPersonne) {
  Personne personne([&](QWidget& fenetre) {
    auto* boite = qobject_cast<QMessageBox*>(&fenetre);
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->windowTitle(), kTitre);
    EXPECT_EQ(boite->text(), kTexte);
    EXPECT_EQ(boite->textFormat(), Qt::PlainText);
    EXPECT_EQ(boite->icon(), QMessageBox::Question);
    QStringList textes;
    for (QAbstractButton* bouton : boite->buttons()) textes << bouton->text();
    // Sorting drops the order, so only the set of labels is checked here.
    textes.sort();
    EXPECT_EQ(textes, QStringList({"Annuler", "Enregistrer", "Ne pas enregistrer"}));
    // The default is Enregistrer, so Enter saves.
    EXPECT_EQ(boite->defaultButton(), Bouton(*boite, "Enregistrer"));
    GetParam().geste(*boite);
  });
  EXPECT_EQ(platform::AfficherMessage(nullptr, Style::Enregistrement, kTitre, kTexte),
            GetParam().attendue);
  EXPECT_TRUE(personne.aAgi());
  EXPECT_EQ(personne.fenetresFermeesDeForce(), 0);
}

// Enregistrer maps to Oui, Ne pas enregistrer to Non, and Annuler or Escape to Annuler.
INSTANTIATE_TEST_SUITE_P(
    Gestes, BoiteEnregistrement,
    testing::Values(
        CasEnregistrement{"enregistrer", CliquerSur("Enregistrer"), Reponse::Oui},
        CasEnregistrement{"ne_pas_enregistrer", CliquerSur("Ne pas enregistrer"), Reponse::Non},
        CasEnregistrement{"annuler", CliquerSur("Annuler"), Reponse::Annuler},
        CasEnregistrement{"entree_enregistre", Appuyer(Qt::Key_Return), Reponse::Oui},
        CasEnregistrement{"echap_annule", Appuyer(Qt::Key_Escape), Reponse::Annuler}),
    [](const auto& info) { return std::string(info.param.nom); });

// The real recovery box: three buttons in this order left to right and in Tab order, the
// first the default, Escape the one that changes nothing.
class BoiteRecuperation : public testing::TestWithParam<CasEnregistrement> {};

TEST_P(BoiteRecuperation, OffersItsThreeAnswersInOrderAndReturnsThePersonsChoice) {
  Personne personne([&](QWidget& fenetre) {
    auto* boite = qobject_cast<QMessageBox*>(&fenetre);
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->text(), kTexte);
    EXPECT_EQ(boite->icon(), QMessageBox::Question);
    std::vector<QAbstractButton*> boutons;
    for (QAbstractButton* b : boite->buttons()) boutons.push_back(b);
    // Sorting by the buttons' screen x gives their left-to-right order.
    std::sort(boutons.begin(), boutons.end(), [](QAbstractButton* a, QAbstractButton* b) {
      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList textes;
    for (QAbstractButton* b : boutons) textes << b->text();
    EXPECT_EQ(textes, QStringList({"&Récupérer", "&Plus tard", "&Supprimer"}));
    // The size check comes before the indexing. nextInFocusChain then checks that Tab goes from
    // the first button to the second and then to the third.
    ASSERT_EQ(boutons.size(), 3u);
    EXPECT_EQ(boutons[0]->nextInFocusChain(), boutons[1]);
    EXPECT_EQ(boutons[1]->nextInFocusChain(), boutons[2]);
    EXPECT_EQ(boite->defaultButton(), boutons[0]);
    GetParam().geste(*boite);
  });
  EXPECT_EQ(platform::AfficherMessage(nullptr, Style::Recuperation, kTitre, kTexte),
            GetParam().attendue);
  EXPECT_TRUE(personne.aAgi());
}

// Plus tard maps to Annuler and Supprimer to Non, so Escape is the answer that deletes nothing.
INSTANTIATE_TEST_SUITE_P(
    Gestes, BoiteRecuperation,
    testing::Values(
        CasEnregistrement{"recuperer", CliquerSur("&Récupérer"), Reponse::Oui},
        CasEnregistrement{"plus_tard", CliquerSur("&Plus tard"), Reponse::Annuler},
        CasEnregistrement{"supprimer", CliquerSur("&Supprimer"), Reponse::Non},
        CasEnregistrement{"entree_recupere", Appuyer(Qt::Key_Return), Reponse::Oui},
        CasEnregistrement{"echap_plus_tard", Appuyer(Qt::Key_Escape), Reponse::Annuler}),
    [](const auto& info) { return std::string(info.param.nom); });

// The real file dialogs, in a folder holding the game's file.
struct CasDialogue {
  const char* nom;
  bool ouvrir;
  const char* nomPropose;
  // nullptr stands for a cancel, pressed as Escape.
  const char* nomTape;  // nullptr: the person cancels
  std::optional<QString> attendu;
};

void PrintTo(const CasDialogue& cas, std::ostream* os) {
  *os << cas.nom;
}

class DialogueReel : public testing::TestWithParam<CasDialogue> {};

// The temporary folder holds only handling.dat, so every name typed other than that one is a file
// that does not exist yet.
TEST_P(DialogueReel, ProposeLeNomEtAccepteUnFichierQuiNExistePas) {
  const CasDialogue& cas = GetParam();
  const DossierTemporaire temporaire;
  const QString dossier = QString::fromStdString(temporaire.chemin().string());
  std::ofstream(temporaire.chemin() / "handling.dat") << "; handling\n";

  Personne personne([&](QWidget& fenetre) {
    auto* dialogue = qobject_cast<QFileDialog*>(&fenetre);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->acceptMode(),
              cas.ouvrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets even the open dialog accept a name that does not exist.
    EXPECT_EQ(dialogue->fileMode(), QFileDialog::AnyFile);
    if (cas.ouvrir) {
      EXPECT_EQ(dialogue->nameFilters(), QStringList{"*.cfg"});
    }
    // Both paths are canonicalised, so links inside the temporary path do not matter.
    EXPECT_EQ(QDir(dialogue->directory()).canonicalPath(), QDir(dossier).canonicalPath());
    // The name field and, below, the button box are found by object name, which works only with
    // Qt's own widget dialog.
    auto* nom = dialogue->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(nom->text(), cas.nomPropose);
    // Escape cancels, and the function must return nullopt.
    if (cas.nomTape == nullptr) {
      QTest::keyClick(dialogue, Qt::Key_Escape);
      return;
    }
    // Typing happens in the focused name field, which is what drops the preset choice.
    QApplication::setActiveWindow(dialogue);
    nom->setFocus();
    ASSERT_TRUE(nom->hasFocus());
    // With the proposed name selected, the typed keys replace it.
    nom->selectAll();
    QTest::keyClicks(nom, cas.nomTape);
    auto* boutons = dialogue->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(boutons, nullptr);
    // Open or Save, by the case's mode.
    QTest::mouseClick(boutons->button(cas.ouvrir ? QDialogButtonBox::Open : QDialogButtonBox::Save),
                      Qt::LeftButton);
  });
  const QString propose = dossier + "/" + cas.nomPropose;
  const auto choix = cas.ouvrir ? platform::DemanderFichierAOuvrir(nullptr, propose, "*.cfg")
                                : platform::DemanderFichierAEnregistrer(nullptr, propose);
  EXPECT_TRUE(personne.aAgi());
  EXPECT_EQ(personne.fenetresFermeesDeForce(), 0);
  ASSERT_EQ(choix.has_value(), cas.attendu.has_value());
  if (choix) {
    // The returned path is made absolute before being compared with the folder and the expected
    // name.
    EXPECT_EQ(QFileInfo(*choix).absoluteFilePath(), dossier + "/" + *cas.attendu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, DialogueReel,
    testing::Values(
        CasDialogue{"ouvrir_fichier_inexistant", true, "handling.dat", "nouveau.cfg",
                    "nouveau.cfg"},
        CasDialogue{"ouvrir_fichier_propose", true, "handling.dat", "handling.dat", "handling.dat"},
        CasDialogue{"ouvrir_annule", true, "handling.dat", nullptr, std::nullopt},
        CasDialogue{"enregistrer_nouveau", false, "copie.dat", "copie.dat", "copie.dat"},
        CasDialogue{"enregistrer_annule", false, "copie.dat", nullptr, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
