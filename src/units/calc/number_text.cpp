#include "units/calc/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace NumText {
namespace {

// Formats with `digits` significant digits in general form, then removes the
// trailing zeros of the fraction and of an exponent's mantissa.
std::string generalText(double value, int digits) {
  if (std::isnan(value)) return "0";
  if (value == 0.0) return "0";  // also -0
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();

  char buf[64];
  // Decide between plain and exponent form from the rounded decimal exponent.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  if (ec != std::errc()) return "0";
  std::string sci(buf, end);
  const auto epos = sci.find('e');
  const int exponent = std::stoi(sci.substr(epos + 1));

  std::string text;
  if (exponent >= -5 && exponent < digits) {
    const int decimals = std::max(0, digits - 1 - exponent);
    auto [fend, fec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (fec != std::errc()) return "0";
    text.assign(buf, fend);
    if (text.find('.') != std::string::npos) {
      while (!text.empty() && text.back() == '0') text.pop_back();
      if (!text.empty() && text.back() == '.') text.pop_back();
    }
  } else {
    std::string mantissa = sci.substr(0, epos);
    if (mantissa.find('.') != std::string::npos) {
      while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
      if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    char expbuf[16];
    auto [xend, xec] = std::to_chars(expbuf, expbuf + sizeof expbuf, exponent < 0 ? -exponent : exponent);
    (void)xec;
    std::string expDigits(expbuf, xend);
    if (expDigits.size() < 2) expDigits.insert(0, "0");
    text = mantissa + (exponent < 0 ? "E-" : "E+") + expDigits;
  }
  if (text == "-0") text = "0";
  return text;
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

std::string FloatText(float value) { return generalText(static_cast<double>(value), 7); }

std::string DoubleText(double value) { return generalText(value, 15); }

std::string IntText(long long value) { return std::to_string(value); }

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, decimals);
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

std::string RoundedText(double value, int decimals) { return DoubleText(RoundHalfEven(value, decimals)); }

}  // namespace NumText
