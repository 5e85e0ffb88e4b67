/*
 * Checks how a stored value becomes text in a chosen unit, and how a speed box's text and slider
 * limit follow a change of speed unit. For display, a quantity and a row index give a UnitBlock
 * holding factor, suffix and digits, and FormatValue applies that block to the value. The speed
 * functions take unit indexes instead and return nullopt where a box or slider gets no new value.
 * The tests declare no state in common, so each one can be read and changed on its own.
 */
#include "units/calc/display_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "units/calc/number_text.h"

using namespace Units;
using Q = DisplayQuantity;

TEST(DisplayUnits, TablesHaveTheirUnitCountsAndUnitZeroIsInternal) {
  // Indexed by the numeric value of the enumerator, so reordering DisplayQuantity or adding to it
  // means changing this list in step.
  const int counts[kQuantityCount] = {5, 5, 5, 5, 6, 5, 2, 5, 4, 4, 7, 6};
  for (Q q : kAllQuantities) {
    EXPECT_EQ(UnitCount(q), counts[static_cast<int>(q)]) << static_cast<int>(q);
    EXPECT_EQ(DefaultUnitNames(q).size(), static_cast<size_t>(UnitCount(q)));
    for (const UnitRow& row : UnitTable(q)) {
      // This has to be an ASSERT: front() on an empty string is undefined, so the test must stop
      // before the next line.
      ASSERT_FALSE(row.suffix.empty());
      EXPECT_EQ(row.suffix.front(), ' ') << row.listName;
      for (char c : row.suffix) EXPECT_GT(static_cast<unsigned char>(c), 0x1F) << row.listName;
      // The cast matters where plain char is signed: a byte such as 0xB2 would be negative there
      // and pass a bare "less than 0x80" check.
      for (char c : row.suffix) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << row.listName;
    }
  }
  EXPECT_EQ(UnitTable(Q::Speed)[3].listName, "Nautical Miles per Hour (Knots)");
  EXPECT_EQ(UnitTable(Q::Acc)[2].listName, "Rate of free fall");
  EXPECT_EQ(UnitTable(Q::P2W)[6].listName, "Pound per Horsepower");
  EXPECT_EQ(UnitTable(Q::T2W)[2].suffix, " lb ft/ton");
  EXPECT_EQ(UnitTable(Q::Mass)[4].label, "ton (US)");
}

// One shown value per quantity and unit: factor, digits (halves to even) and suffix.
TEST(DisplayUnits, FormatsEveryUnitOfEveryQuantity) {
  struct Case { Q q; int unit; double value; const char* text; };
  // Trailing zeros are dropped, which is why a one-decimal speed of 100 reads "100 km/h" and not
  // "100.0 km/h". Inputs such as 12.25, 1.125 and 200.5 are exact in binary, so they are true ties
  // and prove the half-to-even rule rather than a representation error.
  const Case cases[] = {
      {Q::Speed, 0, 12.25, "12.2 m/s"},
      {Q::Speed, 1, 27.7777777777778, "100 km/h"},
      {Q::Speed, 2, 44.704, "100 mph"},
      {Q::Speed, 3, 10, "19.4 kn"},
      {Q::Speed, 4, 10, "32.8 ft/s"},
      {Q::Distance, 0, 1.125, "1.12 m"},
      {Q::Distance, 1, 0.125, "12.5 cm"},
      {Q::Distance, 2, 0.0025, "2 mm"},
      {Q::Distance, 3, 0.0254, "1 in"},
      {Q::Distance, 4, 0.3048, "1 ft"},
      {Q::Area, 0, 2.125, "2.12 m^2"},
      {Q::Area, 1, 0.00125, "12 cm^2"},
      {Q::Area, 2, 1.0 / 1024, "977 mm^2"},
      {Q::Area, 3, 1, "1550 in^2"},
      {Q::Area, 4, 1, "10.8 ft^2"},
      {Q::Pressure, 0, 200.5, "200 kPa"},
      {Q::Pressure, 1, 200, "2.04 kg/cm^2"},
      {Q::Pressure, 2, 250, "2.5 bar"},
      {Q::Pressure, 3, 101.325, "1 atm"},
      {Q::Pressure, 4, 200, "29 psi"},
      {Q::Mass, 0, 1000.5, "1000 kg"},
      {Q::Mass, 1, 1234, "1.23 t"},
      {Q::Mass, 2, 1000, "2205 lb"},
      {Q::Mass, 3, 1000, "68.5 slug"},
      {Q::Mass, 4, 1000, "1.1 ton"},
      {Q::Mass, 5, 1000, "0.98 ton"},
      {Q::Force, 0, 2.5, "2 N"},
      {Q::Force, 1, 1250, "1.2 kN"},
      {Q::Force, 2, 9.80665, "1 kp"},
      {Q::Force, 3, 1, "7 pdl"},
      {Q::Force, 4, 4.44822, "1 lbf"},
      {Q::Stiffness, 0, 200000, "200 kN/m"},
      {Q::Stiffness, 1, 1000, "5.7 lb/in"},  // 1 kN/m
      {Q::Acc, 0, 9.80665, "9.81 m/s^2"},
      {Q::Acc, 1, 1, "100 gal"},
      {Q::Acc, 2, 9.80665, "1 gn"},
      {Q::Acc, 3, 1, "3.3 ft/s^2"},
      {Q::Acc, 4, 1, "39 in/s^2"},
      {Q::Torque, 0, 250.5, "250 Nm"},
      {Q::Torque, 1, 98.0665, "10 kgfm"},
      {Q::Torque, 2, 100, "74 lbf ft"},
      {Q::Torque, 3, 100, "885 lbf in"},
      {Q::T2W, 0, 0.2345, "234 Nm/t"},
      {Q::T2W, 1, 0.125, "0.12 Nm/kg"},
      {Q::T2W, 2, 0.25, "167 lb ft/ton"},
      {Q::T2W, 3, 0.25, "187 lb ft/ton"},
      {Q::T2W, 4, 0.25, "32 lb in/slug"},
      {Q::T2W, 5, 0.5, "2.01 lb in/lb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatValue(c.value, BlockForUnit(c.q, c.unit)), c.text) << static_cast<int>(c.q) << "/" << c.unit;
  }
}

TEST(DisplayUnits, PowerUsesThePresentersDigits) {
  struct Case { int unit; double kw; int decimals; const char* text; };
  // The third argument sets the digits in place of the block's own: 100 kW in unit 2 reads "134
  // hp" with 0 decimals and "134.1 hp" with 1.
  const Case cases[] = {
      {0, 100.5, 0, "100 kW"}, {1, 100, 0, "136 PS"}, {2, 100, 0, "134 hp"},
      {3, 1, 0, "738 ft lbf/s"}, {2, 100, 1, "134.1 hp"}, {1, 100, 2, "135.96 PS"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatValue(c.kw, BlockForUnit(Q::Power, c.unit), c.decimals), c.text);
}

TEST(DisplayUnits, FormattedTextNeverShowsMinusZeroInfOrNan) {
  const UnitBlock speed = BlockForUnit(Q::Speed, 0);
  // Rounding to one decimal leaves a negative zero here, so the sign has to be dropped after
  // rounding, not by testing the input.
  EXPECT_EQ(FormatValue(-0.04, speed), "0 m/s");
  EXPECT_EQ(FormatValue(-0.0, speed), "0 m/s");
  EXPECT_EQ(FormatValue(std::nan(""), speed), "0 m/s");
  // The factor for mm^2 is a million, so the product passes the largest double and becomes
  // infinite. Only the absence of "inf" is fixed, not the text shown instead.
  const std::string huge = FormatValue(1e308, BlockForUnit(Q::Area, 2));
  EXPECT_EQ(huge.find("inf"), std::string::npos) << huge;
  EXPECT_EQ(FormatValue(-12.25, speed), "-12.2 m/s");
}

TEST(DisplayUnits, StartUpBlocksDifferFromRowZeroOnlyInTheAccelerationDigits) {
  for (Q q : kAllQuantities) {
    const UnitBlock d = DefaultBlock(q);
    const UnitBlock row0 = BlockForUnit(q, 0);
    EXPECT_EQ(d.unit, 0);
    EXPECT_EQ(d.suffix, row0.suffix) << static_cast<int>(q);
    EXPECT_EQ(d.factor, row0.factor) << static_cast<int>(q);
    // Acceleration starts with one decimal but gets two once row 0 is selected, so 9.80665 goes
    // from "9.8" to "9.81" though the unit stays the same.
    if (q != Q::Acc) {
      EXPECT_EQ(d.decimals, row0.decimals) << static_cast<int>(q);
    }
  }
  EXPECT_EQ(DefaultBlock(Q::Acc).decimals, 1);
  EXPECT_EQ(BlockForUnit(Q::Acc, 0).decimals, 2);
  // Row 0 need not have a factor of 1: stiffness is stored in N/m, so 200000 shows as "200 kN/m".
  EXPECT_EQ(DefaultBlock(Q::Stiffness).factor, 1.0 / 1000);
  EXPECT_EQ(DefaultBlock(Q::Stiffness).suffix, " kN/m");
  EXPECT_EQ(DefaultBlock(Q::T2W).factor, 1000.0);
  EXPECT_EQ(DefaultBlock(Q::Torque).suffix, " Nm");
}

// These quantities keep one digit count for each unit checked, unlike distance, where 1.125 m
// shows two decimals but 2.5 mm is rounded to "2 mm".
TEST(DisplayUnits, FixedDigitsDoNotFollowTheUnit) {
  EXPECT_EQ(BlockForUnit(Q::Stiffness, 1).decimals, 1);
  EXPECT_EQ(BlockForUnit(Q::Torque, 3).decimals, 0);
  EXPECT_EQ(BlockForUnit(Q::Speed, 4).decimals, 1);
  EXPECT_EQ(BlockForUnit(Q::Mass, 3).decimals, 1);
  EXPECT_EQ(BlockForUnit(Q::P2W, 5).suffix, " hp/slug");
  EXPECT_EQ(BlockForUnit(Q::P2W, 5).unit, 5);
}

TEST(DisplayUnits, TorqueToWeightFactorsAreSinglePrecision) {
  const double exact = 1474.62056909531 / K::LB;
  const double stored = BlockForUnit(Q::T2W, 2).factor;
  // Exact equality is intended: the stored double must be the one obtained by rounding the
  // quotient to float and widening it again.
  EXPECT_EQ(stored, static_cast<double>(static_cast<float>(exact)));
  // Shows that the rounding really changes this factor; otherwise the check above would also pass
  // for an unrounded one.
  EXPECT_NE(stored, exact);
  for (const UnitRow& row : UnitTable(Q::T2W)) {
    // A double comes back unchanged from a trip through float only if it already holds a
    // single-precision value.
    EXPECT_EQ(row.factor, static_cast<double>(static_cast<float>(row.factor))) << row.listName;
  }
  // The other quantities keep 64-bit factors.
  EXPECT_EQ(BlockForUnit(Q::Speed, 2).factor, 3.6 / K::MI);
}

TEST(DisplayUnits, IndexOutsideTheTableGivesTheFirstUnit) {
  // Stiffness has rows 0 and 1, so 2 is the first index past the end.
  for (int bad : {-1, 2, 7, 9, 32767}) {
    const UnitBlock b = BlockForUnit(Q::Stiffness, bad);
    EXPECT_EQ(b.unit, 0) << bad;
    EXPECT_EQ(b.suffix, " kN/m");
    EXPECT_EQ(b.factor, 1.0 / 1000);
    EXPECT_EQ(NormaliseUnitIndex(Q::Stiffness, bad), 0);
  }
  // The limit belongs to the quantity: 6 is the last valid row here, though it is out of range for
  // stiffness.
  EXPECT_EQ(NormaliseUnitIndex(Q::P2W, 6), 6);
  EXPECT_EQ(BlockForUnit(Q::Speed, 5).suffix, " m/s");
  // Unlike BlockForUnit, the label lookup does not fall back to row 0, so callers must handle an
  // empty result.
  EXPECT_FALSE(PanelLabelOnApply(Q::Mass, 6).has_value());
  EXPECT_FALSE(PanelLabelOnApply(Q::Mass, -1).has_value());
}

TEST(DisplayUnits, PanelLabelsOnApplyShortenTonsAndMetricHorsepower) {
  // Rows 4 and 5 both become "ton", although the table labels row 4 "ton (US)", so the panel label
  // alone cannot tell which ton is selected.
  EXPECT_EQ(PanelLabelOnApply(Q::Mass, 4), "ton");
  EXPECT_EQ(PanelLabelOnApply(Q::Mass, 5), "ton");
  EXPECT_EQ(PanelLabelOnApply(Q::P2W, 2), "ps/t");
  EXPECT_EQ(PanelLabelOnApply(Q::P2W, 3), "hp/ton (US)");
  EXPECT_EQ(PanelLabelOnApply(Q::Speed, 1), "km/h");
}

TEST(DisplayUnits, UnitNamesMatchExactly) {
  const std::vector<std::string> names = DefaultUnitNames(Q::Speed);
  EXPECT_EQ(MatchUnitName(names, "Kilometers per Hour"), 1);
  EXPECT_EQ(MatchUnitName(names, "kilometers per hour"), -1);
  EXPECT_EQ(MatchUnitName(names, "Kilometers per Hour "), -1);
  EXPECT_EQ(MatchUnitName(names, ""), -1);
  const std::vector<std::string> dup = {"A", "B", "A"};
  // With duplicate names the lowest index wins.
  EXPECT_EQ(MatchUnitName(dup, "A"), 0);
}

TEST(DisplayUnits, SpeedBoxConversionExamples) {
  EXPECT_EQ(ConvertSpeedBoxText("100", kSpeedKmh, kSpeedMph), "62.1");
  EXPECT_EQ(ConvertSpeedBoxText("10", kSpeedMps, kSpeedFtps), "32.8");
  // The exact result is about 9.997, which one decimal rounds to 10.0 and shows as "10".
  EXPECT_EQ(ConvertSpeedBoxText("32.8", kSpeedFtps, kSpeedMps), "10");
  EXPECT_EQ(ConvertSpeedBoxText("50", kSpeedMps, kSpeedKmh), "180");
  // Compared exactly, so this step must multiply by this very constant; dividing the two table
  // factors could differ in the last bits.
  EXPECT_EQ(ConvertSpeedValue(100, kSpeedMph, kSpeedKnots), 100 * 0.868976);
  EXPECT_EQ(ConvertSpeedBoxText("100", kSpeedMph, kSpeedKnots), "86.9");
  EXPECT_EQ(ConvertSpeedBoxText("0.25", kSpeedMps, kSpeedMps), std::nullopt);  // same unit: boxes untouched
  EXPECT_EQ(ConvertSpeedBoxText("abc", kSpeedMps, kSpeedKmh), "0");
  EXPECT_EQ(ConvertSpeedBoxText("", kSpeedMps, kSpeedKmh), "0");
  // The leading number is used and the rest ignored: 12 * 3.6 = 43.2. Text with no leading number
  // counts as 0, as the two lines above show.
  EXPECT_EQ(ConvertSpeedBoxText("12x", kSpeedMps, kSpeedKmh), "43.2");
  EXPECT_EQ(ConvertSpeedBoxText("100", 7, kSpeedKmh), std::nullopt);  // old unit out of range
  EXPECT_EQ(ConvertSpeedBoxText("100", -1, kSpeedKmh), std::nullopt);
}

// Every step chain of the conversion table equals factor(new) / factor(old).
TEST(DisplayUnits, SpeedConversionsAgreeWithTheFactors) {
  const auto speed = UnitTable(Q::Speed);
  for (int o = 0; o < 5; ++o) {
    for (int u = 0; u < 5; ++u) {
      // Dividing by the old factor gives m/s, and multiplying by the new one gives the target
      // unit. The tolerance is relative because a chain of steps rounds differently from this
      // single formula.
      const double expected = 73.0 * speed[static_cast<size_t>(u)].factor / speed[static_cast<size_t>(o)].factor;
      EXPECT_NEAR(ConvertSpeedValue(73.0, o, u), expected, expected * 1e-9) << o << "->" << u;
    }
  }
  // ft/s to km/h goes through miles per hour, not through the feet per metre.
  EXPECT_EQ(ConvertSpeedValue(10, kSpeedFtps, kSpeedKmh), 10 * K::R * K::MI);
}

TEST(DisplayUnits, SpeedSliderMaxima) {
  // After the selection: 200 m/s in the unit, cut to a whole number.
  const auto speed = UnitTable(Q::Speed);
  for (int u : {kSpeedMps, kSpeedMph, kSpeedKnots, kSpeedFtps}) {
    // The cut is not a rounding: 200 m/s is about 388.77 knots, and the maximum is 388, not 389.
    EXPECT_EQ(SpeedSliderMaxAfterSelection(u), NumText::TruncToInt32(200 * speed[static_cast<size_t>(u)].factor)) << u;
  }
  EXPECT_EQ(SpeedSliderMaxAfterSelection(kSpeedKmh), std::nullopt);
  EXPECT_EQ(SpeedSliderMaxAfterSelection(5), std::nullopt);
  EXPECT_EQ(SpeedSliderMaxBeforeConversion(kSpeedFtps, kSpeedKmh), 720);
  // Ties the fixed 720 to the table: had the product come out just below 720, truncation would
  // give 719.
  EXPECT_EQ(NumText::TruncToInt32(200 * speed[kSpeedKmh].factor), 720);

  struct Case { int o; int u; std::optional<int32_t> max; };
  // The answer depends on the old unit as well as the new one. Going from m/s to mph gives 447
  // before the conversion, while km/h to mph gives nothing at this point and gets its 447 only
  // from SpeedSliderMaxAfterSelection.
  const Case before[] = {
      {kSpeedMps, kSpeedKmh, 720}, {kSpeedKmh, kSpeedKmh, 720},
      {kSpeedMps, kSpeedMph, 447}, {kSpeedKnots, kSpeedMph, 447}, {kSpeedKmh, kSpeedMph, std::nullopt},
      {kSpeedFtps, kSpeedMph, std::nullopt},
      {kSpeedMps, kSpeedKnots, 388}, {kSpeedMph, kSpeedKnots, std::nullopt},  // stays 447 until the end
      {kSpeedMps, kSpeedFtps, 656}, {kSpeedMph, kSpeedFtps, 656}, {kSpeedKmh, kSpeedFtps, std::nullopt},
      {kSpeedKmh, kSpeedMps, std::nullopt}, {kSpeedMps, kSpeedMps, std::nullopt},
  };
  for (const Case& c : before) EXPECT_EQ(SpeedSliderMaxBeforeConversion(c.o, c.u), c.max) << c.o << "->" << c.u;
}
