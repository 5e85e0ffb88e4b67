#include "model/tyre_stuff.h"

namespace TyreStuff {

float TyreSlip = 0.0f;
float TyreGrip = 0.0f;
bool TyresBlown = false;
QString TyreTypeNames[8];
float TyreTypeGrip[8] = {};
std::array<float, 7> WheelSpeedFactor{};
double FTyreStiffness = 0, FTyreDeflection = 0, FPatchWidth = 0, FPatchLength = 0;
float RTyreStiffness = 0, RTyreDeflection = 0, RPatchWidth = 0, RPatchLength = 0;

}  // namespace TyreStuff
