#pragma once
// Program-wide tyre model state.

namespace TyreStuff {

extern float TyreSlip;    // slip of the driven tyre
extern float TyreGrip;    // grip coefficient of the selected tyre type
extern bool TyresBlown;   // both tyres at 0 kPa while "Blow Tyres" is ticked

}  // namespace TyreStuff
