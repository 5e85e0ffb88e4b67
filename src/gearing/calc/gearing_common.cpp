/*
 * Holds the small rules the gearing calculations share, from rpm limits to captions. Computed rpm
 * values are worked out in 64 bits and pass through toStored, which keeps them finite. Of the two
 * load passes calcGearAxleLoads comes first, because calcWheelSpeedFactors reads the loads it
 * writes.
 */
#include "gearing/calc/gearing_common.h"

#include <cmath>
#include <limits>

#include "units/calc/number_text.h"

namespace GearingCalc {

float topRpm(float powerRpm, bool revsMax) {
  return revsMax ? powerRpm : toStored(1.15 * powerRpm);
}

float revLimitRpm(float powerRpm) { return toStored(1.27 * powerRpm); }

// Equal ratios give powerRpm itself; 6000 rpm with ratios 3 and 2 gives 6000 x 1.5^0.44, about
// 7172.
float powerRuleRpm(float powerRpm, float ratio, float nextRatio) {
  const float step = ratio / nextRatio;
  return toStored(powerRpm * std::pow(static_cast<double>(step), 0.44));
}

double staticWheelSpeedFactor(const GearingCar& car) {
  const double radius = car.Drivetrain == 1 ? static_cast<double>(car.RTyreRadius) : car.FTyreRadius;
  return 2.0 * radius * 3.141592653589 / 60.0 * (1.0 - static_cast<double>(car.TyreSlip));
}

float toStored(double value) {
  // NaN fails both range comparisons below, so it has to be caught first.
  if (std::isnan(value)) return 0.0f;
  constexpr double maxFloat = std::numeric_limits<float>::max();
  if (value > maxFloat) return std::numeric_limits<float>::max();
  if (value < -maxFloat) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// The negated comparison makes NaN count as overflowed too.
bool overflowed(float value) { return !(std::fabs(value) < std::numeric_limits<float>::max()); }

void calcGearAxleLoads(TyreLoadState& loads, const GearingState& tables, int direction,
                       const GearingModel& model) {
  for (int g = 1; g <= kForwardGears; ++g) loads.AxleLoads[g] = model.AxleLoadsAtSpeed(tables.GearSpeeds[direction][g]);
}

// Slot 0 is included, although calcGearAxleLoads leaves its loads alone, so its factor comes from
// whatever loads were there before.
void calcWheelSpeedFactors(TyreLoadState& loads, const GearingModel& model) {
  for (int g = 0; g < kGearSlots; ++g) loads.WheelSpeedFactor[g] = model.WheelSpeedFactor(loads.AxleLoads[g]);
}

std::string rpmCaption(double rpm, const CaptionFormats& formats) {
  return NumText::RoundedText(rpm, 0) + formats.RpmSuffix;
}

std::string speedCaption(double speed, const CaptionFormats& formats) {
  return NumText::RoundedText(speed * formats.Speed.Factor, formats.Speed.Decimals) + formats.Speed.Suffix;
}

std::string torqueCaption(double torque, const CaptionFormats& formats) {
  return NumText::RoundedText(torque * formats.Torque.Factor, formats.Torque.Decimals) + formats.Torque.Suffix;
}

std::string ratioCaption(double ratio) { return NumText::RoundedText(ratio, 3); }

}  // namespace GearingCalc
