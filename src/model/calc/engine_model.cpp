#include "model/calc/engine_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace EngineModel {
namespace {

bool finite(double v) { return std::isfinite(v); }

}  // namespace

CubicSolution FitTorqueCubic(const EngineFigures& engine, double slopeMul, double rpmMul, float powerMul) {
  const double power = engine.Power;
  const double p = engine.PowerRPM;
  const double q = engine.TorqueRPM;
  const double k1 = slopeMul;
  const double m = powerMul;

  CubicSolution out;
  if (p == 0.0) return out;

  // Torques that give the rated power at PowerRPM and m x the rated power at
  // the second fit point, and the slope between them.
  const double t1 = power / p * kTorquePowerConst;
  const double r2 = p * rpmMul;
  const double t2 = power * m / r2 * kTorquePowerConst;
  const double run = r2 - p;
  if (run == 0.0) return out;
  const double s = (t2 - t1) / run;

  // Slope 0 and value Torque at q, slope s at p, slope k1 x s at r2.
  const double twoPQ = 2 * p - 2 * q;
  const double twoRQ = 2 * r2 - 2 * q;
  const double den = (3 * r2 * r2 - 3 * q * q) * twoPQ - (3 * p * p - 3 * q * q) * twoRQ;
  if (den == 0.0 || twoPQ == 0.0) return out;

  TorqueCubic c;
  c.A = (k1 * s * twoPQ - s * twoRQ) / den;
  c.B = (s - (3 * p * p - 3 * q * q) * c.A) / twoPQ;
  c.C = s - 3 * p * p * c.A - 2 * p * c.B;
  const double d = engine.Torque - q * q * q * c.A - q * q * c.B - q * c.C;
  if (!finite(c.A) || !finite(c.B) || !finite(c.C) || !finite(d)) return out;
  if (std::fabs(d) > std::numeric_limits<float>::max()) return out;  // D is kept in single precision
  c.D = static_cast<float>(d);

  out.Cubic = c;
  out.Solved = true;
  return out;
}

TorqueCubic SafeCubic(const EngineFigures& engine) {
  TorqueCubic c;
  c.D = std::isfinite(engine.Torque) ? engine.Torque : 0.0f;
  return c;
}

TorqueFit FitTorqueModel(const EngineFigures& engine) {
  TorqueFit fit;
  fit.SlopeMul = kStartSlopeMul;
  double error = 0.25;
  int passes = 0;

  while (error > 0.1) {
    ++passes;
    const CubicSolution pass = FitTorqueCubic(engine, fit.SlopeMul, kFitRpmMul, kFitPowerMul);
    if (!pass.Solved) {
      fit.Cubic = SafeCubic(engine);
      fit.Failed = true;
      fit.Shortfall = 0;
      break;
    }
    fit.Cubic = pass.Cubic;

    // Shortfall of the model's power at PowerRPM, per cent of the rated power.
    const double tc = CubicTorque(pass.Cubic, engine.PowerRPM);
    const double pc = tc * engine.PowerRPM / kTorquePowerConst;
    const double shortfall = (1 - pc / engine.Power) * 100;
    if (!(engine.Power > 0) || !finite(shortfall)) {
      // No power to aim at: the loop could never judge the curve.
      fit.Cubic = SafeCubic(engine);
      fit.Failed = true;
      fit.Shortfall = 0;
      break;
    }
    fit.Shortfall = shortfall;
    error = std::fabs(shortfall);

    if (shortfall > 0.1) {
      fit.SlopeMul = fit.SlopeMul + 0.00025;
    } else if (shortfall < -0.1) {
      fit.SlopeMul = fit.SlopeMul - 0.0025;
    }

    if (passes == kMaxFitPasses) {
      error = 0;
      fit.Failed = true;
    }
  }
  fit.Passes = passes;

  // The line below the torque peak has no length: the record lies outside
  // the model even where the cubic could be solved.
  if (static_cast<double>(engine.TorqueRPM) == static_cast<double>(engine.IdleRPM)) fit.Failed = true;
  return fit;
}

double LineTorque(const EngineFigures& engine, double rpm) {
  const double torque = engine.Torque;
  const double span = static_cast<double>(engine.TorqueRPM) - engine.IdleRPM;
  if (span == 0.0) return torque;
  return 0.625 * torque + (rpm - engine.IdleRPM) * 0.375 * torque / span;
}

double CubicTorque(const TorqueCubic& cubic, double rpm) {
  return cubic.A * rpm * rpm * rpm + cubic.B * rpm * rpm + cubic.C * rpm + cubic.D;
}

double CubicTurningRPM(const EngineFigures& engine, const TorqueCubic& cubic) {
  const double a = cubic.A;
  const double b = cubic.B;
  const double c = cubic.C;
  double low = 0;  // where the slope rises through 0
  if (a == 0) {
    if (!(b > 0)) return 0;  // a line, or a parabola that only turns downwards
    low = -c / (2 * b);
  } else {
    const double disc = b * b - 3 * a * c;
    if (!(disc > 0)) return 0;  // the slope never changes its sign
    // Roots of 3a rpm^2 + 2b rpm + c, formed without cancellation; the
    // minimum is the larger one when the cubic ends rising (a > 0), the
    // smaller one when it ends falling.
    const double q = -(b + std::copysign(std::sqrt(disc), b));
    const double r1 = q / (3 * a);
    const double r2 = c / q;
    low = a > 0 ? std::max(r1, r2) : std::min(r1, r2);
  }
  if (!finite(low) || !(low > 0) || !(low > engine.PowerRPM)) return 0;
  // A minimum below the torque peak counts only when the cubic still bends
  // upwards at the peak, that is, when the peak is that minimum itself; a
  // cubic bending downwards there falls on above the peak.
  const double peak = engine.TorqueRPM;
  if (low < peak && !(3 * a * peak + b > 0)) return 0;
  return low;
}

double CubicSectionTorque(const EngineFigures& engine, const TorqueCubic& cubic, double rpm) {
  const double turn = CubicTurningRPM(engine, cubic);
  const double t = CubicTorque(cubic, turn > 0 && rpm > turn ? turn : rpm);
  return finite(t) ? t : 0.0;
}

double TorqueAt(const EngineFigures& engine, const TorqueCubic& cubic, double rpm) {
  const double t = rpm <= engine.TorqueRPM ? LineTorque(engine, rpm) : CubicSectionTorque(engine, cubic, rpm);
  return finite(t) ? t : 0.0;
}

double PowerFromTorque(double torque, double rpm) {
  const double p = torque * rpm / kTorquePowerConst;
  return finite(p) ? p : 0.0;
}

double PowerAt(const EngineFigures& engine, const TorqueCubic& cubic, double rpm) {
  return PowerFromTorque(TorqueAt(engine, cubic, rpm), rpm);
}

}  // namespace EngineModel
