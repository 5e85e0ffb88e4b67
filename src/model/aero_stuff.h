#pragma once
// Program-wide aerodynamic state.

namespace AeroStuff {

// True: the Aerodynamics page shows its figures at the top speed.
extern bool UseFixedAeroSpeed;

}  // namespace AeroStuff
