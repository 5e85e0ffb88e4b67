#pragma once
// Program-wide tyre model state and procedures.
#include <QString>

#include <array>
#include <cstdint>

namespace TyreStuff {

extern float TyreSlip;    // slip of the driven tyre
extern float TyreGrip;    // grip coefficient of the selected tyre type
extern bool TyresBlown;   // both tyres at 0 kPa while "Blow Tyres" is ticked

// The tyre types: names (the items of both tyre lists) and grips.
extern QString TyreTypeNames[8];
extern float TyreTypeGrip[8];

// Per gear (0 reverse, 1 to 6): road speed in m/s per wheel rpm of the driven axle.
extern std::array<float, 7> WheelSpeedFactor;

// One tyre of each axle; the front in 64-bit, the rear in 32-bit arithmetic.
extern double FTyreStiffness, FTyreDeflection, FPatchWidth, FPatchLength;
extern float RTyreStiffness, RTyreDeflection, RPatchWidth, RPatchLength;

}  // namespace TyreStuff
