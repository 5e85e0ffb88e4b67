#pragma once
// The gearing tables: every figure of both calculation directions, one
// program-wide copy held by the gearing module. Indexed [direction][gear]:
// direction 0 is "Ratios ==> Speeds", 1 is "Speeds ==> Ratios"; gear 0 is
// reverse, 1 to 6 the forward gears. Everything is a 32-bit float, and every
// comparison works on the stored value.
#include <array>

namespace GearingCalc {

constexpr int kDirections = 2;
constexpr int kGearSlots = 7;   // reverse + six forward gears
constexpr int kForwardGears = 6;

using GearTable = std::array<std::array<float, kGearSlots>, kDirections>;
using FinalDriveTable = std::array<float, kDirections>;
// Gears 1 to 5: the rpm in gear g + 1 right after the shift up from gear g.
using RevsTable = std::array<std::array<float, kForwardGears>, kDirections>;

struct GearingState {
  // [0][0] the reverse ratio (both directions); [0][1..6] the typed ratios,
  // 0.5 above the car's gears; [1][1..6] the ratios found from target speeds.
  GearTable GearRatios{};
  // [0] typed in the ratios panel; [1] typed in the speeds panel, possibly raised.
  FinalDriveTable FinalDrive{};
  // m/s. [0][0] the reverse speed (both directions); [0][1..6] the speeds
  // found from ratios; [1][1..6] the typed target speeds, 200 above the car's gears.
  GearTable GearSpeeds{};
  // rpm at which each gear is left; [0][0] the reverse rpm (both directions).
  GearTable ShiftRPM{};
  RevsTable RevsAfterChange{};
  // N m at the driven wheels at peak engine torque, reverse included.
  GearTable WheelTorque{};

  bool operator==(const GearingState&) const = default;
};

}  // namespace GearingCalc
