#pragma once
// Display units: the twelve shown quantities, their unit tables, the unit
// block a quantity holds once a unit is chosen, the conversions a change of
// the speed unit applies to typed target speeds, and the one way a value is
// written in its display unit.
//
// Every value is held internally in one fixed unit (m/s, m, m^2, kPa, kg, N,
// N/m, m/s^2, kW, N m, kW per tonne, N m per kg); a shown value is the internal
// value times the unit's factor, rounded half to even, followed by the suffix.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Units {

// The shown quantities, in the order of the option lists, the unit blocks and
// the options file.
enum class DisplayQuantity : int {
  Speed = 0,
  Distance,
  Area,
  Pressure,
  Mass,
  Force,
  Stiffness,
  Acc,
  Power,
  Torque,
  P2W,
  T2W,
};

inline constexpr int kQuantityCount = 12;

// All twelve quantities in order, for loops.
inline constexpr std::array<DisplayQuantity, kQuantityCount> kAllQuantities = {
    DisplayQuantity::Speed, DisplayQuantity::Distance, DisplayQuantity::Area,      DisplayQuantity::Pressure,
    DisplayQuantity::Mass,  DisplayQuantity::Force,    DisplayQuantity::Stiffness, DisplayQuantity::Acc,
    DisplayQuantity::Power, DisplayQuantity::Torque,   DisplayQuantity::P2W,       DisplayQuantity::T2W,
};

// Conversion constants, as used in the factors (64-bit).
namespace K {
inline constexpr double g = 9.80665;               // standard gravity, m/s^2
inline constexpr double LB = 2.20462262;           // pounds per kilogram
inline constexpr double FT = 3.280839895;          // feet per metre
inline constexpr double IN = 39.37007874;          // inches per metre
inline constexpr double MI = 1.609344;             // kilometres per mile
inline constexpr double KN = 0.868976;             // knots per mile per hour
inline constexpr double R = 0.6818181818181818;    // miles per hour per foot per second
inline constexpr double SL = 32.17404855630175;    // pounds per slug
inline constexpr double PDL = 70.93163522420117;   // poundals per kilogram-force
inline constexpr double ATM = 14.6959494;          // pounds per square inch per atmosphere
}  // namespace K

// One row of a quantity's unit table.
struct UnitRow {
  std::string_view listName;  // English default name: list item and names-table entry
  std::string_view label;     // caption beside the list in the options window
  std::string_view suffix;    // appended to a shown value, starts with a blank
  int16_t decimals;           // rounding digits of a shown value (see QuantityHasOwnDecimals)
  double factor;              // shown = internal x factor (T2W: already rounded to float)
};

// The program's unit block of one quantity.
struct UnitBlock {
  int16_t unit = 0;       // index into the quantity's unit table; 0 is the internal unit
  std::string suffix;     // " km/h"
  int16_t decimals = 0;   // rounding digits
  double factor = 1.0;    // shown = internal x factor
};

// The unit table of a quantity, index 0 first (never empty).
std::span<const UnitRow> UnitTable(DisplayQuantity q);

// Number of units of a quantity (5, 5, 5, 5, 6, 5, 2, 5, 4, 4, 7, 6).
int UnitCount(DisplayQuantity q);

// The English default names table of a quantity, index 0 first.
std::vector<std::string> DefaultUnitNames(DisplayQuantity q);

// True when the quantity's digits follow the chosen unit (Speed, Distance,
// Area, Pressure, Mass, Force, Acc, T2W). Stiffness is fixed at 1 and Torque
// at 0; Power and P2W have no digits of their own (presenters use theirs).
bool QuantityHasOwnDecimals(DisplayQuantity q);

// False only for P2W, whose figure the Info page computes by unit index.
bool QuantityHasFactor(DisplayQuantity q);

// A unit index brought into the table: an index outside 0..n-1 (a damaged
// options file can hold any digit) becomes 0, the internal unit.
int16_t NormaliseUnitIndex(DisplayQuantity q, int index);

// The block a quantity holds before any unit has been chosen (start-up).
// It equals BlockForUnit(q, 0) except that the acceleration digits are 1.
UnitBlock DefaultBlock(DisplayQuantity q);

// The block a quantity holds after its unit `index` was chosen. An index
// outside the table gives the block of unit 0 (its `unit` field says so).
// Fields the quantity does not take per unit keep their start-up value: Power
// and P2W carry decimals 0, P2W carries factor 1; neither is meant to be used.
UnitBlock BlockForUnit(DisplayQuantity q, int index);

// Index of the first name equal (exactly, case-sensitive) to `text`, or -1.
int MatchUnitName(std::span<const std::string> names, std::string_view text);

// The unit label the options window shows when it pushes the current units
// into its lists: the table's label, except "ton" for both mass ton units and
// "ps/t" for metric horsepower per tonne. No label for an index outside the table.
std::optional<std::string_view> PanelLabelOnApply(DisplayQuantity q, int index);

// A value in its display unit: internal x factor, rounded half to even to the
// block's digits, written as a plain decimal number, then the suffix.
std::string FormatValue(double internalValue, const UnitBlock& block);
// The same with the presenter's own digits (Power, or a fixed format).
std::string FormatValue(double internalValue, const UnitBlock& block, int decimals);

// ---------------------------------------------------------------------------
// Speed unit changes.

// Speed unit indices.
inline constexpr int kSpeedMps = 0;
inline constexpr int kSpeedKmh = 1;
inline constexpr int kSpeedMph = 2;
inline constexpr int kSpeedKnots = 3;
inline constexpr int kSpeedFtps = 4;

// True when a change from speed unit `oldUnit` to `newUnit` converts the
// target speeds: both are speed units (0..4) and they differ.
bool SpeedChangeConverts(int oldUnit, int newUnit);

// A speed value converted from `oldUnit` to `newUnit` with the steps of the
// conversion table applied left to right. Returns the value unchanged when
// SpeedChangeConverts is false.
double ConvertSpeedValue(double value, int oldUnit, int newUnit);

// The new text of a target-speed box: its leading number (0 for text that is
// no number) converted, rounded half to even to 1 place, written as text.
// Empty when the change converts nothing (same unit, or an old unit outside 0..4).
std::optional<std::string> ConvertSpeedBoxText(std::string_view boxText, int oldUnit, int newUnit);

// The target-speed slider maximum set before the boxes are converted, so that
// a converted speed fits: km/h 720 always; mph 447 from m/s or kn; kn 388 from
// m/s; ft/s 656 unless from km/h. Empty when the maxima stay as they are.
std::optional<int32_t> SpeedSliderMaxBeforeConversion(int oldUnit, int newUnit);

// The target-speed slider maximum set at the end of a speed-unit selection:
// 200 m/s in the unit, cut to a whole number (m/s 200, mph 447, kn 388,
// ft/s 656). Empty for km/h (its 720 was set before the conversion) and for
// an index outside the table.
std::optional<int32_t> SpeedSliderMaxAfterSelection(int unit);

}  // namespace Units
