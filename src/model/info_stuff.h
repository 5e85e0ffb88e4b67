#pragma once
// Program-wide engine torque model and the Info page.
#include <cstdint>

namespace InfoStuff {

// The torque cubic above the torque peak: A rpm^3 + B rpm^2 + C rpm + D (N m).
extern double TqCoefA, TqCoefB, TqCoefC;
extern float TqCoefD;
// True when the last fit did not reach the rated power; its curves are drawn red.
extern bool TqFitFailed;

// Engine torque of the current car at an engine speed, from the model above:
// every calculation that needs engine torque asks here.
double EngineTorque(double rpm);

}  // namespace InfoStuff
