// The options file reader against any bytes: it never reads past the end, every
// value it gives is one the program can hold (grid steps inside their slider's
// range, line count 0 to 31), and what it reads survives a write and a second read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "units/calc/options_file.h"

namespace {

bool inRange(int32_t v, OptionsFile::StepRange r) { return v >= r.min && v <= r.max; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace OptionsFile;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const OptionsValues defaults;
  const OptionsReadResult r = ReadOptionsText(text, defaults);

  FUZZ_CHECK(r.linesRead >= 0 && r.linesRead <= kLineCount);
  if (r.linesRead == 0) FUZZ_CHECK(r.values == defaults);
  const OptionsValues& v = r.values;
  FUZZ_CHECK(inRange(v.XScale_SpeedPlot, kXScaleSpeedPlotRange));
  FUZZ_CHECK(inRange(v.YScale_SpeedPlot, kYScaleSpeedPlotRange));
  FUZZ_CHECK(inRange(v.XScale_TorquePlot, kXScaleTorquePlotRange));
  FUZZ_CHECK(inRange(v.YScale_TorquePlot, kYScaleTorquePlotRange));
  FUZZ_CHECK(inRange(v.XScale_TEPlot, kXScaleTEPlotRange));
  FUZZ_CHECK(inRange(v.YScale_TEPlot, kYScaleTEPlotRange));
  FUZZ_CHECK(inRange(v.XScale_SpeedTimeGraph, kXScaleSpeedTimeGraphRange));
  FUZZ_CHECK(inRange(v.YScale_SpeedTimeGraph, kYScaleSpeedTimeGraphRange));

  // Written and read again onto other values, every value comes back.
  const std::string again = WriteOptionsText(v);
  OptionsValues other;
  other.PowerLine = !v.PowerLine;
  other.CustomRevs = v.CustomRevs == 0 ? 1 : 0;
  const OptionsReadResult back = ReadOptionsText(again, other);
  FUZZ_CHECK(back.linesRead == kLineCount);
  FUZZ_CHECK(back.values == v);
  return 0;
}
