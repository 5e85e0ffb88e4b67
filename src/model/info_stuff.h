#pragma once
// Program-wide engine torque model and the Info page.
#include <QString>

#include <cstdint>

namespace InfoStuff {

// The torque cubic above the torque peak: A rpm^3 + B rpm^2 + C rpm + D (N m).
extern double TqCoefA, TqCoefB, TqCoefC;
extern float TqCoefD;
// True when the last fit did not reach the rated power; its curves are drawn red.
extern bool TqFitFailed;

// Parameters of the fit: the slope multiplier at the second fit point (tuned
// by every fit, starting at 1.09), where that point lies as a multiple of
// PowerRPM, and the share of the rated power aimed at there.
extern double TqFitSlopeMul;
extern double TqFitRpmMul;
extern float TqFitPowerMul;
// The constant of the power formula: kW = N m x rpm / TorquePowerConst.
extern int32_t TorquePowerConst;

// Points of the plot's two curves in drawing units, as last drawn.
extern float TqPlotX[18], TqPlotY[18];
extern float PwPlotX[34], PwPlotY[34];

// Language texts of the Info page.
extern QString TextFront, TextRear;
extern QString TextFWD, TextRWD, TextAWD;

// Engine torque of the current car at an engine speed, from the model above
// (held flat above the speed where the cubic would climb again, as
// EngineModel::TorqueAt does): every calculation that needs engine torque
// asks here.
double EngineTorque(double rpm);

// One solution of the cubic for the current car with the fit parameters as
// they stand; a car the cubic cannot be solved for gets a flat curve at its
// peak torque.
void FitTorqueCubic();

// Fits the torque model to the current car and redraws TorquePowerPlot in the
// selected power and torque units.
void DrawTorquePowerPlot();

// Writes the value labels of the Info page from the current car in the
// selected display units.
void FillInfoPage();

// Shows the current car's picture from the start-up folder, else the
// fallback picture; with neither, a message, and the last picture stays.
void LoadCarPicture();

}  // namespace InfoStuff
