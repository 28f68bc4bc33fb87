// Which field each edit of the vehicle pages and of the anim group page is bound to, checked
// against a table written out here from the design's page tables, not from the window's own.
#include <QString>
#include <set>

#include "Colonnes.h"
#include "Morvaneedit.h"
#include "Textes.h"

namespace {

// Pairs an edit's object name with a column name in the form that IndiceColonne is given.
struct Attendu {
  const char* edit;
  const char* colonne;
};

// The car line, shown by these same edits for every kind of vehicle.
const Attendu kCaisse[] = {
    // "General"
    {"EditfMass", "fMass"},
    {"EditfDragMult", "fDragMult"},
    {"EditnPercentSubmerged", "nPercentSubmerged"},
    {"EditCentreOfMassX", "CentreOfMass.x"},
    {"EditCentreOfMassY", "CentreOfMass.y"},
    {"EditCentreOfMassZ", "CentreOfMass.z"},
    {"Editm_fCollisionDamageMult", "m_fCollisionDamageMult"},
    {"Editm_fWeaponDamageMult", "m_fWeaponDamageMult"},
    {"Editm_fDeformationDamageMult", "m_fDeformationDamageMult"},
    {"Editm_fEngineDamageMult", "m_fEngineDamageMult"},
    {"EditfSeatOffsetDist", "m_fSeatOffsetDist"},
    {"EditnMonetaryValue", "m_nMonetaryValue"},
    // "Transmission et Suspensions"
    {"EditnDriveBias", "m_nDriveBias"},
    {"EditnDriveGears", "m_nDriveGears"},
    {"EditnDriveForce", "m_fDriveForce"},
    {"EditnDriveInertia", "m_fDriveInertia"},
    {"EditfV", "m_fV"},
    {"EditfBrakeForce", "m_fBrakeForce"},
    {"EditfBrakeBias", "m_fBrakeBias"},
    {"EditfSteeringLock", "m_fSteeringLock"},
    {"EditfSuspensionForce", "m_fSuspensionForce"},
    {"EditfSuspensionCompDamp", "m_fSuspensionCompDamp"},
    {"EditfSuspensionReboundDamp", "m_fSuspensionReboundDamp"},
    {"EditfSuspensionUpperLimit", "m_fSuspensionUpperLimit"},
    {"EditfSuspensionLowerLimit", "m_fSuspensionLowerLimit"},
    {"EditfSuspensionRaise", "m_fSuspensionRaise"},
    {"EditfSuspensionBias", "m_fSuspensionBias"},
    {"Editm_fTractionCurveMax", "m_fTractionCurveMax"},
    {"Editm_fTractionCurveMin", "m_fTractionCurveMin"},
    {"Editm_fTractionCurveLateral", "m_fTractionCurveLateral"},
    {"Editm_fTractionCurveLongitudinal", "m_fTractionCurveLongitudinal"},
    {"Editm_fTractionSpringDeltaMax", "m_fTractionSpringDeltaMax"},
    {"Editm_fTractionBias", "m_fTractionBias"},
};

// A bike's own line, checked on top of its car line.
const Attendu kMoto[] = {
    {"EditStoppiesStabMult", "StoppieStabMult"},
    {"EditStoppieAng", "StoppieAng"},
    {"EditWheelieAng", "WheelieAng"},
    {"EditWheelieSteer", "WheelieSteer"},
    {"EditWheelieStabMult", "WheelieStabMult"},
    {"EditStickLean", "StickLean"},
    {"EditBrakeStabil", "BrakeStabil"},
    {"EditInAirSteer", "InAirSteer"},
    {"EditLeanFwdCOM", "LeanFwdCOM"},
    {"EditLeanFwdForce", "LeanFwdForce"},
    {"EditLeanBackCOM", "LeanBakCOM"},
    {"EditLeanBackForce", "LeanBackForce"},
    {"EditMaxLean", "MaxLean"},
    {"EditDesLean", "DesLean"},
    {"EditFullAnimLean", "FullAnimLean"},
};

// A plane's own line.
const Attendu kAvion[] = {
    {"EditThrust", "Thrust"},
    {"EditThrustFallOff", "ThrustFallOff"},
    {"EditThrustVec", "ThrustVec"},
    {"EditFormLift", "FormLift"},
    {"EditAttackLift", "AttackLift"},
    {"EditGearUpR", "GearUpR"},
    {"EditGearDownL", "GearDownL"},
    {"EditWindMult", "WindMult"},
    {"EditRoll", "Roll"},
    {"EditRollStab", "RollStab"},
    {"EditPitch", "Pitch"},
    {"EditPitchStab", "PitchStab"},
    {"EditYaw", "Yaw"},
    {"EditYawStab", "YawStab"},
    {"EditSideSlip", "SideSlip"},
    {"EditMoveRes", "MoveRes"},
    {"EditSpeedResX", "SpeedRes.x"},
    {"EditSpeedResY", "SpeedRes.y"},
    {"EditSpeedResZ", "SpeedRes.z"},
    {"EditAvTurnResX", "TurnRes.x"},
    {"EditAvTurnResY", "TurnRes.y"},
    {"EditAvTurnResZ", "TurnRes.z"},
};

// A boat's own line.
const Attendu kBateau[] = {
    {"EditBBoxFwd", "BBoxFwd"},
    {"EditBBoxBack", "BBoxBack"},
    {"EditBBoxSide", "BBoxSide"},
    {"EditSampleTop", "SampleTop"},
    {"EditSampleBottom", "SampleBottom"},
    {"EditAqPlaneForce", "AqPlaneForce"},
    {"EditAqPlaneWfMult", "AqPlaneWfMult"},
    {"EditAqPlaneWfCap", "AqPlaneWfCap"},
    {"EditAqPlaneWfApp", "AqPlaneWfApp"},
    {"EditRudderF", "RudderF"},
    {"EditRudderOSet", "RudderOSet"},
    {"EditMoveResXY", "MoveResXY"},
    {"EditMoveResZUp", "MoveResZUp"},
    {"EditMoveResZDown", "MoveResZDown"},
    {"EditBaTurnResX", "TurnResX"},
    {"EditBaTurnResY", "TurnResY"},
    {"EditBaTurnResZ", "TurnResZ"},
    {"EditWaveAudioMult", "WaveAudioMult"},
    {"EditLook_L_R_BehindCamHeight", "Look_L_R_BehindCamHeight"},
};

// The anim group page, bound to the selected group rather than to a vehicle.
const Attendu kGroupe[] = {
    {"EditEnter1", "Enter1"},
    {"EditEnter2", "Enter2"},
    {"EditJack1", "Jack1"},
    {"EditJack2", "Jack2"},
    {"EditDrive1", "Drive1"},
    {"EditDrive2", "Drive2"},
    {"EditGetInTime", "GetInTime"},
    {"EditJumpOutTime", "JumpOutTime"},
    {"EditGetOutTime", "GetOutTime"},
    {"EDITJackedOutTime", "JkdOutTime"},
    {"EditFallTime", "FallTime"},
    {"EditOpenOutStart", "OpenOutStart"},
    {"EditOpenOutStop", "OpenOutStop"},
    {"EditCloseInStart", "CloseInStart"},
    {"EditCloseInStop", "CloseInStop"},
    {"EditOpenInStart", "OpenInStart"},
    {"EditOpenInStop", "OpenInStop"},
    {"EditCloseOutStart", "CloseOutStart"},
    {"EditCloseOutStop", "CloseOutStop"},
};

// Each edit of the table is bound to the current value of its column in `r`.
template <class R, std::size_t N>
void VerifierLiaisons(const TForm1& f, const Attendu (&table)[N], const R& r,
                      std::set<QString>& vus) {
  // Kept in a local so that the addresses taken below stay valid for the whole loop. The binding
  // is checked by pointer identity, not by equal text.
  const auto textes = r.textes();
  for (const Attendu& a : table) {
    SCOPED_TRACE(a.edit);
    // A negative index means the column name is unknown. The ASSERT stops before that index is
    // used.
    const int indice = IndiceColonne<R>(a.colonne);
    ASSERT_GE(indice, 0) << a.colonne;
    EXPECT_EQ(Controle<TMorvaneEdit>(f, a.edit)->Valeur, &textes[indice]->valeur) << a.colonne;
    // Insertion fails when an edit is already in vus, which flags an edit listed twice across the
    // tables that share the set.
    EXPECT_TRUE(vus.insert(a.edit).second);
  }
}

}  // namespace

TEST_F(FenetreTest, EveryEditIsBoundToTheFieldOfItsDesignRow) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  std::set<QString> vus;
  // With type 0, the car line shown is the first car's.
  VerifierLiaisons(*f, kCaisse, *f->caisseAffichee(), vus);
  ChoisirType(*f, 1);
  // Type 1 is expected to make the current vehicle a MOTO, which the cast takes as given.
  VerifierLiaisons(*f, kMoto, *static_cast<const MOTO*>(f->vehiculeCourant()), vus);
  // kCaisse's edits are already in vus, so a second set keeps the duplicate check from failing on
  // this pass.
  std::set<QString> encore;  // a bike's own car line is shown by the same edits
  VerifierLiaisons(*f, kCaisse, *f->caisseAffichee(), encore);
  ChoisirType(*f, 2);
  VerifierLiaisons(*f, kAvion, *static_cast<const AVION*>(f->vehiculeCourant()), vus);
  ChoisirType(*f, 3);
  VerifierLiaisons(*f, kBateau, *static_cast<const BATEAU*>(f->vehiculeCourant()), vus);
  ChoisirGroupe(*f, "BUS");
  // The group line of BUS, the group chosen just above.
  VerifierLiaisons(*f, kGroupe, *f->groupeCourant(), vus);
  // No edit of the window is left out of the table.
  for (const TMorvaneEdit* edit : f->findChildren<TMorvaneEdit*>())
    EXPECT_TRUE(vus.count(edit->objectName())) << edit->objectName().toStdString();
}
