/*
 * Turns the option values into a fixed sequence of text lines and back. Writing puts a key before
 * each value, but reading goes purely by line number and character position, so the two functions
 * are tied together by line order, key lengths and number widths and must be changed together.
 * Reading starts from a copy of the current options and overwrites values line by line, with
 * separate rules for unit indices, grid steps, flags and CustomRevs.
 */
#include "units/calc/options_file.h"

#include <algorithm>
#include <vector>

#include "units/calc/number_text.h"

namespace OptionsFile {
namespace {

// Entry q is written as line q + 1 and read back into index q, so the order here has to follow the
// unit indices.
constexpr std::string_view kUnitKeys[Units::kQuantityCount] = {
    "SpdUnits: ", "DstUnits: ", "AreUnits: ", "PrsUnits: ", "MasUnits: ", "FrcUnits: ",
    "StfUnits: ", "AccUnits: ", "PwrUnits: ", "TrqUnits: ", "P2WUnits: ", "T2WUnits: ",
};

constexpr std::string_view kCrLf = "\r\n";

std::string flagText(bool flag) { return flag ? "True" : "False"; }

// The line's final n characters, the whole line when it is shorter.
std::string_view lastChars(std::string_view line, size_t n) {
  return line.size() <= n ? line : line.substr(line.size() - n);
}

// The line's text from its c-th character (counted from 1) to its end.
std::string_view fromChar(std::string_view line, size_t c) {
  // c must be at least 1, since c - 1 would wrap at 0. A line that ends with its key, or sooner,
  // gives an empty view, which readFlag takes as false.
  return line.size() < c - 1 ? std::string_view() : line.substr(c - 1);
}

bool readFlag(std::string_view text, bool current) {
  if (text == "True") return true;
  if (text == "False" || text.empty()) return false;
  return current;  // damaged: keep what the program had
}

// Takes the number from the last width characters, so width must cover the digits of the range's
// largest value. A shorter number brings the key's trailing space along, which LeadingNumber
// skips: "SpeedPlotY: 200" with width 4 yields " 200", then 200. Text without a number counts as 0
// and is raised to range.min.
int32_t readStep(std::string_view line, size_t width, StepRange range) {
  const int32_t v = NumText::RoundToInt32(NumText::LeadingNumber(lastChars(line, width)));
  return std::clamp(v, range.min, range.max);
}

// Splits at CR LF (or a bare LF). A final piece without a line end counts only
// when it holds text, so the CR LF after the last line adds no empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    // A CR left on the line would use up one of the final characters lastChars counts and keep
    // "True" from matching in readFlag.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

}  // namespace

std::string WriteOptionsText(const OptionsValues& v) {
  using NumText::IntText;
  std::vector<std::string> lines;
  lines.reserve(kLineCount);
  // An index needs to be a single digit to survive the round trip, since only the line's last
  // character is read back: 12 would return as 2.
  for (int q = 0; q < Units::kQuantityCount; ++q) {
    lines.push_back(std::string(kUnitKeys[q]) + IntText(v.UnitIndices[static_cast<size_t>(q)]));
  }
  lines.push_back("SpeedPlotX: " + IntText(v.XScale_SpeedPlot));
  lines.push_back("SpeedPlotY: " + IntText(v.YScale_SpeedPlot));
  lines.push_back("TorqueX: " + IntText(v.XScale_TorquePlot));
  lines.push_back("TorqueY: " + IntText(v.YScale_TorquePlot));
  lines.push_back("TractiveX: " + IntText(v.XScale_TEPlot));
  lines.push_back("TractiveY: " + IntText(v.YScale_TEPlot));
  lines.push_back("SpeedGraphX: " + IntText(v.XScale_SpeedTimeGraph));
  lines.push_back("SpeedGraphY: " + IntText(v.YScale_SpeedTimeGraph));
  lines.push_back("PowerLine: " + flagText(v.PowerLine));
  lines.push_back("TorqueLine: " + flagText(v.TorqueLine));
  lines.push_back("Redline: " + flagText(v.Redline));
  lines.push_back("AltGraphStyle: " + flagText(v.AltGraphStyle));
  lines.push_back("EngineTorque: " + flagText(v.EngineTorque));
  lines.push_back("VLoads: " + flagText(v.VLoads));
  lines.push_back("RevsMax: " + flagText(v.RevsMax));
  lines.push_back("RevLimit: " + flagText(v.RevLimit));
  lines.push_back("AutoRevs: " + flagText(v.AutoRevs));
  lines.push_back("CustomRevs: " + IntText(v.CustomRevs));
  lines.push_back("Acceleration: " + flagText(v.AccTesting));

  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

OptionsReadResult ReadOptionsText(std::string_view text, const OptionsValues& current) {
  using NumText::LeadingNumber;
  OptionsReadResult result{current, 0};
  OptionsValues& v = result.values;
  const std::vector<std::string_view> lines = splitLines(text);
  const int count = std::min(kLineCount, static_cast<int>(lines.size()));
  result.linesRead = count;

  for (int n = 1; n <= count; ++n) {
    const std::string_view line = lines[static_cast<size_t>(n - 1)];
    if (n <= Units::kQuantityCount) {
      // An empty line, or a last character that is not a digit, stores 0 rather than keeping the
      // current index.
      v.UnitIndices[static_cast<size_t>(n - 1)] = NumText::RoundToInt16(LeadingNumber(lastChars(line, 1)));
      continue;
    }
    switch (n) {
      case 13: v.XScale_SpeedPlot = readStep(line, 2, kXScaleSpeedPlotRange); break;
      case 14: v.YScale_SpeedPlot = readStep(line, 4, kYScaleSpeedPlotRange); break;
      case 15: v.XScale_TorquePlot = readStep(line, 4, kXScaleTorquePlotRange); break;
      // The narrowing cast loses nothing, because readStep has already limited the value to at
      // most 2500.
      case 16: v.YScale_TorquePlot = static_cast<int16_t>(readStep(line, 4, kYScaleTorquePlotRange)); break;
      case 17: v.XScale_TEPlot = readStep(line, 2, kXScaleTEPlotRange); break;
      case 18: v.YScale_TEPlot = static_cast<int16_t>(readStep(line, 4, kYScaleTEPlotRange)); break;
      case 19: v.XScale_SpeedTimeGraph = readStep(line, 2, kXScaleSpeedTimeGraphRange); break;
      case 20: v.YScale_SpeedTimeGraph = readStep(line, 2, kYScaleSpeedTimeGraphRange); break;
      // The position given to fromChar is the key's length plus 1: "PowerLine: " has 11
      // characters, so its value begins at 12. Renaming a key in WriteOptionsText can shift this.
      case 21: v.PowerLine = readFlag(fromChar(line, 12), v.PowerLine); break;
      case 22: v.TorqueLine = readFlag(fromChar(line, 13), v.TorqueLine); break;
      case 23: v.Redline = readFlag(fromChar(line, 10), v.Redline); break;
      // No range is applied here, unlike the grid steps: a missing number gives 0 and a huge one
      // stops at the int32_t limits.
      case 24: v.AltGraphStyle = readFlag(fromChar(line, 16), v.AltGraphStyle); break;
      case 25: v.EngineTorque = readFlag(fromChar(line, 15), v.EngineTorque); break;
      case 26: v.VLoads = readFlag(fromChar(line, 9), v.VLoads); break;
      case 27: v.RevsMax = readFlag(fromChar(line, 10), v.RevsMax); break;
      case 28: v.RevLimit = readFlag(fromChar(line, 11), v.RevLimit); break;
      case 29: v.AutoRevs = readFlag(fromChar(line, 11), v.AutoRevs); break;
      case 30: v.CustomRevs = NumText::RoundToInt32(LeadingNumber(fromChar(line, 13))); break;
      case 31: v.AccTesting = readFlag(fromChar(line, 15), v.AccTesting); break;
      default: break;
    }
  }
  return result;
}

}  // namespace OptionsFile
