/*
 * Turns a chosen display unit into a suffix, digits and a factor, and writes internally held
 * values with them. A quantity's number picks its unit table and its start-up row, and a unit's
 * position in the table is its index, so the order of rows is part of the interface. Blocks start
 * from the start-up row and take over only the fields their quantity varies by unit. The speed
 * functions reparse typed text, convert it directly between the two units and give the slider
 * maxima to set before and after. The tables are constant and no function keeps state.
 */
#include "units/calc/display_units.h"

#include "units/calc/number_text.h"

namespace Units {
namespace {

using namespace K;

// Factors are written left to right exactly as the unit definitions give them;
// "x ^ 2" is x * x.

constexpr UnitRow kSpeed[] = {
    {"Meters per Second", "m/s", " m/s", 1, 1},
    {"Kilometers per Hour", "km/h", " km/h", 1, 3.6},
    {"Miles per Hour", "mph", " mph", 1, 3.6 / MI},
    {"Nautical Miles per Hour (Knots)", "kn", " kn", 1, 3.6 / MI * KN},
    {"Feet per Second", "ft/s", " ft/s", 1, FT},
};

constexpr UnitRow kDistance[] = {
    {"Meters", "m", " m", 2, 1},
    {"Centimeters", "cm", " cm", 1, 100},
    {"Millimeters", "mm", " mm", 0, 1000},
    {"Inches", "in", " in", 1, IN},
    {"Feet", "ft", " ft", 2, IN / 12},
};

constexpr UnitRow kArea[] = {
    {"Square Meters", "m^2", " m^2", 2, 1},
    {"Square Centimeters", "cm^2", " cm^2", 0, 100.0 * 100.0},
    {"Square Millimeters", "mm^2", " mm^2", 0, 1000.0 * 1000.0},
    {"Square Inches", "in^2", " in^2", 0, FT * FT * 144},
    {"Square Feet", "ft^2", " ft^2", 1, FT * FT},
};

// Inches per centimetre, 0.3937; its square turns pounds per square centimetre into pounds per
// square inch.
constexpr double kInPerCm = IN / 100;

// The psi factor in steps: 2.20462262 / 0.155 gives about 14.223 psi per kilogram-force per square
// centimetre, / g gives 1.4504, and / 10 gives 0.14504 psi per kPa. The atmosphere row divides
// that by ATM, about 0.00987.
constexpr UnitRow kPressure[] = {
    {"Kilopascals", "kPa", " kPa", 0, 1},
    {"Kilograms per Square Centimeter", "kg/cm^2", " kg/cm^2", 2, 0.1 / g},
    {"Bar", "bar", " bar", 2, 0.01},
    {"Atmospheres", "atm", " atm", 2, LB / (kInPerCm * kInPerCm) / g / 10 / ATM},
    {"Pounds per Square Inch", "psi", " psi", 1, LB / (kInPerCm * kInPerCm) / g / 10},
};

// Indices 4 and 5 of this table are also written as numbers in PanelLabelOnApply, so moving the
// ton rows means changing them there.
constexpr UnitRow kMass[] = {
    {"Kilograms", "kg", " kg", 0, 1},
    {"Tonnes", "t", " t", 2, 0.001},
    {"Pounds", "lb", " lb", 0, LB},
    {"Slug", "slug", " slug", 1, LB / SL},
    {"Tons (Short)", "ton (US)", " ton", 2, LB / 2000},
    {"Tons (Long)", "ton (UK)", " ton", 2, LB / 2240},
};

constexpr UnitRow kForce[] = {
    {"Newtons", "N", " N", 0, 1},
    {"Sthenes (Kilonewtons)", "kN", " kN", 1, 1.0 / 1000},
    {"Kiloponds", "kp", " kp", 0, 1 / g},
    {"Poundals", "pdl", " pdl", 0, PDL / g},
    {"Pounds-force", "lbf", " lbf", 0, LB / g},
};

constexpr UnitRow kStiffness[] = {
    {"Sthenes per Meter", "kN/m", " kN/m", 1, 1.0 / 1000},
    {"Pounds per Inch", "lb/in", " lb/in", 1, 1 / (g / LB * (IN / 1000) * 1000)},
};

constexpr UnitRow kAcc[] = {
    {"Meters per Second Squared", "m/s^2", " m/s^2", 2, 1},
    {"Gal", "gal", " gal", 1, 100},
    {"Rate of free fall", "gn", " gn", 2, 1 / g},
    {"Feet per Second Squared", "ft/s^2", " ft/s^2", 1, FT},
    {"Inches per Second Squared", "in/s^2", " in/s^2", 0, IN},
};

// Power has no digits of its own; the rows carry 0.
constexpr UnitRow kPower[] = {
    {"Kilowatts", "kW", " kW", 0, 1},
    {"Horsepower (Metric)", "PS", " PS", 0, 1.35962},
    {"Horsepower (Original)", "hp", " hp", 0, 1.341},
    {"Feet Pound-force per Second", "ft lbf/s", " ft lbf/s", 0, 737.55},
};

constexpr UnitRow kTorque[] = {
    {"Newton Meters", "Nm", " Nm", 0, 1},
    {"Kilogram-force Meters", "kgfm", " kgfm", 0, 1 / g},
    {"Pound-force Feet", "lbf ft", " lbf ft", 0, 0.737310284547655},
    {"Pound-force Inches", "lbf in", " lbf in", 0, 8.84772341457186},
};

// Power-to-weight: index and suffix only; the figure is computed by index.
constexpr UnitRow kP2W[] = {
    {"Kilowatts per Tonne", "kW/t", " kW/t", 0, 1},
    {"Kilograms per Kilowatt", "kg/kW", " kg/kW", 0, 1},
    {"Horsepower per Tonne", "PS/t", " PS/t", 0, 1},
    {"Horsepower per Ton (Short)", "hp/ton (US)", " hp/ton", 0, 1},
    {"Horsepower per Ton (Long)", "hp/ton (UK)", " hp/ton", 0, 1},
    {"Horsepower per Slug", "hp/slug", " hp/slug", 0, 1},
    {"Pound per Horsepower", "lb/hp", " lb/hp", 0, 1},
};

// The torque-to-weight factor is a 32-bit float.
constexpr double asFloat(double v) { return static_cast<double>(static_cast<float>(v)); }

// Internally this is N m per kilogram. Each pound-based numerator is the matching kTorque factor
// times the pounds in the unit of mass: 0.7373 * 2000 for the short ton, * 2240 for the long one,
// 8.8477 * SL for the slug. Dividing by LB then turns per kilogram into per pound.
constexpr UnitRow kT2W[] = {
    {"Newton Meters per Tonne", "Nm/t", " Nm/t", 0, asFloat(1000)},
    {"Newton Meters per Kilogram", "Nm/kg", " Nm/kg", 2, asFloat(1)},
    {"Pound Feet per Ton (Short)", "lb ft/ton (US)", " lb ft/ton", 0, asFloat(1474.62056909531 / LB)},
    {"Pound Feet per Ton (Long)", "lb ft/ton (UK)", " lb ft/ton", 0, asFloat(1651.5750373867472 / LB)},
    {"Inch Pounds per Slug", "lb in/slug", " lb in/slug", 0, asFloat(284.6670827531629 / LB)},
    {"Inch Pounds per Pound", "lb in/lb", " lb in/lb", 2, asFloat(8.84772341457186 / LB)},
};

// Start-up blocks, before any unit is chosen.
struct DefaultRow {
  std::string_view suffix;
  int16_t decimals;
  double factor;
};

// Indexed by the quantity's number, so the rows must stay in the order of DisplayQuantity. A
// missing row would still compile and leave an empty suffix and a factor of 0.
constexpr DefaultRow kDefaults[kQuantityCount] = {
    {" m/s", 1, 1},          // Speed
    {" m", 2, 1},            // Distance
    {" m^2", 2, 1},          // Area
    {" kPa", 0, 1},          // Pressure
    {" kg", 0, 1},           // Mass
    {" N", 0, 1},            // Force
    {" kN/m", 1, 1.0 / 1000},  // Stiffness
    {" m/s^2", 1, 1},        // Acc: 1 digit until a unit is chosen
    {" kW", 0, 1},           // Power: no digits of its own
    {" Nm", 0, 1},           // Torque
    {" kW/t", 0, 1},         // P2W: neither digits nor factor are used
    {" Nm/t", 0, asFloat(1000)},  // T2W
};

constexpr int qi(DisplayQuantity q) { return static_cast<int>(q); }

// The enum has int as its underlying type, so a cast can produce any int; this check guards the
// subscript into kDefaults.
bool validQuantity(DisplayQuantity q) { return qi(q) >= 0 && qi(q) < kQuantityCount; }

}  // namespace

std::span<const UnitRow> UnitTable(DisplayQuantity q) {
  switch (q) {
    case DisplayQuantity::Speed: return kSpeed;
    case DisplayQuantity::Distance: return kDistance;
    case DisplayQuantity::Area: return kArea;
    case DisplayQuantity::Pressure: return kPressure;
    case DisplayQuantity::Mass: return kMass;
    case DisplayQuantity::Force: return kForce;
    case DisplayQuantity::Stiffness: return kStiffness;
    case DisplayQuantity::Acc: return kAcc;
    case DisplayQuantity::Power: return kPower;
    case DisplayQuantity::Torque: return kTorque;
    case DisplayQuantity::P2W: return kP2W;
    case DisplayQuantity::T2W: return kT2W;
  }
  // Reached only by a value that is no enumerator. Falling back to Speed agrees with DefaultBlock,
  // so suffix, digits and factor still belong to one quantity.
  return kSpeed;
}

int UnitCount(DisplayQuantity q) { return static_cast<int>(UnitTable(q).size()); }

std::vector<std::string> DefaultUnitNames(DisplayQuantity q) {
  std::vector<std::string> names;
  for (const UnitRow& row : UnitTable(q)) names.emplace_back(row.listName);
  return names;
}

bool QuantityHasOwnDecimals(DisplayQuantity q) {
  switch (q) {
    case DisplayQuantity::Stiffness:
    case DisplayQuantity::Power:
    case DisplayQuantity::Torque:
    case DisplayQuantity::P2W: return false;
    default: return true;
  }
}

bool QuantityHasFactor(DisplayQuantity q) { return q != DisplayQuantity::P2W; }

int16_t NormaliseUnitIndex(DisplayQuantity q, int index) {
  // The range is tested on the int, before narrowing: 65537 cast first would become 1 and pass as
  // a real unit.
  return (index >= 0 && index < UnitCount(q)) ? static_cast<int16_t>(index) : int16_t{0};
}

UnitBlock DefaultBlock(DisplayQuantity q) {
  const DefaultRow& d = kDefaults[validQuantity(q) ? qi(q) : 0];
  return UnitBlock{0, std::string(d.suffix), d.decimals, d.factor};
}

UnitBlock BlockForUnit(DisplayQuantity q, int unitIndex) {
  UnitBlock block = DefaultBlock(q);
  const int16_t i = NormaliseUnitIndex(q, unitIndex);
  const UnitRow& row = UnitTable(q)[static_cast<size_t>(i)];
  block.unit = i;
  block.suffix = std::string(row.suffix);
  // Choosing unit 0 of Acc raises its digits here from the start-up 1 to the table's 2, while
  // Stiffness keeps its 1 whatever the row says.
  if (QuantityHasOwnDecimals(q)) block.decimals = row.decimals;
  if (QuantityHasFactor(q)) block.factor = row.factor;
  return block;
}

int MatchUnitName(std::span<const std::string> names, std::string_view text) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string_view> PanelLabelOnApply(DisplayQuantity q, int unitIndex) {
  // Unlike BlockForUnit, a bad index is not brought to 0 here, so the caller can tell that there
  // is no label.
  if (unitIndex < 0 || unitIndex >= UnitCount(q)) return std::nullopt;
  if (q == DisplayQuantity::Mass && (unitIndex == 4 || unitIndex == 5)) return "ton";
  if (q == DisplayQuantity::P2W && unitIndex == 2) return "ps/t";
  return UnitTable(q)[static_cast<size_t>(unitIndex)].label;
}

std::string FormatValue(double internalValue, const UnitBlock& block) {
  return FormatValue(internalValue, block, block.decimals);
}

std::string FormatValue(double internalValue, const UnitBlock& block, int decimals) {
  // No separator is added because every suffix brings its own blank. Only the `decimals` argument
  // counts here; the block's own digits are ignored.
  return NumText::RoundedText(internalValue * block.factor, decimals) + block.suffix;
}

// ---------------------------------------------------------------------------

bool SpeedChangeConverts(int oldUnit, int newUnit) {
  const auto inRange = [](int u) { return u >= kSpeedMps && u <= kSpeedFtps; };
  return inRange(oldUnit) && inRange(newUnit) && oldUnit != newUnit;
}

double ConvertSpeedValue(double v, int oldUnit, int newUnit) {
  if (!SpeedChangeConverts(oldUnit, newUnit)) return v;
  // Each inner switch lists the four other units; the equal pair has already returned above. Keep
  // the order of the steps, since regrouping them can change the last bit and so tip a value lying
  // on a rounding border.
  switch (oldUnit) {
    case kSpeedMps:
      switch (newUnit) {
        case kSpeedKmh: return v * 3.6;
        case kSpeedMph: return v * 3.6 / MI;
        case kSpeedKnots: return v * 3.6 / MI * KN;
        case kSpeedFtps: return v * FT;
      }
      break;
    case kSpeedKmh:
      switch (newUnit) {
        case kSpeedMps: return v / 3.6;
        case kSpeedMph: return v / MI;
        case kSpeedKnots: return v / MI * KN;
        // By way of mph: 36 km/h / MI is 22.369 mph, and / R gives 32.808 ft/s.
        case kSpeedFtps: return v / MI / R;
      }
      break;
    case kSpeedMph:
      switch (newUnit) {
        case kSpeedMps: return v * MI / 3.6;
        case kSpeedKmh: return v * MI;
        case kSpeedKnots: return v * KN;
        case kSpeedFtps: return v / R;
      }
      break;
    case kSpeedKnots:
      switch (newUnit) {
        case kSpeedMps: return v * MI / KN / 3.6;
        case kSpeedKmh: return v / KN * MI;
        case kSpeedMph: return v / KN;
        case kSpeedFtps: return v / KN / R;
      }
      break;
    case kSpeedFtps:
      switch (newUnit) {
        case kSpeedMps: return v / FT;
        case kSpeedKmh: return v * R * MI;
        case kSpeedMph: return v * R;
        case kSpeedKnots: return v * R * KN;
      }
      break;
  }
  return v;
}

std::optional<std::string> ConvertSpeedBoxText(std::string_view boxText, int oldUnit, int newUnit) {
  if (!SpeedChangeConverts(oldUnit, newUnit)) return std::nullopt;
  const double value = NumText::LeadingNumber(boxText);
  // The rounded text is all that remains of the value, so converting back may not restore it: 100
  // km/h becomes 62.1 mph, which converts back to 99.9.
  return NumText::RoundedText(ConvertSpeedValue(value, oldUnit, newUnit), 1);
}

std::optional<int32_t> SpeedSliderMaxBeforeConversion(int oldUnit, int newUnit) {
  // A maximum is given where the new scale needs a larger one than the old unit's: knots need 388,
  // which mph (447), ft/s (656) and km/h (720) already exceed, so only m/s (200) asks for it.
  // Metres per second has the smallest maximum and never needs raising. The pair is not checked
  // for being a real change: km/h gives 720 even from itself.
  switch (newUnit) {
    case kSpeedKmh: return 720;
    case kSpeedMph:
      if (oldUnit == kSpeedMps || oldUnit == kSpeedKnots) return 447;
      break;
    case kSpeedKnots:
      if (oldUnit == kSpeedMps) return 388;
      break;
    case kSpeedFtps:
      if (oldUnit != kSpeedKmh) return 656;
      break;
    default: break;
  }
  return std::nullopt;
}

std::optional<int32_t> SpeedSliderMaxAfterSelection(int unit) {
  // This also brings down a maximum left high for the conversion, such as 720 after a change from
  // km/h to mph. The figures are cut, not rounded: 200 m/s is 388.77 kn and gives 388.
  switch (unit) {
    case kSpeedMps: return 200;
    case kSpeedMph: return 447;
    case kSpeedKnots: return 388;
    case kSpeedFtps: return 656;
    default: return std::nullopt;
  }
}

}  // namespace Units
