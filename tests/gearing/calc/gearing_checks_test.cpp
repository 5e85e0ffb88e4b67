/*
 * Tests the checks made on a car's gear ratios or target speeds, typed in as text, before anything
 * is calculated from them. Each check works from a given GearingState and returns a new one
 * holding the inputs it read, together with report blocks for gears out of order and a flag saying
 * whether the calculation may run. Ratios go into index 0 of the tables and target speeds into
 * index 1, and gears the car lacks get filler values before the order is checked. Inputs are
 * stored even when the check fails, and values in order but unfit for calculation clear the flag
 * without a report.
 */
#include "gearing/calc/gearing_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gearing/calc/gearing_types.h"

using namespace GearingCalc;

namespace {

const std::array<std::string, 6> kRatios = {"3.5", "2.4", "1.7", "1.35", "1.15", "1"};
const std::array<std::string, 6> kSpeeds = {"16", "23", "32", "39", "50", "60"};

// Runs the ratio check on an empty state with the built-in texts. The 3.6f ends up in entry 0 of
// the ratios, in front of the six gears read from the texts.
InputCheck ratios(std::array<std::string, 6> texts, int16_t gears = 6, std::string finalDrive = "4") {
  return checkRatioInputs(GearingState{}, texts, finalDrive, gears, 3.6f, GearingTexts{});
}

// With a factor of 1 the texts are plain m/s. The default top speed equals the sixth entry of
// kSpeeds, so none of those speeds lies above it.
SpeedInputCheck speeds(std::array<std::string, 6> texts, int16_t gears = 6, std::string finalDrive = "4",
                       double factor = 1.0, float topSpeed = 60.0f) {
  return checkSpeedInputs(GearingState{}, texts, finalDrive, factor, topSpeed, gears, GearingTexts{});
}

}  // namespace

TEST(GearingChecks, RatiosInOrderAreStoredAndMayRun) {
  const auto out = ratios(kRatios);
  EXPECT_TRUE(out.ReportBlocks.empty());
  EXPECT_TRUE(out.Calculate);
  const auto& r = out.Tables.GearRatios[0];
  EXPECT_EQ(r[0], 3.6f);
  // Text i belongs to gear i + 1, because entry 0 is taken by the separate value.
  EXPECT_EQ(r[1], 3.5f);
  EXPECT_EQ(r[4], 1.35f);
  EXPECT_EQ(r[6], 1.0f);
  EXPECT_EQ(out.Tables.FinalDrive[0], 4.0f);
  // Only direction 0's inputs are touched.
  EXPECT_EQ(out.Tables.GearRatios[1], (std::array<float, 7>{}));
  EXPECT_EQ(out.Tables.FinalDrive[1], 0.0f);
}

// Each gear is compared with the one before it and a ratio may not rise: 2.4 then 2.5 is an error
// for 2nd. Fillers take part in the comparison, so a report can name a gear the car does not have,
// as 0.45 in 4th against the 0.5 filler in 5th does.
TEST(GearingChecks, RatioReportsLineByLine) {
  struct Case {
    std::array<std::string, 6> texts;
    int16_t gears;
    std::vector<std::string> lines;
  };
  const std::string head = "Speeds have NOT been updated";
  const Case cases[] = {
      // Second gear shorter than first.
      {{"2.4", "2.5", "1.7", "1.35", "1.15", "1"}, 6,
       {head, "because of the following 1 error(s):", "",
        "The ratio for 2nd cannot be shorter than the ratio for 1st", ""}},
      // Errors 1 and 3.
      {{"2.4", "2.5", "1.3", "1.35", "1.15", "1"}, 6,
       {head, "because of the following 2 error(s):", "",
        "The ratio for 2nd cannot be shorter than the ratio for 1st", "",
        "The ratio for 4th cannot be shorter than the ratio for 3rd", ""}},
      // Errors 1 and 4 come in gear order.
      {{"2.4", "2.5", "1.7", "1.1", "1.15", "1"}, 6,
       {head, "because of the following 2 error(s):", "",
        "The ratio for 2nd cannot be shorter than the ratio for 1st", "",
        "The ratio for 5th cannot be shorter than the ratio for 4th", ""}},
      // A four-gear car's fourth gear below the filler of fifth gear.
      {{"3.5", "2.4", "1.7", "0.45", "1.15", "1"}, 4,
       {head, "because of the following 1 error(s):", "",
        "The ratio for 5th cannot be shorter than the ratio for 4th", ""}},
      // An emptied third-gear box reads as 0.
      {{"3.5", "2.4", "", "1.35", "1.15", "1"}, 6,
       {head, "because of the following 1 error(s):", "",
        "The ratio for 4th cannot be shorter than the ratio for 3rd", ""}},
      // A two-gear car's second gear below the filler of third gear.
      {{"3.5", "0.45", "9", "9", "9", "9"}, 2,
       {head, "because of the following 1 error(s):", "",
        "The ratio for 3rd cannot be shorter than the ratio for 2nd", ""}},
  };
  for (const auto& c : cases) {
    const auto out = ratios(c.texts, c.gears);
    // The split lines have an empty one after each block, which is where the blank entries in the
    // expected lists come from.
    EXPECT_EQ(reportLines(out.ReportBlocks), c.lines) << c.texts[0] << " " << c.texts[1];
    EXPECT_FALSE(out.Calculate);
  }
}

TEST(GearingChecks, ReportBlocksAreOnePrintEachEndingInCrLf) {
  const auto out = ratios({"2.4", "2.5", "1.7", "1.35", "1.15", "1"});
  // One block for the heading with the error count, then one for each error.
  ASSERT_EQ(out.ReportBlocks.size(), 2u);
  EXPECT_EQ(out.ReportBlocks[0], "Speeds have NOT been updated\r\nbecause of the following 1 error(s):\r\n");
  EXPECT_EQ(out.ReportBlocks[1], "The ratio for 2nd cannot be shorter than the ratio for 1st\r\n");
  // The inputs are stored even though the check failed.
  EXPECT_EQ(out.Tables.GearRatios[0][2], 2.5f);
}

// Just a strict step in the wrong direction is an error, so two equal gears pass in both checks.
TEST(GearingChecks, EqualNeighboursAreInOrder) {
  EXPECT_TRUE(ratios({"2", "2", "1.7", "1.35", "1.15", "1"}).Calculate);
  EXPECT_TRUE(speeds({"16", "16", "32", "39", "50", "60"}).Calculate);
}

TEST(GearingChecks, FillersAboveTheCarsGears) {
  // firstFilled is one past the car's gears; 7 for a six-gear car means that nothing is filled.
  struct Case { int16_t gears; int firstFilled; };
  for (const Case c : {Case{2, 3}, Case{4, 5}, Case{5, 6}, Case{6, 7}}) {
    const auto r = ratios({"3.5", "2.4", "1.7", "1.35", "1.15", "1"}, c.gears);
    const auto s = speeds({"16", "23", "32", "39", "50", "60"}, c.gears);
    for (int g = 1; g <= 6; ++g) {
      const bool filled = g >= c.firstFilled;
      // None of the typed ratios is 0.5 and none of the typed speeds is 200, so finding those
      // values shows that a filler was put in.
      EXPECT_EQ(r.Tables.GearRatios[0][g] == 0.5f, filled) << c.gears << " gears, gear " << g;
      EXPECT_EQ(s.Tables.GearSpeeds[1][g] == 200.0f, filled) << c.gears << " gears, gear " << g;
    }
    // Two-gear car: 0.5 lies below 2.4, so the fillers keep the order.
    EXPECT_TRUE(r.Calculate) << c.gears;
    EXPECT_TRUE(s.Calculate) << c.gears;
  }
}

TEST(GearingChecks, SpeedReportsLineByLine) {
  const std::string head = "Ratios have NOT been updated";
  {
    // An emptied second-gear box.
    const auto out = speeds({"16", "", "32", "39", "50", "60"});
    EXPECT_EQ(reportLines(out.ReportBlocks),
              (std::vector<std::string>{head, "because of the following 1 error(s):", "",
                                        "The speed for 2nd cannot be less than that of 1st", ""}));
    EXPECT_FALSE(out.Calculate);
  }
  {
    // A five-gear car whose fifth gear is above the 200 m/s filler.
    const auto out = speeds({"16", "23", "32", "39", "201", "60"}, 5, "4", 1.0, 300.0f);
    EXPECT_EQ(reportLines(out.ReportBlocks),
              (std::vector<std::string>{head, "because of the following 1 error(s):", "",
                                        "The speed for 6th cannot be less than that of 5th", ""}));
  }
  {
    // Speeds must not fall from gear to gear: 30 to 23 and 39 to 35 are the two errors, and the
    // steps between them are in order.
    const auto out = speeds({"30", "23", "32", "39", "35", "60"});
    EXPECT_EQ(reportLines(out.ReportBlocks),
              (std::vector<std::string>{head, "because of the following 2 error(s):", "",
                                        "The speed for 2nd cannot be less than that of 1st", "",
                                        "The speed for 5th cannot be less than that of 4th", ""}));
  }
}

TEST(GearingChecks, TargetSpeedsAboveTopSpeedAreRedEvenWhenTheCheckFails) {
  // 61 is above the top speed of 60, 60 itself is not; gear 5 out of order.
  const auto out = speeds({"16", "23", "61", "60", "50", "70"});
  EXPECT_FALSE(out.ReportBlocks.empty());
  // Entry 0 belongs to no gear and keeps 0. Gear 4 at exactly 60 stays black, as just speeds
  // strictly above the top speed turn red.
  const std::array<uint32_t, 7> expected = {0, Colour::Black, Colour::Black, Colour::Red,
                                            Colour::Black, Colour::Black, Colour::Red};
  EXPECT_EQ(out.SpeedBoxColour, expected);
  // Colours come before the fillers: a four-gear car's hidden sixth box still counts.
  const auto four = speeds({"16", "23", "32", "39", "50", "70"}, 4);
  EXPECT_EQ(four.SpeedBoxColour[6], Colour::Red);
  EXPECT_EQ(four.Tables.GearSpeeds[1][6], 200.0f);
}

TEST(GearingChecks, TargetSpeedsAreReadInTheDisplayUnit) {
  // Typed speeds are divided by the factor, so 72 km/h is stored as 20 m/s. The top speed of 55 is
  // already in m/s, and the final drive has no unit and is stored as typed.
  const auto out = speeds({"72", "90", "108", "144", "180", "216"}, 6, "3.9", 3.6, 55.0f);
  EXPECT_EQ(out.Tables.GearSpeeds[1][1], 20.0f);
  // The division is done in double and narrowed afterwards; the exact comparison needs the same
  // order here.
  EXPECT_EQ(out.Tables.GearSpeeds[1][6], static_cast<float>(216 / 3.6));
  EXPECT_EQ(out.Tables.FinalDrive[1], 3.9f);
  EXPECT_EQ(out.SpeedBoxColour[5], Colour::Black);  // 50 m/s
  EXPECT_EQ(out.SpeedBoxColour[6], Colour::Red);    // 60 m/s
}

// Values that pass the order check but cannot be calculated with: no report,
// no calculation, the inputs stored (and finite).
TEST(GearingChecks, UnusableValuesThatPassTheOrderCheckStartNothing) {
  struct Case { std::array<std::string, 6> texts; std::string finalDrive; };
  // 1e39 is beyond the largest float, about 3.4e38, and 1e-50 is too small for one and becomes 0.
  // The 0 and -1 in sixth gear are below 1.15 and so in order, yet no calculation can use them.
  // The 1e39 in first gear is in order as well.
  const Case ratioCases[] = {
      {kRatios, "0"},
      {kRatios, "-4"},
      {kRatios, ""},
      {kRatios, "x4"},
      {kRatios, "1e39"},
      {kRatios, "1e-50"},
      {{"3.5", "2.4", "1.7", "1.35", "1.15", "0"}, "4"},
      {{"3.5", "2.4", "1.7", "1.35", "1.15", "-1"}, "4"},
      {{"1e39", "2.4", "1.7", "1.35", "1.15", "1"}, "4"},
  };
  for (const auto& c : ratioCases) {
    const auto out = ratios(c.texts, 6, c.finalDrive);
    EXPECT_TRUE(out.ReportBlocks.empty()) << c.finalDrive << " " << c.texts[0] << " " << c.texts[5];
    EXPECT_FALSE(out.Calculate) << c.finalDrive << " " << c.texts[0] << " " << c.texts[5];
    for (float v : out.Tables.GearRatios[0]) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(out.Tables.FinalDrive[0]));
  }
  // A value too large for a float is stored as the largest finite one, not as infinity.
  EXPECT_EQ(ratios({"1e39", "2.4", "1.7", "1.35", "1.15", "1"}).Tables.GearRatios[0][1],
            std::numeric_limits<float>::max());

  const Case speedCases[] = {
      {kSpeeds, "0"},
      {kSpeeds, "1e39"},
      {{"", "23", "32", "39", "50", "60"}, "4"},  // emptied first gear: in order, but 0
      {{"-5", "23", "32", "39", "50", "60"}, "4"},
      {{"16", "23", "32", "39", "50", "1e39"}, "4"},
  };
  for (const auto& c : speedCases) {
    // The top speed stays at its default of 60 here. It decides the colours, not whether the
    // calculation may run.
    const auto out = speeds(c.texts, 6, c.finalDrive);
    EXPECT_TRUE(out.ReportBlocks.empty()) << c.finalDrive << " " << c.texts[0];
    EXPECT_FALSE(out.Calculate) << c.finalDrive << " " << c.texts[0];
    for (float v : out.Tables.GearSpeeds[1]) EXPECT_TRUE(std::isfinite(v));
  }
  // A 1e39 target is above any top speed.
  EXPECT_EQ(speeds({"16", "23", "32", "39", "50", "1e39"}).SpeedBoxColour[6], Colour::Red);
  // Gears the car lacks do not count: their fillers stand in.
  EXPECT_TRUE(speeds({"16", "23", "32", "39", "", "-1"}, 4).Calculate);
}

TEST(GearingChecks, ReplacedTextsAreUsed) {
  GearingTexts texts;
  // The texts are pieces joined with spaces. Entry 0 heads a ratio report and entry 5 a speed
  // report; entries 1 and 2 stand around the error count; entries 3 and 4 stand around the gear
  // names of a ratio error, and entry 6 opens a speed error. The order here must match that use.
  texts.MsgGearing = {"Geschwindigkeiten NICHT aktualisiert", "wegen", "Fehler:", "Die Uebersetzung fuer",
                      "darf nicht kuerzer sein als die fuer", "Uebersetzungen NICHT aktualisiert", "Die Geschw. fuer"};
  // Sits between the two gear names of a speed error, where a ratio error uses entry 4 of
  // MsgGearing.
  texts.MsgSpeedOrder = "darf nicht kleiner sein als die des";
  // Indexed by gear number, so entry 0 is left empty.
  texts.GearNames = {"", "1.", "2.", "3.", "4.", "5.", "6."};
  const auto r = checkRatioInputs(GearingState{}, {"2.4", "2.5", "1.7", "1.35", "1.15", "1"}, "4", 6, 3.6f, texts);
  EXPECT_EQ(reportLines(r.ReportBlocks),
            (std::vector<std::string>{"Geschwindigkeiten NICHT aktualisiert", "wegen 1 Fehler:", "",
                                      "Die Uebersetzung fuer 2. darf nicht kuerzer sein als die fuer 1.", ""}));
  const auto s = checkSpeedInputs(GearingState{}, {"16", "15", "32", "39", "50", "60"}, "4", 1.0, 60, 6, texts);
  EXPECT_EQ(reportLines(s.ReportBlocks),
            (std::vector<std::string>{"Uebersetzungen NICHT aktualisiert", "wegen 1 Fehler:", "",
                                      "Die Geschw. fuer 2. darf nicht kleiner sein als die des 1.", ""}));
}

// The state passed in holds results of an earlier calculation and the inputs of the other
// direction. A failed check may change just the ratios and the final drive at index 0.
TEST(GearingChecks, PreviousResultsStayAfterAFailedCheck) {
  GearingState before;
  before.GearSpeeds[0] = {9, 10, 20, 30, 40, 50, 60};
  before.ShiftRPM[0] = {6900, 7000, 7000, 7000, 7000, 7000, 6900};
  before.GearRatios[1] = {0, 4, 3, 2, 1.5f, 1.2f, 1};
  const auto out = checkRatioInputs(before, {"2.4", "2.5", "1.7", "1.35", "1.15", "1"}, "4", 6, 3.6f, GearingTexts{});
  // Starting from a copy and comparing the whole state means that a write to any other compared
  // field makes the test fail, without listing the fields one by one.
  GearingState expected = before;
  expected.GearRatios[0] = {3.6f, 2.4f, 2.5f, 1.7f, 1.35f, 1.15f, 1.0f};
  expected.FinalDrive[0] = 4.0f;
  EXPECT_EQ(out.Tables, expected);
}
