#include "model/tyre_stuff.h"

namespace TyreStuff {

float TyreSlip = 0.0f;
float TyreGrip = 0.0f;
bool TyresBlown = false;

}  // namespace TyreStuff
