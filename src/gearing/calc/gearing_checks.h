#pragma once
// Reading the two gearing panels into the tables and checking them before a
// calculation runs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gearing/calc/gear_tables.h"

namespace GearingCalc {

// English defaults of the gearing messages; a language file replaces them.
inline constexpr std::array<std::string_view, 7> DefaultMsgGearing = {
    "Speeds have NOT been updated",
    "because of the following",
    "error(s):",
    "The ratio for",
    "cannot be shorter than the ratio for",
    "Ratios have NOT been updated",
    "The speed for",
};
inline constexpr std::string_view DefaultMsgSpeedOrder = "cannot be less than that of";
// [0] is never used.
inline constexpr std::array<std::string_view, 7> DefaultGearNames = {"", "1st", "2nd", "3rd", "4th", "5th", "6th"};

struct GearingTexts {
  std::array<std::string, 7> MsgGearing{std::string(DefaultMsgGearing[0]), std::string(DefaultMsgGearing[1]),
                                        std::string(DefaultMsgGearing[2]), std::string(DefaultMsgGearing[3]),
                                        std::string(DefaultMsgGearing[4]), std::string(DefaultMsgGearing[5]),
                                        std::string(DefaultMsgGearing[6])};
  std::string MsgSpeedOrder{DefaultMsgSpeedOrder};
  std::array<std::string, 7> GearNames{std::string(DefaultGearNames[0]), std::string(DefaultGearNames[1]),
                                       std::string(DefaultGearNames[2]), std::string(DefaultGearNames[3]),
                                       std::string(DefaultGearNames[4]), std::string(DefaultGearNames[5]),
                                       std::string(DefaultGearNames[6])};
};

struct InputCheck {
  // The tables with the panel's inputs stored (also when the check fails).
  GearingState Tables;
  // The red error report: one entry per print on the torque plot, each
  // ending in CR LF. Empty when the gears are in order.
  std::vector<std::string> ReportBlocks;
  // True when the gears are in order and every used value is a positive,
  // finite 32-bit number: the calculation of the direction may run.
  bool Calculate = false;
};

struct SpeedInputCheck : InputCheck {
  // Text colour of B_Speed1..B_Speed6 at [1..6] (red above the top speed,
  // else black); set whatever the check finds. [0] is unused.
  std::array<uint32_t, 7> SpeedBoxColour{};
};

// The ratios panel: Gear1..Gear6 and GearF as typed, the car's gear count and
// its reverse ratio.
InputCheck checkRatioInputs(const GearingState& tables, const std::array<std::string, 6>& gearTexts,
                            const std::string& finalDriveText, int16_t gears, float reverseRatio,
                            const GearingTexts& texts);

// The speeds panel: B_Speed1..B_Speed6 (in the display speed unit) and
// B_Final as typed, the speed unit's factor, the top speed in m/s and the
// car's gear count.
SpeedInputCheck checkSpeedInputs(const GearingState& tables, const std::array<std::string, 6>& speedTexts,
                                 const std::string& finalDriveText, double speedFactor, float topSpeed,
                                 int16_t gears, const GearingTexts& texts);

// The lines the report blocks show: each print ends with a new line after
// the block's own CR LF, so an empty line follows every block.
std::vector<std::string> reportLines(const std::vector<std::string>& blocks);

}  // namespace GearingCalc
