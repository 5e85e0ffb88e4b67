/*
 * Works out shift rpm, road speed, rpm after each shift and wheel torque per gear without touching
 * any global: both functions change copies of the tables and loads and hand them back. Forward
 * speeds come first, because the load passes refine them and the after-shift rpm is derived from
 * them. The reverse gear then runs on the updated tables and loads, and the captions are made last
 * from the finished figures.
 */
#include "gearing/calc/speeds_from_ratios.h"

#include <cmath>

#include "gearing/calc/gearing_common.h"

namespace GearingCalc {

ReverseGearResult calcReverseGear(const GearingState& tables, const TyreLoadState& loads, const GearingCar& car,
                                  bool revsMax, bool ratiosToSpeeds, const GearingModel& model) {
  ReverseGearResult out{tables, loads, false};
  GearingState& t = out.Tables;
  // Stored before the gearing test, so the reverse rpm is updated even when the speed cannot be
  // worked out.
  t.ShiftRPM[0][0] = topRpm(car.PowerRPM, revsMax);
  const float finalDrive = t.FinalDrive[ratiosToSpeeds ? 0 : 1];
  const float gearing = mulF(finalDrive, t.GearRatios[0][0]);
  if (gearing == 0.0f || overflowed(gearing)) return out;

  const float rpm = t.ShiftRPM[0][0];
  t.GearSpeeds[0][0] = toStored(rpm * staticWheelSpeedFactor(car) / gearing);
  // Speed sets the axle load, the load sets the wheel speed factor, and the factor sets the speed
  // again. Three fixed passes settle this loop; there is no convergence test.
  for (int pass = 0; pass < 3; ++pass) {
    out.Loads.AxleLoads[0] = model.AxleLoadsAtSpeed(t.GearSpeeds[0][0]);
    calcWheelSpeedFactors(out.Loads, model);
    t.GearSpeeds[0][0] = divF(mulF(out.Loads.WheelSpeedFactor[0], rpm), gearing);
  }
  out.SpeedComputed = true;
  return out;
}

SpeedsFromRatiosResult calcSpeedsFromRatios(const GearingState& tables, const TyreLoadState& loads,
                                            const GearingCar& car, const RevOptions& revs, bool ratiosToSpeeds,
                                            const GearingModel& model, const CaptionFormats& formats) {
  SpeedsFromRatiosResult out;
  out.Tables = tables;
  out.Loads = loads;
  GearingState& t = out.Tables;
  const auto& r = t.GearRatios[0];
  auto& rpm = t.ShiftRPM[0];
  auto& speed = t.GearSpeeds[0];
  auto& after = t.RevsAfterChange[0];
  auto& torque = t.WheelTorque[0];
  const float F = t.FinalDrive[0];
  const float P = car.PowerRPM;
  const float limit = revLimitRpm(P);
  const float top = topRpm(P, revs.RevsMax);

  // Shift rpm of gears 1 to 5, then the top gear and the gears above it.
  for (int g = 1; g <= 5; ++g) {
    if (revs.AutoRevs) {
      rpm[g] = powerRuleRpm(P, r[g], r[g + 1]);
      // With P = 6000 the threshold is 7620, so a computed 7700 is replaced by limit while 7600
      // stays.
      if (revs.RevLimit && rpm[g] > 1.27 * P) rpm[g] = limit;
    } else {
      rpm[g] = static_cast<float>(revs.CustomRevs);
    }
  }
  // The last gear has nothing to shift into. With 4 gears, g = 4 and 5 take the top rpm, even over
  // a custom value.
  for (int g = 2; g <= 5; ++g)
    if (car.Gears < g + 1) rpm[g] = top;
  rpm[6] = top;

  // Static speeds on the unloaded tyre, then four passes with the tyre
  // loaded as at each gear's speed.
  const double K = staticWheelSpeedFactor(car);
  for (int g = 1; g <= 6; ++g) speed[g] = toStored(rpm[g] * K / mulF(r[g], F));
  // In direction 1 the loads follow the target speeds, a row this loop does not write.
  const int loadDirection = ratiosToSpeeds ? 0 : 1;
  for (int pass = 0; pass < 4; ++pass) {
    calcGearAxleLoads(out.Loads, t, loadDirection, model);
    calcWheelSpeedFactors(out.Loads, model);
    for (int g = 1; g <= 6; ++g) {
      speed[g] = divF(mulF(rpm[g], out.Loads.WheelSpeedFactor[g]), mulF(r[g], F));
    }
  }

  // Same road speed, next ratio: 6000 rpm with ratios 2.0 and 1.5 drops to 4500.
  for (int g = 1; g <= 5; ++g)
    after[g] = divF(mulF(mulF(speed[g], r[g + 1]), F), out.Loads.WheelSpeedFactor[g]);

  {
    ReverseGearResult reverse = calcReverseGear(t, out.Loads, car, revs.RevsMax, ratiosToSpeeds, model);
    // Copies into the same object, so the references r, rpm, speed, after and torque stay valid.
    t = reverse.Tables;
    out.Loads = reverse.Loads;
  }

  for (int g = 0; g <= 6; ++g) torque[g] = mulF(mulF(mulF(car.Torque, car.DrivetrainEff), r[g]), F);

  // The panel code dereferences these colours unchecked, so gears 1 to 5 must each get one.
  for (int g = 1; g <= 5; ++g) out.RPM[g].Colour = rpm[g] > limit ? Colour::Red : Colour::ButtonText;
  for (int g = 1; g <= 5; ++g) out.RAC[g].Colour = after[g] < car.TorqueRPM ? Colour::Blue : Colour::ButtonText;
  for (int g = 0; g <= 6; ++g) out.RPM[g].Text = rpmCaption(rpm[g], formats);
  for (int g = 1; g <= 5; ++g) out.RAC[g].Text = rpmCaption(after[g], formats);
  for (int g = 0; g <= 6; ++g) {
    out.Speed[g].Colour = speed[g] > car.TopSpeed ? Colour::Red : Colour::Black;
    out.Speed[g].Text = speedCaption(speed[g], formats);
  }
  for (int g = 0; g <= 6; ++g) out.Torque[g].Text = torqueCaption(torque[g], formats);
  return out;
}

}  // namespace GearingCalc
