#include "app/calc/preset_checks.h"

#include <cmath>
#include <limits>

#include "units/calc/number_text.h"

namespace PresetEdit {
namespace {

using namespace CarTable;

// Every figure is held as a preset file gives it back: the file keeps a
// figure's 32-bit float with 7 significant digits, so the record holds that
// float's 7-digit value from the start. The checks then judge the figure as
// it is stored, and a preset that passes them passes again, with the same
// figures, when its file is loaded back. (The float nearest to a float's
// 7-digit value writes the same 7 digits, so a figure held so stays as it is.)
double asFileKeepsIt(float value) { return NumText::LeadingNumber(NumText::FloatText(value)); }

// A whole-number field: the leading number rounded half to even, as the file
// keeps it. One beyond the type, typed or as the file gives it back (2147483647
// is kept as the float 2147483648, written "2.147484E+09"), is held at the
// type's limit of its sign and marked.
template <typename Int>
Int wholeField(const std::string& text, bool& tooLarge) {
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  double r = std::nearbyint(NumText::LeadingNumber(text));
  if (r >= lo && r <= hi) r = std::nearbyint(asFileKeepsIt(static_cast<float>(r)));
  if (r < lo) {
    tooLarge = true;
    return std::numeric_limits<Int>::min();
  }
  if (r > hi) {
    tooLarge = true;
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(r);
}

// A 32-bit float field: the leading number divided by `divisor`, as the file
// keeps it; a value beyond the largest float is kept at the largest float of
// its sign and marked.
float floatField(const std::string& text, double divisor, bool& tooLarge) {
  const double v = NumText::LeadingNumber(text) / divisor;
  constexpr double hi = static_cast<double>(std::numeric_limits<float>::max());
  if (!(std::fabs(v) <= hi)) {
    tooLarge = true;
    return v < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  return static_cast<float>(asFileKeepsIt(static_cast<float>(v)));
}

PresetInput readFrame(const FrameTexts& t) {
  PresetInput in;
  auto& big = in.tooLarge;
  const auto& b = t.boxes;
  in.Power = wholeField<int32_t>(b[P_Power], big[P_Power]);
  in.PowerRPM = wholeField<int32_t>(b[P_PowerRPM], big[P_PowerRPM]);
  in.Torque = wholeField<int32_t>(b[P_Torque], big[P_Torque]);
  in.TorqueRPM = wholeField<int32_t>(b[P_TorqueRPM], big[P_TorqueRPM]);
  in.IdleRPM = wholeField<int32_t>(b[P_IdleRPM], big[P_IdleRPM]);
  bool gearsTooLarge = false;
  in.NumGears = wholeField<int16_t>(t.gears, gearsTooLarge);
  if (gearsTooLarge) in.NumGears = 0;  // the list holds "2" to "6" only
  in.Mass = wholeField<int32_t>(b[P_Mass], big[P_Mass]);
  in.UnsprungMass = wholeField<int16_t>(b[P_UnsprungMass], big[P_UnsprungMass]);
  in.WeightDist = floatField(b[P_WeightDist], 100.0, big[P_WeightDist]);
  in.Cd = floatField(b[P_Cd], 1.0, big[P_Cd]);
  in.FTW = floatField(b[P_FTW], 1.0, big[P_FTW]);
  in.FTP = floatField(b[P_FTP], 100.0, big[P_FTP]);
  in.FWS = wholeField<int16_t>(b[P_FWS], big[P_FWS]);
  in.RTW = floatField(b[P_RTW], 1.0, big[P_RTW]);
  in.RTP = floatField(b[P_RTP], 100.0, big[P_RTP]);
  in.RWS = wholeField<int16_t>(b[P_RWS], big[P_RWS]);
  in.FTrack = floatField(b[P_FTrack], 1.0, big[P_FTrack]);
  in.RTrack = floatField(b[P_RTrack], 1.0, big[P_RTrack]);
  in.Wheelbase = floatField(b[P_Wheelbase], 1.0, big[P_Wheelbase]);
  in.Efficiency = floatField(b[P_Efficiency], 100.0, big[P_Efficiency]);
  in.FrontalArea = floatField(b[P_FrontalArea], 1.0, big[P_FrontalArea]);
  return in;
}

// A lower bound: fails below it, and for a value too large for its field.
bool below(const PresetInput& in, Field f, double value, double bound) { return value < bound || in.tooLarge[f]; }

// The figure checks from the power on. The efficiency and frontal area come
// last: the Add frame carries them in boxes the user does not see.
Check figureChecks(const PresetInput& in, bool withHiddenFigures) {
  if (below(in, P_Power, in.Power, 1)) return Check::BadPower;
  if (below(in, P_PowerRPM, in.PowerRPM, 100)) return Check::BadPowerRPM;
  if (below(in, P_Torque, in.Torque, 1)) return Check::BadTorque;
  if (below(in, P_TorqueRPM, in.TorqueRPM, 100)) return Check::BadTorqueRPM;
  // An idle speed too large for its field is held at the largest whole number,
  // which the second idle check refuses; one too small fails the first.
  if (in.IdleRPM < 100) return Check::IdleTooLow;
  if (static_cast<double>(in.IdleRPM) > static_cast<double>(in.PowerRPM) / 3.0) return Check::IdleTooHigh;
  if (in.DrivetrainType == 3) return Check::NoDrivetrain;
  if (in.NumGears == 0) return Check::NoGears;
  if (below(in, P_Mass, in.Mass, 1)) return Check::BadMass;
  if (below(in, P_UnsprungMass, in.UnsprungMass, 1)) return Check::BadUnsprungMass;
  // 32-bit bounds against the 32-bit field: a typed 5 % and 95 % pass. A value
  // too large for the field is held at the largest float of its sign.
  if (in.WeightDist < 0.05f) return Check::DistTooLow;
  if (in.WeightDist > 0.95f) return Check::DistTooHigh;
  if (!(in.Cd > 0.0f) || in.tooLarge[P_Cd]) return Check::BadCd;
  if (below(in, P_FTW, in.FTW, 1.0f)) return Check::BadFTyreWidth;
  if (in.FTP < 0.01f || in.tooLarge[P_FTP]) return Check::BadFTyreProfile;
  if (below(in, P_FWS, in.FWS, 1)) return Check::BadFRimSize;
  if (below(in, P_RTW, in.RTW, 1.0f)) return Check::BadRTyreWidth;
  if (in.RTP < 0.01f || in.tooLarge[P_RTP]) return Check::BadRTyreProfile;
  if (below(in, P_RWS, in.RWS, 1)) return Check::BadRRimSize;
  if (in.FTrack < 0.5f || in.tooLarge[P_FTrack]) return Check::BadFTrack;
  if (in.RTrack < 0.5f || in.tooLarge[P_RTrack]) return Check::BadRTrack;
  if (in.Wheelbase < 0.5f || in.tooLarge[P_Wheelbase]) return Check::BadWheelbase;
  if (withHiddenFigures) {
    // A fraction above 0, at most 1 (100 %); a percentage written where the
    // file holds a fraction (80 for 0.8) is refused.
    if (!(in.Efficiency > 0.0f) || in.Efficiency > 1.0f || in.tooLarge[P_Efficiency]) return Check::BadEfficiency;
    if (!(in.FrontalArea > 0.0f) || in.FrontalArea > 10.0f || in.tooLarge[P_FrontalArea]) return Check::BadFrontalArea;
  }
  return Check::None;
}

int16_t drivetrainCode(const std::string& text, const DrivetrainNames& names, int16_t otherwise) {
  if (text == names.fwd) return 0;
  if (text == names.rwd) return 1;
  if (text == names.awd) return 2;
  return otherwise;
}

std::string floatText(float v) { return NumText::FloatText(v); }
// A fraction shown as a percentage: its 7-digit text with the point moved two
// places (0.561 shows 56.1), as a preset file's fraction is read into a box.
// A 32-bit float product would round once more, so that a percentage shown
// and read back could differ in its last digit from the fraction kept.
std::string percentText(float fraction) { return NumText::DoubleText(NumText::LeadingNumber(floatText(fraction)) * 100.0); }

ShownFigures figures(const CarPreset& car) {
  ShownFigures s;
  s.drivetrainCode = NumText::RoundToInt16(car[F_Drivetrain]);
  s.gears = floatText(car[F_Gears]);
  auto& b = s.boxes;
  b[P_Power] = floatText(car[F_Power]);
  b[P_PowerRPM] = floatText(car[F_PowerRPM]);
  b[P_Torque] = floatText(car[F_Torque]);
  b[P_TorqueRPM] = floatText(car[F_TorqueRPM]);
  b[P_IdleRPM] = floatText(car[F_IdleRPM]);
  b[P_Mass] = floatText(car[F_Mass]);
  b[P_WeightDist] = percentText(car[F_Dist]);
  b[P_Cd] = floatText(car[F_Cx]);
  b[P_FTW] = floatText(car[F_FTyreWidth]);
  b[P_FTP] = percentText(car[F_FTyreProfile]);
  b[P_FWS] = floatText(car[F_FWheelSize]);
  b[P_FTrack] = floatText(car[F_FTrack]);
  b[P_RTW] = floatText(car[F_RTyreWidth]);
  b[P_RTP] = percentText(car[F_RTyreProfile]);
  b[P_RWS] = floatText(car[F_RWheelSize]);
  b[P_RTrack] = floatText(car[F_RTrack]);
  b[P_Wheelbase] = floatText(car[F_Wheelbase]);
  b[P_UnsprungMass] = floatText(car[F_UnsprungMass]);
  return s;
}

}  // namespace

TyreRows TyreRowRule(std::string_view baseCar) {
  if (baseCar == "Nerra Sprint") return TyreRows::OneSize;
  if (baseCar == "Valto Coupe" || baseCar == "Valto Coupe Boost") return TyreRows::Editable;
  return TyreRows::Fixed;
}

PresetInput ReadAddFrame(const FrameTexts& texts, const DrivetrainNames& names, std::string_view baseCar) {
  FrameTexts t = texts;
  if (TyreRowRule(baseCar) == TyreRows::OneSize) {
    t.boxes[P_RTW] = t.boxes[P_FTW];
    t.boxes[P_RTP] = t.boxes[P_FTP];
    t.boxes[P_RWS] = t.boxes[P_FWS];
  }
  PresetInput in = readFrame(t);
  in.DrivetrainType = drivetrainCode(t.drivetrain, names, 3);
  return in;
}

PresetInput ReadEditFrame(const FrameTexts& texts, const DrivetrainNames& names) {
  PresetInput in = readFrame(texts);
  in.DrivetrainType = texts.drivetrain.empty() ? 3 : drivetrainCode(texts.drivetrain, names, 2);
  return in;
}

Check FirstFailedAddCheck(const AddRequest& r, const PresetInput& in) {
  for (const std::string& used : r.usedNames)
    if (used == r.name) return Check::NameUsed;
  if (r.numCustom >= kCustomSlots) return Check::PresetLimit;
  if (r.name.empty()) return Check::NoName;
  if (r.baseCar.empty()) return Check::NoBaseCar;
  return figureChecks(in, true);
}

// An update takes no efficiency or frontal area: the Edit frame has no such boxes.
Check FirstFailedUpdateCheck(const PresetInput& in) { return figureChecks(in, false); }

namespace {
void storeFigures(const PresetInput& in, CarPreset& c) {
  c[F_Power] = static_cast<float>(in.Power);
  c[F_PowerRPM] = static_cast<float>(in.PowerRPM);
  c[F_Torque] = static_cast<float>(in.Torque);
  c[F_TorqueRPM] = static_cast<float>(in.TorqueRPM);
  c[F_IdleRPM] = static_cast<float>(in.IdleRPM);
  c[F_Drivetrain] = static_cast<float>(in.DrivetrainType);
  c[F_Gears] = static_cast<float>(in.NumGears);
  c[F_Mass] = static_cast<float>(in.Mass);
  c[F_Dist] = in.WeightDist;
  c[F_Cx] = in.Cd;
  c[F_FTyreWidth] = in.FTW;
  c[F_FTyreProfile] = in.FTP;
  c[F_FWheelSize] = static_cast<float>(in.FWS);
  c[F_FTrack] = in.FTrack;
  c[F_RTyreWidth] = in.RTW;
  c[F_RTyreProfile] = in.RTP;
  c[F_RWheelSize] = static_cast<float>(in.RWS);
  c[F_RTrack] = in.RTrack;
  c[F_Wheelbase] = in.Wheelbase;
  c[F_UnsprungMass] = static_cast<float>(in.UnsprungMass);
}
}  // namespace

CarPreset NewPreset(const PresetInput& in, const CarPreset& base) {
  CarPreset c = base;
  storeFigures(in, c);
  c[F_DrivetrainEff] = in.Efficiency;
  c[F_FrontalArea] = in.FrontalArea;
  return c;
}

void UpdatePreset(const PresetInput& in, CarPreset& slot) { storeFigures(in, slot); }

ShownFigures AddFrameFigures(const CarPreset& car) {
  ShownFigures s = figures(car);
  s.boxes[P_UnsprungMass] = NumText::IntText(NumText::RoundToInt32(car[F_UnsprungMass]));
  s.boxes[P_Efficiency] = percentText(car[F_DrivetrainEff]);
  s.boxes[P_FrontalArea] = floatText(car[F_FrontalArea]);
  return s;
}

ShownFigures EditFrameFigures(const CarPreset& car) { return figures(car); }

}  // namespace PresetEdit
