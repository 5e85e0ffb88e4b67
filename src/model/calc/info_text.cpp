/*
 * Turns a car's raw figures into the finished strings of an information page, and lists the
 * picture paths to try for a car. ComposeInfoPage scales each figure by its unit block's factor,
 * has the number rounded and suffixed by a shared helper, and leaves the drivetrain,
 * power-to-weight and weight-split texts to their own functions. Nothing here keeps state or
 * touches the disk, so the functions can be called in any order and the caller must try the
 * picture paths itself.
 */
#include "model/calc/info_text.h"

#include <utility>

#include "units/calc/display_units.h"
#include "units/calc/number_text.h"

namespace InfoText {
namespace {

constexpr double kGravity = Units::K::g;
constexpr double kHpPerKw = 1.341;
constexpr double kPsPerKw = 1.35962;
constexpr double kLbPerKg = Units::K::LB;
constexpr double kLbPerSlug = Units::K::SL;

// value rounded to `decimals` places, then suffix.
std::string shown(double value, int decimals, std::string_view suffix) {
  std::string text = NumText::RoundedText(value, decimals);
  text.append(suffix);
  return text;
}

// numerator / denominator, or 0 when there is nothing to divide by.
double quotient(double numerator, double denominator) {
  // The exact comparison is enough: it only has to stop a division by zero, and it matches -0.0
  // too.
  return denominator == 0.0 ? 0.0 : numerator / denominator;
}

// A single-precision percentage of a fraction.
std::string percent(float fraction) { return NumText::FloatText(fraction * 100.0f) + "%"; }

}  // namespace

// An unknown code gives an empty optional, not an empty string, so the caller can tell "leave the
// caption alone" from "show nothing".
std::optional<std::string> DrivetrainText(int16_t drivetrain, const InfoTexts& texts) {
  switch (drivetrain) {
    case 0: return texts.TextFWD;
    case 1: return texts.TextRWD;
    case 2: return texts.TextAWD;
    default: return std::nullopt;
  }
}

std::optional<std::string> PowerToWeightText(float power, int32_t mass, int16_t unit, std::string_view suffix) {
  const double p = power;
  // Widened to double so that m / 1000 keeps its fraction: 1250 kg becomes 1.25 t, where integer
  // division would give 1.
  const double m = mass;
  double value = 0;
  int digits = 0;
  // Cases 1 and 6 put mass over power, so there a smaller figure means a stronger car; the others
  // put power over mass. With 100 kW and 1000 kg, case 0 gives 100 / 1 = 100, case 1 gives 1000 /
  // 100 = 10 and case 2 gives 135.962 / 1, shown as 136.
  switch (unit) {
    case 0: value = quotient(p, m / 1000); digits = 0; break;
    case 1: value = quotient(m, p); digits = 1; break;
    case 2: value = quotient(p * kPsPerKw, m / 1000); digits = 0; break;
    case 3: value = quotient(p * kHpPerKw, m * kLbPerKg / 2000); digits = 0; break;
    case 4: value = quotient(p * kHpPerKw, m * kLbPerKg / 2240); digits = 0; break;
    case 5: value = quotient(p * kHpPerKw, m * kLbPerKg / kLbPerSlug); digits = 1; break;
    case 6: value = quotient(m * kLbPerKg, p * kHpPerKw); digits = 1; break;
    default: return std::nullopt;
  }
  return shown(value, digits, suffix);
}

std::string WeightDistributionText(float dist, const InfoTexts& texts) {
  const float front = dist * 100.0f;
  // Worked out from the share itself, not as 100 less the front figure, and neither is rounded to
  // fixed places. A share of 0.5 gives 50 for both.
  const float rear = (1.0f - dist) * 100.0f;
  return NumText::FloatText(front) + "% " + texts.TextFront + " /\r\n" + NumText::FloatText(rear) + "% " +
         texts.TextRear;
}

InfoPage ComposeInfoPage(const InfoCar& car, const InfoUnits& units, const InfoTexts& texts) {
  InfoPage page;
  const UnitBlock& dist = units.Distance;
  const UnitBlock& press = units.Pressure;

  page.Info_Power = shown(car.Power * units.Power.Factor, 0, units.Power.Suffix) + " @ " +
                    NumText::FloatText(car.PowerRPM) + " rpm";
  page.Info_Torque = shown(car.Torque * units.Torque.Factor, 0, units.Torque.Suffix) + " @ " +
                     NumText::FloatText(car.TorqueRPM) + " rpm";
  page.Info_DT = DrivetrainText(car.Drivetrain, texts);
  page.Info_Gears = NumText::IntText(car.Gears);
  page.Info_Mass = shown(car.Mass * units.Mass.Factor, units.Mass.Decimals, units.Mass.Suffix);
  page.Info_Weight = shown(car.Mass * kGravity * units.Force.Factor, units.Force.Decimals, units.Force.Suffix);
  page.Info_WD = WeightDistributionText(car.Dist, texts);
  page.Info_P2W = PowerToWeightText(car.Power, car.Mass, units.P2W.Unit, units.P2W.Suffix);
  // The default factor of 1000 turns N m per kg into N m per tonne: 200 N m and 1000 kg give 200.
  page.Info_T2W = shown(quotient(units.T2W.Factor * car.Torque, car.Mass), units.T2W.Decimals, units.T2W.Suffix);
  page.Info_TPF = percent(car.FTyreProfile);
  page.Info_TPR = percent(car.RTyreProfile);
  page.Info_THF = shown(car.FTyreRadius * 2 * dist.Factor, dist.Decimals, dist.Suffix);
  // The cast makes the division by 1000 run in double, so a 205 mm tyre enters the unit conversion
  // as 0.205 m without single-precision rounding.
  page.Info_TWF = shown(static_cast<double>(car.FTyreWidth) / 1000 * dist.Factor, dist.Decimals, dist.Suffix);
  // Inches to metres: a 16 inch rim is 16 * 2.54 / 100 = 0.4064 m, shown with the default unit as
  // 0.41 m.
  page.Info_RimF = shown(car.FWheelSize * 2.54 / 100 * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_THR = shown(static_cast<double>(car.RTyreRadius) * 2 * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_TWR = shown(static_cast<double>(car.RTyreWidth) / 1000 * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_RimR = shown(car.RWheelSize * 2.54 / 100 * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_TrackF = shown(car.FTrack * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_TrackR = shown(car.RTrack * dist.Factor, dist.Decimals, dist.Suffix);
  page.Info_WB = shown(car.Wheelbase * dist.Factor, dist.Decimals, dist.Suffix);
  // Only the maximum carries the suffix, so the unit appears once, as in "150-250 kPa".
  page.Info_PRF = NumText::RoundedText(car.FPressureMin * press.Factor, press.Decimals) + "-" +
                  shown(car.FPressureMax * press.Factor, press.Decimals, press.Suffix);
  page.Info_PRR = NumText::RoundedText(car.RPressureMin * press.Factor, press.Decimals) + "-" +
                  shown(car.RPressureMax * press.Factor, press.Decimals, press.Suffix);
  page.Info_Efficiency = percent(car.DrivetrainEff);
  return page;
}

std::vector<std::string> CarPictureCandidates(std::string_view startFolder, std::string_view carName) {
  std::vector<std::string> paths;
  // The explicit length 3 is needed: built from the bare literal, the view would end at the NUL
  // and names holding one would pass.
  const bool usable = !carName.empty() && carName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  if (usable) {
    std::string own(startFolder);
    own.append(carName);
    own.append(".jpg");
    paths.push_back(std::move(own));
  }
  std::string fallback(startFolder);
  fallback.append(kUnknownPicture);
  // Added whatever the name, so the list is never empty and the fallback is its last entry.
  paths.push_back(std::move(fallback));
  return paths;
}

}  // namespace InfoText
