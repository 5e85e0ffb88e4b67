#pragma once
// Numbers to text and back, the one way the whole program does it: "." as the
// decimal symbol whatever the process locale says, no thousands separator,
// no trailing zeros, never "-0".
#include <cstdint>
#include <string>
#include <string_view>

namespace NumText {

// A 32-bit float's text: at most 7 significant digits, shortest form of that
// rounding ("0.82f * 100" shows "82", 3.6f shows "3.6").
std::string FloatText(float value);

// A 64-bit float's text: at most 15 significant digits.
std::string DoubleText(double value);

// An integer's decimal digits.
std::string IntText(long long value);

// value rounded to `decimals` places: scaled by 10^decimals in 64-bit
// arithmetic, rounded half to even, scaled back. Non-finite values pass through.
double RoundHalfEven(double value, int decimals);

// Whole-number conversions, rounding half to even. They saturate at the
// limits of the type; NaN gives 0.
int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);

// Saturating truncation toward zero (for coordinates and the like); NaN gives 0.
int32_t TruncToInt32(double value);

// The leading number of a text: leading blanks skipped, then an optional sign,
// digits with an optional "." and fraction, and an optional exponent. Text that
// does not start with a number gives 0. "inf" and "nan" are not numbers. A value
// beyond the range of a double gives the largest finite double of that sign.
double LeadingNumber(std::string_view text);

// A shown value: rounded half to even to `decimals` places and written as text.
std::string RoundedText(double value, int decimals);
// The same text appended to `out` (the form long tables are built with).
void AppendRoundedText(std::string& out, double value, int decimals);

}  // namespace NumText
