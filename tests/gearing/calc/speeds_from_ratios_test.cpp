/*
 * Checks how gear ratios turn into shift rpm, road speeds, rpm after a shift, wheel torque and
 * coloured captions, with the reverse gear also tested on its own. Ratio texts pass through
 * checkRatioInputs to become a GearingState, which calcSpeedsFromRatios takes together with car,
 * rev options and load model. In the tables the first index is the panel and the second the gear,
 * with 0 for reverse. Results land in panel 0, while panel 1 supplies target speeds and final
 * drive in the opposite direction. Models without load, with load and with recording separate
 * plain arithmetic from the refinement passes.
 */
#include "gearing/calc/speeds_from_ratios.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gearing/calc/gearing_checks.h"
#include "gearing/calc/gearing_common.h"
#include "gearing_test_support.h"
#include "units/calc/number_text.h"

using namespace GearingCalc;
using namespace GearingTest;

namespace {

const std::array<std::string, 6> kRatios = {"3.5", "2.4", "1.7", "1.35", "1.15", "1"};

// The 3.6 becomes the reverse ratio in GearRatios[0][0]. EXPECT_TRUE does not stop the test, so
// refused inputs still return their tables and later checks fail as well.
GearingState checkedRatios(const std::array<std::string, 6>& texts = kRatios, int16_t gears = 6,
                           const std::string& finalDrive = "4") {
  const auto check = checkRatioInputs(GearingState{}, texts, finalDrive, gears, 3.6f, GearingTexts{});
  EXPECT_TRUE(check.Calculate);
  return check.Tables;
}

// The defaults describe the ratios-to-speeds direction with a loaded model and an empty tyre load
// state, so a test names just what it varies.
SpeedsFromRatiosResult run(const GearingState& tables, const GearingCar& car, const RevOptions& revs = {},
                           const GearingModel& model = loadedModel(), bool ratiosToSpeeds = true,
                           const CaptionFormats& formats = {}) {
  return calcSpeedsFromRatios(tables, TyreLoadState{}, car, revs, ratiosToSpeeds, model, formats);
}

// The ratio is divided in float, raised in double and rounded to float once at the end. The tests
// compare it with EXPECT_EQ, so another order of conversions could fail in the last digit.
float rule(float p, float r, float next) {
  return static_cast<float>(p * std::pow(static_cast<double>(r / next), 0.44));
}

}  // namespace

TEST(SpeedsFromRatios, WorkedExampleShiftRpm) {
  const auto out = run(checkedRatios(), testCar());
  const auto& n = out.Tables.ShiftRPM[0];
  const float r[] = {0, 3.5f, 2.4f, 1.7f, 1.35f, 1.15f, 1.0f};
  // The loop stops at 5 because the rule needs a next ratio. For first gear, 3.5 / 2.4 = 1.458,
  // raised to 0.44 gives 1.1806, and times 6000 that is 7083.5 rpm.
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(n[g], rule(6000, r[g], r[g + 1])) << g;
  EXPECT_NEAR(n[1], 6000 * std::pow(3.5 / 2.4, 0.44), 0.01);
  // Sixth gear and reverse have no next gear, so they run to 1.15 x 6000 = 6900 rpm instead.
  EXPECT_EQ(n[6], 6900.0f);
  EXPECT_EQ(n[0], 6900.0f);
  const std::array<std::string, 7> captions = {"6900 rpm", "7084 rpm", "6983 rpm", "6641 rpm",
                                               "6439 rpm", "6381 rpm", "6900 rpm"};
  for (int g = 0; g <= 6; ++g) EXPECT_EQ(out.RPM[g].Text, captions[g]) << g;
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(out.RPM[g].Colour, Colour::ButtonText) << g;
  EXPECT_FALSE(out.RPM[6].Colour.has_value());
  EXPECT_FALSE(out.RPM[0].Colour.has_value());

  // With RevLimit nothing changes: every value lies below 7620.
  RevOptions limited;
  limited.RevLimit = true;
  EXPECT_EQ(run(checkedRatios(), testCar(), limited).Tables.ShiftRPM, out.Tables.ShiftRPM);

  RevOptions peak;
  // RevsMax lowers the gears without a successor to the power peak of 6000 rpm; gears that follow
  // the ratio rule keep their value.
  peak.RevsMax = true;
  const auto atPeak = run(checkedRatios(), testCar(), peak);
  EXPECT_EQ(atPeak.Tables.ShiftRPM[0][6], 6000.0f);
  EXPECT_EQ(atPeak.Tables.ShiftRPM[0][0], 6000.0f);
  EXPECT_EQ(atPeak.RPM[0].Text, "6000 rpm");
  EXPECT_EQ(atPeak.Tables.ShiftRPM[0][1], n[1]);
}

TEST(SpeedsFromRatios, UnloadedSpeedsAndRpmAfterShifts) {
  // Without load the refined speeds are the static ones.
  const auto out = run(checkedRatios(), testCar(), {}, unloadedModel());
  const double K = staticWheelSpeedFactor(testCar());
  const auto& t = out.Tables;
  for (int g = 1; g <= 6; ++g) {
    // Road speed is engine rpm times the wheel factor, divided by the overall gearing. The
    // tolerance is relative because the table holds floats while this sum is done in double.
    const double expected = t.ShiftRPM[0][g] * K / (t.GearRatios[0][g] * 4.0);
    EXPECT_NEAR(t.GearSpeeds[0][g], expected, expected * 1e-6) << g;
  }
  // First gear: 7083.5 rpm x 0.0311 m/s per rpm / 14 = 15.7 m/s.
  EXPECT_EQ(out.Speed[1].Text, "15.7 m/s");
  // The engine in the next gear right after the shift.
  for (int g = 1; g <= 5; ++g) {
    // Road speed stays the same through a shift, so rpm falls with the ratio: 7083.5 x 2.4 / 3.5
    // is about 4857 rpm in second.
    const double expected = t.ShiftRPM[0][g] * t.GearRatios[0][g + 1] / t.GearRatios[0][g];
    EXPECT_NEAR(t.RevsAfterChange[0][g], expected, expected * 1e-6) << g;
  }
  // Wheel torque = 200 x 0.85 x ratio x 4.
  EXPECT_EQ(t.WheelTorque[0][1], 200 * 0.85f * 3.5f * 4.0f);
  EXPECT_EQ(out.Torque[1].Text, "2380 Nm");
  EXPECT_EQ(out.Torque[0].Text, "2448 Nm");  // reverse 3.6
  for (const auto& c : out.Torque) EXPECT_FALSE(c.Colour.has_value());
}

TEST(SpeedsFromRatios, LoadedPassesFollowTheLoadedRadius) {
  const auto unloaded = run(checkedRatios(), testCar(), {}, unloadedModel());
  const auto out = run(checkedRatios(), testCar());
  const auto& t = out.Tables;
  for (int g = 1; g <= 6; ++g) {
    // The loaded tyre is smaller, so every speed drops.
    EXPECT_LT(t.GearSpeeds[0][g], unloaded.Tables.GearSpeeds[0][g]) << g;
    // After four passes the speed agrees with the tyre loaded at that speed.
    const float w = loadedModel().WheelSpeedFactor(loadedModel().AxleLoadsAtSpeed(t.GearSpeeds[0][g]));
    // The factor is taken at the final speed itself, so this holds only if the passes have
    // settled: one more pass would move the speed by less than about 1e-4.
    const double consistent = t.ShiftRPM[0][g] * w / (t.GearRatios[0][g] * 4.0);
    EXPECT_NEAR(t.GearSpeeds[0][g], consistent, 1e-4) << g;
    EXPECT_EQ(out.Loads.WheelSpeedFactor[g], tyreFactor(out.Loads.AxleLoads[g][0])) << g;
  }
}

TEST(SpeedsFromRatios, LoadsComeFromTheSpeedsOfTheCurrentDirection) {
  GearingState tables = checkedRatios();
  tables.GearSpeeds[1] = {0, 11, 22, 33, 44, 55, 66};
  // A final drive different from panel 0's 4 reveals which panel the reverse gear reads.
  tables.FinalDrive[1] = 3.0f;
  RecordingModel recorder;
  const auto out = run(tables, testCar(), {}, recorder.model(), false);
  // Four passes of six gears at the target speeds, then three reverse passes.
  ASSERT_EQ(recorder.speeds.size(), 27u);
  // i % 6 + 1 runs through gears 1 to 6 again in each pass, so entries 0 and 6 are both 11. The
  // speeds repeat because they are targets from panel 1, not results refined between passes.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(recorder.speeds[i], tables.GearSpeeds[1][i % 6 + 1]) << i;
  // The reverse speed uses the other panel's final drive.
  const double K = staticWheelSpeedFactor(testCar());
  // Entry 24 is the first reverse pass, which starts from the static speed at 6900 rpm. The
  // reverse ratio 3.6 comes from panel 0 in both directions.
  EXPECT_EQ(recorder.speeds[24], static_cast<float>(6900 * K / (3.0f * 3.6f)));

  RecordingModel current;
  const auto here = run(tables, testCar(), {}, current.model(), true);
  EXPECT_EQ(current.speeds[24], static_cast<float>(6900 * K / (4.0f * 3.6f)));
  EXPECT_NE(out.Tables.GearSpeeds[0][0], here.Tables.GearSpeeds[0][0]);
}

TEST(SpeedsFromRatios, FourAndTwoGearCars) {
  {
    // Fourth gear is the last one here, so it and the unused rows 5 and 6 take the 6900 rpm of a
    // gear without a successor, although texts for six ratios were given.
    const auto out = run(checkedRatios(kRatios, 4), testCar(4));
    const auto& n = out.Tables.ShiftRPM[0];
    EXPECT_EQ(n[1], rule(6000, 3.5f, 2.4f));
    EXPECT_EQ(n[3], rule(6000, 1.7f, 1.35f));
    for (int g = 4; g <= 6; ++g) EXPECT_EQ(n[g], 6900.0f) << g;
    // The hidden rows are computed with the filler ratio 0.5.
    EXPECT_EQ(out.Tables.GearRatios[0][5], 0.5f);
    // At equal rpm the filler ratio 0.5 gives a higher speed than fourth gear's 1.35.
    EXPECT_GT(out.Tables.GearSpeeds[0][5], out.Tables.GearSpeeds[0][4]);
    EXPECT_EQ(out.Tables.WheelTorque[0][6], 200 * 0.85f * 0.5f * 4.0f);
  }
  {
    const auto out = run(checkedRatios(kRatios, 2), testCar(2));
    const auto& n = out.Tables.ShiftRPM[0];
    EXPECT_EQ(n[1], rule(6000, 3.5f, 2.4f));
    for (int g = 2; g <= 6; ++g) EXPECT_EQ(n[g], 6900.0f) << g;
    RevOptions fixed;
    // The custom rpm replaces the ratio rule, so it reaches just the gears that have a next one;
    // with two gears that is first gear alone.
    fixed.AutoRevs = false;
    fixed.CustomRevs = 6500;
    const auto custom = run(checkedRatios(kRatios, 2), testCar(2), fixed);
    EXPECT_EQ(custom.Tables.ShiftRPM[0][1], 6500.0f);
    for (int g = 2; g <= 6; ++g) EXPECT_EQ(custom.Tables.ShiftRPM[0][g], 6900.0f) << g;
  }
}

TEST(SpeedsFromRatios, CustomRevsIgnoreTheRevLimiter) {
  RevOptions fixed;
  fixed.AutoRevs = false;
  fixed.CustomRevs = 9000;
  fixed.RevLimit = true;
  const auto out = run(checkedRatios(kRatios, 5), testCar(5), fixed);
  // 9000 rpm lies above the limit of 1.27 x 6000 = 7620, yet it is kept and marked red even with
  // RevLimit set. Gear 5 is the top gear and stays outside the loop.
  for (int g = 1; g <= 4; ++g) {
    EXPECT_EQ(out.Tables.ShiftRPM[0][g], 9000.0f) << g;
    EXPECT_EQ(out.RPM[g].Colour, Colour::Red) << g;
    EXPECT_EQ(out.RPM[g].Text, "9000 rpm") << g;
  }
  EXPECT_EQ(out.Tables.ShiftRPM[0][5], 6900.0f);
  // Row 5 has a colour even as the top gear, unlike row 6 in the worked example, which has none.
  EXPECT_EQ(out.RPM[5].Colour, Colour::ButtonText);
}

TEST(SpeedsFromRatios, RevLimitedGearsAreCappedAndNotRed) {
  // 7033 rpm: 1.27 x 7033 rounds up when stored as a float.
  ASSERT_GT(static_cast<double>(revLimitRpm(7033)), 1.27 * 7033.0);
  // At 6000 rpm the limit is exactly 7620. At 7033 the stored float lies just above the double
  // product 8931.91, so a colour test against the unrounded product would turn a capped gear red.
  for (float p : {6000.0f, 7033.0f}) {
    GearingCar car = testCar();
    car.PowerRPM = p;
    RevOptions revs;
    revs.RevLimit = true;
    // 5.0 / 2.0 asks for 2.5^0.44 x P, about 1.5 x P.
    const auto out = run(checkedRatios({"5", "2", "1.7", "1.35", "1.15", "1"}), car, revs);
    // At P = 6000 the rule asks for about 8979 rpm, which the limiter cuts to 7620. Without the
    // limiter the same gear keeps its value and turns red.
    EXPECT_EQ(out.Tables.ShiftRPM[0][1], revLimitRpm(p)) << p;
    EXPECT_EQ(out.RPM[1].Colour, Colour::ButtonText) << p;
    revs.RevLimit = false;
    const auto free = run(checkedRatios({"5", "2", "1.7", "1.35", "1.15", "1"}), car, revs);
    EXPECT_GT(free.Tables.ShiftRPM[0][1], revLimitRpm(p)) << p;
    EXPECT_EQ(free.RPM[1].Colour, Colour::Red) << p;
  }
  EXPECT_EQ(revLimitRpm(6000), 7620.0f);
}

TEST(SpeedsFromRatios, AfterShiftRpmBelowTheTorquePeakIsBlue) {
  const auto base = run(checkedRatios(), testCar());
  const float after = base.Tables.RevsAfterChange[0][2];
  GearingCar car = testCar();
  car.TorqueRPM = after;  // equal: not below
  EXPECT_EQ(run(checkedRatios(), car).RAC[2].Colour, Colour::ButtonText);
  // nextafter gives the smallest float above the after-shift rpm, which pins the comparison as
  // strictly below.
  car.TorqueRPM = std::nextafter(after, 1e9f);
  const auto out = run(checkedRatios(), car);
  EXPECT_EQ(out.RAC[2].Colour, Colour::Blue);
  EXPECT_EQ(out.RAC[2].Text, NumText::RoundedText(after, 0) + " rpm");
  // Reverse has no following gear, so its after-shift caption stays empty.
  EXPECT_EQ(out.RAC[0], Caption{});
}

TEST(SpeedsFromRatios, SpeedsAboveTopSpeedAreRed) {
  const auto base = run(checkedRatios(), testCar());
  GearingCar car = testCar();
  // The limit is copied from a computed speed, so gear 5 meets it exactly, gear 4 lies below and
  // gear 6 above.
  car.TopSpeed = base.Tables.GearSpeeds[0][5];  // equal stays black
  const auto out = run(checkedRatios(), car);
  EXPECT_EQ(out.Speed[4].Colour, Colour::Black);
  EXPECT_EQ(out.Speed[5].Colour, Colour::Black);
  EXPECT_EQ(out.Speed[6].Colour, Colour::Red);
  car.TopSpeed = 1.0f;
  EXPECT_EQ(run(checkedRatios(), car).Speed[0].Colour, Colour::Red);  // reverse too
}

TEST(SpeedsFromRatios, CaptionsInOtherUnits) {
  CaptionFormats formats;
  formats.Speed = {" km/h", 1, 3.6};
  formats.Torque = {" lbf ft", 0, 0.737310284547655};
  formats.RpmSuffix = " U/min";
  const auto out = run(checkedRatios(), testCar(), {}, unloadedModel(), true, formats);
  // The table stays in m/s; the factor is applied when the caption is made. Torque works alike:
  // 2380 x 0.7373 = 1754.8, shown as 1755.
  EXPECT_EQ(out.Speed[1].Text, NumText::RoundedText(out.Tables.GearSpeeds[0][1] * 3.6, 1) + " km/h");
  EXPECT_EQ(out.Torque[1].Text, "1755 lbf ft");
  EXPECT_EQ(out.RPM[6].Text, "6900 U/min");
}

TEST(ReverseGear, RefinedFromTheStaticSpeed) {
  GearingState tables = checkedRatios();
  // The fourth argument selects the power peak instead of 6900 rpm. The fifth chooses the final
  // drive: panel 0 when true, panel 1 when false.
  const auto out = calcReverseGear(tables, TyreLoadState{}, testCar(), false, true, loadedModel());
  EXPECT_TRUE(out.SpeedComputed);
  const double staticSpeed = 6900 * staticWheelSpeedFactor(testCar()) / (4.0f * 3.6f);
  EXPECT_LT(out.Tables.GearSpeeds[0][0], staticSpeed);
  EXPECT_GT(out.Tables.GearSpeeds[0][0], staticSpeed * 0.97);  // about 5 mm of deflection
  // The speed agrees with the tyre loaded at the reverse speed.
  const float w = tyreFactor(loadedModel().AxleLoadsAtSpeed(out.Tables.GearSpeeds[0][0])[0]);
  EXPECT_NEAR(out.Tables.GearSpeeds[0][0], w * 6900 / (4.0f * 3.6f), 1e-4);
  EXPECT_EQ(out.Loads.WheelSpeedFactor[0], tyreFactor(out.Loads.AxleLoads[0][0]));
  EXPECT_GT(out.Loads.AxleLoads[0][0], 6000.0f);
  EXPECT_EQ(out.Tables.ShiftRPM[0][0], 6900.0f);
}

TEST(ReverseGear, NoSpeedFromAZeroOrOverflowingGearing) {
  struct Case { float finalDrive; float reverse; };
  // The third product, 1e-60, is too small for a float and becomes zero; the last, 1.08e39, is
  // above the largest float.
  const Case cases[] = {{0.0f, 3.6f}, {4.0f, 0.0f}, {1e-30f, 1e-30f}, {3e38f, 3.6f}};
  for (const auto& c : cases) {
    GearingState tables;
    tables.FinalDrive[0] = c.finalDrive;
    tables.GearRatios[0][0] = c.reverse;
    // A speed set beforehand shows that the old value survives when none can be computed. The
    // shift rpm is still written, and the model is never asked for loads.
    tables.GearSpeeds[0][0] = 12.5f;
    RecordingModel recorder;
    const auto out = calcReverseGear(tables, TyreLoadState{}, testCar(), true, true, recorder.model());
    EXPECT_FALSE(out.SpeedComputed) << c.finalDrive;
    EXPECT_EQ(out.Tables.GearSpeeds[0][0], 12.5f) << c.finalDrive;
    EXPECT_EQ(out.Tables.ShiftRPM[0][0], 6000.0f) << c.finalDrive;
    EXPECT_TRUE(recorder.speeds.empty());
  }
  // A negative product gives a negative speed, no failure.
  GearingState tables;
  tables.FinalDrive[1] = -4.0f;
  tables.GearRatios[0][0] = 3.6f;
  const auto out = calcReverseGear(tables, TyreLoadState{}, testCar(), false, false, loadedModel());
  EXPECT_TRUE(out.SpeedComputed);
  EXPECT_LT(out.Tables.GearSpeeds[0][0], 0.0f);
}

TEST(SpeedsFromRatios, AKeptReverseSpeedIsShown) {
  GearingState tables = checkedRatios();
  // A zero reverse ratio blocks the new speed, so the caption shows the one already in the table,
  // while the torque follows the ratio down to 0.
  tables.GearRatios[0][0] = 0.0f;
  tables.GearSpeeds[0][0] = 12.5f;
  const auto out = run(tables, testCar());
  EXPECT_EQ(out.Tables.GearSpeeds[0][0], 12.5f);
  EXPECT_EQ(out.Speed[0].Text, "12.5 m/s");
  EXPECT_EQ(out.Torque[0].Text, "0 Nm");
}

TEST(SpeedsFromRatios, ExtremeRatiosGiveNoNanOrInfinity) {
  const std::array<std::array<std::string, 6>, 3> cases = {{
      {"3e38", "1e-8", "1e-9", "1e-10", "1e-11", "1e-12"},
      {"99999", "99999", "1.7", "1.35", "1.15", "1e-45"},
      {"3e38", "3e38", "3e38", "3e38", "3e38", "3e38"},
  }};
  for (const auto& texts : cases) {
    // With these texts float arithmetic can leave its range: 3e38 / 1e-8 and 3e38 x 7.5 both
    // exceed the largest float, about 3.4e38. ASSERT_TRUE ends the test if the input check refuses
    // them.
    const auto check = checkRatioInputs(GearingState{}, texts, "7.5", 6, 3.6f, GearingTexts{});
    ASSERT_TRUE(check.Calculate) << texts[0];
    const auto out = run(check.Tables, testCar());
    for (int g = 0; g <= 6; ++g) {
      EXPECT_FALSE(std::isnan(out.Tables.GearSpeeds[0][g])) << texts[0] << " " << g;
      EXPECT_FALSE(std::isinf(out.Tables.GearSpeeds[0][g])) << texts[0] << " " << g;
      EXPECT_TRUE(cleanText(out.Speed[g].Text)) << out.Speed[g].Text;
      EXPECT_TRUE(cleanText(out.RPM[g].Text)) << out.RPM[g].Text;
      EXPECT_TRUE(cleanText(out.Torque[g].Text)) << out.Torque[g].Text;
    }
  }
}
