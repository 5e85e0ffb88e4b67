/*
 * Turns the typed ratios or target speeds and the final drive into stored floats, then decides
 * whether the calculation may run. Both checks work on a copy of the tables, put fillers in the
 * slots of gears the car lacks, and only then compare neighbouring gears. Order errors become
 * report blocks, which reportLines splits into lines for display. An unusable value blocks the
 * calculation too, but adds no block of its own.
 */
#include "gearing/calc/gearing_checks.h"

#include <cmath>

#include "gearing/calc/gearing_common.h"
#include "units/calc/number_text.h"

namespace GearingCalc {
namespace {

constexpr const char* kCrLf = "\r\n";

// A read value is usable when it fits a 32-bit float and stays above 0 there.
bool usable(double value) {
  if (std::isnan(value)) return false;
  // Tested after the conversion, because a tiny positive double can become 0 as a float.
  const float stored = toStored(value);
  return !overflowed(stored) && stored > 0.0f;
}

// Error n (1..5) holds when gear n + 1 is out of order against gear n.
template <typename OutOfOrder>
std::vector<int> orderErrors(const std::array<float, kGearSlots>& row, OutOfOrder outOfOrder) {
  std::vector<int> errors;
  // Ratios 3.0, 2.0, 2.5 in gears 1 to 3 give error 2, which the report words as 3rd against 2nd.
  for (int n = 1; n <= 5; ++n)
    if (outOfOrder(row[n + 1], row[n])) errors.push_back(n);
  return errors;
}

std::vector<std::string> buildReport(const std::vector<int>& errors, const GearingTexts& texts, bool ratios) {
  std::vector<std::string> blocks;
  if (errors.empty()) return blocks;
  const std::string& first = ratios ? texts.MsgGearing[0] : texts.MsgGearing[5];
  blocks.push_back(first + kCrLf + texts.MsgGearing[1] + " " + NumText::IntText(static_cast<long long>(errors.size())) +
                   " " + texts.MsgGearing[2] + kCrLf);
  for (int n : errors) {
    if (ratios)
      blocks.push_back(texts.MsgGearing[3] + " " + texts.GearNames[n + 1] + " " + texts.MsgGearing[4] + " " +
                       texts.GearNames[n] + kCrLf);
    else
      blocks.push_back(texts.MsgGearing[6] + " " + texts.GearNames[n + 1] + " " + texts.MsgSpeedOrder + " " +
                       texts.GearNames[n] + kCrLf);
  }
  return blocks;
}

}  // namespace

InputCheck checkRatioInputs(const GearingState& tables, const std::array<std::string, 6>& gearTexts,
                            const std::string& finalDriveText, int16_t gears, float reverseRatio,
                            const GearingTexts& texts) {
  InputCheck out;
  out.Tables = tables;
  auto& ratios = out.Tables.GearRatios[0];
  ratios[0] = reverseRatio;

  std::array<bool, kGearSlots> fine{};
  for (int g = 1; g <= 6; ++g) {
    const double value = NumText::LeadingNumber(gearTexts[g - 1]);
    ratios[g] = toStored(value);
    fine[g] = usable(value);
  }
  const double finalDrive = NumText::LeadingNumber(finalDriveText);
  out.Tables.FinalDrive[0] = toStored(finalDrive);

  // With four gears, slots 5 and 6 become 0.5 and count as fine whatever their boxes held. Gears 1
  // and 2 are never filled in, so both must hold usable values.
  for (int g = 3; g <= 6; ++g) {
    if (gears < g) {
      ratios[g] = 0.5f;
      fine[g] = true;
    }
  }

  // The strict comparison lets equal neighbours pass, which a run of equal fillers relies on.
  const auto errors = orderErrors(ratios, [](float higher, float lower) { return higher > lower; });
  out.ReportBlocks = buildReport(errors, texts, true);
  // Needed besides the order test: a NaN compares false both ways and so never shows up as an
  // order error.
  bool allFine = usable(finalDrive);
  for (int g = 1; g <= 6; ++g) allFine = allFine && fine[g];
  out.Calculate = errors.empty() && allFine;
  return out;
}

SpeedInputCheck checkSpeedInputs(const GearingState& tables, const std::array<std::string, 6>& speedTexts,
                                 const std::string& finalDriveText, double speedFactor, float topSpeed,
                                 int16_t gears, const GearingTexts& texts) {
  SpeedInputCheck out;
  out.Tables = tables;
  auto& speeds = out.Tables.GearSpeeds[1];

  std::array<bool, kGearSlots> fine{};
  for (int g = 1; g <= 6; ++g) {
    // Dividing brings the display unit back to m/s: 180 typed with a factor of 3.6 is stored as
    // 50.
    const double value = NumText::LeadingNumber(speedTexts[g - 1]) / speedFactor;
    speeds[g] = toStored(value);
    fine[g] = usable(value);
  }
  const double finalDrive = NumText::LeadingNumber(finalDriveText);
  out.Tables.FinalDrive[1] = toStored(finalDrive);

  // Must come before the fillers, or an unused gear's box would be coloured by the 200 and not by
  // its typed speed.
  for (int g = 1; g <= 6; ++g) out.SpeedBoxColour[g] = speeds[g] > topSpeed ? Colour::Red : Colour::Black;

  for (int g = 3; g <= 6; ++g) {
    if (gears < g) {
      speeds[g] = 200.0f;
      fine[g] = true;
    }
  }

  const auto errors = orderErrors(speeds, [](float higher, float lower) { return higher < lower; });
  out.ReportBlocks = buildReport(errors, texts, false);
  bool allFine = usable(finalDrive);
  for (int g = 1; g <= 6; ++g) allFine = allFine && fine[g];
  out.Calculate = errors.empty() && allFine;
  return out;
}

std::vector<std::string> reportLines(const std::vector<std::string>& blocks) {
  std::vector<std::string> lines;
  for (const auto& block : blocks) {
    size_t start = 0;
    for (;;) {
      const size_t end = block.find(kCrLf, start);
      if (end == std::string::npos) {
        // A block ending in CR LF leaves start at its size, so this adds an empty string:
        // "a\r\nb\r\n" gives "a", "b" and "".
        lines.push_back(block.substr(start));
        break;
      }
      lines.push_back(block.substr(start, end - start));
      start = end + 2;
    }
  }
  return lines;
}

}  // namespace GearingCalc
