/*
 * Writes one gearing set-up as the 19 lines of a settings file and reads such a text back by line
 * position. Both directions pass box texts through the same number conversion, so a figure has one
 * form in the file and in the values read. The reader reports the line count and the line-end kind
 * for any text and, where there is a first line, the car name; the control values are filled only
 * for a complete text.
 */
#include "app/calc/settings_file.h"

#include <vector>

#include "units/calc/eight_bit_text.h"
#include "units/calc/number_text.h"

namespace SettingsFile {
namespace {

constexpr std::string_view kCrLf = "\r\n";

constexpr std::string_view kGearKeys[6] = {"Gear1: ", "Gear2: ", "Gear3: ", "Gear4: ", "Gear5: ", "Gear6: "};
constexpr std::string_view kSpeedKeys[6] = {"Speed1: ", "Speed2: ", "Speed3: ",
                                            "Speed4: ", "Speed5: ", "Speed6: "};

// A box's value: the leading number, as decimal text.
std::string numberText(std::string_view text) { return NumText::DoubleText(NumText::LeadingNumber(text)); }

// A slider's value: the leading number rounded half to even (saturating).
int32_t sliderValue(std::string_view text) { return NumText::RoundToInt32(NumText::LeadingNumber(text)); }

}  // namespace

std::string WriteSettingsText(const SettingsValues& v) {
  using NumText::IntText;
  std::string text;
  text.reserve(512);
  auto line = [&text](std::string_view key, std::string_view value) {
    text += key;
    text += value;
    text += kCrLf;
  };
  line("CarName: ", EightBitText::Encode(v.CarName));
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
  const std::string text = EightBitText::Decode(bytes);
  const std::vector<std::string_view> lines = EightBitText::SplitLines(text);
  r.lineCount = static_cast<int>(lines.size());
  // A text mixing both kinds does not count: a single CR LF anywhere clears the flag.
  r.lfLineEnds = text.find(kCrLf) == std::string::npos && text.find('\n') != std::string::npos;
  // The name is taken before the length test, so a text cut short still yields it.
  if (!lines.empty()) r.carName = std::string(EightBitText::FromChar(lines[0], 10));
  if (r.lineCount < kLineCount) return r;

  r.complete = true;
  SettingsValues& v = r.values;
  v.CarName = r.carName;
  v.FPressure = sliderValue(EightBitText::FromChar(lines[1], 12));
  v.RPressure = sliderValue(EightBitText::FromChar(lines[2], 12));
  v.GearF = numberText(EightBitText::FromChar(lines[3], 7));
  for (size_t g = 0; g < 6; ++g) v.Gear[g] = numberText(EightBitText::FromChar(lines[4 + g], 7));
  v.Final = numberText(EightBitText::FromChar(lines[10], 7));
  // A speed key is one character longer than a gear key, so its blank is the 8th character, not
  // the 7th. Ratios use lines[4] to lines[9], speeds lines[11] to lines[16].
  for (size_t g = 0; g < 6; ++g) v.Speed[g] = numberText(EightBitText::FromChar(lines[11 + g], 8));
  v.FWing = sliderValue(EightBitText::FromChar(lines[17], 7));
  v.RWing = sliderValue(EightBitText::FromChar(lines[18], 7));
  return r;
}

}  // namespace SettingsFile
