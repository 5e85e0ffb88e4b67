#pragma once
// Program-wide tyre model state and procedures.
#include <QString>

#include <array>
#include <cstdint>

#include "model/calc/tyre_model.h"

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

// Rim radius over unloaded tyre radius, worked out by each drawing of the views.
extern double FRimRatio;
extern float RRimRatio;

// The tyre-type table with its English names and grips.
void SetTyreTypeDefaults();

// Both axles at their pressures and at FrontWheelForce / RearWheelForce: the
// stiffness, deflection and patch state, the Tyres page figures of the
// analysed axle, then the two tyre views.
void AnalyseTyres();

// WheelSpeedFactor of every gear from the driven tyre under AxleLoads.
void CalcWheelSpeedFactors();

// Redraws the contact-patch view and the side view of the analysed tyre.
void DrawTyreViews();

// The current car's unloaded geometry of each axle, as the tyre model takes it.
TyreModel::AxleGeometry FrontGeometry();
TyreModel::AxleGeometry RearGeometry();

}  // namespace TyreStuff
