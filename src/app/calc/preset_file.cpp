/*
 * Turns a car record into the text of a preset file, and such a text back into what the Add
 * frame's controls show. Writing is one pass over the record's first 28 fields. Reading decodes
 * the bytes, cuts them into lines and refuses a short text before it touches a value. It then
 * converts the figures to box texts, takes the drivetrain and gear codes from single characters,
 * and last matches two figures against the built-in cars to find a base car.
 */
#include "app/calc/preset_file.h"

#include <cmath>
#include <limits>
#include <vector>

#include "units/calc/eight_bit_text.h"
#include "units/calc/number_text.h"

namespace PresetFile {
namespace {

using namespace CarTable;
using namespace PresetEdit;

constexpr std::string_view kCrLf = "\r\n";

// The keys of lines 2 to 29, one per record field 0 to 27.
constexpr std::string_view kFieldKeys[28] = {
    "Power: ",        "PowerRPM: ",     "Torque: ",       "TorqueRPM: ",    "IdleRPM: ",      "DrivetrainType: ",
    "NumGears: ",     "Mass: ",         "WeightDist: ",   "Cd: ",           "FTW: ",          "FTP: ",
    "FWS: ",          "FTrack: ",       "RTW: ",          "RTP: ",          "RWS: ",          "RTrack: ",
    "Wheelbase: ",    "UnsprungMass: ", "Efficiency: ",   "Reverse: ",      "FrontalArea: ",  "Cl: ",
    "FMinPressure: ", "FMaxPressure: ", "RMinPressure: ", "RMaxPressure: ",
};

// A numeric line's value: the leading number from the character at the key's
// length on (the key's blank), times `scale`, as box text of up to 15 digits.
std::string boxText(std::string_view line, size_t keyLength, double scale) {
  // Fractions in the file become percentages in the boxes: a WeightDist line holding 0.5, with
  // scale 100, gives the text 50.
  double v = NumText::LeadingNumber(EightBitText::FromChar(line, keyLength)) * scale;
  // Scaling can overflow, as 1e307 times 100 does; the largest finite double of the same sign is
  // used instead, so the box still gets a number.
  if (!std::isfinite(v)) v = v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  return NumText::DoubleText(v);
}

// A value read as a 32-bit float; nullopt when no float holds it.
std::optional<float> floatValue(std::string_view text) {
  const double v = NumText::LeadingNumber(text);
  // Negating the comparison makes NaN fail as well, since NaN compares false with everything.
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

std::string WritePresetText(std::string_view nameUtf8, const CarPreset& record) {
  std::string text = "Name: " + EightBitText::Encode(nameUtf8);
  for (int f = 0; f < 28; ++f) {
    text += kCrLf;
    text += kFieldKeys[f];
    text += NumText::FloatText(record[f]);
  }
  text += kCrLf;
  return text;
}

PresetReadResult ReadPresetText(std::string_view bytes) {
  PresetReadResult result;
  const std::string text = EightBitText::Decode(bytes);
  // The lines are views into `text`, which therefore has to live as long as they are used; what
  // goes into the result is copied.
  const std::vector<std::string_view> lines = EightBitText::SplitLines(text);
  result.linesFound = static_cast<int>(lines.size());
  if (result.linesFound < kLineCount) return result;

  PresetFileContents c;
  c.name = std::string(EightBitText::FromChar(lines[0], 7));
  // Lines 2 to 29 hold record fields 0 to 27; `line(f)` is the line of field f.
  auto line = [&](int field) { return lines[static_cast<size_t>(field) + 1]; };
  auto key = [&](int field) { return kFieldKeys[field].size(); };
  struct Box {
    Field box;
    int field;
    double scale;
  };
  const Box boxes[] = {
      {P_Power, F_Power, 1},           {P_PowerRPM, F_PowerRPM, 1},     {P_Torque, F_Torque, 1},
      {P_TorqueRPM, F_TorqueRPM, 1},   {P_IdleRPM, F_IdleRPM, 1},       {P_Mass, F_Mass, 1},
      {P_WeightDist, F_Dist, 100},     {P_Cd, F_Cx, 1},                 {P_FTW, F_FTyreWidth, 1},
      {P_FTP, F_FTyreProfile, 100},    {P_FWS, F_FWheelSize, 1},        {P_FTrack, F_FTrack, 1},
      {P_RTW, F_RTyreWidth, 1},        {P_RTP, F_RTyreProfile, 100},    {P_RWS, F_RWheelSize, 1},
      {P_RTrack, F_RTrack, 1},         {P_Wheelbase, F_Wheelbase, 1},   {P_UnsprungMass, F_UnsprungMass, 1},
      {P_Efficiency, F_DrivetrainEff, 100}, {P_FrontalArea, F_FrontalArea, 1},
  };
  for (const Box& b : boxes) c.boxes[b.box] = boxText(line(b.field), key(b.field), b.scale);

  const std::string_view drivetrain = line(F_Drivetrain);
  // Only the last character counts: a line ending in 12 gives 2, while one ending in 3 or in a
  // blank keeps -1.
  if (!drivetrain.empty() && drivetrain.back() >= '0' && drivetrain.back() <= '2') c.drivetrainCode = drivetrain.back() - '0';
  const std::string_view gears = line(F_Gears);
  if (!gears.empty() && gears.back() >= '2' && gears.back() <= '6') c.gears = gears.back() - '0';

  const std::optional<float> rearMax = floatValue(EightBitText::FromChar(line(F_RPressureMax), key(F_RPressureMax)));
  const std::optional<float> reverse = floatValue(EightBitText::FromChar(line(F_ReverseRatio), key(F_ReverseRatio)));
  // NaN equals no stored ratio, so a reverse figure too large for a float cannot settle a tie, yet
  // a rear pressure found in just one row still names the car.
  if (rearMax) c.baseCar = InferBaseCar(*rearMax, reverse ? *reverse : std::numeric_limits<float>::quiet_NaN());
  result.contents = std::move(c);
  return result;
}

int InferBaseCar(float rearPressureMax, float reverseRatio) {
  int first = -1, count = 0;
  for (int row = 0; row < kBuiltInCars; ++row) {
    if (kBuiltInCarData[row][F_RPressureMax] != rearPressureMax) continue;
    if (count++ == 0) first = row;
  }
  // No match returns the initial -1 and a single match returns its row; the reverse ratio matters
  // only when several rows share the pressure.
  if (count <= 1) return first;
  for (int row = 0; row < kBuiltInCars; ++row) {
    if (kBuiltInCarData[row][F_RPressureMax] == rearPressureMax && kBuiltInCarData[row][F_ReverseRatio] == reverseRatio)
      return row;
  }
  return -1;
}

}  // namespace PresetFile
