// Number texts at the edges of their forms: where plain turns into the
// exponent form, values whose shortest text is longer than the digits shown,
// subnormal values.
#include "units/calc/number_text.h"

#include <gtest/gtest.h>

using namespace NumText;

TEST(NumberTextForms, DoubleTextAtTheEdges) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {999999999999999.0, "999999999999999"},
      {999999999999999.62, "1E+15"},  // rounds up into the exponent form
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1e21, "1E+21"},
      {1e-5, "0.00001"},
      {1.23e-5, "0.0000123"},
      {1.23e-6, "1.23E-06"},
      {9.99999e-6, "9.99999E-06"},
      {0.00012345678901234567, "0.000123456789012346"},
      {0.1 + 0.2, "0.3"},
      {123456.5, "123456.5"},
      {-1234.5, "-1234.5"},
      {100.0, "100"},
      {1965.0, "1965"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},  // subnormal
      {2.2250738585072014e-308, "2.2250738585072E-308"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleText(c.v), c.text) << c.v;
}

TEST(NumberTextForms, FloatTextAtTheEdges) {
  struct Case {
    float v;
    const char* text;
  };
  const Case cases[] = {
      {3.6f, "3.6"},       {0.1f, "0.1"},         {0.5f, "0.5"},        {16777216.0f, "1.677722E+07"},
      {9999999.0f, "9999999"}, {99999992.0f, "9.999999E+07"}, {9.99999975e-06f, "0.00001"}, {1.0e-6f, "1E-06"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.v), c.text) << c.v;
}

TEST(NumberTextForms, RoundedTextsOfATable) {
  EXPECT_EQ(RoundedText(1965.1996344704417, 0), "1965");
  EXPECT_EQ(RoundedText(0.09077338553896991, 1), "0.1");
  EXPECT_EQ(RoundedText(1.815467710779398, 2), "1.82");
  EXPECT_EQ(RoundedText(70.85, 2), "70.85");
  EXPECT_EQ(RoundedText(-0.0004, 2), "0");
}
