/*
 * Keeps the aerodynamic state of the current car and shows it on the main window. UpdateAero takes
 * the wing angles from the controls, stores the areas and positions of the fitted devices, works
 * out the top speed and then, unless a load is in progress, refreshes the gearing and the page.
 * The calculations themselves are in AeroModel; the functions here gather its inputs from global
 * variables and write its results back. The order therefore matters: device figures first, then
 * top speed, then display.
 */
#include "model/aero_stuff.h"

#include <QString>

#include <algorithm>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/global_stuff.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace AeroStuff {

// When true, the shown forces are those found with the top speed, stored by CalcTopSpeed; when
// false, ShowAero works them out for the speed of the slider.
bool UseFixedAeroSpeed = false;
float UndertrayData[4][3] = {};
float FrontWingData[5][5] = {};
float RearWingData[4][5] = {};
// The temperature is held in kelvin; ShowAero subtracts 273.15 for display, so 293.15 appears as
// 20 degrees C.
float AirTemp = 0, AirDensity = 0;
int16_t FrontWingAngle = 0, RearWingAngle = 0;
float UndertrayCdA = 0, UndertrayClA = 0, UndertrayPos = 0;
float FrontWingCdA = 0, FrontWingClA = 0, FrontWingPos = 0;
float RearWingCdA = 0, RearWingClA = 0, RearWingPos = 0;
float TopSpeed = 0;
// Row 0 is what CalcAxleLoadsAtSpeed replaces; CalcGearAxleLoads passes the whole table in and
// takes a whole table back.
std::array<std::array<float, 2>, 7> AxleLoads{};
float FrontWheelForce = 0, RearWheelForce = 0;
// StoreForces writes this group as one set, so the figures on the page belong to the same speed.
float BodyDrag = 0, BodyLift = 0, UndertrayDrag = 0, UndertrayLift = 0, FrontWingDrag = 0, FrontWingLift = 0,
      RearWingDrag = 0, RearWingLift = 0, TotalDrag = 0, TotalLift = 0, RollingRes = 0, TotalFriction = 0;
int16_t SliderAeroSpeed = 0;

namespace {

using Units::DisplayQuantity;

QString Text(const std::string& s) { return QString::fromStdString(s); }

QString Rounded(double v, int decimals) { return Text(NumText::RoundedText(v, decimals)); }

// An area figure in the area unit, without its suffix.
QString AreaFigure(double v) {
  // The conversion comes before the rounding, so the number of decimals applies to the unit shown:
  // with a factor of 10, 0.62 is rounded as 6.2.
  return Rounded(v * OptionsStuff::Area.Factor, OptionsStuff::Area.Decimals);
}

QString Force(double v) { return OptionsStuff::Shown(DisplayQuantity::Force, v); }

QString LiftDrag(float lift, float drag) {
  // The model returns no value when it has no ratio to give, and the page then shows N/A.
  const std::optional<double> r = AeroModel::LiftDragRatio(lift, drag);
  return r ? Rounded(*r, 2) + QStringLiteral(" : 1") : QStringLiteral("N/A");
}

QString Percentages(double front, double rear, int decimals) {
  return Rounded(front, decimals) + QStringLiteral("% / ") + Rounded(rear, decimals) + QStringLiteral("%");
}

AeroModel::AeroForces StoredForces() {
  // The values are matched by position, so this order must follow the members of AeroForces. Two
  // swapped floats would compile and show wrong figures.
  return {BodyDrag,     BodyLift,     UndertrayDrag, UndertrayLift, FrontWingDrag, FrontWingLift,
          RearWingDrag, RearWingLift, TotalDrag,     TotalLift,     RollingRes,    TotalFriction};
}

void StoreForces(const AeroModel::AeroForces& f) {
  BodyDrag = f.bodyDrag;
  BodyLift = f.bodyLift;
  UndertrayDrag = f.undertrayDrag;
  UndertrayLift = f.undertrayLift;
  FrontWingDrag = f.frontWingDrag;
  FrontWingLift = f.frontWingLift;
  RearWingDrag = f.rearWingDrag;
  RearWingLift = f.rearWingLift;
  TotalDrag = f.totalDrag;
  TotalLift = f.totalLift;
  RollingRes = f.rollingRes;
  TotalFriction = f.totalFriction;
}

}  // namespace

// Takes a fresh snapshot of the car's globals at each call. The values are matched by position, as
// in StoredForces.
AeroModel::AeroCar CurrentCar() {
  using namespace GlobalStuff;
  return {Power, DrivetrainEff, Mass, Dist, Cx, FrontalArea, BodyCl};
}

// Reads what UpdateAero stored last, so a change of wing or undertray has no effect here until
// UpdateAero has run.
AeroModel::AeroDevices CurrentDevices() {
  return {UndertrayCdA, UndertrayClA, UndertrayPos, FrontWingCdA, FrontWingClA,
          FrontWingPos, RearWingCdA,  RearWingClA,  RearWingPos};
}

void InitAero() {
  // The lengths 3 and 5 are the row lengths of the target arrays and must change together with
  // them.
  for (int t = 0; t < 4; ++t) std::copy_n(AeroModel::kUndertrayData[t], 3, UndertrayData[t]);
  for (int t = 0; t < 5; ++t) std::copy_n(AeroModel::kFrontWingData[t], 5, FrontWingData[t]);
  for (int t = 0; t < 4; ++t) std::copy_n(AeroModel::kRearWingData[t], 5, RearWingData[t]);
  AirTemp = AeroModel::kAirTemp;
  AirDensity = AeroModel::kAirDensity;
}

// To be run after a change of device type or wing angle. It stores the new figures even while
// loading and leaves out only the refresh of gearing and page.
void UpdateAero() {
  RVD* w = Forms::RVD();
  FrontWingAngle = static_cast<int16_t>(w->Select_FrontWingAngle->Value());
  RearWingAngle = static_cast<int16_t>(w->Select_RearWingAngle->Value());
  const AeroModel::AeroDevices d = AeroModel::DeviceAreas(GlobalStuff::UndertrayType, GlobalStuff::FrontWingType,
                                                          GlobalStuff::RearWingType, FrontWingAngle, RearWingAngle);
  UndertrayCdA = d.undertrayCdA;
  UndertrayClA = d.undertrayClA;
  UndertrayPos = d.undertrayPos;
  FrontWingCdA = d.frontWingCdA;
  FrontWingClA = d.frontWingClA;
  FrontWingPos = d.frontWingPos;
  RearWingCdA = d.rearWingCdA;
  RearWingClA = d.rearWingClA;
  RearWingPos = d.rearWingPos;
  // Has to follow the assignments above, because it reads the device figures back through
  // CurrentDevices; earlier it would use the previous wings.
  CalcTopSpeed();
  // During a load the car's data may be only partly set, so nothing is redrawn from it.
  if (!GlobalStuff::Loading) {
    GearingStuff::CheckCurrentDirection();
    ShowAero();
  }
}

void CalcTopSpeed() {
  const AeroModel::TopSpeedResult r = AeroModel::CalcTopSpeed(CurrentCar(), CurrentDevices());
  TopSpeed = r.topSpeed;
  // In slider mode the forces at top speed are dropped, or they would replace those belonging to
  // the slider's speed.
  if (UseFixedAeroSpeed) StoreForces(r.forces);
}

void CalcGearAxleLoads() {
  // Selects which row of GearSpeeds feeds the calculation: row 0 when ratios are turned into
  // speeds, row 1 otherwise.
  const int d = GearingStuff::RatiosToSpeeds ? 0 : 1;
  // The present table goes in as well as coming out, so the model has the earlier loads at hand
  // when it builds the new ones.
  AxleLoads = AeroModel::GearAxleLoads(AxleLoads, CurrentCar(), CurrentDevices(), GearingStuff::GearSpeeds[d]);
}

void CalcAxleLoadsAtSpeed() {
  // Replaces row 0 alone and takes its speed from the first entry of GearSpeeds, whichever
  // direction is set; the other rows keep their values.
  AxleLoads[0] = AeroModel::AxleLoadsAtSpeed(CurrentCar(), CurrentDevices(), GearingStuff::GearSpeeds[0][0]);
}

// Redraws the page from the stored state. With a fixed speed it shows the forces as they stand, so
// CalcTopSpeed must have run before; otherwise it first computes them for the slider.
void ShowAero() {
  RVD* w = Forms::RVD();
  const AeroModel::AeroCar car = CurrentCar();
  const AeroModel::AeroDevices dev = CurrentDevices();
  if (!UseFixedAeroSpeed) {
    // Limits the value to what 16 bits can hold before narrowing: 40000 becomes 32767, whereas a
    // bare cast would wrap it to -25536.
    SliderAeroSpeed = static_cast<int16_t>(std::clamp(w->Select_AeroSpeed->Value(), -32768, 32767));
    StoreForces(AeroModel::ForcesAtSpeed(car, dev, SliderAeroSpeed));
  }
  const AeroModel::AeroForces f = StoredForces();
  const AeroModel::AeroPageFigures p = AeroModel::PageFigures(car, dev, f);
  // Kept in globals as well as shown, so they are only as recent as the latest redraw.
  FrontWheelForce = p.frontWheelForce;
  RearWheelForce = p.rearWheelForce;

  using GlobalStuff::Cx;
  using GlobalStuff::FrontalArea;
  w->Aero_BodyCd->SetCaption(Text(NumText::FloatText(Cx)));
  w->Aero_BodyCl->SetCaption(Text(NumText::FloatText(GlobalStuff::BodyCl)));
  w->Aero_FrontalArea->SetCaption(OptionsStuff::Shown(DisplayQuantity::Area, FrontalArea));
  // Drag area is frontal area times drag coefficient, converted to the area unit afterwards: 2.0
  // times 0.3 gives 0.6 before conversion.
  w->Aero_BodyCdA->SetCaption(AreaFigure(FrontalArea * Cx));
  w->Aero_BodyAirDrag->SetCaption(Force(BodyDrag));
  w->Aero_BodyLift->SetCaption(Force(BodyLift));
  w->Aero_BodyLDR->SetCaption(LiftDrag(BodyLift, BodyDrag));

  w->Aero_UndertrayCdA->SetCaption(AreaFigure(UndertrayCdA));
  w->Aero_UndertrayClA->SetCaption(AreaFigure(UndertrayClA));
  w->Aero_UndertrayDrag->SetCaption(Force(UndertrayDrag));
  w->Aero_UndertrayLift->SetCaption(Force(UndertrayLift));
  w->Aero_UndertrayLDR->SetCaption(LiftDrag(UndertrayLift, UndertrayDrag));

  w->Aero_FrontWingCdA->SetCaption(AreaFigure(FrontWingCdA));
  w->Aero_FrontWingClA->SetCaption(AreaFigure(FrontWingClA));
  w->Aero_FrontWingDrag->SetCaption(Force(FrontWingDrag));
  w->Aero_FrontWingLift->SetCaption(Force(FrontWingLift));
  w->Aero_FrontWingLDR->SetCaption(LiftDrag(FrontWingLift, FrontWingDrag));

  w->Aero_RearWingCdA->SetCaption(AreaFigure(RearWingCdA));
  w->Aero_RearWingClA->SetCaption(AreaFigure(RearWingClA));
  w->Aero_RearWingDrag->SetCaption(Force(RearWingDrag));
  w->Aero_RearWingLift->SetCaption(Force(RearWingLift));
  w->Aero_RearWingLDR->SetCaption(LiftDrag(RearWingLift, RearWingDrag));

  w->Aero_TotalDrag->SetCaption(Force(TotalDrag));
  w->Aero_TotalLift->SetCaption(Force(TotalLift));
  w->Aero_TotalLDR->SetCaption(LiftDrag(TotalLift, TotalDrag));
  const auto split = AeroModel::ResistanceSplit(f);
  // These two shares are printed as they come, whereas the distributions below are fractions and
  // are multiplied by 100 first.
  w->Aero_DragSplit->SetCaption(split ? Percentages((*split)[0], (*split)[1], 0) : QStringLiteral("N/A"));
  w->Aero_RR->SetCaption(Force(RollingRes));
  w->Aero_TotalFriction->SetCaption(Force(TotalFriction));

  w->Aero_ForceFrontWheels->SetCaption(Force(FrontWheelForce));
  w->Aero_ForceRearWheels->SetCaption(Force(RearWheelForce));
  // The model gives the front share as a fraction and the rear is the remainder, so 0.55 is shown
  // as 55 and 45 percent.
  w->Aero_ForceDistribution->SetCaption(
      Percentages(100 * p.forceDistribution, 100 * (1 - p.forceDistribution), 1));

  Ui::Label* balance = w->Aero_AeroDistribution;
  switch (p.balance) {
    case AeroModel::Balance::Understeer:
      balance->SetForeColor(16711680);
      balance->setToolTip(QStringLiteral("Understeer"));
      break;
    case AeroModel::Balance::Oversteer:
      balance->SetForeColor(255);
      balance->setToolTip(QStringLiteral("Oversteer"));
      break;
    case AeroModel::Balance::Neutral:
      balance->SetForeColor(40960);
      balance->setToolTip(QStringLiteral("Neutral"));
      break;
    case AeroModel::Balance::NotApplicable:
      break;
  }
  // Without a valid balance the distribution figure is not used at all; text, tooltip and colour
  // are all reset, so nothing remains from the car shown before.
  if (p.balance == AeroModel::Balance::NotApplicable) {
    balance->SetCaption(QStringLiteral("N/A"));
    balance->setToolTip(QStringLiteral("N/A"));
    balance->SetForeColor(0);
  } else {
    balance->SetCaption(Percentages(100 * p.aeroDistribution, 100 * (1 - p.aeroDistribution), 1));
  }
  w->Aero_WeightMultiple->SetCaption(Rounded(p.weightMultiple, 2));

  w->Aero_TopSpeed->SetCaption(OptionsStuff::Shown(DisplayQuantity::Speed, TopSpeed));
  w->Aero_AirDensity->SetCaption(Rounded(AirDensity, 3) + QStringLiteral(" kg/m^3"));
  w->Aero_AirTemp->SetCaption(Rounded(AirTemp - 273.15, 2) + QChar(0x00B0) + QStringLiteral("C"));

  w->WingAngleFront->SetCaption(QString::number(w->Select_FrontWingAngle->Value()) + QStringLiteral(" degrees"));
  w->WingAngleRear->SetCaption(QString::number(w->Select_RearWingAngle->Value()) + QStringLiteral(" degrees"));
  // One text serves the labels on both tabs, so they cannot differ. It comes from the slider
  // itself, not from the speed behind the stored forces.
  const QString speed = OptionsStuff::Shown(DisplayQuantity::Speed, w->Select_AeroSpeed->Value());
  w->AeroSpeed->SetCaption(speed);
  w->AeroSpeed_TyreTab->SetCaption(speed);
}

}  // namespace AeroStuff
