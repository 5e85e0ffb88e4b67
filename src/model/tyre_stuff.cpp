/*
 * Works out how both axles' tyres sit on the road, shows the figures of the selected axle and
 * draws its two pictures. AnalyseTyres gathers car data, pressures and wheel forces, stores the
 * results in namespace variables, and ends with DrawTyreViews, which reads them back from there.
 * CalcWheelSpeedFactors relies on the stored stiffnesses, so AnalyseTyres has to run first; it
 * then overwrites the deflection of one axle. Front figures are stored as double and rear figures
 * as float.
 */
#include "model/tyre_stuff.h"

#include "app/forms.h"
#include "app/rvd.h"
#include "model/aero_stuff.h"
#include "model/calc/tyre_model.h"
#include "model/calc/tyre_views.h"
#include "model/global_stuff.h"
#include "ui/draw_replay.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace TyreStuff {

// Slip and grip are zero only until GlobalStuff::InitGlobals sets them to 0.01 and 1.1.
float TyreSlip = 0.0f;
float TyreGrip = 0.0f;
bool TyresBlown = false;
QString TyreTypeNames[8];
float TyreTypeGrip[8] = {};
std::array<float, 7> WheelSpeedFactor{};
double FTyreStiffness = 0, FTyreDeflection = 0, FPatchWidth = 0, FPatchLength = 0;
float RTyreStiffness = 0, RTyreDeflection = 0, RPatchWidth = 0, RPatchLength = 0;
double FRimRatio = 0;
float RRimRatio = 0;

// Values are matched by position. They are zero until LoadCar has made a car current.
TyreModel::AxleGeometry FrontGeometry() {
  using namespace GlobalStuff;
  return {FTyreRadius, FSidewall, FTyreWidth, FWheelSize};
}

TyreModel::AxleGeometry RearGeometry() {
  using namespace GlobalStuff;
  return {RTyreRadius, RSidewall, RTyreWidth, RWheelSize};
}

namespace {

using Units::DisplayQuantity;

QString Distance(double v) { return OptionsStuff::Shown(DisplayQuantity::Distance, v); }

QString Rounded(double v, int decimals) { return QString::fromStdString(NumText::RoundedText(v, decimals)); }

}  // namespace

// Both target arrays have 8 entries, so kTyreTypes must not exceed 8.
void SetTyreTypeDefaults() {
  for (int i = 0; i < TyreModel::kTyreTypes; ++i) {
    TyreTypeNames[i] = QString::fromUtf8(TyreModel::kTyreTypeNames[i]);
    TyreTypeGrip[i] = TyreModel::kTyreTypeGrip[i];
  }
}

void AnalyseTyres() {
  RVD* w = Forms::RVD();
  TyreModel::TyreInputs in;
  in.blown = TyresBlown;
  in.pressureF = w->Select_PressureF->Value();
  in.pressureR = w->Select_PressureR->Value();
  // The forces are taken as AeroStuff last left them; nothing here recalculates them.
  in.frontWheelForce = AeroStuff::FrontWheelForce;
  in.rearWheelForce = AeroStuff::RearWheelForce;
  in.front = FrontGeometry();
  in.rear = RearGeometry();
  in.mass = GlobalStuff::Mass;
  in.dist = GlobalStuff::Dist;
  const TyreModel::TyreFigures t = TyreModel::AnalyseTyres(in);

  FTyreStiffness = t.front.stiffness;
  FTyreDeflection = t.front.deflection;
  FPatchWidth = t.front.patchWidth;
  FPatchLength = t.front.patchLength;
  // The rear results are narrowed for storage, so the pictures use the float values while the
  // captions below use the unrounded ones in t.
  RTyreStiffness = static_cast<float>(t.rear.stiffness);
  RTyreDeflection = static_cast<float>(t.rear.deflection);
  RPatchWidth = static_cast<float>(t.rear.patchWidth);
  RPatchLength = static_cast<float>(t.rear.patchLength);

  // The selection affects only what is displayed; both axles have been calculated and stored by
  // now.
  const TyreModel::AxleFigures& a = w->FrontTyreAnal->Value() ? t.front : t.rear;
  // 255 is 0x0000FF, which is red in the blue-green-red colour order; 0 is black.
  w->TWH->SetForeColor(a.wallHeightLow ? 255 : 0);
  w->CPW->SetCaption(Distance(a.patchWidth));
  w->CPL->SetCaption(Distance(a.patchLength));
  w->UTR->SetCaption(Distance(a.unloadedRadius));
  w->TD->SetCaption(Distance(a.deflection));
  w->TRRC->SetCaption(Distance(a.loadedRadius) + QStringLiteral(" / ") + Distance(a.circumference));
  w->TWH->SetCaption(Distance(a.wallHeight));
  w->CPA->SetCaption(OptionsStuff::Shown(DisplayQuantity::Area, a.patchArea));
  w->CPAR->SetCaption(Rounded(a.patchAspect, 2) + QStringLiteral(" : 1"));
  w->TS->SetCaption(OptionsStuff::Shown(DisplayQuantity::Stiffness, a.stiffness));
  w->TF->SetCaption(Rounded(a.frequency, 2) + QStringLiteral(" Hz"));

  w->MU->SetCaption(QString::fromStdString(NumText::FloatText(TyreGrip)));
  w->FRCPR->SetCaption(Rounded(t.patchAreaRatio, 3));
  w->Label_PressureF->SetCaption(OptionsStuff::Shown(DisplayQuantity::Pressure, t.front.pressure));
  w->Label_PressureR->SetCaption(OptionsStuff::Shown(DisplayQuantity::Pressure, t.rear.pressure));

  // Must come after the results are stored, since it takes no arguments and reads them from the
  // namespace variables.
  DrawTyreViews();
}

void CalcWheelSpeedFactors() {
  const TyreModel::WheelSpeedFactors f =
      TyreModel::CalcWheelSpeedFactors(GlobalStuff::Drivetrain, AeroStuff::AxleLoads, FrontGeometry(), FTyreStiffness,
                                       RearGeometry(), RTyreStiffness, TyreSlip);
  WheelSpeedFactor = f.factor;
  // Only the axle named in the result gets a new deflection; the other keeps its value from
  // AnalyseTyres. The next DrawTyreViews call uses the replaced value.
  if (f.axle == TyreModel::Axle::Rear)
    RTyreDeflection = static_cast<float>(f.deflection);
  else
    FTyreDeflection = f.deflection;
}

// Can be called alone, for instance after a zoom change, because it needs only stored figures and
// the current controls.
void DrawTyreViews() {
  RVD* w = Forms::RVD();
  FRimRatio = TyreViews::FrontRimRatio(GlobalStuff::FWheelSize, GlobalStuff::FTyreRadius);
  RRimRatio = TyreViews::RearRimRatio(GlobalStuff::RWheelSize, GlobalStuff::RTyreRadius);
  TyreViews::TyreViewInput in;
  in.zoomCPS = w->ZoomCPS->Value();
  in.zoomSideOn = w->ZoomSideOn->Value();
  if (w->FrontTyreAnal->Value()) {
    in.patchWidth = FPatchWidth;
    in.patchLength = FPatchLength;
    in.deflection = FTyreDeflection;
    in.unloadedRadius = GlobalStuff::FTyreRadius;
    in.rimRatio = FRimRatio;
  } else {
    in.patchWidth = RPatchWidth;
    in.patchLength = RPatchLength;
    in.deflection = RTyreDeflection;
    in.unloadedRadius = GlobalStuff::RTyreRadius;
    in.rimRatio = RRimRatio;
  }
  // With a side zoom of 130, an unloaded radius of 0.3 m and a deflection of 0.02 m, the tyre is
  // drawn with a radius of 1300 twips and sinks 86 (86.67 rounded down), which puts the wheel
  // centre at y = 2800 - 1300 + 86 = 1586.
  const TyreViews::TyreViewDrawing d = TyreViews::DrawTyreViews(in);
  Ui::Replay(w->CPS, d.patchView);
  Ui::Replay(w->SV, d.sideView);
}

}  // namespace TyreStuff
