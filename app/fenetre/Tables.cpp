/*
 * Holds the fixed layout tables that describe what the main window's pages show, plus the lookups
 * over them. Each edit row pairs a label, a control name and a record column name; each flag box
 * is a (digit, bit value) pair whose name comes from kFlags. Rows, groups and pages are listed in
 * display order. The accessors hand out references to these namespace-level constants, which live
 * for the whole program. IndiceChamp turns a column name into its index for the chosen record
 * class, so any misspelt column in these tables fails as soon as it is looked up.
 */
#include "Tables.h"

#include <stdexcept>
#include <string>

#include "Catalogue.h"
#include "Colonnes.h"

namespace {

using E = Enregistrement;

// Both the General page and the Transmission page bind to Caisse; each other page binds to its own
// record kind. A group's second field puts it in the left (0) or right (1) column, and its rows
// keep the order written here. The third string of a row is looked up through IndiceChamp, so it
// must match the record's column name exactly, dotted parts such as "CentreOfMass.x" included. The
// control name is separate and need not mirror the column, as "EditnDriveForce" bound to
// "m_fDriveForce" shows.
const std::vector<PageChamps> kPages = {
    {"TabSheetGeneral",
     "General",
     E::Caisse,
     {
         {"Général :",
          0,
          {{"Masse du véhicule : ", "EditfMass", "fMass"},
           {"Coef. dérapage : ", "EditfDragMult", "fDragMult"},
           {"Immersion (%)", "EditnPercentSubmerged", "nPercentSubmerged"}}},
         {"Centre de gravité : ",
          0,
          {{"X : ", "EditCentreOfMassX", "CentreOfMass.x"},
           {"Y : ", "EditCentreOfMassY", "CentreOfMass.y"},
           {"Z : ", "EditCentreOfMassZ", "CentreOfMass.z"}}},
         {"Dégats :  ",
          1,
          {{"Dégats de collision : ", "Editm_fCollisionDamageMult", "m_fCollisionDamageMult"},
           {"Dégats des armes : ", "Editm_fWeaponDamageMult", "m_fWeaponDamageMult"},
           {"Dégats carrosserie : ", "Editm_fDeformationDamageMult", "m_fDeformationDamageMult"},
           {"Dégats moteur : ", "Editm_fEngineDamageMult", "m_fEngineDamageMult"}}},
         {"Divers : ",
          1,
          {{"Position conducteur : ", "EditfSeatOffsetDist", "m_fSeatOffsetDist"},
           {"Valeur monétaire : ", "EditnMonetaryValue", "m_nMonetaryValue"}}},
     }},
    {"TabSheetSuspensions",
     "Transmission et Suspensions",
     E::Caisse,
     {
         {"Transmission - accélération : ",
          0,
          {{"Répartition av(1) ar(0) : ", "EditnDriveBias", "m_nDriveBias"},
           {"Nb vitesses : ", "EditnDriveGears", "m_nDriveGears"},
           {"Puissance moteur : ", "EditnDriveForce", "m_fDriveForce"},
           {"Inertie à l'accélération : ", "EditnDriveInertia", "m_fDriveInertia"},
           {"Vitesse maximum (km/h) : ", "EditfV", "m_fV"}}},
         {"Transmission - freinage :  ",
          0,
          {{"Puissance : ", "EditfBrakeForce", "m_fBrakeForce"},
           {"Répartition av(1) ar(0) : ", "EditfBrakeBias", "m_fBrakeBias"},
           {"Rayon de braquage : ", "EditfSteeringLock", "m_fSteeringLock"}}},
         {"Suspensions : ",
          1,
          {{"Puissance : ", "EditfSuspensionForce", "m_fSuspensionForce"},
           {"Compression : ", "EditfSuspensionCompDamp", "m_fSuspensionCompDamp"},
           {"Relachement : ", "EditfSuspensionReboundDamp", "m_fSuspensionReboundDamp"},
           {"Limite extension : ", "EditfSuspensionUpperLimit", "m_fSuspensionUpperLimit"},
           {"Limite compression : ", "EditfSuspensionLowerLimit", "m_fSuspensionLowerLimit"},
           {"Amplitude : ", "EditfSuspensionRaise", "m_fSuspensionRaise"},
           {"Répartition av(1) ar(0) : ", "EditfSuspensionBias", "m_fSuspensionBias"}}},
         {"Adhérence des roues : ",
          1,
          {{"Coef. adhérence : ", "Editm_fTractionCurveMax", "m_fTractionCurveMax"},
           {"Coef. de résistance : ", "Editm_fTractionCurveMin", "m_fTractionCurveMin"},
           {"Coef. rési latérale (dérap) : ", "Editm_fTractionCurveLateral",
            "m_fTractionCurveLateral"},
           {"Coef. rési long. (dérap ): ", "Editm_fTractionCurveLongitudinal",
            "m_fTractionCurveLongitudinal"},
           {"Distance max dérapage : ", "Editm_fTractionSpringDeltaMax",
            "m_fTractionSpringDeltaMax"},
           {"Répartition : ", "Editm_fTractionBias", "m_fTractionBias"}}},
     }},
    {"TabSheetAvion",
     "Hélico",
     E::Avion,
     {
         {"Puissance : ",
          0,
          {{"Poussée : ", "EditThrust", "Thrust"},
           {"Retombée de poussée : ", "EditThrustFallOff", "ThrustFallOff"},
           {"ThrustVec : ", "EditThrustVec", "ThrustVec"}}},
         {"Divers : ",
          0,
          {{"Ascension : ", "EditFormLift", "FormLift"},
           {"Angle d'attaque d'ascension : ", "EditAttackLift", "AttackLift"},
           {"Vitesse avant-droite(?) : ", "EditGearUpR", "GearUpR"},
           {"Vitesse arrière-gauche(?) : ", "EditGearDownL", "GearDownL"},
           {"Portance du vent(?) : ", "EditWindMult", "WindMult"}}},
         {"Roll : ",
          0,
          {{"Roll : ", "EditRoll", "Roll"}, {"Roll Stab : ", "EditRollStab", "RollStab"}}},
         {"Décollage : ",
          0,
          {{"Vitesse de décollage(?) : ", "EditPitch", "Pitch"},
           {"Stabilité du décollage : ", "EditPitchStab", "PitchStab"}}},
         {"Direction : ",
          1,
          {{"Rotation(?) : ", "EditYaw", "Yaw"},
           {"Stabilité de rotation(?) : ", "EditYawStab", "YawStab"},
           {"Glissade latérale : ", "EditSideSlip", "SideSlip"}}},
         {"Résistance au vent : ",
          1,
          {{"Move Res : ", "EditMoveRes", "MoveRes"},
           {"Speed Res X : ", "EditSpeedResX", "SpeedRes.x"},
           {"Speed Res Y :", "EditSpeedResY", "SpeedRes.y"},
           {"Speed Res Z : ", "EditSpeedResZ", "SpeedRes.z"},
           {"Turn Res X : ", "EditAvTurnResX", "TurnRes.x"},
           {"Turn Res Y :", "EditAvTurnResY", "TurnRes.y"},
           {"Turn Res Z : ", "EditAvTurnResZ", "TurnRes.z"}}},
     }},
    {"TabSheetBateau",
     "Bateau",
     E::Bateau,
     {
         {"BBox (prise des vagues) : ",
          0,
          {{"Par l'avant : ", "EditBBoxFwd", "BBoxFwd"},
           {"Par l'arrière : ", "EditBBoxBack", "BBoxBack"},
           {"Par les côtés : ", "EditBBoxSide", "BBoxSide"}}},
         {"Sample",
          0,
          {{"SampleTop : ", "EditSampleTop", "SampleTop"},
           {"SampleBottom : ", "EditSampleBottom", "SampleBottom"}}},
         {"Flotaison : ",
          0,
          {{"Puissance : ", "EditAqPlaneForce", "AqPlaneForce"},
           {"Coefficient :  ", "EditAqPlaneWfMult", "AqPlaneWfMult"},
           {"AqPlaneWfCap : ", "EditAqPlaneWfCap", "AqPlaneWfCap"},
           {"AqPlaneWfApp : ", "EditAqPlaneWfApp", "AqPlaneWfApp"}}},
         {"Gouvernail : ",
          0,
          {{"RudderF : ", "EditRudderF", "RudderF"},
           {"RudderOSet : ", "EditRudderOSet", "RudderOSet"}}},
         {"Résistance : ",
          1,
          {{"Move Res XY : ", "EditMoveResXY", "MoveResXY"},
           {"Move Res Z Up : ", "EditMoveResZUp", "MoveResZUp"},
           {"Move Res Z Down : ", "EditMoveResZDown", "MoveResZDown"},
           {"Turn Res X : ", "EditBaTurnResX", "TurnResX"},
           {"Turn Res Y :", "EditBaTurnResY", "TurnResY"},
           {"Turn Res Z : ", "EditBaTurnResZ", "TurnResZ"}}},
         {"Divers : ",
          1,
          {{"Variation des sons : ", "EditWaveAudioMult", "WaveAudioMult"},
           {"LookLRBehindCamHeight :  ", "EditLook_L_R_BehindCamHeight",
            "Look_L_R_BehindCamHeight"}}},
     }},
    {"TabSheetMoto",
     "Moto",
     E::Moto,
     {
         {"Freinage : ",
          0,
          {{"Coef. de stabilité : ", "EditStoppiesStabMult", "StoppieStabMult"},
           {"Angle d'inclinaison : ", "EditStoppieAng", "StoppieAng"}}},
         {"Wheeling : ",
          0,
          {{"Angle : ", "EditWheelieAng", "WheelieAng"},
           {"Adhérence : ", "EditWheelieSteer", "WheelieSteer"},
           {"Coef. de stabilité : ", "EditWheelieStabMult", "WheelieStabMult"}}},
         {"Divers : ",
          0,
          {{"StickLean : ", "EditStickLean", "StickLean"},
           {"BrakeStabil : ", "EditBrakeStabil", "BrakeStabil"},
           {"Maniement en vol : ", "EditInAirSteer", "InAirSteer"}}},
         {"Inclinaison : ",
          1,
          {{"Inclinaison vers l'avant : ", "EditLeanFwdCOM", "LeanFwdCOM"},
           {"Force d'inclinaison vers l'avant : ", "EditLeanFwdForce", "LeanFwdForce"},
           {"Inclinaison arrière : ", "EditLeanBackCOM", "LeanBakCOM"},
           {"Force d'inclinaison vers l'avant : ", "EditLeanBackForce", "LeanBackForce"},
           {"Inclinaison max. sur roue arrière : ", "EditMaxLean", "MaxLean"},
           {"Inclinaison max. sur roue avant : ", "EditDesLean", "DesLean"},
           {"Inclinaison max. du joueur : ", "EditFullAnimLean", "FullAnimLean"}}},
     }},
};

// Flag names by word, digit - 1 and bit index (1, 2, 4, 8 -> 0..3).
const char* const kFlags[2][8][4] = {
    {{"IS_VAN", "IS_BUS", "IS_LOW", "IS_BIG"},
     {"ABS_STD", "ABS_OPTION", "ABS_ALT_STD", "ABS_ALT_OPTION"},
     {"NO_DOORS", "TANDEM_SEATS", "SIT_IN_BOAT", "N/A"},
     {"NO_EXHAUST", "DOUBLE_EXHAUST", "NO1FPS_LOOK_BEHIND", "CAN_ENTER_IF_NO_DOOR"},
     {"AXLE_F_NOTILT", "AXLE_F_SOLID", "AXLE_F_MCPHERSON", "AXLE_F_REVERSE"},
     {"AXLE_R_NOTILT", "AXLE_R_SOLID", "AXLE_R_MCPHERSON", "AXLE_R_REVERSE"},
     {"IS_BIKE", "IS_HELI", "IS_PLANE", "IS_BOAT"},
     {"BOUNCE_PANELS", "DOUBLE_RWHEELS", "FORCE_GROUD_CLEARANCE", "IS_HATCHBACK"}},
    {{"SMOOTH_COMPRESN", "N/A", "NPC_ANTI_ROLL", "NPC_NEUTRAL_HANDL"},
     {"NO_HANDBRAKE", "STEER_REARWHEELS", "HB_REARWHEEL_STEER", "ALT_STEER_OPT"},
     {"WHEEL_F_NARROW2", "WHEEL_F_NARROW", "WHEEL_F_WIDE", "WHEEL_F_WIDE2"},
     {"WHEEL_R_NARROW2", "WHEEL_R_NARROW", "WHEEL_R_WIDE", "WHEEL_R_WIDE2"},
     {"HYDRAULIC_GEOM", "HYDRAULIC_INST", "HYDRAULIC_NONE", "NOS_INST"},
     {"OFFROAD_ABILITY", "OFFROAD_ABILITY2", "HALOGEN_LIGHTS", "PROC_REARWHEEL_1ST"},
     {"USE_MAXSP_LIMIT", "LOW_RIDER", "STREET_RACER", nullptr},
     {"SWINGING CHASSIS", "OLD_PHYSICS", nullptr, nullptr}},
};

// Maps a bit value to its slot in kFlags' last dimension: 1→0, 2→1, 4→2. Every other value falls
// to 3, the same slot as 8, so callers must pass only 1, 2, 4 or 8.
int IndexBit(int bit) {
  return bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3;
}

// The two edit groups of the anim group page, both in the left column. Here the first string is a
// label and the third a column of the anim group record. Some controls do not follow the column
// name, for example "EDITJackedOutTime" is bound to "JkdOutTime".
const std::vector<GroupeChamps> kGroupesAnim = {
    {"Ouverture des portes",
     0,
     {{"GetInTime", "EditGetInTime", "GetInTime"},
      {"JumpOutTime", "EditJumpOutTime", "JumpOutTime"},
      {"GetOutTime", "EditGetOutTime", "GetOutTime"},
      {"JackedOutTime", "EDITJackedOutTime", "JkdOutTime"},
      {"FallTime", "EditFallTime", "FallTime"},
      {"OpenOutStart", "EditOpenOutStart", "OpenOutStart"},
      {"OpenOutStop", "EditOpenOutStop", "OpenOutStop"},
      {"CloseInStart", "EditCloseInStart", "CloseInStart"},
      {"CloseInStop", "EditCloseInStop", "CloseInStop"},
      {"OpenInStart", "EditOpenInStart", "OpenInStart"},
      {"OpenInStop", "EditOpenInStop", "OpenInStop"},
      {"CloseOutStart", "EditCloseOutStart", "CloseOutStart"},
      {"CloseOutStop", "EditCloseOutStop", "CloseOutStop"}}},
    {"Groupes d'animations",
     0,
     {{"Entrer (prio)", "EditEnter1", "Enter1"},
      {"Entrer (defaut)", "EditEnter2", "Enter2"},
      {"CarJacking (prio)", "EditJack1", "Jack1"},
      {"CarJacking (defaut)", "EditJack2", "Jack2"},
      {"Conduite (prio)", "EditDrive1", "Drive1"},
      {"Conduite (defaut)", "EditDrive2", "Drive2"}}},
};

// Each SpecialFlag box stands for a single power of two from 1 to 64. The boxes are listed in
// display order, not bit order. Each control name ends with its bit value, which must stay equal
// to the third field.
const std::vector<CaseSpeciale> kCases = {
    {"Special Locked Door", "CheckFlag32", 32},
    {"Ne pas fermer en entrant", "CheckFlag2", 2},
    {"Ne pas fermer en sortant", "CheckFlag1", 1},
    {"Ne pas ouvrir la porte en entrant", "CheckFlag64", 64},
    {"Aeroglisseur anims", "CheckFlag16", 16},
    {"Camion anims", "CheckFlag8", 8},
    {"Kart anims", "CheckFlag4", 4},
};

// Labels indexed by anim group number, 0 to 29. The array type fixes the count at 30: a longer
// list does not compile, and a shorter one would leave null pointers at the end.
const std::array<const char*, 30> kLibelles = {
    "VEHICULE STANDARD",
    "VEHICULE LENT",
    "CAMION",
    "DEUX ROUES STANDARD",
    "MOTO SPORTIVE",
    "VESPA",
    "HARLEY",
    "MOTO CROSSE",
    "WAYFARER",
    "VELO BMX",
    "MTB BIKE",
    "CHOPPER",
    "QUAD",
    "CAMIONETTE",
    "rustler",
    "COACH",
    "BUS",
    "DOZER",
    "KART",
    "CONVERTIBLE",
    "MTTRUCK",
    "TRAIN CARRIAGE",
    "VOITURE SPORTIVE",
    "AEROGLISSEUR",
    "TANK",
    "BF INJECTION",
    "LEAR",
    "HARRIER",
    "STD BUT UPRIGHT",
    "NEVADA",
};

using B = std::array<int, 2>;

// Each group reads: title, grid row, grid column, column span, inner columns, then (digit, bit
// value) boxes. For example, "Taille : " sits at row 1, column 0 and spans 3 grid columns in 5
// inner columns. Its last box B{8,8} on word 0 resolves through NomFlag to kFlags[0][7][3],
// "IS_HATCHBACK". A digit's bits may be spread over several groups. Order inside a group is free:
// "Roues avant : " lists bit 2 before bit 1, so WHEEL_F_NARROW shows before WHEEL_F_NARROW2.
const std::vector<PageFlags> kPagesFlags = {
    {"TabSheet3",
     "Flags véhicule",
     0,
     {
         {"Type : ", 0, 0, 1, 1, {B{7, 1}, B{7, 2}, B{7, 4}, B{7, 8}}},
         {"Axe avant : ", 0, 1, 1, 1, {B{5, 1}, B{5, 2}, B{5, 4}, B{5, 8}}},
         {"Axe arrière : ", 0, 2, 1, 1, {B{6, 1}, B{6, 2}, B{6, 4}, B{6, 8}}},
         {"Taille : ", 1, 0, 3, 5, {B{1, 1}, B{1, 2}, B{1, 4}, B{1, 8}, B{8, 8}}},
         {"Siège : ", 2, 0, 1, 1, {B{3, 1}, B{3, 2}, B{3, 4}, B{3, 8}}},
         {"Autres :  ",
          2,
          1,
          2,
          2,
          {B{2, 1}, B{2, 2}, B{2, 4}, B{2, 8}, B{8, 2}, B{8, 4}, B{4, 1}, B{4, 2}, B{4, 4}, B{4, 8},
           B{8, 1}}},
     }},
    {"TabSheet4",
     "Flags conduite",
     1,
     {
         {"Tenue de route : ", 0, 0, 1, 1, {B{6, 1}, B{6, 2}, B{2, 1}}},
         {"Type : ", 1, 0, 1, 2, {B{7, 2}, B{7, 4}}},
         {"Roues avant : ", 2, 0, 1, 1, {B{3, 2}, B{3, 1}, B{3, 4}, B{3, 8}}},
         {"Roues arrières : ", 3, 0, 1, 1, {B{4, 2}, B{4, 1}, B{4, 4}, B{4, 8}}},
         {"Divers : ", 0, 1, 1, 1, {B{2, 2}, B{2, 4}, B{2, 8}, B{6, 4}, B{6, 8}, B{8, 2}}},
         // Digit 5 stands on the page itself, over the top of "Améliorations : ".
         {nullptr, 1, 1, 1, 2, {B{5, 1}, B{5, 2}, B{5, 4}, B{5, 8}}},
         {"Améliorations : ", 2, 1, 1, 1, {B{8, 1}, B{1, 1}, B{1, 4}, B{1, 8}, B{7, 1}, B{1, 2}}},
     }},
};

}  // namespace

// Returns the two flag pages, mFlags first and hFlags second, as their mot fields say.
const std::vector<PageFlags>& PagesFlags() {
  return kPagesFlags;
}

// Returns the five edit pages in the order kPages lists them.
const std::vector<PageChamps>& PagesVehicule() {
  return kPages;
}

// mot must be 0 or 1 and chiffre 1 to 8, because neither is range-checked before indexing. For
// example, NomFlag(0, 7, 2) gives kFlags[0][6][1], "IS_HELI". NomFlag(1, 7, 8) gives
// kFlags[1][6][3], which is nullptr, meaning that position has no box.
const char* NomFlag(int mot, int chiffre, int bit) {
  return kFlags[mot][chiffre - 1][IndexBit(bit)];
}

// Returns the two edit groups of the anim group page.
const std::vector<GroupeChamps>& GroupesAnimGroup() {
  return kGroupesAnim;
}
// Returns the SpecialFlag boxes in display order.
const std::vector<CaseSpeciale>& CasesSpecialFlag() {
  return kCases;
}
// Returns the 30 anim group labels, indexed by group number.
const std::array<const char*, 30>& LibellesAnimGroup() {
  return kLibelles;
}

// The generic lambda is instantiated once for each of the five record classes, so IndiceColonne<R>
// must compile for all of them. At run time SelonEnregistrement calls only the instance for the
// given kind. An Enregistrement outside the five enumerators throws "enregistrement inconnu"
// before any column is searched. Any negative index from IndiceColonne is turned into the
// exception here; the index is never returned.
int IndiceChamp(Enregistrement enregistrement, const char* colonne) {
  const int indice = SelonEnregistrement(
      enregistrement, [&]<class R>(std::type_identity<R>) { return IndiceColonne<R>(colonne); });
  if (indice < 0) throw std::invalid_argument(std::string("colonne inconnue : ") + colonne);
  return indice;
}
