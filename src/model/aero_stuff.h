#pragma once
// Program-wide aerodynamic state and procedures.
#include <array>
#include <cstdint>

#include "model/calc/aero_model.h"

namespace AeroStuff {

// True: the Aerodynamics page shows its figures at the top speed.
extern bool UseFixedAeroSpeed;

// The device tables, one row per device type (row 0: no device). Undertray:
// CdA, ClA, front share. Wings: Cd0, CdK, Cl0, ClK, own-axle share.
extern float UndertrayData[4][3];
extern float FrontWingData[5][5];
extern float RearWingData[4][5];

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
// The Aerodynamics page's slider speed, m/s (written in slider mode only).
extern int16_t SliderAeroSpeed;

// Fills the device tables and the air. Once, at start-up.
void InitAero();
// Reads the wing sliders and the car's device types into the device state,
// finds the top speed and, unless the main window is loading, refreshes the
// Aerodynamics page.
void UpdateAero();
// TopSpeed, and the twelve figures at it in top-speed mode.
void CalcTopSpeed();
// AxleLoads of gears 1 to 6 at the gear speeds of the current direction.
void CalcGearAxleLoads();
// AxleLoads of reverse at the reverse speed.
void CalcAxleLoadsAtSpeed();
// Fills the Aerodynamics page and sets FrontWheelForce / RearWheelForce.
void ShowAero();

// The current car and devices as the aerodynamic model takes them.
AeroModel::AeroCar CurrentCar();
AeroModel::AeroDevices CurrentDevices();

}  // namespace AeroStuff
