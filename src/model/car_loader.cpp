// GlobalStuff::LoadCar: makes the car chosen in the main window's car list the
// current car.
#include <QWidget>

#include <initializer_list>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/calc/car_table.h"
#include "model/aero_stuff.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "model/info_stuff.h"
#include "units/calc/number_text.h"

namespace GlobalStuff {
namespace {

using namespace CarTable;

// Null entries are skipped, so a list may name a control-array slot that holds no widget.
void setVisible(std::initializer_list<QWidget*> widgets, bool visible) {
  for (QWidget* w : widgets)
    if (w) w->setVisible(visible);
}

// The controls of one gear's rows in both panels.
void showGearRows(RVD* w, int gear, bool visible) {
  // The index offsets tie a gear to its controls: gear 3 uses GearingLabel[10] and
  // GearingLabel[25], but RAC[2] and B_RAC[2], which are indexed one lower.
  setVisible({w->GearingLabel[7 + gear], w->Gear[gear], w->RPM[gear], w->Speed[gear], w->RAC[gear - 1],
              w->Select_Ratio[gear], w->Torque[gear], w->GearingLabel[22 + gear], w->B_Gear[gear], w->B_RPM[gear],
              w->B_Speed[gear], w->B_RAC[gear - 1], w->Label_SPD[gear], w->Select_Speed[gear], w->B_Torque[gear]},
             visible);
}

// Built-in cars are searched first, so a custom car that shares a built-in name is not reached.
// The match is exact, including case, and the result points into the global table itself, not at a
// copy.
const float* findCar(const QString& name) {
  for (int row = 0; row < kBuiltInCars; ++row)
    if (CarNames[row] == name) return CarData[row];
  // Both bounds apply, so a NumCustom above kCustomSlots cannot lead past the end of the arrays.
  for (int slot = 0; slot < NumCustom && slot < kCustomSlots; ++slot)
    if (CustomNames[slot] == name) return CustomData[slot];
  return nullptr;
}

void copyCar(const float* car) {
  using NumText::RoundToInt16;
  using NumText::RoundToInt32;
  Power = car[F_Power];
  PowerRPM = car[F_PowerRPM];
  Torque = car[F_Torque];
  TorqueRPM = car[F_TorqueRPM];
  IdleRPM = RoundToInt32(car[F_IdleRPM]);
  Drivetrain = RoundToInt16(car[F_Drivetrain]);
  Gears = RoundToInt16(car[F_Gears]);
  Mass = RoundToInt32(car[F_Mass]);
  Dist = car[F_Dist];
  Cx = car[F_Cx];
  FTyreWidth = car[F_FTyreWidth];
  FTyreProfile = car[F_FTyreProfile];
  FWheelSize = RoundToInt16(car[F_FWheelSize]);
  FTrack = car[F_FTrack];
  RTyreWidth = car[F_RTyreWidth];
  RTyreProfile = car[F_RTyreProfile];
  RWheelSize = RoundToInt16(car[F_RWheelSize]);
  RTrack = car[F_RTrack];
  Wheelbase = car[F_Wheelbase];
  UnsprungMass = car[F_UnsprungMass];
  DrivetrainEff = car[F_DrivetrainEff];
  ReverseRatio = car[F_ReverseRatio];
  FrontalArea = car[F_FrontalArea];
  BodyCl = car[F_BodyCl];
  FPressureMin = RoundToInt16(car[F_FPressureMin]);
  FPressureMax = RoundToInt16(car[F_FPressureMax]);
  RPressureMin = RoundToInt16(car[F_RPressureMin]);
  RPressureMax = RoundToInt16(car[F_RPressureMax]);
  UndertrayType = RoundToInt16(car[F_UndertrayType]);
  FrontWingType = RoundToInt16(car[F_FrontWingType]);
  RearWingType = RoundToInt16(car[F_RearWingType]);

  // Works from the globals assigned above, so it must stay behind those copies.
  const TyreGeometry g = CalcTyreGeometry(FTyreWidth, FTyreProfile, FWheelSize, RTyreWidth, RTyreProfile, RWheelSize);
  FTyreRadius = g.fRadius;
  FSidewall = g.fSidewall;
  RTyreRadius = g.rRadius;
  RSidewall = g.rSidewall;
}

}  // namespace

void LoadCar() {
  RVD* w = Forms::RVD();
  // The list holds only names of the two tables; anything else (such as the
  // "" of a list without a selection) keeps the current car.
  const float* car = findCar(w->Select_Car->Text());
  if (!car) return;
  copyCar(car);

  // The ranges are set before the refresh at the end because AnalyseTyres reads the values of both
  // pressure controls.
  w->Select_PressureF->SetMin(FPressureMin);
  w->Select_PressureF->SetMax(FPressureMax);
  w->Select_PressureR->SetMin(RPressureMin);
  w->Select_PressureR->SetMax(RPressureMax);

  const QString reverse = QString::fromStdString(NumText::FloatText(ReverseRatio));
  w->GearR->SetCaption(reverse);
  w->GearR2->SetCaption(reverse);

  // The previous car may have had fewer gears, so rows 3 to 6 are all shown before the surplus
  // ones are hidden. With Gears = 4, rows 6 and 5 go while 3 and 4 stay; rows 1 and 2 are not
  // touched.
  for (int gear = 3; gear <= 6; ++gear) showGearRows(w, gear, true);
  for (int gear = 6; gear >= 3; --gear)
    if (Gears < gear) showGearRows(w, gear, false);

  // A ratio of exactly 1 hides the reverse controls; the comparison can be exact because copyCar
  // takes the float over unrounded.
  setVisible({w->GearingLabel[14], w->GearR, w->RPMR, w->SpeedR, w->GearingLabel[29], w->GearR2, w->RPMR2, w->SpeedR2,
              w->TorqueR, w->B_TorqueR},
             ReverseRatio != 1.0f);

  setVisible({w->AeroPanel[5]}, UndertrayType != 0);
  setVisible({w->AeroPanel[6], w->Select_FrontWingAngle, w->WingAngleFront, w->AeroLabel[1]}, FrontWingType != 0);
  setVisible({w->AeroPanel[7], w->Select_RearWingAngle, w->WingAngleRear, w->AeroLabel[2]}, RearWingType != 0);
  setVisible({w->TyreLabel[0], w->AeroSpeed_TyreTab, w->Select_AeroSpeed_TyreTab},
             UndertrayType + FrontWingType + RearWingType != 0);

  if (Loading) return;
  InfoStuff::FillInfoPage();
  // AnalyseTyres reads the wheel forces held in AeroStuff, so UpdateAero stays ahead of it.
  AeroStuff::UpdateAero();
  TyreStuff::AnalyseTyres();
  // This refits the torque cubic; until then EngineTorque would combine the new car's figures with
  // the previous car's coefficients.
  InfoStuff::DrawTorquePowerPlot();
  GearingStuff::CheckRatioInputs();
  GearingStuff::CheckSpeedInputs();
  InfoStuff::LoadCarPicture();
}

}  // namespace GlobalStuff
