#include "model/aero_stuff.h"

namespace AeroStuff {

bool UseFixedAeroSpeed = false;

}  // namespace AeroStuff
