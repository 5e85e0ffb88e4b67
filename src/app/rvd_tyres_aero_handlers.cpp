// Handlers of the Tyres and Aerodynamics pages' controls.
#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/calc/tyre_model.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_stuff.h"

namespace {

// Both car-speed captions show the Aerodynamics page slider's speed.
void ShowCarSpeed(RVD* w) {
  // Reads Select_AeroSpeed only, so a move of the Tyres page slider has to be copied there before
  // this runs.
  const QString caption = OptionsStuff::Shown(Units::DisplayQuantity::Speed, w->Select_AeroSpeed->Value());
  w->AeroSpeed->SetCaption(caption);
  w->AeroSpeed_TyreTab->SetCaption(caption);
}

// The page figures at the slider speed, and the tyres under them.
void RefreshAtSliderSpeed() {
  // With the fixed speed chosen, the slider's position has no bearing on the figures.
  if (AeroStuff::UseFixedAeroSpeed) return;
  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
}

}  // namespace

// A pressure slider recalculates whatever moved it, also while SuppressCalc is set.
void RVD::Select_PressureF_Change() {
  // The tyres come first and the gearing second, the order in which they depend on one another.
  // The other three pressure handlers do the same.
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}
void RVD::Select_PressureF_Scroll() {
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}
void RVD::Select_PressureR_Change() {
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}
void RVD::Select_PressureR_Scroll() {
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

// AnalyseTyres takes no argument, so both buttons make the same call.
void RVD::FrontTyreAnal_Click() { TyreStuff::AnalyseTyres(); }
void RVD::RearTyreAnal_Click() { TyreStuff::AnalyseTyres(); }

void RVD::Select_Tyres_Click() {
  // The flag is already set when the change came from Select_Tyres2; copying the text back would
  // then be pointless.
  if (!TyreComboSync) {
    TyreComboSync = true;
    Select_Tyres2->SetText(Select_Tyres->Text());  // its handler finds the flag set
    TyreComboSync = false;
  }
  // GripForTyreType takes standard strings, so the names are converted first. The present grip
  // goes in as its last argument.
  std::array<std::string, TyreModel::kTyreTypes> names;
  for (int i = 0; i < TyreModel::kTyreTypes; ++i) names[i] = TyreStuff::TyreTypeNames[i].toStdString();
  TyreStuff::TyreGrip = TyreModel::GripForTyreType(Select_Tyres->Text().toStdString(), names, TyreStuff::TyreGrip);
  // While loading, the grip is stored but nothing is recalculated or drawn.
  if (!GlobalStuff::Loading) {
    TyreStuff::AnalyseTyres();
    GearingStuff::RunAccelerationTest();
    GearingStuff::DrawGraphs();
  }
}

void RVD::Select_Tyres2_Click() {
  // Set means that Select_Tyres_Click is writing this list, and it does the rest of the work
  // itself.
  if (TyreComboSync) return;
  TyreComboSync = true;
  Select_Tyres->SetText(Select_Tyres2->Text());  // runs the grip and the recalculation
  TyreComboSync = false;
}

void RVD::BlowTyres_Click() {
  // The state is stored before AnalyseTyres runs, so that the analysis starts from the new
  // setting.
  TyreStuff::TyresBlown = BlowTyres->Value() == 1;
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

void RVD::UseSliderSpeed_Click() {
  // The flag changes before the figures are worked out, here and in UseFixedSpeed_Click.
  AeroStuff::UseFixedAeroSpeed = false;
  Select_AeroSpeed->setEnabled(true);
  Select_AeroSpeed_TyreTab->setEnabled(true);
  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

void RVD::UseFixedSpeed_Click() {
  AeroStuff::UseFixedAeroSpeed = true;
  // Both speed sliders are switched off, since either one would move the other.
  Select_AeroSpeed->setEnabled(false);
  Select_AeroSpeed_TyreTab->setEnabled(false);
  AeroStuff::UpdateAero();
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

void RVD::Select_FrontWingAngle_Change() {
  // Loading a settings file sets SuppressCalc while it writes the controls, so a half-loaded state
  // is not calculated here.
  if (GlobalStuff::SuppressCalc) return;
  AeroStuff::UpdateAero();
  TyreStuff::AnalyseTyres();
}
// Goes through the Change handler, so dragging obeys SuppressCalc too.
void RVD::Select_FrontWingAngle_Scroll() { Select_FrontWingAngle_Change(); }
void RVD::Select_RearWingAngle_Change() {
  if (GlobalStuff::SuppressCalc) return;
  AeroStuff::UpdateAero();
  TyreStuff::AnalyseTyres();
}
void RVD::Select_RearWingAngle_Scroll() { Select_RearWingAngle_Change(); }

void RVD::Select_AeroSpeed_Scroll() {
  ShowCarSpeed(this);
  Select_AeroSpeed_TyreTab->SetValue(Select_AeroSpeed->Value());
  RefreshAtSliderSpeed();
}

void RVD::Select_AeroSpeed_TyreTab_Scroll() {
  // Copied first, because ShowCarSpeed reads the caption's speed from Select_AeroSpeed.
  Select_AeroSpeed->SetValue(Select_AeroSpeed_TyreTab->Value());
  ShowCarSpeed(this);
  RefreshAtSliderSpeed();
}

// The zoom handlers only ask for the views to be drawn and start no new analysis.
void RVD::ZoomCPS_Change() { TyreStuff::DrawTyreViews(); }
void RVD::ZoomCPS_Scroll() { TyreStuff::DrawTyreViews(); }
void RVD::ZoomSideOn_Change() { TyreStuff::DrawTyreViews(); }
void RVD::ZoomSideOn_Scroll() { TyreStuff::DrawTyreViews(); }
