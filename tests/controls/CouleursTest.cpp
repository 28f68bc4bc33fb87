// The colours of unchanged and changed values on a light and on a dark desktop.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <string>

#include "Aides.h"
#include "Contraste.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"

namespace {

struct Bureau {
  const char* nom;
  QColor fenetre, fond, texte;  // Window, Base, and both text roles
};

// The light desktop of the tests and a dark Fusion scheme.
const Bureau kBureaux[] = {
    {"Light", QColor(239, 239, 239), Qt::white, Qt::black},
    {"Dark", QColor(53, 53, 53), QColor(42, 42, 42), Qt::white},
};

class Couleurs : public ::testing::TestWithParam<Bureau> {
 protected:
  void SetUp() override {
    const Bureau& b = GetParam();
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, b.fenetre);
    p.setColor(QPalette::Base, b.fond);
    p.setColor(QPalette::Button, b.fenetre);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      p.setColor(role, b.texte);
    parent.setPalette(p);
  }
  QWidget parent;
};

// Each bound control shows an unchanged value in the desktop's own text colour and a changed one
// in a red that reads on the desktop's background, and goes back on Ctrl+Z.
TEST_P(Couleurs, UnchangedInTheDesktopsTextChangedInAReadableRed) {
  const Bureau& b = GetParam();
  auto* edit = new TMorvaneEdit(&parent);
  TexteCompact defaut = "1.0", valeur = "1.0";
  edit->init(&defaut, &valeur);
  auto* boite = new TMorvaneCheckBox(&parent);
  std::int32_t drapeau = 0;
  boite->init(0, &drapeau, 4);
  auto* combo = new TMorvaneComboBox(&parent);
  combo->addItems({"A", "B"});
  const std::int32_t table[] = {7, 8};
  std::int32_t groupe = 7;
  combo->init(7, &groupe, table);
  parent.show();

  EXPECT_EQ(couleur(*edit, QPalette::Text), b.texte);
  EXPECT_EQ(couleur(*boite, QPalette::WindowText), b.texte);
  EXPECT_EQ(couleur(*combo, QPalette::Text), b.texte);

  edit->setText("2.0");
  boite->setChecked(true);
  groupe = 8;
  combo->Verifs();
  EXPECT_EQ(couleur(*edit, QPalette::Text), clRed);
  EXPECT_EQ(couleur(*boite, QPalette::WindowText), clRed);
  EXPECT_EQ(couleur(*combo, QPalette::Text), clRed);
  EXPECT_GE(Contraste(clRed, b.fond), 3.0);
  EXPECT_GE(Contraste(clRed, b.fenetre), 3.0);

  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(boite, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(combo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(couleur(*edit, QPalette::Text), b.texte);
  EXPECT_EQ(couleur(*boite, QPalette::WindowText), b.texte);
  EXPECT_EQ(couleur(*combo, QPalette::Text), b.texte);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Couleurs, ::testing::ValuesIn(kBureaux),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
