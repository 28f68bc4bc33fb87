// The question before saving values the game cannot read as numbers.
#include <fstream>
#include <sstream>

#include "Textes.h"

namespace {

// The stock text with the mass (first value) of the first `n` cars set to "1,5".
std::string MassesIllisibles(int n) {
  std::istringstream lignes(TexteStock());
  std::string texte, ligne;
  int faites = 0;
  bool voitures = false;
  while (std::getline(lignes, ligne)) {
    if (ligne.rfind("ALVINE", 0) == 0) voitures = true;
    if (voitures && faites < n && !ligne.empty() && ligne[0] != ';') {
      const auto debut = ligne.find_first_not_of('\t', ligne.find('\t'));
      ligne.replace(debut, ligne.find('\t', debut) - debut, "1,5");
      ++faites;
    }
    texte += ligne + "\n";
  }
  return texte;
}

std::string Lire(const std::filesystem::path& chemin) {
  std::ifstream in(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(FenetreTest, SavingValuesThatAreNoNumbersAsksOnceAndNoKeepsTheFile) {
  struct Cas {
    int illisibles;
    std::vector<platform::Reponse> reponses;
    bool ecrit;
  };
  for (const Cas& c : {Cas{1, {platform::Reponse::Non}, false},
                       Cas{12, {platform::Reponse::Oui}, true}, Cas{0, {}, true}}) {
    const std::string texte = MassesIllisibles(c.illisibles);
    const auto chemin = InstallerJeu(texte);
    auto f = Demarrer();
    // The flags and the anim groups' folder names are not numbers, and are not listed.
    messages.clear();
    reponses.assign(c.reponses.begin(), c.reponses.end());
    f->Sauvegarder1Click();
    EXPECT_EQ(Lire(chemin) != texte, c.ecrit) << c.illisibles;
    EXPECT_EQ(f->modificationsNonEnregistrees(), false);
    if (c.illisibles == 0) {
      EXPECT_TRUE(messages.empty());
      continue;
    }
    ASSERT_EQ(messages.size(), 1u) << c.illisibles;
    EXPECT_EQ(messages[0].titre, "Attention");
    const QString& m = messages[0].texte;
    EXPECT_TRUE(m.contains("ALVINE : fMass = 1,5")) << m.toStdString();
    EXPECT_EQ(m.count(" : fMass = 1,5"), std::min(c.illisibles, 10)) << m.toStdString();
    EXPECT_EQ(m.contains(QString::fromUtf8("... et 2 autres")), c.illisibles == 12);
  }
}
