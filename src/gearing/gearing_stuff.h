#pragma once
// Program-wide gearing state and the two entry points of every gearing recalculation.

namespace GearingStuff {

// True: direction "Ratios ==> Speeds"; False: "Speeds ==> Ratios".
extern bool RatiosToSpeeds;

}  // namespace GearingStuff
