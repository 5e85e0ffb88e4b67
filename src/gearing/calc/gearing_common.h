#pragma once
// Rules both gearing directions share: rpm limits, the unloaded wheel speed
// factor, storing into the 32-bit tables, the load passes and the captions.
#include <string>

#include "gearing/calc/gearing_types.h"

namespace GearingCalc {

// The rpm of the top gear, the gears the car lacks and reverse.
float topRpm(float powerRpm, bool revsMax);

// The rev limiter's cap, 1.27 x peak-power rpm, as the tables store it. A
// shift rpm is over the limit only when it is greater than this stored value,
// so a capped gear never counts as over.
float revLimitRpm(float powerRpm);

// P x (ratio / next ratio)^0.44: the rpm at which a gear is left so that the
// next gear comes in at a matching point of the power curve.
float powerRuleRpm(float powerRpm, float ratio, float nextRatio);

// Road speed per wheel rpm of the unloaded driven tyre, 64-bit.
double staticWheelSpeedFactor(const GearingCar& car);

// A 64-bit value as the tables store it: beyond the float range it saturates
// at the largest float of its sign; NaN becomes 0.
float toStored(double value);

// 32-bit products and quotients as the tables keep them: the exact result
// rounded to a float (what float arithmetic gives), saturating instead of
// overflowing.
inline float mulF(float a, float b) { return toStored(static_cast<double>(a) * b); }
inline float divF(float a, float b) { return toStored(static_cast<double>(a) / b); }

// A stored value that stands for an overflow (saturated) or is not a number.
bool overflowed(float value);

// Axle loads of gears 1..6 at the speeds of the given direction.
void calcGearAxleLoads(TyreLoadState& loads, const GearingState& tables, int direction,
                       const GearingModel& model);
// Wheel speed factors of all seven gears from the axle loads as they stand.
void calcWheelSpeedFactors(TyreLoadState& loads, const GearingModel& model);

std::string rpmCaption(double rpm, const CaptionFormats& formats);
std::string speedCaption(double speed, const CaptionFormats& formats);
std::string torqueCaption(double torque, const CaptionFormats& formats);
std::string ratioCaption(double ratio);

}  // namespace GearingCalc
