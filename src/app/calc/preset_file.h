#pragma once
// The text of a custom preset file: 29 lines of a key and a value, CR LF line
// ends: the preset's name and the first 28 fields of its car record. Values
// are read back by line position only, from a fixed character on; the keys are
// never checked. The base car is not stored: the reader infers it.
#include <optional>
#include <string>
#include <string_view>

#include "app/calc/preset_checks.h"
#include "model/calc/car_table.h"

namespace PresetFile {

inline constexpr int kLineCount = 29;

// The whole file: the 29 lines joined with CR LF, followed by one CR LF. The
// name (UTF-8) is written in Windows-1252 when every character has a byte
// there, otherwise in UTF-8; the fields are 32-bit float texts.
std::string WritePresetText(std::string_view nameUtf8, const CarTable::CarPreset& record);

// What a preset file puts into the Add frame.
struct PresetFileContents {
  std::string name;                              // line 1 after "Name: ", UTF-8
  std::array<std::string, PresetEdit::kFieldCount> boxes;  // box texts, indexed by PresetEdit::Field
  int drivetrainCode = -1;  // 0, 1 or 2 from the last character of line 7; -1 leaves the list
  int gears = 0;            // 2 to 6 from the last character of line 8; 0 leaves the list
  int baseCar = -1;         // built-in row inferred from lines 29 and 23; -1 none
};

struct PresetReadResult {
  std::optional<PresetFileContents> contents;  // empty: the file is refused
  int linesFound = 0;                          // lines ended by CR LF, or a final unended one
};

// Reads a preset file's bytes. Lines end at CR LF only; a text with fewer than
// 29 lines is refused. Valid UTF-8 decodes as UTF-8, anything else as
// Windows-1252.
PresetReadResult ReadPresetText(std::string_view bytes);

// The built-in row whose highest rear pressure is `rearPressureMax`; among
// several, the first whose reverse ratio is `reverseRatio`; -1 when none.
int InferBaseCar(float rearPressureMax, float reverseRatio);

}  // namespace PresetFile
