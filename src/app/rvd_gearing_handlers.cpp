// Handlers of the two gearing input panels and the direction switch.
//
// Every box is bound both ways to the slider beside it: a box change moves
// the slider (ratios and final drives in thousandths, speeds whole), a slider
// change writes its value back into the box. Only the box handlers start a
// calculation, and only while SuppressCalc is clear; they set it for the time
// of the calculation, so boxes that the calculation itself rewrites only move
// their sliders.
#include <algorithm>

#include "app/rvd.h"
#include "gearing/gearing_stuff.h"
#include "model/tyre_stuff.h"
#include "model/global_stuff.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace {

// Runs a recalculation unless one is already running (or code is rewriting
// the boxes), with SuppressCalc set meanwhile.
template <typename Recalculate>
void guarded(Recalculate recalculate) {
  // A change that arrives during a calculation is dropped here, not queued for later.
  if (GlobalStuff::SuppressCalc) return;
  // This point is reached only with the flag clear, so setting it back to false afterwards
  // restores the state that was found.
  GlobalStuff::SuppressCalc = true;
  recalculate();
  GlobalStuff::SuppressCalc = false;
}

// Turns a typed comma (44) into a decimal point (46) in the caller's own variable and leaves other
// keys alone, so that either key can be used for the decimals.
void commaToPoint(int16_t& keyAscii) {
  if (keyAscii == 44) keyAscii = 46;
}

}  // namespace

// ---------------------------------------------------------------------------
void RVD::boxToSlider(Ui::TextBox* box, Ui::Slider* slider, double scale) {
  // The scale has to match the division in the slider-to-box direction. For a ratio box, "1.35"
  // times 1000 gives slider position 1350; for a speed box the scale is 1, so 23.6 gives 24.
  const int32_t value = NumText::RoundToInt32(NumText::LeadingNumber(box->Text().toStdString()) * scale);
  // Both ends count as inside the range. On this path the method does not hold the box text, so
  // the slider's Change handler may write the value back into the box.
  if (value >= slider->Min() && value <= slider->Max()) {
    slider->SetValue(value);
    return;
  }
  // Out of the slider's range: the slider goes to the nearer end, the box
  // keeps its text (the calculation reads the box).
  const bool held = holdBoxText_;
  // Must be set before the slider moves, because the slider's handler checks it. With 8.2 in a
  // ratio box the value is 8200, above the maximum of 7500; without the flag the handler would
  // replace the typed 8.2 with 7.5.
  holdBoxText_ = true;
  slider->SetValue(std::clamp(value, slider->Min(), slider->Max()));
  // Puts back the earlier value instead of false, so a nested call does not end a hold that an
  // outer call still needs.
  holdBoxText_ = held;
}

// Serves the six ratio boxes. The gear must be 1 to 6, because the panel builder fills no entry 0.
// Moving the slider stays outside the guard, so the slider follows the box even when the
// calculation is skipped.
void RVD::ratioBoxChange(int gear) {
  boxToSlider(Gear[gear], Select_Ratio[gear], 1000.0);
  guarded([] { GearingStuff::CheckRatioInputs(); });
}

// The same sequence for the speed boxes, but it ends in the speed check, which belongs to the
// opposite calculation direction.
void RVD::speedBoxChange(int gear) {
  boxToSlider(B_Speed[gear], Select_Speed[gear], 1.0);
  guarded([] { GearingStuff::CheckSpeedInputs(); });
}

// These slots take no argument because the Change signal is connected to them through plain member
// pointers; the gear number is fixed in each one.
void RVD::Gear1_Change() { ratioBoxChange(1); }
void RVD::Gear2_Change() { ratioBoxChange(2); }
void RVD::Gear3_Change() { ratioBoxChange(3); }
void RVD::Gear4_Change() { ratioBoxChange(4); }
void RVD::Gear5_Change() { ratioBoxChange(5); }
void RVD::Gear6_Change() { ratioBoxChange(6); }

// A new final drive needs the tyre analysis as well as the ratio check. Both run in this order
// under one guard, so box changes caused by the first step cannot start another calculation before
// the second has run.
void RVD::GearF_Change() {
  boxToSlider(GearF, Select_FinalDrive1, 1000.0);
  guarded([] {
    TyreStuff::AnalyseTyres();
    GearingStuff::CheckRatioInputs();
  });
}

void RVD::B_Speed1_Change() { speedBoxChange(1); }
void RVD::B_Speed2_Change() { speedBoxChange(2); }
void RVD::B_Speed3_Change() { speedBoxChange(3); }
void RVD::B_Speed4_Change() { speedBoxChange(4); }
void RVD::B_Speed5_Change() { speedBoxChange(5); }
void RVD::B_Speed6_Change() { speedBoxChange(6); }

// Counterpart of GearF_Change for the other panel: same scale and same tyre analysis, followed by
// the speed check.
void RVD::B_Final_Change() {
  boxToSlider(B_Final, Select_FinalDrive2, 1000.0);
  guarded([] {
    TyreStuff::AnalyseTyres();
    GearingStuff::CheckSpeedInputs();
  });
}

// ---------------------------------------------------------------------------
void RVD::Gear1_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::Gear2_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::Gear3_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::Gear4_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::Gear5_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::Gear6_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::GearF_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed1_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed2_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed3_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed4_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed5_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Speed6_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }
void RVD::B_Final_KeyPress(int16_t& KeyAscii) { commaToPoint(KeyAscii); }

// ---------------------------------------------------------------------------
void RVD::sliderToRatioBox(Ui::Slider* slider, Ui::TextBox* box) {
  // Set while boxToSlider moves the slider to the end of its range for a value outside it; writing
  // now would overwrite what the box holds.
  if (holdBoxText_) return;
  // Slider position 1350 becomes 1.35. The new text raises the box's own Change, and that handler
  // starts the calculation, so the slider handlers need no calculation call. The box handler turns
  // 1.35 back into 1350, so the pair settles on one value.
  box->SetText(QString::fromStdString(NumText::DoubleText(slider->Value() / 1000.0)));
}

// Takes only the gear number, since both controls are found by it. The ratio version takes the
// pair itself because it also serves the final drives, which are not in the gear arrays.
void RVD::sliderToSpeedBox(int gear) {
  if (holdBoxText_) return;
  B_Speed[gear]->SetText(QString::fromStdString(NumText::IntText(Select_Speed[gear]->Value())));
}

// Change and Scroll do the same work for each slider, so the box follows whichever of the two
// signals arrives.
void RVD::Select_FinalDrive1_Change() { sliderToRatioBox(Select_FinalDrive1, GearF); }
void RVD::Select_FinalDrive1_Scroll() { sliderToRatioBox(Select_FinalDrive1, GearF); }
void RVD::Select_Ratio1_Change() { sliderToRatioBox(Select_Ratio[1], Gear[1]); }
void RVD::Select_Ratio1_Scroll() { sliderToRatioBox(Select_Ratio[1], Gear[1]); }
void RVD::Select_Ratio2_Change() { sliderToRatioBox(Select_Ratio[2], Gear[2]); }
void RVD::Select_Ratio2_Scroll() { sliderToRatioBox(Select_Ratio[2], Gear[2]); }
void RVD::Select_Ratio3_Change() { sliderToRatioBox(Select_Ratio[3], Gear[3]); }
void RVD::Select_Ratio3_Scroll() { sliderToRatioBox(Select_Ratio[3], Gear[3]); }
void RVD::Select_Ratio4_Change() { sliderToRatioBox(Select_Ratio[4], Gear[4]); }
void RVD::Select_Ratio4_Scroll() { sliderToRatioBox(Select_Ratio[4], Gear[4]); }
void RVD::Select_Ratio5_Change() { sliderToRatioBox(Select_Ratio[5], Gear[5]); }
void RVD::Select_Ratio5_Scroll() { sliderToRatioBox(Select_Ratio[5], Gear[5]); }
void RVD::Select_Ratio6_Change() { sliderToRatioBox(Select_Ratio[6], Gear[6]); }
void RVD::Select_Ratio6_Scroll() { sliderToRatioBox(Select_Ratio[6], Gear[6]); }
void RVD::Select_FinalDrive2_Change() { sliderToRatioBox(Select_FinalDrive2, B_Final); }
void RVD::Select_FinalDrive2_Scroll() { sliderToRatioBox(Select_FinalDrive2, B_Final); }
void RVD::Select_Speed1_Change() { sliderToSpeedBox(1); }
void RVD::Select_Speed1_Scroll() { sliderToSpeedBox(1); }
void RVD::Select_Speed2_Change() { sliderToSpeedBox(2); }
void RVD::Select_Speed2_Scroll() { sliderToSpeedBox(2); }
void RVD::Select_Speed3_Change() { sliderToSpeedBox(3); }
void RVD::Select_Speed3_Scroll() { sliderToSpeedBox(3); }
void RVD::Select_Speed4_Change() { sliderToSpeedBox(4); }
void RVD::Select_Speed4_Scroll() { sliderToSpeedBox(4); }
void RVD::Select_Speed5_Change() { sliderToSpeedBox(5); }
void RVD::Select_Speed5_Scroll() { sliderToSpeedBox(5); }
void RVD::Select_Speed6_Change() { sliderToSpeedBox(6); }
void RVD::Select_Speed6_Scroll() { sliderToSpeedBox(6); }

// ---------------------------------------------------------------------------
// The direction switch carries one direction's results over as the other's
// inputs, with the boxes written under SuppressCalc, and then runs one
// calculation.
void RVD::Direction1_Click() {
  CalcSpeeds->raise();
  // Records the direction before the calculation at the end of this method is started.
  GearingStuff::RatiosToSpeeds = true;
  // Without this, the box writes below would each start a calculation, the early ones on a mixture
  // of old and new ratios.
  GlobalStuff::SuppressCalc = true;
  // Only the slider is set; its Change handler carries the value into GearF, whose own calculation
  // is stopped by the flag.
  Select_FinalDrive1->SetValue(Select_FinalDrive2->Value());
  // The first index is the direction: row 1 holds the ratios worked out from speeds, while
  // Direction2_Click reads row 0 for the speeds worked out from ratios. Gears count from 1.
  for (int n = 1; n <= 6; ++n)
    Gear[n]->SetText(QString::fromStdString(NumText::FloatText(GearingStuff::GearRatios[1][n])));
  GlobalStuff::SuppressCalc = false;
  GearingStuff::CheckRatioInputs();
}

// Mirror of Direction1_Click: the calculated speeds become inputs, and the other panel comes to
// the front.
void RVD::Direction2_Click() {
  CalcRatios->raise();
  GearingStuff::RatiosToSpeeds = false;
  GlobalStuff::SuppressCalc = true;
  Select_FinalDrive2->SetValue(Select_FinalDrive1->Value());
  // The stored speeds are multiplied by the speed option's factor before they are shown. With a
  // factor of 3.6, for example, a stored 20 would appear as 72.
  for (int n = 1; n <= 6; ++n)
    B_Speed[n]->SetText(QString::fromStdString(
        NumText::DoubleText(static_cast<double>(GearingStuff::GearSpeeds[0][n]) * OptionsStuff::Speed.Factor)));
  GlobalStuff::SuppressCalc = false;
  GearingStuff::CheckSpeedInputs();
}

// ---------------------------------------------------------------------------
void RVD::connectGearingHandlers() {
  using Handler = void (RVD::*)();
  using KeyHandler = void (RVD::*)(int16_t&);
  // The key handler is a callback assigned to the box, not a signal, so it replaces an earlier
  // one. It passes the key on by reference, which lets the comma replacement reach the box. The
  // member pointer is captured by value because the parameter is gone once bind returns.
  const auto bind = [this](Ui::TextBox* box, Handler change, KeyHandler key) {
    connect(box, &Ui::TextBox::Change, this, change);
    box->OnKeyPress = [this, key](int16_t& keyAscii) { (this->*key)(keyAscii); };
  };
  const auto bindSlider = [this](Ui::Slider* slider, Handler change, Handler scroll) {
    connect(slider, &Ui::Slider::Change, this, change);
    connect(slider, &Ui::Slider::Scroll, this, scroll);
  };

  // Entry 0 is empty in this table and those below, so that the gear number can be used directly
  // as the index; the loop starts at 1 and never reads it.
  const Handler gearChange[7] = {nullptr, &RVD::Gear1_Change, &RVD::Gear2_Change, &RVD::Gear3_Change,
                                 &RVD::Gear4_Change, &RVD::Gear5_Change, &RVD::Gear6_Change};
  const KeyHandler gearKey[7] = {nullptr, &RVD::Gear1_KeyPress, &RVD::Gear2_KeyPress, &RVD::Gear3_KeyPress,
                                 &RVD::Gear4_KeyPress, &RVD::Gear5_KeyPress, &RVD::Gear6_KeyPress};
  const Handler speedChange[7] = {nullptr, &RVD::B_Speed1_Change, &RVD::B_Speed2_Change, &RVD::B_Speed3_Change,
                                  &RVD::B_Speed4_Change, &RVD::B_Speed5_Change, &RVD::B_Speed6_Change};
  const KeyHandler speedKey[7] = {nullptr, &RVD::B_Speed1_KeyPress, &RVD::B_Speed2_KeyPress,
                                  &RVD::B_Speed3_KeyPress, &RVD::B_Speed4_KeyPress, &RVD::B_Speed5_KeyPress,
                                  &RVD::B_Speed6_KeyPress};
  // The second index picks the signal: 0 for Change, 1 for Scroll. Swapping a pair would go
  // unnoticed by the compiler, as both have the same type.
  const Handler ratioSlider[7][2] = {{nullptr, nullptr},
                                     {&RVD::Select_Ratio1_Change, &RVD::Select_Ratio1_Scroll},
                                     {&RVD::Select_Ratio2_Change, &RVD::Select_Ratio2_Scroll},
                                     {&RVD::Select_Ratio3_Change, &RVD::Select_Ratio3_Scroll},
                                     {&RVD::Select_Ratio4_Change, &RVD::Select_Ratio4_Scroll},
                                     {&RVD::Select_Ratio5_Change, &RVD::Select_Ratio5_Scroll},
                                     {&RVD::Select_Ratio6_Change, &RVD::Select_Ratio6_Scroll}};
  const Handler speedSlider[7][2] = {{nullptr, nullptr},
                                     {&RVD::Select_Speed1_Change, &RVD::Select_Speed1_Scroll},
                                     {&RVD::Select_Speed2_Change, &RVD::Select_Speed2_Scroll},
                                     {&RVD::Select_Speed3_Change, &RVD::Select_Speed3_Scroll},
                                     {&RVD::Select_Speed4_Change, &RVD::Select_Speed4_Scroll},
                                     {&RVD::Select_Speed5_Change, &RVD::Select_Speed5_Scroll},
                                     {&RVD::Select_Speed6_Change, &RVD::Select_Speed6_Scroll}};

  // The controls must already have been built. Run this once only: Qt accepts the same connection
  // again, and each change would then be handled twice.
  bind(GearF, &RVD::GearF_Change, &RVD::GearF_KeyPress);
  bindSlider(Select_FinalDrive1, &RVD::Select_FinalDrive1_Change, &RVD::Select_FinalDrive1_Scroll);
  bind(B_Final, &RVD::B_Final_Change, &RVD::B_Final_KeyPress);
  bindSlider(Select_FinalDrive2, &RVD::Select_FinalDrive2_Change, &RVD::Select_FinalDrive2_Scroll);
  for (int g = 1; g <= 6; ++g) {
    bind(Gear[g], gearChange[g], gearKey[g]);
    bindSlider(Select_Ratio[g], ratioSlider[g][0], ratioSlider[g][1]);
    bind(B_Speed[g], speedChange[g], speedKey[g]);
    bindSlider(Select_Speed[g], speedSlider[g][0], speedSlider[g][1]);
  }
  connect(Direction1, &Ui::OptionButton::Click, this, &RVD::Direction1_Click);
  connect(Direction2, &Ui::OptionButton::Click, this, &RVD::Direction2_Click);
}
