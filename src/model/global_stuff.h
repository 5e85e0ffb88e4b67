#pragma once
// Program-wide car data and start-up state: the built-in and custom car tables,
// the current car, the acceleration targets, the start-up folder and the two
// guard flags.
#include <QString>

#include <cstdint>

#include "model/calc/car_table.h"

namespace GlobalStuff {

using CarTable::kBuiltInCars;
using CarTable::kCarFields;
using CarTable::kCustomSlots;

// Built-in cars, filled once by InitGlobals and never changed.
extern float CarData[kBuiltInCars][kCarFields];
extern QString CarNames[kBuiltInCars];

// Custom presets: slots 0 .. NumCustom - 1 in use, the rest zeros and "".
extern float CustomData[kCustomSlots][kCarFields];
extern QString CustomNames[kCustomSlots];
extern int16_t NumCustom;

// Acceleration-test targets per speed unit: five speeds (m/s), two distances (m).
extern float AccelTargets[5][7];

// The folder that was current at start-up, followed by the platform separator;
// "./" where the system cannot name it (a path longer than it allows) or its
// name is no text in the system's encoding (its bytes would be lost in the
// text).
extern QString StartFolder;

// True while the main window initialises.
extern bool Loading;
// True while code rewrites linked boxes and sliders of the main window.
extern bool SuppressCalc;

// The current car, written only by LoadCar.
extern float Power, PowerRPM, Torque, TorqueRPM;
extern int32_t IdleRPM, Mass;
extern int16_t Drivetrain, Gears;
extern float Dist, Cx, DrivetrainEff, ReverseRatio, BodyCl;
extern float FTyreWidth, RTyreWidth, FTyreProfile, RTyreProfile;
extern int16_t FWheelSize, RWheelSize;
extern float FTrack, RTrack, Wheelbase, FrontalArea, UnsprungMass;
extern int16_t FPressureMin, FPressureMax, RPressureMin, RPressureMax;
extern int16_t UndertrayType, FrontWingType, RearWingType;
extern double FTyreRadius, FSidewall;
extern float RTyreRadius, RSidewall;

// Help > Manual's message.
extern QString MsgManual;

// Fills every table and start value; touches no control.
void InitGlobals();

// Makes the car named in the main window's car list the current car: its
// values, tyre geometry, pressure ranges, reverse ratio and the rows and panels
// it has; then, unless Loading, refreshes every page that depends on it.
void LoadCar();

// 1: the file exists and holds at least one byte; 0: it exists and is empty;
// -1: no such regular file, an invalid name, or its length cannot be read.
int16_t FileExists(const QString& path);

}  // namespace GlobalStuff
