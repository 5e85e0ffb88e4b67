#include "app/calc/preset_file.h"

#include <cmath>
#include <limits>
#include <vector>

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

// Windows-1252 0x80 to 0x9F; the five unassigned bytes stand for themselves.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF); false on the first invalid sequence.
bool decodeUtf8(std::string_view s, std::vector<char32_t>* out) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    char32_t c;
    size_t len;
    if (b0 < 0x80) {
      c = b0;
      len = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      c = b0 & 0x1F;
      len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      c = b0 & 0x0F;
      len = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      c = b0 & 0x07;
      len = 4;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    if (out) out->push_back(c);
    i += len;
  }
  return true;
}

// Splits at CR LF only. A final piece without a line end counts only when it
// holds text, so the CR LF after the last line adds no empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(kCrLf, start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + kCrLf.size();
  }
  return lines;
}

// The line's text from its c-th character (counted from 1) to its end. The
// decoded text is UTF-8: characters are counted, not bytes, so a name never
// starts inside a character.
std::string_view fromChar(std::string_view line, size_t c) {
  size_t at = 0;
  for (size_t skipped = 0; skipped + 1 < c; ++skipped) {
    if (at >= line.size()) return std::string_view();
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return line.substr(at);
}

// A numeric line's value: the leading number from the character at the key's
// length on (the key's blank), times `scale`, as box text of up to 15 digits.
std::string boxText(std::string_view line, size_t keyLength, double scale) {
  double v = NumText::LeadingNumber(fromChar(line, keyLength)) * scale;
  if (!std::isfinite(v)) v = v < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  return NumText::DoubleText(v);
}

// A value read as a 32-bit float; nullopt when no float holds it.
std::optional<float> floatValue(std::string_view text) {
  const double v = NumText::LeadingNumber(text);
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
  std::vector<char32_t> chars;
  chars.reserve(bytes.size());
  std::string out;
  out.reserve(bytes.size());
  if (decodeUtf8(bytes, &chars)) return std::string(bytes);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string EncodeText(std::string_view utf8) {
  std::vector<char32_t> chars;
  if (!decodeUtf8(utf8, &chars)) return std::string(utf8);
  std::string bytes;
  bytes.reserve(chars.size());
  bool ascii = true;
  for (char32_t c : chars) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      ascii = ascii && c < 0x80;
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == c) found = k;
    if (found < 0) return std::string(utf8);  // no byte for it: UTF-8
    bytes += static_cast<char>(0x80 + found);
    ascii = false;
  }
  // Bytes that would read back as different UTF-8 text are written as UTF-8.
  if (!ascii && decodeUtf8(bytes, nullptr)) return std::string(utf8);
  return bytes;
}

std::string WritePresetText(std::string_view nameUtf8, const CarPreset& record) {
  std::string text = "Name: " + EncodeText(nameUtf8);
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
  const std::string text = DecodeText(bytes);
  const std::vector<std::string_view> lines = splitLines(text);
  result.linesFound = static_cast<int>(lines.size());
  if (result.linesFound < kLineCount) return result;

  PresetFileContents c;
  c.name = std::string(fromChar(lines[0], 7));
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
  if (!drivetrain.empty() && drivetrain.back() >= '0' && drivetrain.back() <= '2') c.drivetrainCode = drivetrain.back() - '0';
  const std::string_view gears = line(F_Gears);
  if (!gears.empty() && gears.back() >= '2' && gears.back() <= '6') c.gears = gears.back() - '0';

  const std::optional<float> rearMax = floatValue(fromChar(line(F_RPressureMax), key(F_RPressureMax)));
  const std::optional<float> reverse = floatValue(fromChar(line(F_ReverseRatio), key(F_ReverseRatio)));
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
  if (count <= 1) return first;
  for (int row = 0; row < kBuiltInCars; ++row) {
    if (kBuiltInCarData[row][F_RPressureMax] == rearPressureMax && kBuiltInCarData[row][F_ReverseRatio] == reverseRatio)
      return row;
  }
  return -1;
}

}  // namespace PresetFile
