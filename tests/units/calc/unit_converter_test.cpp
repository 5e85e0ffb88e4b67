/*
 * Checks the converter that takes typed text and a unit name and answers with a finished text in
 * metres, kilograms, kilowatts or newton metres, and the one that builds a tyre size from width,
 * height and rim. The simple conversions return no value when the unit is unknown. ConvertTyreSize
 * returns either a text or the message for the first bad field. Input is read by its leading
 * number, and huge input must still give finite text.
 */
#include "units/calc/unit_converter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace UnitConvCalc;

TEST(UnitConverter, ConvertsToInternalUnits) {
  using Fn = std::optional<std::string> (*)(std::string_view, std::string_view);
  struct Case { Fn fn; const char* input; const char* unit; const char* text; };
  // Distances show up to two decimals and the other quantities whole numbers: 10 ft is 3.048 m and
  // shows as 3.05, while 1000 lb is 453.59 kg and shows as 454. Text without a number counts as 0
  // and is still converted.
  const Case cases[] = {
      {ConvertDistance, "100", "cm", "is 1 m"},
      {ConvertDistance, "12", "in", "is 0.3 m"},
      {ConvertDistance, "1250", "mm", "is 1.25 m"},
      {ConvertDistance, "10", "ft", "is 3.05 m"},
      {ConvertMass, "2", "t", "is 2000 kg"},
      {ConvertMass, "1000", "lb", "is 454 kg"},
      {ConvertMass, "1", "Slug", "is 15 kg"},
      {ConvertMass, "1", "Tons (Short)", "is 907 kg"},
      {ConvertMass, "1", "Tons (Long)", "is 1016 kg"},
      {ConvertPower, "100", "hp", "is 75 kW"},
      {ConvertPower, "100", "ps", "is 74 kW"},
      {ConvertPower, "73755", "ft lbf/s", "is 100 kW"},
      {ConvertTorque, "100", "lbf ft", "is 136 Nm"},
      {ConvertTorque, "10", "kgfm", "is 98 Nm"},
      {ConvertTorque, "1200", "lbf in", "is 136 Nm"},
      {ConvertDistance, "12abc", "in", "is 0.3 m"},
      {ConvertMass, "abc", "t", "is 0 kg"},
      {ConvertDistance, "", "cm", "is 0 m"},
      {ConvertDistance, "-0.001", "cm", "is 0 m"},  // never "-0"
      {ConvertDistance, "-50", "cm", "is -0.5 m"},
  };
  // An empty optional equals no text, so a unit name that is not recognised fails here too.
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.input, c.unit), c.text) << c.input << " " << c.unit;
}

// Unit names must match exactly, capitals included: "cm" and "Slug" are known, "CM" and "slug" are
// not. "Nm" is the result's unit, not one to convert from.
TEST(UnitConverter, NoChosenUnitConvertsNothing) {
  EXPECT_EQ(ConvertDistance("100", ""), std::nullopt);
  EXPECT_EQ(ConvertDistance("100", "CM"), std::nullopt);
  EXPECT_EQ(ConvertMass("100", "slug"), std::nullopt);
  EXPECT_EQ(ConvertPower("100", "PS"), std::nullopt);
  EXPECT_EQ(ConvertTorque("100", "Nm"), std::nullopt);
}

TEST(UnitConverter, HugeInputsGiveFiniteText) {
  for (const char* input : {"1e99", "-1e99", "9e38", "1e999"}) {
    for (auto fn : {ConvertDistance, ConvertMass, ConvertPower, ConvertTorque}) {
      // Each converter knows at least one of these units, so none goes untested; pairs that do not
      // belong together return no value and are skipped below.
      for (const char* unit : {"cm", "t", "hp", "kgfm", "lbf in"}) {
        const auto text = fn(input, unit);
        if (!text) continue;
        EXPECT_EQ(text->find("inf"), std::string::npos) << *text;
        EXPECT_EQ(text->find("nan"), std::string::npos) << *text;
      }
    }
  }
  // The torque input is a 32-bit float: beyond its range it stays at the largest float.
  EXPECT_EQ(ConvertTorque("1e99", "kgfm"), ConvertTorque("3.4028234663852886e38", "kgfm"));
}

TEST(UnitConverter, TyreSizes) {
  struct Case { const char* w; const char* h; const char* rim; const char* text; };
  // The middle number is the sidewall as a percentage of the width: (585 - 380) / 2 is 102.5,
  // which is 50 % of 205. The rim is turned from millimetres into inches: 380 / 25.4 is 14.96, so
  // R15.
  const Case cases[] = {
      {"205", "585", "380", "205 / 50 R15"},
      {"225", "634", "457", "225 / 39 R18"},
      {"205", "379", "380", "205 / 0 R15"},     // -0.24 rounds to 0, not "-0"
      {"205", "300", "380", "205 / -20 R15"},   // height below the rim: no message
      {"205.5", "585", "380.5", "205.5 / 50 R15"},
  };
  for (const Case& c : cases) {
    const TyreSizeResult r = ConvertTyreSize(c.w, c.h, c.rim);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.text, c.text);
  }
  EXPECT_EQ(ConvertTyreSize("205", "585", "380.5").RimSize, 380);  // half to even
  EXPECT_EQ(ConvertTyreSize("205", "585", "381.5").RimSize, 382);
}

TEST(UnitConverter, TyreSizeChecksReportTheFirstFailure) {
  struct Case { const char* w; const char* h; const char* rim; std::string_view message; };
  // Fields are checked in the order width, height, rim. Rows with several bad fields pin that
  // order: "205", "0", "0" reports the height, not the rim.
  const Case cases[] = {
      {"", "585", "380", kMsgTyreWidth},
      {"0.9", "", "", kMsgTyreWidth},
      {"-205", "585", "380", kMsgTyreWidth},
      {"205", "", "380", kMsgTyreHeight},
      {"205", "0", "0", kMsgTyreHeight},
      {"205", "585", "", kMsgRimSize},
      {"205", "585", "0.5", kMsgRimSize},   // rounds to 0
      {"205", "585", "-1e99", kMsgRimSize},
  };
  for (const Case& c : cases) {
    const TyreSizeResult r = ConvertTyreSize(c.w, c.h, c.rim);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, c.message) << c.w << " " << c.h << " " << c.rim;
    EXPECT_TRUE(r.text.empty());
  }
  // The rim is judged after rounding, so 1.5 passes as 2 while 0.5 above fails as 0.
  EXPECT_EQ(ConvertTyreSize("205", "585", "1.5").message, "");  // rounds to 2
}

TEST(UnitConverter, HugeTyreInputsSaturateTheRim) {
  const TyreSizeResult r = ConvertTyreSize("1e99", "1e99", "1e99");
  EXPECT_EQ(r.RimSize, 32767);
  ASSERT_TRUE(r.ok());
  // The rim stops at the 16-bit maximum, and 32767 / 25.4 is 1290.04. Beside 1e99 that rim is
  // negligible, so the sidewall is half the width, 50 %.
  EXPECT_EQ(r.text, "1E+99 / 50 R1290");
  // The height is beyond even a double, and with a width of 1 the percentage would overflow as
  // well; the text must still hold no "inf".
  const TyreSizeResult tall = ConvertTyreSize("1", "1e999", "380");
  ASSERT_TRUE(tall.ok());
  EXPECT_EQ(tall.text.find("inf"), std::string::npos) << tall.text;
}

TEST(UnitConverter, TorqueInputIsHeldAsAFloat) {
  // Above 16777216 neighbouring floats lie 2 apart, so 16777217 falls halfway and goes to the even
  // one.
  EXPECT_EQ(TorqueInputValue("16777217"), 16777216.0f);  // rounded to the float grid
  EXPECT_EQ(TorqueInputValue("12abc"), 12.0f);
  EXPECT_EQ(TorqueInputValue("1e99"), std::numeric_limits<float>::max());
  EXPECT_EQ(TorqueInputValue("-1e99"), -std::numeric_limits<float>::max());
  EXPECT_EQ(TorqueInputValue("abc"), 0.0f);
}
