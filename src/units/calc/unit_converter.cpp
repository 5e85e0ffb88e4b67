/*
 * Converts typed numbers into metres, kilograms, kilowatts or newton metres as ready-to-show text,
 * and builds a tyre size label from three measurements. Each unit converter parses with
 * LeadingNumber, picks a factor by exact unit name and hands the result to resultText; an unknown
 * name yields no value. Text without a number counts as 0, which the converters show as 0 but the
 * tyre calculation answers with a message.
 */
#include "units/calc/unit_converter.h"

#include <cmath>
#include <limits>

#include "units/calc/display_units.h"
#include "units/calc/number_text.h"

namespace UnitConvCalc {
namespace {

constexpr double kFeetPerMetre = Units::K::FT;
constexpr double kInchesPerMetre = Units::K::IN;
constexpr double kPoundsPerKg = Units::K::LB;
constexpr double kPoundsPerSlug = Units::K::SL;
constexpr double kLbfFtPerNm = 0.737310284547655;

std::string resultText(double value, int decimals, std::string_view suffix) {
  return "is " + NumText::RoundedText(value, decimals) + std::string(suffix);
}

// A double held in a 32-bit float: beyond the float range it stays at the
// largest finite float of its sign.
float toFloat(double v) {
  // The limits are tested before the cast because converting a double outside the float range is
  // undefined behaviour.
  constexpr double maxFloat = std::numeric_limits<float>::max();
  if (v > maxFloat) return std::numeric_limits<float>::max();
  if (v < -maxFloat) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

}  // namespace

std::optional<std::string> ConvertDistance(std::string_view inputText, std::string_view unitText) {
  const double x = NumText::LeadingNumber(inputText);
  double m;
  if (unitText == "cm") m = x / 100;
  else if (unitText == "mm") m = x / 1000;
  else if (unitText == "ft") m = x / kFeetPerMetre;
  else if (unitText == "in") m = x / kInchesPerMetre;
  else return std::nullopt;
  // Two decimals are kept, so "254" with "cm" shows "is 2.54 m", while "4" with "mm" shows "is 0
  // m".
  return resultText(m, 2, " m");
}

std::optional<std::string> ConvertMass(std::string_view inputText, std::string_view unitText) {
  const double x = NumText::LeadingNumber(inputText);
  double kg;
  if (unitText == "t") kg = x * 1000;
  else if (unitText == "lb") kg = x / kPoundsPerKg;
  else if (unitText == "Slug") kg = x * kPoundsPerSlug / kPoundsPerKg;
  else if (unitText == "Tons (Short)") kg = x * 2000 / kPoundsPerKg;
  else if (unitText == "Tons (Long)") kg = x * 2240 / kPoundsPerKg;
  else return std::nullopt;
  return resultText(kg, 0, " kg");
}

std::optional<std::string> ConvertPower(std::string_view inputText, std::string_view unitText) {
  const double x = NumText::LeadingNumber(inputText);
  double kw;
  if (unitText == "ps") kw = x / 1.35962;
  else if (unitText == "hp") kw = x / 1.341;
  else if (unitText == "ft lbf/s") kw = x / 737.55;
  else return std::nullopt;
  return resultText(kw, 0, " kW");
}

// ConvertTorque calculates from this narrowed value, so digits beyond float precision are gone
// before its factor is applied.
float TorqueInputValue(std::string_view inputText) { return toFloat(NumText::LeadingNumber(inputText)); }

std::optional<std::string> ConvertTorque(std::string_view inputText, std::string_view unitText) {
  const double x = TorqueInputValue(inputText);
  double nm;
  if (unitText == "kgfm") nm = x * 9.80665;
  else if (unitText == "lbf ft") nm = x / kLbfFtPerNm;
  else if (unitText == "lbf in") nm = x / kLbfFtPerNm / 12;
  else return std::nullopt;
  return resultText(nm, 0, " Nm");
}

TyreSizeResult ConvertTyreSize(std::string_view widthText, std::string_view heightText, std::string_view rimText) {
  TyreSizeResult r;
  r.TyreHeight = NumText::LeadingNumber(heightText);
  r.TyreWidth = NumText::LeadingNumber(widthText);
  // Rounding half to even comes before the check below, so "0.5" becomes 0 and is refused, while
  // "0.6" becomes 1 and passes.
  r.RimSize = NumText::RoundToInt16(NumText::LeadingNumber(rimText));

  if (r.TyreWidth < 1) {
    r.message = kMsgTyreWidth;
  } else if (r.TyreHeight < 1) {
    r.message = kMsgTyreHeight;
  } else if (r.RimSize < 1) {
    r.message = kMsgRimSize;
  } else {
    // Sidewall height, half of tyre height minus rim, as a percentage of the width. Width 200,
    // height 621 and rim 381 give 240 / 2 / 200 * 100 = 60, and the text "200 / 60 R15".
    const double aspect = NumText::RoundHalfEven((r.TyreHeight - r.RimSize) / 2 / r.TyreWidth * 100, 0);
    // Goes from millimetres to metres, feet and then inches: 381 is 0.381 m, or about 15 inches.
    const double rim = NumText::RoundHalfEven(r.RimSize / 1000.0 * kFeetPerMetre * 12, 0);
    r.text = NumText::DoubleText(r.TyreWidth) + " / " + NumText::DoubleText(aspect) + " R" + NumText::DoubleText(rim);
  }
  return r;
}

}  // namespace UnitConvCalc
