#include "gearing/gearing_stuff.h"

namespace GearingStuff {

bool RatiosToSpeeds = true;
QString GraphNames[3];

}  // namespace GearingStuff
