#include "gearing/gearing_stuff.h"

namespace GearingStuff {

bool RatiosToSpeeds = true;

}  // namespace GearingStuff
