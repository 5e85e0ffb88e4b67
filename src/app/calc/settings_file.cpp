#include "app/calc/settings_file.h"

#include <vector>

#include "units/calc/number_text.h"

namespace SettingsFile {
namespace {

constexpr std::string_view kCrLf = "\r\n";

constexpr std::string_view kGearKeys[6] = {"Gear1: ", "Gear2: ", "Gear3: ", "Gear4: ", "Gear5: ", "Gear6: "};
constexpr std::string_view kSpeedKeys[6] = {"Speed1: ", "Speed2: ", "Speed3: ",
                                            "Speed4: ", "Speed5: ", "Speed6: "};

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five bytes the code
// page leaves unassigned keep their own value, so every byte maps somewhere.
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
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, lowest = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, lowest = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, lowest = 0x10000;
    } else {
      return false;
    }
    if (s.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if (!isContinuation(t)) return false;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Splits at CR LF only. The CR LF after the last line starts no line of its own.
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

// The line's text from its c-th character (counted from 1) to its end; a
// shorter line gives "". The line is UTF-8, so characters are code points.
std::string_view fromChar(std::string_view line, size_t c) {
  size_t i = 0;
  for (size_t skipped = 0; skipped + 1 < c; ++skipped) {
    if (i >= line.size()) return {};
    ++i;
    while (i < line.size() && isContinuation(static_cast<unsigned char>(line[i]))) ++i;
  }
  return i >= line.size() ? std::string_view() : line.substr(i);
}

// A box's value: the leading number, as decimal text.
std::string numberText(std::string_view text) { return NumText::DoubleText(NumText::LeadingNumber(text)); }

// A slider's value: the leading number rounded half to even (saturating).
int32_t sliderValue(std::string_view text) { return NumText::RoundToInt32(NumText::LeadingNumber(text)); }

}  // namespace

std::string DecodeEightBitText(std::string_view bytes) {
  if (validUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      appendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      appendUtf8(out, b);
    }
  }
  return out;
}

std::string WriteSettingsText(const SettingsValues& v) {
  using NumText::IntText;
  std::string text;
  text.reserve(512);
  auto line = [&text](std::string_view key, std::string_view value) {
    text += key;
    text += value;
    text += kCrLf;
  };
  line("CarName: ", v.CarName);
  line("FPressure: ", IntText(v.FPressure));
  line("RPressure: ", IntText(v.RPressure));
  line("GearF: ", numberText(v.GearF));
  for (int g = 0; g < 6; ++g) line(kGearKeys[g], numberText(v.Gear[static_cast<size_t>(g)]));
  line("Final: ", numberText(v.Final));
  for (int g = 0; g < 6; ++g) line(kSpeedKeys[g], numberText(v.Speed[static_cast<size_t>(g)]));
  line("FWing: ", IntText(v.FWing));
  line("RWing: ", IntText(v.RWing));
  return text;
}

SettingsReadResult ReadSettingsText(std::string_view bytes) {
  SettingsReadResult r;
  const std::string text = DecodeEightBitText(bytes);
  const std::vector<std::string_view> lines = splitLines(text);
  r.lineCount = static_cast<int>(lines.size());
  r.lfLineEnds = text.find(kCrLf) == std::string::npos && text.find('\n') != std::string::npos;
  if (!lines.empty()) r.carName = std::string(fromChar(lines[0], 10));
  if (r.lineCount < kLineCount) return r;

  r.complete = true;
  SettingsValues& v = r.values;
  v.CarName = r.carName;
  v.FPressure = sliderValue(fromChar(lines[1], 12));
  v.RPressure = sliderValue(fromChar(lines[2], 12));
  v.GearF = numberText(fromChar(lines[3], 7));
  for (size_t g = 0; g < 6; ++g) v.Gear[g] = numberText(fromChar(lines[4 + g], 7));
  v.Final = numberText(fromChar(lines[10], 7));
  for (size_t g = 0; g < 6; ++g) v.Speed[g] = numberText(fromChar(lines[11 + g], 8));
  v.FWing = sliderValue(fromChar(lines[17], 7));
  v.RWing = sliderValue(fromChar(lines[18], 7));
  return r;
}

}  // namespace SettingsFile
