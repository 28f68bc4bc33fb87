// Hints on the fields: column, this record's default, stock range; flag name, digit and bit.
#include <QLabel>

#include "Infobulles.h"
#include "Texte.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Unit1.h"

void TForm1::PoserInfobullesFixes() {
  plagesStock_ = std::make_unique<PlagesStock>(catalogue());
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy()) libellesEdits_[l->buddy()] = l;
  for (int mot = 0; mot < 2; ++mot)
    for (int k = 0; k < 8; ++k)
      for (int bit : {1, 2, 4, 8})
        if (TMorvaneCheckBox* boite = tableFlags(mot)[k][bit - 1])
          boite->setToolTip(InfobulleFlag(mot, k + 1, bit));
  const auto& cases = CasesSpecialFlag();
  for (std::size_t i = 0; i < cases.size() && i < casesSpeciales_.size(); ++i)
    casesSpeciales_[i].first->setToolTip(InfobulleSpecialFlag(cases[i].legende, cases[i].bit));
}

void TForm1::PoserInfobulles(Enregistrement e, int sorte, const MorvaneStruct& r) {
  const char* legende =
      sorte == PlagesStock::Groupes ? "groupes d'animations" : SortesVehicule().at(sorte).legende;
  for (const auto& [edit, indice] : liaisons_[e]) {
    const std::string& defaut = DefautColonne(e, r, indice);
    const Plage& plage = plagesStock_->plage(sorte, e, indice);
    // The same default and range as the vehicle shown before (vehicles copied from one
    // another): the hint is already there.
    InfobullePosee& pose = infobullesPosees_[edit];
    if (pose.plage == &plage && pose.legende == legende && pose.defaut == defaut) continue;
    // Only the default changes from one vehicle of a kind to the next: the column's line and
    // the range's line are made once.
    if (pose.plage != &plage || pose.legende != legende || pose.debut.isEmpty()) {
      const QString entier = InfobulleChamp(NomColonne(e, indice), {}, plage, legende);
      const qsizetype coupure = entier.indexOf(u'\n', entier.indexOf(u'\n') + 1);
      pose.debut = coupure < 0 ? entier : entier.left(coupure);
      pose.fin = coupure < 0 ? QString() : entier.mid(coupure);
    }
    pose.defaut = defaut;
    pose.plage = &plage;
    pose.legende = legende;
    const QString texte = pose.debut + platform::VersQString(defaut) + pose.fin;
    // Both a field's edit and label carry it.
    edit->setToolTip(texte);
    const auto libelle = libellesEdits_.find(edit);
    if (libelle != libellesEdits_.end()) libelle->second->setToolTip(texte);
  }
}
