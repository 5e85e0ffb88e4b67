#pragma once
// Program-wide gearing state and the two entry points of every gearing recalculation.
#include <QString>

namespace GearingStuff {

// The graph list's entries, English defaults first; a language replaces them.
inline constexpr const char* kEnglishGraphNames[3] = {"Speed/Torque vs RPM", "Tractive Effort/Speed vs Time",
                                                      "Acceleration Data Table"};
extern QString GraphNames[3];

// True: direction "Ratios ==> Speeds"; False: "Speeds ==> Ratios".
extern bool RatiosToSpeeds;

}  // namespace GearingStuff
