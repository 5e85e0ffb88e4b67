#pragma once
// The engine torque model. A car gives only peak power at its rpm, peak
// torque at its rpm and the idle speed; from those the model builds a torque
// curve over the whole rev range:
//  - up to and including the torque peak, a straight line from 62.5 % of peak
//    torque at idle to the full peak torque at TorqueRPM;
//  - above the torque peak, a cubic A rpm^3 + B rpm^2 + C rpm + D fitted so that
//    it leaves the peak with zero slope and delivers the rated power at
//    PowerRPM;
//  - where that cubic stops falling above PowerRPM and would climb again (its
//    lowest point there, CubicTurningRPM), the torque stays at the value of
//    that turning point for every higher speed. A cubic that keeps falling is
//    used as it stands.
// Power in kW is torque x rpm / 9552.
//
// Every calculation that needs engine torque goes through TorqueAt, so the
// plot, the gearing graphs and the acceleration run all see the same curve.
#include <cstdint>

namespace EngineModel {

// Constant of the power formula: kW = N m x rpm / 9552.
inline constexpr int32_t kTorquePowerConst = 9552;

// Fit parameters: the slope multiplier starts at kStartSlopeMul on every fit
// and is tuned by the fit loop; the second fit point lies at kFitRpmMul x
// PowerRPM and aims at kFitPowerMul x Power there.
inline constexpr double kStartSlopeMul = 1.09;
inline constexpr double kFitRpmMul = 1.012;
inline constexpr float kFitPowerMul = 0.9985f;

// The fit loop gives up after this many passes.
inline constexpr int kMaxFitPasses = 100;

// The four engine figures of the current car and its idle speed, with the
// widths the car loader gives them.
struct EngineFigures {
  float Power = 0;       // peak power, kW
  float PowerRPM = 0;    // rpm at peak power
  float Torque = 0;      // peak torque, N m
  float TorqueRPM = 0;   // rpm at peak torque
  int32_t IdleRPM = 0;   // idle speed, rpm
};

// Coefficients of the cubic above the torque peak (N m). D is kept in single
// precision, the others in double.
struct TorqueCubic {
  double A = 0;  // rpm^3
  double B = 0;  // rpm^2
  double C = 0;  // rpm
  float D = 0;   // constant term
};

// One solution of the cubic for a given slope multiplier.
struct CubicSolution {
  TorqueCubic Cubic;
  bool Solved = false;  // false: the figures leave a divisor at 0 or a coefficient non-finite
};

// Solves the cubic through (TorqueRPM, Torque) with zero slope there, slope S
// at PowerRPM and slope slopeMul x S at rpmMul x PowerRPM, where S is the
// slope between the torques that give Power at PowerRPM and powerMul x Power
// at rpmMul x PowerRPM. Unsolvable figures (TorqueRPM equal to PowerRPM or to
// rpmMul x PowerRPM, PowerRPM 0, non-finite results) give Solved = false and
// zero coefficients.
CubicSolution FitTorqueCubic(const EngineFigures& engine, double slopeMul, double rpmMul = kFitRpmMul,
                             float powerMul = kFitPowerMul);

// Outcome of the whole fit loop.
struct TorqueFit {
  TorqueCubic Cubic;              // the coefficients to use from now on
  bool Failed = false;            // the curve missed the power target or the figures have no fit
  double SlopeMul = kStartSlopeMul;  // the slope multiplier after the last pass
  int Passes = 0;                 // passes run
  double Shortfall = 0;           // last shortfall of power at PowerRPM, per cent (positive: too low)
};

// The cubic that stands in when the figures have no fit: flat at peak torque
// above the torque peak (0 when the peak torque is not a finite number).
TorqueCubic SafeCubic(const EngineFigures& engine);

// The fit loop: starts with kStartSlopeMul, solves the cubic, checks the power
// at PowerRPM and nudges the slope multiplier (+0.00025 when the power is more
// than 0.1 % short, -0.0025 when it is more than 0.1 % over) until the error is
// at most 0.1 % or kMaxFitPasses passes have run (then Failed, with the
// coefficients of the last pass).
// Figures outside the model (TorqueRPM equal to IdleRPM or PowerRPM, a
// divisor 0, Power not positive, non-finite coefficients or shortfall) give
// Failed and, where no cubic could be solved, SafeCubic.
TorqueFit FitTorqueModel(const EngineFigures& engine);

// The straight line below the torque peak: 0.625 Torque at IdleRPM rising to
// Torque at TorqueRPM (also used below idle). With TorqueRPM equal to IdleRPM
// the line has no length and gives Torque.
double LineTorque(const EngineFigures& engine, double rpm);

// The cubic alone, evaluated at rpm.
double CubicTorque(const TorqueCubic& cubic, double rpm);

// The speed above PowerRPM at which the cubic stops falling: its local
// minimum, where the slope 3A rpm^2 + 2B rpm + C rises through 0. 0 when the
// cubic has no such point above PowerRPM (it keeps falling there), and also
// when that point lies below a torque peak the cubic falls away from (the
// section above the peak never climbs).
double CubicTurningRPM(const EngineFigures& engine, const TorqueCubic& cubic);

// The curve above the torque peak at rpm: the cubic, held at its value at
// CubicTurningRPM for every speed above that point. Not finite gives 0.
double CubicSectionTorque(const EngineFigures& engine, const TorqueCubic& cubic, double rpm);

// Engine torque in N m at rpm: the line up to and including TorqueRPM,
// CubicSectionTorque above. A result that is not a finite number gives 0.
double TorqueAt(const EngineFigures& engine, const TorqueCubic& cubic, double rpm);

// Power in kW for a torque in N m at rpm.
double PowerFromTorque(double torque, double rpm);

// Engine power in kW at rpm by the model.
double PowerAt(const EngineFigures& engine, const TorqueCubic& cubic, double rpm);

}  // namespace EngineModel
