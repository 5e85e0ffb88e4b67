#pragma once
// Program-wide aerodynamic state and procedures.
#include <array>
#include <cstdint>

namespace AeroStuff {

// True: the Aerodynamics page shows its figures at the top speed.
extern bool UseFixedAeroSpeed;

extern float AirTemp, AirDensity;

// Device state: the wing angles (degrees) and each device's drag area, lift
// area and axle share.
extern int16_t FrontWingAngle, RearWingAngle;
extern float UndertrayCdA, UndertrayClA, UndertrayPos;
extern float FrontWingCdA, FrontWingClA, FrontWingPos;
extern float RearWingCdA, RearWingClA, RearWingPos;

// Drag-limited top speed, m/s.
extern float TopSpeed;
// Vertical load (N) per gear (0 reverse, 1 to 6) on the front (0) and rear (1)
// axle, lift included, at that gear's road speed.
extern std::array<std::array<float, 2>, 7> AxleLoads;
// Axle loads at the Aerodynamics page's speed (the acceleration test leaves its
// last step's values here).
extern float FrontWheelForce, RearWheelForce;
// The twelve force figures of the Aerodynamics page.
extern float BodyDrag, BodyLift, UndertrayDrag, UndertrayLift, FrontWingDrag, FrontWingLift, RearWingDrag,
    RearWingLift, TotalDrag, TotalLift, RollingRes, TotalFriction;

}  // namespace AeroStuff
