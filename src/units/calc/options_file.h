#pragma once
// The text of the options file: 31 lines of a key and a value, CR LF line ends.
// Values are read back by line position only, from a fixed number of final
// characters or from the character after the key; the keys are never checked.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "units/calc/display_units.h"

namespace OptionsFile {

inline constexpr int kLineCount = 31;

// Every value the options file keeps, with the width the program holds it in.
// The defaults are the program's start-up options.
struct OptionsValues {
  // Unit indices (lines 1 to 12), indexed by Units::DisplayQuantity.
  std::array<int16_t, Units::kQuantityCount> UnitIndices{};

  // Graph grid steps (lines 13 to 20).
  int32_t XScale_SpeedPlot = 20;
  int32_t YScale_SpeedPlot = 1000;
  int32_t XScale_TorquePlot = 250;
  int16_t YScale_TorquePlot = 500;
  int32_t XScale_TEPlot = 10;
  int16_t YScale_TEPlot = 1000;
  int32_t XScale_SpeedTimeGraph = 10;
  int32_t YScale_SpeedTimeGraph = 20;

  // Switches (lines 21 to 29).
  bool PowerLine = true;
  bool TorqueLine = false;
  bool Redline = false;
  bool AltGraphStyle = false;
  bool EngineTorque = false;
  bool VLoads = false;
  bool RevsMax = false;
  bool RevLimit = false;
  bool AutoRevs = true;

  int32_t CustomRevs = 0;  // line 30
  bool AccTesting = true;  // line 31

  int16_t& Unit(Units::DisplayQuantity q) { return UnitIndices[static_cast<size_t>(q)]; }
  int16_t Unit(Units::DisplayQuantity q) const { return UnitIndices[static_cast<size_t>(q)]; }

  bool operator==(const OptionsValues&) const = default;
};

// The range of a grid-step slider of the options window.
struct StepRange {
  int32_t min;
  int32_t max;
};

inline constexpr StepRange kXScaleSpeedPlotRange{10, 50};
inline constexpr StepRange kYScaleSpeedPlotRange{200, 2000};
inline constexpr StepRange kXScaleTorquePlotRange{100, 1000};
inline constexpr StepRange kYScaleTorquePlotRange{100, 2500};
inline constexpr StepRange kXScaleTEPlotRange{5, 20};
inline constexpr StepRange kYScaleTEPlotRange{200, 5000};
inline constexpr StepRange kXScaleSpeedTimeGraphRange{5, 20};
inline constexpr StepRange kYScaleSpeedTimeGraphRange{10, 50};

// The whole file text: the 31 lines joined with CR LF, followed by one CR LF.
std::string WriteOptionsText(const OptionsValues& values);

struct OptionsReadResult {
  OptionsValues values;  // `current` with every line that was present applied
  int linesRead = 0;     // how many of the 31 lines the text held (0 to 31)
};

// Reads an options text onto `current`, line by line in line order. Lines the
// text does not hold leave their values as they are. Lines end at CR LF (a bare
// LF is accepted too). A flag reads "True" as true, "False" or nothing as false,
// and any other text leaves the flag as it is. Grid steps are brought into
// their slider's range. Unit indices are stored as read (0 to 9); the unit
// layer brings them into range.
OptionsReadResult ReadOptionsText(std::string_view text, const OptionsValues& current);

}  // namespace OptionsFile
