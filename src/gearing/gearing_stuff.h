#pragma once
// Program-wide gearing state and the two entry points of every gearing recalculation.
#include <QString>

#include "gearing/calc/gear_tables.h"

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

}  // namespace GearingStuff
