#pragma once
// The text of a settings file (".rvd"): 19 lines of a key and a value, CR LF
// after every line. Values are read back by line position from a fixed
// character of the line; the keys are never checked.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace SettingsFile {

inline constexpr int kLineCount = 19;

// One gearing set-up as the main window's controls hold it. Text is UTF-8.
struct SettingsValues {
  std::string CarName;                 // line 1: the car list's text
  int32_t FPressure = 0;               // line 2: front pressure slider
  int32_t RPressure = 0;               // line 3: rear pressure slider
  std::string GearF;                   // line 4: final drive box, "Ratios ==> Speeds"
  std::array<std::string, 6> Gear;     // lines 5-10: ratio boxes, gears 1 to 6
  std::string Final;                   // line 11: final drive box, "Speeds ==> Ratios"
  std::array<std::string, 6> Speed;    // lines 12-17: target speed boxes, gears 1 to 6
  int32_t FWing = 0;                   // line 18: front wing angle slider
  int32_t RWing = 0;                   // line 19: rear wing angle slider

  bool operator==(const SettingsValues&) const = default;
};

// The whole file as bytes: the 19 lines joined with CR LF, followed by one
// CR LF. A box's text is written as its leading number (so "3,5" gives 3 and
// "" gives 0); the car name is written in Windows-1252 where every character
// has a byte there, otherwise in UTF-8 (either reads back as written).
std::string WriteSettingsText(const SettingsValues& values);

struct SettingsReadResult {
  // Line 1 from its 10th character: the car name (also of an incomplete file).
  std::string carName;
  // True when the text holds all 19 lines; only then are `values` read.
  bool complete = false;
  // True when the text holds no CR LF but does hold LF: such a file is one
  // line to the reader (its car name holds the whole text).
  bool lfLineEnds = false;
  // How many lines the text holds (a CR LF at the very end adds none).
  int lineCount = 0;
  // The values for the controls: box texts as the number read written back as
  // text ("  3.50" gives "3.5", no number gives "0"), slider values rounded
  // half to even. Slider ranges are the controls' business.
  SettingsValues values;
};

// Reads settings-file bytes. Valid UTF-8 is taken as UTF-8, anything else as
// Windows-1252; lines end at CR LF only. Never reads past the end of the text.
SettingsReadResult ReadSettingsText(std::string_view bytes);

}  // namespace SettingsFile
