#pragma once
// The quick unit converter's conversions: single values from common non-SI
// units into the program's internal units, and a metric tyre size (width,
// overall height and rim height in mm) into width / aspect R rim inches.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UnitConvCalc {

// The fixed items of the four unit lists, in list order.
inline constexpr std::array<std::string_view, 4> kDistanceUnits = {"cm", "mm", "in", "ft"};
inline constexpr std::array<std::string_view, 5> kMassUnits = {"t", "lb", "Slug", "Tons (Short)", "Tons (Long)"};
inline constexpr std::array<std::string_view, 3> kPowerUnits = {"ps", "hp", "ft lbf/s"};
inline constexpr std::array<std::string_view, 3> kTorqueUnits = {"kgfm", "lbf ft", "lbf in"};

// The result labels' captions before the first conversion.
inline constexpr std::string_view kDistanceFirstCaption = "is ? m";
inline constexpr std::string_view kMassFirstCaption = "is ? kg";
inline constexpr std::string_view kPowerFirstCaption = "is ? kW";
inline constexpr std::string_view kTorqueFirstCaption = "is ? Nm";

// Each conversion reads the input's leading number (0 for text that is no
// number), matches the unit text exactly against its list's items and returns
// the result label's text, "is " + value + suffix. Empty when the unit text
// names none of the items (no unit chosen yet): the label keeps its text.
std::optional<std::string> ConvertDistance(std::string_view inputText, std::string_view unitText);  // to m, 2 places
std::optional<std::string> ConvertMass(std::string_view inputText, std::string_view unitText);      // to kg, whole
std::optional<std::string> ConvertPower(std::string_view inputText, std::string_view unitText);     // to kW, whole
// The torque input is held as a 32-bit float (limited to the float range).
std::optional<std::string> ConvertTorque(std::string_view inputText, std::string_view unitText);    // to Nm, whole

// The torque input as ConvertTorque holds it: the leading number in a 32-bit
// float; beyond the float range, the largest finite float of its sign.
float TorqueInputValue(std::string_view inputText);

// The fixed messages of a tyre size that cannot be converted.
inline constexpr std::string_view kMsgTyreWidth = "Tyre Width cannot be less than 1mm";
inline constexpr std::string_view kMsgTyreHeight = "Tyre Height cannot be less than 1mm";
inline constexpr std::string_view kMsgRimSize = "Rim Diameter cannot be less than 1mm";

struct TyreSizeResult {
  double TyreWidth = 0;   // mm, as read
  double TyreHeight = 0;  // mm, as read
  int16_t RimSize = 0;    // mm, rounded half to even, saturating at the 16-bit limits
  std::string message;    // the first failed check's message; empty when converted
  std::string text;       // the tyre result text, "205 / 50 R15"; empty on failure

  bool ok() const { return message.empty(); }
};

// Width, overall height and rim height texts in mm to the usual notation:
// aspect = round((height - rim) / 2 / width x 100), rim inches = round(rim / 1000
// x 3.280839895 x 12). A width, height or rim below 1 gives its message.
TyreSizeResult ConvertTyreSize(std::string_view widthText, std::string_view heightText, std::string_view rimText);

}  // namespace UnitConvCalc
