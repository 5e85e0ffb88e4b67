// The appending form of the shown-value text must give exactly what the
// general rule gives: the double rounded half to even, then its shortest text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "units/calc/number_text.h"

namespace {

std::string reference(double value, int decimals) {
  return NumText::DoubleText(NumText::RoundHalfEven(value, decimals));
}

TEST(AppendRoundedText, MatchesTheGeneralRuleOverManyValues) {
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-8, 17);
  std::uniform_int_distribution<int> places(-2, 7);
  for (int i = 0; i < 400000; ++i) {
    const double value = mantissa(rng) * std::pow(10.0, exponent(rng));
    // Also values as the tables see them: 32-bit floats, and exact halves.
    const double asFloat = static_cast<double>(static_cast<float>(value));
    const int decimals = places(rng);
    const double half = (std::round(value * 100) + 0.5) / 100;
    for (double v : {value, asFloat, half}) {
      std::string appended = "x";
      NumText::AppendRoundedText(appended, v, decimals);
      ASSERT_EQ(appended, "x" + reference(v, decimals)) << v << " to " << decimals;
      ASSERT_EQ(NumText::RoundedText(v, decimals), reference(v, decimals)) << v << " to " << decimals;
    }
  }
}

TEST(AppendRoundedText, EdgeValues) {
  const double values[] = {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.015, 0.025, 1e-5, 9.99999e-6, 2.5, -2.5,
                           999999999999999.0, 1e15, -1e15, 123456789012345.67, 4.5e15, 1e300, -1e300,
                           std::nan(""), INFINITY, -INFINITY, 5e-324, 0.1, 0.7, 1.005, 3.50, 12.00};
  for (double v : values)
    for (int decimals = -3; decimals <= 9; ++decimals) {
      std::string appended;
      NumText::AppendRoundedText(appended, v, decimals);
      EXPECT_EQ(appended, reference(v, decimals)) << v << " to " << decimals;
    }
}

}  // namespace
