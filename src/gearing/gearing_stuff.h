#pragma once
// Program-wide gearing state and the two entry points of every gearing recalculation.
#include <QString>

#include <array>
#include <cstdint>

#include "gearing/calc/acceleration.h"
#include "gearing/calc/gear_tables.h"
#include "gearing/calc/gearing_graphs.h"

namespace GearingStuff {

// The graph list's entries, English defaults first; a language replaces them.
inline constexpr const char* kEnglishGraphNames[3] = {"Speed/Torque vs RPM", "Tractive Effort/Speed vs Time",
                                                      "Acceleration Data Table"};
extern QString GraphNames[3];

// True: direction "Ratios ==> Speeds"; False: "Speeds ==> Ratios".
extern bool RatiosToSpeeds;

// The gearing tables of both directions, [direction][gear]; the names below
// refer into it.
extern GearingCalc::GearingState Tables;
extern GearingCalc::GearTable& GearRatios;
extern GearingCalc::FinalDriveTable& FinalDrive;
extern GearingCalc::GearTable& GearSpeeds;
extern GearingCalc::GearTable& ShiftRPM;
extern GearingCalc::RevsTable& RevsAfterChange;
extern GearingCalc::GearTable& WheelTorque;

// The gearing texts; a language file replaces them as a whole.
// MsgGearing: the lines of the two error reports. GearNames[1..6]: the gear
// names of the error lines ([0] is never used). RpmSuffix: after every rpm
// figure, with its leading blank.
extern QString MsgGearing[7];
extern QString MsgSpeedOrder;
extern QString GearNames[7];
extern QString RpmSuffix;
// Headings of the acceleration table: eight columns, then one over both load columns.
extern QString AccTableHeads[8];
extern QString AccTableHeadLoads;

// The latest acceleration run: rows 0 to AccSteps (0.05 s apart). Rows above
// AccSteps keep what an earlier, longer run left.
inline constexpr int kAccRows = GearingCalc::kAccMaxSteps + 1;
extern std::array<GearingCalc::AccSample, kAccRows> AccData;
extern int16_t AccSteps;

// The English defaults of every text above (GraphNames excepted).
void SetEnglishTexts();

// Reads the "Ratios ==> Speeds" panel into the tables and either prints the
// red error report into TorquePlot or runs CalcSpeedsFromRatios. Inputs that
// pass the order check but are not positive finite numbers start nothing.
void CheckRatioInputs();
// Reads the "Speeds ==> Ratios" panel, colours the target speeds, and either
// reports or runs CalcRatiosFromSpeeds (which works out the axle loads and
// wheel speed factors at the target speeds first).
void CheckSpeedInputs();
// The entry of the current direction: CheckRatioInputs when RatiosToSpeeds,
// else CheckSpeedInputs.
void CheckCurrentDirection();

// The two directions' calculations; each writes its panel's result labels and
// the reverse row, runs the acceleration test when it is enabled and redraws
// the graphs.
void CalcSpeedsFromRatios();
void CalcRatiosFromSpeeds();
// Reverse rpm and road speed for the current direction's final drive; writes
// no label. With final drive x reverse ratio 0 the reverse speed keeps its value.
void CalcReverseGear();

// The standing-start run with the current direction's gearing: AccData,
// AccSteps, the axle loads of the last step, the data table (its caret kept)
// and the captions and results of the "Acceleration" frame.
void RunAccelerationTest();

// What the four gearing graphs draw for the current gearing, run and options.
GearingCalc::GearingGraphs GraphDrawings();

// Clears and redraws the four gearing graphs (GraphDrawings) and shows the
// pair that the graph selector names (none for any other text).
void DrawGraphs();

}  // namespace GearingStuff
