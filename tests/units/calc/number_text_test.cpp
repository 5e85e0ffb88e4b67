/*
 * Pins how NumText turns numbers into shown text, rounds them and reads them back from text. The
 * table-driven tests print the failing input, so a broken case can be found from the log. One rule
 * runs through them: NaN becomes 0, and a value beyond a type's range ends at a finite limit, so
 * neither "inf" nor a minus sign on zero is ever shown.
 */
#include "units/calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace NumText;

TEST(NumberText, FloatTextUsesSevenSignificantDigits) {
  struct Case { float v; const char* text; };
  // Seven digits hide the noise of 32-bit arithmetic: 0.82f * 100.0f only has to land very near 82
  // to show as "82".
  const Case cases[] = {
      {3.6f, "3.6"}, {1.0f, "1"}, {5.7f, "5.7"}, {7.5f, "7.5"}, {0.82f * 100.0f, "82"},
      {0.561f, "0.561"}, {104.5f, "104.5"}, {1.0f / 3.0f, "0.3333333"}, {-2.25f, "-2.25"},
      {-0.0f, "0"}, {0.0f, "0"}, {1234567.0f, "1234567"}, {0.2213f, "0.2213"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatText(c.v), c.text) << c.v;
}

TEST(NumberText, DoubleTextUsesFifteenSignificantDigits) {
  struct Case { double v; const char* text; };
  // In double, 0.1 + 0.2 is 0.30000000000000004; fifteen digits leave 0.300000000000000, and
  // dropping the trailing zeros gives "0.3".
  const Case cases[] = {
      {4.0, "4"}, {1.35, "1.35"}, {0.85, "0.85"}, {0.1 + 0.2, "0.3"}, {16.6666666666667, "16.6666666666667"},
      {100.0 / 6.0, "16.6666666666667"}, {-0.0, "0"}, {3.6 / 1.609344, "2.2369362920544"}, {120.0, "120"},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleText(c.v), c.text) << c.v;
}

TEST(NumberText, ExtremeValuesUseAnExponentNeverInfOrNan) {
  EXPECT_EQ(DoubleText(1e20), "1E+20");
  EXPECT_EQ(FloatText(1e-7f), "1E-07");
  EXPECT_EQ(DoubleText(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(DoubleText(std::numeric_limits<double>::infinity()).find("inf"), std::string::npos);
  EXPECT_EQ(LeadingNumber(DoubleText(1e20)), 1e20);
}

TEST(NumberText, RoundingHalvesGoToEven) {
  struct Case { double v; int decimals; double expected; };
  // Ties are judged after scaling: 0.25 to one decimal becomes 2.5, goes to the even 2 and comes
  // back as 0.2.
  const Case cases[] = {
      {0.5, 0, 0}, {1.5, 0, 2}, {2.5, 0, 2}, {-2.5, 0, -2}, {104.5, 0, 104}, {0.25, 1, 0.2},
      {0.35, 1, 0.4},  // 3.5 after scaling in double
      {16.5, 0, 16}, {17.5, 0, 18}, {1.23456, 2, 1.23}, {-0.04, 1, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundHalfEven(c.v, c.decimals), c.expected) << c.v << " " << c.decimals;
  // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the table above cannot see a leftover sign;
  // this line does.
  EXPECT_FALSE(std::signbit(RoundHalfEven(-0.04, 1)));
  EXPECT_EQ(RoundedText(-0.04, 1), "0");
  EXPECT_EQ(RoundedText(62.1371192237334, 1), "62.1");
}

TEST(NumberText, WholeNumberConversionsRoundToEvenAndSaturate) {
  EXPECT_EQ(RoundToInt32(16.5), 16);
  EXPECT_EQ(RoundToInt32(17.5), 18);
  EXPECT_EQ(RoundToInt32(-3.5), -4);
  EXPECT_EQ(RoundToInt32(9e99), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt32(-9e99), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt16(40000.0), 32767);
  EXPECT_EQ(RoundToInt16(2.5), 2);
  // Truncation drops the fraction towards zero, where rounding would give -2.
  EXPECT_EQ(TruncToInt32(-1.9), -1);
  EXPECT_EQ(TruncToInt32(1e300), std::numeric_limits<int32_t>::max());
}

TEST(NumberText, LeadingNumberReadsThePrefixOnly) {
  struct Case { const char* text; double v; };
  // Reading stops at the first character that cannot continue the number: a comma ends "3,5" at 3,
  // and an exponent without digits is ignored, so "2e+" is 2. Text with no number in front gives
  // 0, the words "inf" and "nan" included.
  const Case cases[] = {
      {"3.5", 3.5}, {"  3.5", 3.5}, {"3,5", 3}, {"3.", 3}, {".5", 0.5}, {"-1.25x", -1.25}, {"+7", 7},
      {"", 0}, {"abc", 0}, {"x3", 0}, {"-", 0}, {".", 0}, {"inf", 0}, {"nan", 0}, {"-inf", 0},
      {"1e3", 1000}, {"9e99", 9e99}, {"2e", 2}, {"2e+", 2}, {"1E-2", 0.01}, {" Gear1: 3.6", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.v) << '"' << c.text << '"';
}

TEST(NumberText, LeadingNumberOutOfRangeStaysFinite) {
  EXPECT_EQ(LeadingNumber("1e999"), std::numeric_limits<double>::max());
  EXPECT_EQ(LeadingNumber("-1e999"), -std::numeric_limits<double>::max());
  EXPECT_EQ(LeadingNumber("1e-999"), 0.0);
  // Plain digits can overflow too: 400 nines exceed the largest double, about 1.8e308, without any
  // exponent.
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), std::numeric_limits<double>::max());
}

TEST(NumberText, AnInfiniteFloatShowsAsTheLargestFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(FloatText(inf), FloatText(std::numeric_limits<float>::max()));
  EXPECT_EQ(FloatText(inf), "3.402823E+38");
  EXPECT_EQ(FloatText(-inf), "-3.402823E+38");
  EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "0");
}
