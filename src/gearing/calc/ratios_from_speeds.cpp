/*
 * Works out gear ratios from target speeds, then the figures and captions that follow from them.
 * Shift rpm depends on the ratio steps and each ratio on its shift rpm, so solveRatiosFromSpeeds
 * repeats both until its passes run out, raising the final drive if first gear gets too short.
 * finishRatiosFromSpeeds solves nothing again: it reads the settled tables, adds reverse, and
 * colours values outside their limits. Both work on copies and return them.
 */
#include "gearing/calc/ratios_from_speeds.h"

#include <cmath>

#include "gearing/calc/gearing_common.h"
#include "gearing/calc/speeds_from_ratios.h"
#include "units/calc/number_text.h"

namespace GearingCalc {
namespace {

constexpr float kMaxRatio = 7.5f;
constexpr float kMinRatio = 0.5f;

// (engine rpm / final drive) / wheel rpm at the target speed.
float ratioFor(float rpm, float finalDrive, float speed, float wheelSpeedFactor) {
  // 6000 rpm, final drive 4, 30 m/s and a factor of 0.03 give 1500 / 1000 = 1.5.
  return divF(divF(rpm, finalDrive), divF(speed, wheelSpeedFactor));
}

}  // namespace

double raisedFinalDrive(float raised) {
  // The headroom (10 ppm) covers the float noise between this run and a rerun
  // from the rounded text; it stays far below a thousandth.
  const double thousandths = std::ceil(static_cast<double>(raised) * 1000.0 * (1.0 + 1e-5));
  // A raised value of 4.2 becomes about 4200.04 thousandths with the headroom, is rounded up to
  // 4201 and gives 4.201.
  const double value = thousandths / 1000.0;
  return value > kMaxRatio ? kMaxRatio : value;
}

RatioSolution solveRatiosFromSpeeds(const GearingState& tables, const TyreLoadState& loads, const GearingCar& car,
                                    const RevOptions& revs, bool ratiosToSpeeds, const GearingModel& model) {
  RatioSolution out;
  out.Tables = tables;
  out.Loads = loads;
  GearingState& t = out.Tables;
  calcGearAxleLoads(out.Loads, t, ratiosToSpeeds ? 0 : 1, model);
  calcWheelSpeedFactors(out.Loads, model);

  const auto& s = t.GearSpeeds[1];
  const auto& w = out.Loads.WheelSpeedFactor;
  auto& n = t.ShiftRPM[1];
  auto& r = t.GearRatios[1];
  // A reference into the table, so a raised final drive reaches both recompute and the returned
  // tables.
  float& F = t.FinalDrive[1];
  const float P = car.PowerRPM;
  const float top = topRpm(P, revs.RevsMax);
  const int gears = car.Gears;
  auto recompute = [&](int g) { r[g] = ratioFor(n[g], F, s[g], w[g]); };

  for (int g = 1; g <= 5; ++g) n[g] = revs.AutoRevs ? toStored(1.1 * P) : static_cast<float>(revs.CustomRevs);
  // The top gear and those the car lacks have no next gear to match, so they take the top rpm;
  // with four gears that is gears 4 and 5.
  for (int g = 2; g <= 5; ++g)
    if (gears < g + 1) n[g] = top;
  n[6] = top;
  for (int g = 1; g <= 6; ++g) recompute(g);

  // With custom revs the rpm is fixed, so one calculation settles the ratios and the final drive
  // stays as it was.
  if (!revs.AutoRevs) return out;

  // First pass: each gear at once, so gear g + 1 still has its first ratio.
  for (int g = 1; g <= 5; ++g) {
    if (g < gears) {
      n[g] = powerRuleRpm(P, r[g], r[g + 1]);
      recompute(g);
    }
  }

  const float limit = revLimitRpm(P);
  bool raised = false;
  double raisedValue = 0.0;  // the thousandths value that F holds as a float
  // Together with the pass above this makes 40; there is no early exit on convergence.
  for (int pass = 1; pass < 40; ++pass) {
    for (int g = 1; g <= 5; ++g)
      if (g < gears) n[g] = powerRuleRpm(P, r[g], r[g + 1]);
    if (revs.RevLimit)
      for (int g = 1; g <= 5; ++g)
        if (n[g] > 1.27 * P) n[g] = limit;
    // The power rule falls below peak-power rpm when the next ratio is the larger one; such a gear
    // is held at peak power.
    for (int g = 1; g <= 5; ++g)
      if (n[g] < P) n[g] = P;
    recompute(1);
    // The top gear's rpm is fixed, so its ratio changes only with the final drive and is left out
    // until that has been raised.
    if (!raised) {
      for (int g = 2; g <= 5; ++g)
        if (g < gears) recompute(g);
    } else {
      for (int g = 2; g <= 6; ++g)
        if (g <= gears) recompute(g);
    }
    // A first ratio of 9 with final drive 3 needs 27 / 7.5 = 3.6, stored as 3.601; the ratios
    // follow in the next pass.
    if (r[1] > kMaxRatio) {
      // The final drive that gives first gear 7.5 at the same rpm and speed.
      raisedValue = raisedFinalDrive(toStored(mulF(r[1], F) / static_cast<double>(kMaxRatio)));
      F = toStored(raisedValue);
      raised = true;
    }
  }

  if (raised) {
    out.FinalDriveRaised = true;
    out.FinalDriveText = NumText::DoubleText(raisedValue);
  }
  return out;
}

RatiosFromSpeedsResult finishRatiosFromSpeeds(const GearingState& tables, const TyreLoadState& loads,
                                              const GearingCar& car, const RevOptions& revs, bool ratiosToSpeeds,
                                              const GearingModel& model, const CaptionFormats& formats) {
  RatiosFromSpeedsResult out;
  out.Tables = tables;
  out.Loads = loads;
  GearingState& t = out.Tables;
  const auto& s = t.GearSpeeds[1];
  const auto& n = t.ShiftRPM[1];
  const auto& r = t.GearRatios[1];
  auto& after = t.RevsAfterChange[1];
  auto& torque = t.WheelTorque[1];
  // A copy, unlike the references above, which show the new contents once t is assigned from the
  // reverse gear result.
  const float F = t.FinalDrive[1];

  // Wheel rpm at the shift speed times the next gear's overall ratio: 30 m/s, factor 0.03, final
  // drive 4 and next ratio 1.2 give 4800 rpm.
  for (int g = 1; g <= 5; ++g)
    after[g] = mulF(mulF(divF(s[g], out.Loads.WheelSpeedFactor[g]), F), r[g + 1]);

  {
    ReverseGearResult reverse = calcReverseGear(t, out.Loads, car, revs.RevsMax, ratiosToSpeeds, model);
    t = reverse.Tables;
    out.Loads = reverse.Loads;
  }

  const float driveline = mulF(car.Torque, car.DrivetrainEff);
  // Read after the reverse gear step, so that its ratio is the one from the replaced tables.
  torque[0] = mulF(mulF(driveline, t.GearRatios[0][0]), F);
  for (int g = 1; g <= 6; ++g) torque[g] = mulF(mulF(driveline, r[g]), F);

  const float limit = revLimitRpm(car.PowerRPM);
  for (int g = 1; g <= 5; ++g) out.RPM[g].Colour = n[g] > limit ? Colour::Red : Colour::ButtonText;
  for (int g = 1; g <= 5; ++g) out.RAC[g].Colour = after[g] < car.TorqueRPM ? Colour::Blue : Colour::ButtonText;

  out.Gear[1].Colour = (r[1] > kMaxRatio || r[1] < kMinRatio) ? Colour::Red : Colour::ButtonText;
  // The order of the tests decides: above 7.5 is red even if the ratio also rises, while a ratio
  // of 0.4 is blue after 0.3 but red after 0.8.
  for (int g = 2; g <= 6; ++g) {
    uint32_t colour = Colour::ButtonText;
    if (r[g] > kMaxRatio) colour = Colour::Red;
    else if (r[g] > r[g - 1]) colour = Colour::Blue;
    else if (r[g] < kMinRatio) colour = Colour::Red;
    out.Gear[g].Colour = colour;
  }
  for (int g = 1; g <= 6; ++g) out.Gear[g].Text = ratioCaption(r[g]);

  const float reverseSpeed = t.GearSpeeds[0][0];
  out.SpeedR.Colour = reverseSpeed > car.TopSpeed ? Colour::Red : Colour::Black;
  out.SpeedR.Text = speedCaption(reverseSpeed, formats);

  for (int g = 1; g <= 6; ++g) out.RPM[g].Text = rpmCaption(n[g], formats);
  out.RPM[0].Text = rpmCaption(t.ShiftRPM[0][0], formats);
  for (int g = 1; g <= 5; ++g) out.RAC[g].Text = rpmCaption(after[g], formats);

  for (int g = 0; g <= 6; ++g) out.Torque[g].Text = torqueCaption(torque[g], formats);
  return out;
}

}  // namespace GearingCalc
