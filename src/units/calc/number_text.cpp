#include "units/calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace NumText {
namespace {

// A decimal number as digits: sign, significant digits (no trailing zeros)
// and the decimal exponent of the first digit.
struct Decimal {
  bool negative = false;
  char digits[32];
  int count = 0;
  int exponent = 0;
};

// The digits and exponent of to_chars output (plain or scientific).
bool readDecimal(const char* first, const char* last, Decimal& d) {
  d = Decimal{};
  const char* p = first;
  if (p < last && *p == '-') {
    d.negative = true;
    ++p;
  }
  int pointAt = -1;  // digits before the point
  int seen = 0;      // digits read, leading zeros included
  int leading = 0;   // leading zeros
  for (; p < last && *p != 'e'; ++p) {
    if (*p == '.') {
      pointAt = seen;
      continue;
    }
    if (d.count == 0 && *p == '0') {
      ++leading;
    } else {
      if (d.count >= static_cast<int>(sizeof d.digits)) return false;
      d.digits[d.count++] = *p;
    }
    ++seen;
  }
  if (pointAt < 0) pointAt = seen;
  int exp10 = 0;
  if (p < last) {  // 'e'
    ++p;
    const bool negExp = p < last && *p == '-';
    if (p < last && (*p == '-' || *p == '+')) ++p;
    for (; p < last; ++p) exp10 = exp10 * 10 + (*p - '0');
    if (negExp) exp10 = -exp10;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) return false;
  d.exponent = pointAt - leading - 1 + exp10;
  return true;
}

// Formats with `digits` significant digits in general form (plain from 1E-05
// to below 1E+digits, else with an exponent), without trailing zeros.
std::string generalText(double value, int digits) {
  if (std::isnan(value)) return "0";
  if (value == 0.0) return "0";
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();

  char buf[64];
  Decimal d;
  // The shortest text that reads back as the value: when it has no more
  // significant digits than asked for, rounding to that many digits gives it.
  // (Subnormal values have too coarse a spacing for that.)
  const bool normal = std::fabs(value) >= std::numeric_limits<double>::min();
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (!normal || ec != std::errc() || !readDecimal(buf, end, d) || d.count > digits) {
    auto [send, sec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    if (sec != std::errc() || !readDecimal(buf, send, d)) return "0";
  }

  std::string text;
  text.reserve(32);
  if (d.negative) text += '-';
  const int e = d.exponent;
  const int n = d.count;
  if (e >= -5 && e < digits) {
    if (e < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-e - 1), '0');
      text.append(d.digits, static_cast<std::size_t>(n));
    } else {
      const int whole = e + 1;
      for (int i = 0; i < whole; ++i) text += i < n ? d.digits[i] : '0';
      if (n > whole) {
        text += '.';
        text.append(d.digits + whole, static_cast<std::size_t>(n - whole));
      }
    }
  } else {
    text += d.digits[0];
    if (n > 1) {
      text += '.';
      text.append(d.digits + 1, static_cast<std::size_t>(n - 1));
    }
    const int magnitude = e < 0 ? -e : e;
    text += e < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    char expbuf[8];
    const auto [xend, xec] = std::to_chars(expbuf, expbuf + sizeof expbuf, magnitude);
    (void)xec;
    text.append(expbuf, xend);
  }
  if (text == "-0") text = "0";
  return text;
}

// 10^n for the decimals a shown value uses, each exactly what std::pow gives.
struct PowersOfTen {
  static constexpr int kCount = 23;
  double value[kCount];
  PowersOfTen() {
    for (int n = 0; n < kCount; ++n) value[n] = std::pow(10.0, n);
  }
};
const PowersOfTen& powersOfTen() {
  static const PowersOfTen table;
  return table;
}

double scaleFor(int decimals) {
  if (decimals >= 0 && decimals < PowersOfTen::kCount) return powersOfTen().value[decimals];
  return std::pow(10.0, decimals);
}

// The text of n / 10^decimals for a whole number n with |n| < 10^15 and
// 0 <= decimals <= 5: its digits with the point put in and trailing zeros
// dropped. That is exactly the shortest text of the double nearest to the
// quotient: below 10^15 the spacing of doubles is under a unit of the last
// place, so no shorter digit string reads back as the same double, and the
// text has at most 15 digits and no exponent (nonzero values stay >= 1E-05).
void appendScaledWhole(std::string& out, long long n, int decimals) {
  if (n == 0) {
    out += '0';
    return;
  }
  if (n < 0) {
    out += '-';
    n = -n;
  }
  char digits[24];
  int count = 0;
  while (n > 0) {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  // digits[] holds the number backwards; drop trailing zeros of the fraction.
  int fraction = decimals;
  int first = 0;
  while (fraction > 0 && digits[first] == '0') {
    ++first;
    --fraction;
  }
  const int whole = count - decimals;  // digits before the point (may be <= 0)
  if (whole <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-whole), '0');
    for (int i = count - 1; i >= first; --i) out += digits[i];
    return;
  }
  for (int i = count - 1; i >= count - whole; --i) out += digits[i];
  if (fraction > 0) {
    out += '.';
    for (int i = count - whole - 1; i >= first; --i) out += digits[i];
  }
}

template <typename Int>
Int saturate(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (value <= lo) return std::numeric_limits<Int>::min();
  if (value >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace

std::string FloatText(float value) {
  // An infinite float shows as the largest float of its sign, not of a double.
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  return generalText(static_cast<double>(value), 7);
}

std::string DoubleText(double value) { return generalText(value, 15); }

std::string IntText(long long value) { return std::to_string(value); }

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = scaleFor(decimals);
  const double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  const double rounded = std::nearbyint(scaled) / scale;  // default mode: to nearest, ties to even
  return rounded == 0.0 ? 0.0 : rounded;
}

int32_t RoundToInt32(double value) { return saturate<int32_t>(std::nearbyint(value)); }

int16_t RoundToInt16(double value) { return saturate<int16_t>(std::nearbyint(value)); }

int32_t TruncToInt32(double value) { return saturate<int32_t>(std::trunc(value)); }

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digitsStart = i;
  size_t mantissaDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0.0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > expStart) end = j;
  }
  const bool negative = text[start] == '-';
  // from_chars takes no leading '+'; parse the unsigned part and apply the sign.
  std::string_view body = text.substr(digitsStart, end - digitsStart);
  std::string copy(body);
  if (!copy.empty() && copy.front() == '.') copy.insert(copy.begin(), '0');
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value, std::chars_format::general);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Too large gives the largest double; too small gives 0.
    const auto epos = copy.find_first_of("eE");
    const bool huge = epos == std::string::npos || copy.find('-', epos) == std::string::npos;
    value = huge ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc()) {
    return 0.0;
  }
  if (!std::isfinite(value)) value = std::numeric_limits<double>::max();
  value = negative ? -value : value;
  return value == 0.0 ? 0.0 : value;
}

std::string RoundedText(double value, int decimals) {
  std::string text;
  AppendRoundedText(text, value, decimals);
  return text;
}

void AppendRoundedText(std::string& out, double value, int decimals) {
  if (decimals >= 0 && decimals <= 5 && std::isfinite(value)) {
    // RoundHalfEven's own steps, stopping at the whole number n.
    const double scaled = value * scaleFor(decimals);
    if (std::isfinite(scaled)) {
      const double n = std::nearbyint(scaled);
      if (std::fabs(n) < 1e15) {
        appendScaledWhole(out, static_cast<long long>(n), decimals);
        return;
      }
    }
  }
  out += DoubleText(RoundHalfEven(value, decimals));
}

}  // namespace NumText
