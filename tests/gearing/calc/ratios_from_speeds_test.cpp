#include "gearing/calc/ratios_from_speeds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gearing/calc/gearing_checks.h"
#include "gearing/calc/gearing_common.h"
#include "gearing/calc/speeds_from_ratios.h"
#include "gearing_test_support.h"
#include "units/calc/number_text.h"

using namespace GearingCalc;
using namespace GearingTest;

namespace {

const std::array<std::string, 6> kSpeeds = {"16", "23", "32", "39", "50", "60"};

GearingState checkedSpeeds(const std::array<std::string, 6>& texts = kSpeeds, int16_t gears = 6,
                           const std::string& finalDrive = "4", GearingState start = {}) {
  const auto check = checkSpeedInputs(start, texts, finalDrive, 1.0, 60.0f, gears, GearingTexts{});
  EXPECT_TRUE(check.Calculate);
  return check.Tables;
}

struct Run {
  RatioSolution solved;
  RatiosFromSpeedsResult done;
};

// Both steps, without a nested rerun in between (as under SuppressCalc).
Run run(const GearingState& tables, const GearingCar& car, const RevOptions& revs = {}, bool ratiosToSpeeds = false,
        const GearingModel& model = loadedModel(), const CaptionFormats& formats = {}) {
  Run out;
  out.solved = solveRatiosFromSpeeds(tables, TyreLoadState{}, car, revs, ratiosToSpeeds, model);
  out.done = finishRatiosFromSpeeds(out.solved.Tables, out.solved.Loads, car, revs, ratiosToSpeeds, model, formats);
  return out;
}

float wheelFactorAt(float speed) { return tyreFactor(loadedModel().AxleLoadsAtSpeed(speed)[0]); }

float ratioFor(float rpm, float finalDrive, float speed) {
  return divF(divF(rpm, finalDrive), divF(speed, wheelFactorAt(speed)));
}

RevOptions customRevs(int32_t rpm) {
  RevOptions revs;
  revs.AutoRevs = false;
  revs.CustomRevs = rpm;
  return revs;
}

}  // namespace

TEST(RatiosFromSpeeds, CustomRevsReachEachTargetAtTheFixedRpm) {
  const auto r = run(checkedSpeeds({"3", "23", "32", "39", "50", "60"}), testCar(), customRevs(7000));
  const auto& t = r.done.Tables;
  const float speeds[] = {0, 3, 23, 32, 39, 50, 60};
  for (int g = 1; g <= 5; ++g) {
    EXPECT_EQ(t.ShiftRPM[1][g], 7000.0f) << g;
    EXPECT_EQ(t.GearRatios[1][g], ratioFor(7000, 4, speeds[g])) << g;
  }
  EXPECT_EQ(t.ShiftRPM[1][6], 6900.0f);
  EXPECT_EQ(t.GearRatios[1][6], ratioFor(6900, 4, 60));
  // First gear needs more than 7.5: red, and the final drive stays as typed.
  EXPECT_GT(t.GearRatios[1][1], 7.5f);
  EXPECT_EQ(r.done.Gear[1].Colour, Colour::Red);
  EXPECT_FALSE(r.solved.FinalDriveRaised);
  EXPECT_EQ(t.FinalDrive[1], 4.0f);
  EXPECT_EQ(r.done.Gear[2].Text, NumText::RoundedText(t.GearRatios[1][2], 3));
  EXPECT_EQ(r.done.Gear[2].Colour, Colour::ButtonText);
  EXPECT_EQ(r.done.RPM[1].Text, "7000 rpm");
  EXPECT_EQ(r.done.RPM[1].Colour, Colour::ButtonText);
  EXPECT_FALSE(r.done.RPM[6].Colour.has_value());
}

TEST(RatiosFromSpeeds, AutomaticShiftRpmStayWithinPeakPowerAndTheLimiter) {
  for (bool limit : {false, true}) {
    RevOptions revs;
    revs.RevLimit = limit;
    // A wide step from first to second gear pushes first gear's rpm up.
    const auto r = run(checkedSpeeds({"9", "23", "24", "39", "50", "60"}), testCar(), revs);
    const auto& n = r.done.Tables.ShiftRPM[1];
    const auto& ratio = r.done.Tables.GearRatios[1];
    for (int g = 1; g <= 5; ++g) {
      EXPECT_GE(n[g], 6000.0f) << g;
      if (limit) {
        EXPECT_LE(n[g], 7620.0f) << g;
      }
    }
    if (limit) {
      EXPECT_EQ(n[1], 7620.0f);
      EXPECT_EQ(r.done.RPM[1].Colour, Colour::ButtonText);  // capped, not over
    } else {
      EXPECT_GT(n[1], 7620.0f);
      EXPECT_EQ(r.done.RPM[1].Colour, Colour::Red);
    }
    // Gears 2 and 3 are close: second gear is held at peak power.
    EXPECT_EQ(n[2], 6000.0f);
    // Where neither bound applies the passes have settled on the 0.44-power rule.
    for (int g = 3; g <= 5; ++g) {
      const float rule = powerRuleRpm(6000, ratio[g], ratio[g + 1]);
      if (limit && rule > 7620.0f) {
        EXPECT_EQ(n[g], 7620.0f) << g;
      } else {
        EXPECT_NEAR(n[g], rule, 0.01) << g;
      }
    }
  }
}

TEST(RatiosFromSpeeds, LowFirstGearRaisesTheFinalDrive) {
  const GearingState typed = checkedSpeeds({"7", "12", "18", "26", "36", "48"});
  const auto r = run(typed, testCar());
  ASSERT_TRUE(r.solved.FinalDriveRaised);
  const auto& t = r.done.Tables;
  const float F = t.FinalDrive[1];
  EXPECT_GT(F, 4.0f);
  EXPECT_LT(F, 7.5f);
  // Box, slider and table agree: the text reads back to the stored value,
  // the slider takes it in thousandths and writes the same text back.
  const std::string& text = r.solved.FinalDriveText;
  const double boxValue = NumText::LeadingNumber(text);
  EXPECT_EQ(static_cast<float>(boxValue), F);
  const int32_t slider = NumText::RoundToInt32(boxValue * 1000);
  EXPECT_EQ(slider / 1000.0, boxValue);
  EXPECT_EQ(NumText::DoubleText(slider / 1000.0), text);
  // First gear within 7.5, every ratio up to the top gear at the raised drive.
  EXPECT_LE(t.GearRatios[1][1], 7.5f);
  EXPECT_EQ(r.done.Gear[1].Colour, Colour::ButtonText);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(t.GearRatios[1][g], ratioFor(t.ShiftRPM[1][g], F, typed.GearSpeeds[1][g])) << g;
  // The rest of the figures use it too.
  EXPECT_EQ(t.WheelTorque[1][1], mulF(mulF(mulF(200, 0.85f), t.GearRatios[1][1]), F));

  // The nested rerun from the box text does not raise it again and lands on the same ratios.
  const GearingState reread = checkedSpeeds({"7", "12", "18", "26", "36", "48"}, 6, text, t);
  EXPECT_EQ(reread.FinalDrive[1], F);
  const auto again = run(reread, testCar());
  EXPECT_FALSE(again.solved.FinalDriveRaised);
  for (int g = 1; g <= 6; ++g) {
    EXPECT_NEAR(again.done.Tables.GearRatios[1][g], t.GearRatios[1][g], 1e-5) << g;
    EXPECT_EQ(again.done.Gear[g], r.done.Gear[g]) << g;
  }
}

TEST(RatiosFromSpeeds, RaisedFinalDriveRoundsUpToAThousandth) {
  EXPECT_EQ(raisedFinalDrive(4.6871f), 4.688);
  EXPECT_EQ(raisedFinalDrive(4.6879f), 4.688);
  // A value on a thousandth gets headroom above its float noise.
  EXPECT_EQ(raisedFinalDrive(4.688f), 4.689);
  EXPECT_EQ(raisedFinalDrive(7.4999f), 7.5);
  EXPECT_EQ(raisedFinalDrive(9.3f), 7.5);
}

TEST(RatiosFromSpeeds, FinalDriveStopsAtSevenAndAHalf) {
  const auto r = run(checkedSpeeds({"1", "23", "32", "39", "50", "60"}), testCar());
  ASSERT_TRUE(r.solved.FinalDriveRaised);
  EXPECT_EQ(r.solved.FinalDriveText, "7.5");
  EXPECT_EQ(r.done.Tables.FinalDrive[1], 7.5f);
  EXPECT_GT(r.done.Tables.GearRatios[1][1], 7.5f);
  EXPECT_EQ(r.done.Gear[1].Colour, Colour::Red);
}

TEST(RatiosFromSpeeds, RaisedDriveOnAFourGearCarLeavesTheHiddenGears) {
  const GearingState typed = checkedSpeeds({"7", "12", "18", "26", "", ""}, 4);
  const auto r = run(typed, testCar(4));
  ASSERT_TRUE(r.solved.FinalDriveRaised);
  const auto& t = r.done.Tables;
  const float F = t.FinalDrive[1];
  for (int g = 1; g <= 4; ++g) EXPECT_EQ(t.GearRatios[1][g], ratioFor(t.ShiftRPM[1][g], F, typed.GearSpeeds[1][g])) << g;
  // Gears 5 and 6 keep the ratio of their 200 m/s filler at the top rpm and the typed drive.
  for (int g = 5; g <= 6; ++g) {
    EXPECT_EQ(t.ShiftRPM[1][g], 6900.0f) << g;
    EXPECT_EQ(t.GearRatios[1][g], ratioFor(6900, 4, 200)) << g;
  }
}

TEST(RatiosFromSpeeds, RatioColours) {
  // Sixth gear's target barely above fifth, shifted at a higher rpm: shorter than fifth, blue.
  const auto close = run(checkedSpeeds({"16", "23", "32", "39", "50", "50.5"}), testCar(), customRevs(6000));
  EXPECT_GT(close.done.Tables.GearRatios[1][6], close.done.Tables.GearRatios[1][5]);
  EXPECT_EQ(close.done.Gear[6].Colour, Colour::Blue);
  // A very high top-gear target needs less than 0.5: red.
  const auto tall = run(checkedSpeeds({"16", "23", "32", "39", "50", "150"}), testCar(), customRevs(7000));
  EXPECT_LT(tall.done.Tables.GearRatios[1][6], 0.5f);
  EXPECT_EQ(tall.done.Gear[6].Colour, Colour::Red);
  for (int g = 2; g <= 5; ++g) EXPECT_EQ(tall.done.Gear[g].Colour, Colour::ButtonText) << g;
  EXPECT_EQ(tall.done.Gear[0], Caption{});
}

TEST(RatiosFromSpeeds, RpmColoursAndCaptions) {
  GearingCar car = testCar();
  car.TorqueRPM = 7000;
  const auto r = run(checkedSpeeds(), car, customRevs(9000));
  const auto& t = r.done.Tables;
  for (int g = 1; g <= 5; ++g) {
    EXPECT_EQ(r.done.RPM[g].Colour, Colour::Red) << g;
    // After each shift: (speed / factor) x drive x next ratio.
    const float after = mulF(mulF(divF(t.GearSpeeds[1][g], wheelFactorAt(t.GearSpeeds[1][g])), 4), t.GearRatios[1][g + 1]);
    EXPECT_EQ(t.RevsAfterChange[1][g], after) << g;
    EXPECT_EQ(r.done.RAC[g].Text, NumText::RoundedText(after, 0) + " rpm") << g;
    EXPECT_EQ(r.done.RAC[g].Colour, after < 7000 ? Colour::Blue : Colour::ButtonText) << g;
  }
  EXPECT_EQ(r.done.RAC[1].Colour, Colour::Blue);
  EXPECT_EQ(r.done.RPM[0].Text, "6900 rpm");
  RevOptions peak = customRevs(9000);
  peak.RevsMax = true;
  EXPECT_EQ(run(checkedSpeeds(), car, peak).done.RPM[0].Text, "6000 rpm");
}

TEST(RatiosFromSpeeds, ReverseAndTorqueRow) {
  GearingState tables = checkedSpeeds();
  tables.GearRatios[0][0] = 3.6f;
  CaptionFormats formats;
  formats.Torque = {" kgfm", 0, 1 / 9.80665};
  const auto r = run(tables, testCar(), {}, false, loadedModel(), formats);
  const auto& t = r.done.Tables;
  EXPECT_EQ(t.WheelTorque[1][0], mulF(mulF(mulF(200, 0.85f), 3.6f), 4));
  EXPECT_EQ(r.done.Torque[0].Text, NumText::RoundedText(t.WheelTorque[1][0] / 9.80665, 0) + " kgfm");
  EXPECT_GT(t.GearSpeeds[0][0], 0.0f);
  EXPECT_EQ(r.done.SpeedR.Text, NumText::RoundedText(t.GearSpeeds[0][0], 1) + " m/s");
  EXPECT_EQ(r.done.SpeedR.Colour, Colour::Black);
}

TEST(RatiosFromSpeeds, WhileTheOtherDirectionIsCurrent) {
  GearingState tables = checkedSpeeds();
  tables.GearSpeeds[0] = {0, 11, 22, 33, 44, 55, 66};
  tables.FinalDrive[0] = 3.0f;
  tables.GearRatios[0][0] = 3.6f;
  RecordingModel recorder;
  const auto r = run(tables, testCar(), {}, true, recorder.model());
  ASSERT_EQ(recorder.speeds.size(), 9u);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(recorder.speeds[g - 1], tables.GearSpeeds[0][g]) << g;
  EXPECT_EQ(r.solved.Loads.WheelSpeedFactor[1], wheelFactorAt(11));
  const double K = staticWheelSpeedFactor(testCar());
  EXPECT_EQ(recorder.speeds[6], static_cast<float>(6900 * K / (3.0f * 3.6f)));
}

TEST(RatiosFromSpeeds, RoundTripThroughRatiosKeepsTheShownSpeeds) {
  const std::array<std::string, 6> targets = {"16", "23", "32", "39", "50", "58"};
  for (bool autoRevs : {true, false}) {
    RevOptions revs = autoRevs ? RevOptions{} : customRevs(6500);
    GearingState tables = checkedSpeeds(targets);
    tables.GearRatios[0][0] = 3.6f;
    const auto ratios = run(tables, testCar(), revs);
    ASSERT_FALSE(ratios.solved.FinalDriveRaised);
    // The ratios carried over as their text, as full floats and as the
    // three decimals a ratio box ends with once its slider has moved.
    for (bool sliderText : {false, true}) {
      std::array<std::string, 6> texts;
      for (int g = 1; g <= 6; ++g) {
        const float r = ratios.done.Tables.GearRatios[1][g];
        texts[g - 1] = sliderText ? NumText::DoubleText(NumText::RoundToInt32(r * 1000.0) / 1000.0)
                                  : NumText::FloatText(r);
      }
      const auto check = checkRatioInputs(ratios.done.Tables, texts, "4", 6, 3.6f, GearingTexts{});
      ASSERT_TRUE(check.Calculate);
      const auto speeds = calcSpeedsFromRatios(check.Tables, ratios.done.Loads, testCar(), revs, true, loadedModel(),
                                               CaptionFormats{});
      for (int g = 1; g <= 6; ++g) {
        const double target = NumText::LeadingNumber(targets[g - 1]);
        EXPECT_NEAR(speeds.Tables.GearSpeeds[0][g], target, sliderText ? 0.1 : 0.05) << autoRevs << " " << g;
        if (!sliderText) {
          EXPECT_EQ(speeds.Speed[g].Text, targets[g - 1] + " m/s") << autoRevs << " " << g;
        }
        EXPECT_NEAR(speeds.Tables.ShiftRPM[0][g], ratios.done.Tables.ShiftRPM[1][g], sliderText ? 5.0 : 0.5)
            << autoRevs << " " << g;
      }
    }
  }
}
