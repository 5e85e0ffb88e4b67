// The preset file reader against any bytes: it never reads past the end, a
// refused file gives nothing, the lists' codes are ones the lists have, and a
// preset made from what it reads passes through a write and a second read
// unchanged (name and every field) and passes the checks again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/calc/preset_checks.h"
#include "app/calc/preset_file.h"
#include "fuzz/fuzz_check.h"
#include "model/calc/car_table.h"
#include "units/calc/eight_bit_text.h"

namespace {

constexpr PresetEdit::DrivetrainNames kNames{"Front Wheel Drive", "Rear Wheel Drive", "All Wheel Drive"};

bool validUtf8(const std::string& s) { return EightBitText::IsUtf8(s); }

// The Add frame as the file leaves it, with the inferred base car chosen.
PresetEdit::FrameTexts frameOf(const PresetFile::PresetFileContents& c) {
  PresetEdit::FrameTexts t;
  const std::string_view names[] = {kNames.fwd, kNames.rwd, kNames.awd};
  if (c.drivetrainCode >= 0) t.drivetrain = std::string(names[c.drivetrainCode]);
  if (c.gears > 0) t.gears = std::to_string(c.gears);
  t.boxes = c.boxes;
  return t;
}

// The preset a save to a file and a load from it into "Add Car" give.
CarTable::CarPreset saveAndLoad(const std::string& name, const CarTable::CarPreset& preset,
                                const PresetFile::PresetFileContents& first) {
  const std::string text = PresetFile::WritePresetText(name, preset);
  const PresetFile::PresetReadResult r = PresetFile::ReadPresetText(text);
  FUZZ_CHECK(r.contents.has_value());
  const PresetFile::PresetFileContents& c = *r.contents;
  FUZZ_CHECK(c.name == name);
  FUZZ_CHECK(c.drivetrainCode == first.drivetrainCode);
  FUZZ_CHECK(c.gears == first.gears);
  FUZZ_CHECK(c.baseCar >= 0);
  const PresetEdit::PresetInput in = PresetEdit::ReadAddFrame(frameOf(c), kNames, CarTable::kBuiltInCarNames[c.baseCar]);
  PresetEdit::AddRequest request;
  request.name = name;
  request.baseCar = CarTable::kBuiltInCarNames[c.baseCar];
  FUZZ_CHECK(PresetEdit::FirstFailedAddCheck(request, in) == PresetEdit::Check::None);
  return PresetEdit::NewPreset(in, CarTable::kBuiltInCarData[c.baseCar]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PresetFile::PresetReadResult r = PresetFile::ReadPresetText(bytes);
  FUZZ_CHECK(r.linesFound >= 0);
  if (!r.contents) {
    FUZZ_CHECK(r.linesFound < PresetFile::kLineCount);
    return 0;
  }
  const PresetFile::PresetFileContents& c = *r.contents;
  FUZZ_CHECK(validUtf8(c.name));
  FUZZ_CHECK(c.drivetrainCode >= -1 && c.drivetrainCode <= 2);
  FUZZ_CHECK(c.gears == 0 || (c.gears >= 2 && c.gears <= 6));
  FUZZ_CHECK(c.baseCar >= -1 && c.baseCar < CarTable::kBuiltInCars);
  if (c.baseCar < 0 || c.drivetrainCode < 0 || c.gears == 0) return 0;

  // What "Add Car" would make of it, if every check passes.
  const std::string_view base = CarTable::kBuiltInCarNames[c.baseCar];
  const PresetEdit::PresetInput in = PresetEdit::ReadAddFrame(frameOf(c), kNames, base);
  PresetEdit::AddRequest request;
  request.name = c.name.empty() ? std::string("fuzz") : c.name;
  request.baseCar = std::string(base);
  if (PresetEdit::FirstFailedAddCheck(request, in) != PresetEdit::Check::None) return 0;
  const CarTable::CarPreset made = PresetEdit::NewPreset(in, CarTable::kBuiltInCarData[c.baseCar]);
  for (float f : made.v) FUZZ_CHECK(std::isfinite(f));

  // Saved and loaded again, it passes the checks again and is the same
  // preset: its figures are held as the file keeps them from the start.
  const CarTable::CarPreset saved = saveAndLoad(request.name, made, c);
  FUZZ_CHECK(std::memcmp(&made, &saved, sizeof saved) == 0);
  return 0;
}
