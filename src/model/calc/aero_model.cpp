/*
 * Turns a car's body data, device types and wing angles into areas, forces, axle loads and a top
 * speed. DeviceAreas comes first: its areas feed ForcesAtSpeed, whose figures feed PowerNeeded,
 * PageFigures, LiftDragRatio and ResistanceSplit. CalcTopSpeed raises the speed step by step,
 * calling ForcesAtSpeed each time, until the power needed meets the power available.
 * AxleLoadsAtSpeed needs only the lifts and leaves drag out. Nothing is kept between calls.
 */
#include "model/calc/aero_model.h"

#include <cmath>

namespace AeroModel {

namespace {

// Rounds to single precision through a volatile: GCC 12's SLP vectoriser at
// -O2 drops the rounding of neighbouring double->float->double round trips.
float Single(double v) {
  volatile float f = static_cast<float>(v);
  return f;
}

// The fallback keeps the table index in bounds: type 7 of 5 rows reads row 0, whose areas are all
// 0.
int Row(int16_t type, int rows) { return (type >= 0 && type < rows) ? type : 0; }

// Drag area a^2 x CdK + Cd0 and lift area (1 - a^2 x 0.000193) x (a x ClK) + Cl0
// of a wing row at angle a: the lift grows ever more slowly with the angle.
void WingAreas(const float* row, int16_t angle, float& cdA, float& clA, float& pos) {
  const double a2 = double(angle) * double(angle);
  cdA = Single(a2 * row[1] + row[0]);
  const float slope = Single(angle) * row[3];
  // Front wing row 1 at 10 degrees: drag area 100 x 0.000428 + 0.04 = 0.0828, slope -0.4329, lift
  // area 0.9807 x -0.4329 - 0.12 = -0.5445.
  clA = Single((1.0 - a2 * 0.000193) * slope + row[2]);
  pos = row[4];
}

// A speed fit for the formulas: its magnitude (the forces do not depend on
// the direction of travel), and 0 for a value that is no number.
double Speed(double v) { return std::isnan(v) ? 0.0 : std::fabs(v); }

struct Lifts {
  float body, undertray, frontWing, rearWing;
};

// Must use the same formula and rounding as the lifts in ForcesAtSpeed, or the gear loads and the
// page would disagree in the last digits.
Lifts LiftsAtSpeed(const AeroCar& car, const AeroDevices& dev, double v) {
  const double q = 0.5 * double(kAirDensity) * (v * v);
  return {Single(car.bodyCl * q), Single(dev.undertrayClA * q),
          Single(dev.frontWingClA * q), Single(dev.rearWingClA * q)};
}

}  // namespace

AeroDevices DeviceAreas(int16_t undertrayType, int16_t frontWingType, int16_t rearWingType,
                        int16_t frontWingAngle, int16_t rearWingAngle) {
  AeroDevices d;
  const float* u = kUndertrayData[Row(undertrayType, 4)];
  d.undertrayCdA = u[0];
  d.undertrayClA = u[1];
  d.undertrayPos = u[2];
  WingAreas(kFrontWingData[Row(frontWingType, 5)], frontWingAngle, d.frontWingCdA, d.frontWingClA,
            d.frontWingPos);
  WingAreas(kRearWingData[Row(rearWingType, 4)], rearWingAngle, d.rearWingCdA, d.rearWingClA,
            d.rearWingPos);
  return d;
}

// A negative speed gives the same figures as its magnitude. At 0, or for NaN, the drags and lifts
// vanish and only the constant part of the rolling resistance is left.
AeroForces ForcesAtSpeed(const AeroCar& car, const AeroDevices& dev, double speed) {
  const double v = Speed(speed);
  const double v2 = v * v;
  const double q = 0.5 * double(kAirDensity) * v2;
  AeroForces f;
  f.bodyDrag = Single(0.5 * car.cx * car.frontalArea * kAirDensity * v2);
  f.bodyLift = Single(car.bodyCl * q);
  f.undertrayDrag = Single(dev.undertrayCdA * q);
  f.undertrayLift = Single(dev.undertrayClA * q);
  f.frontWingDrag = Single(dev.frontWingCdA * q);
  f.frontWingLift = Single(dev.frontWingClA * q);
  f.rearWingDrag = Single(dev.rearWingCdA * q);
  f.rearWingLift = Single(dev.rearWingClA * q);
  // The totals add the parts after their rounding, in single precision.
  f.totalDrag = f.bodyDrag + f.undertrayDrag + f.frontWingDrag + f.rearWingDrag;
  f.totalLift = f.bodyLift + f.undertrayLift + f.frontWingLift + f.rearWingLift;
  const double crr = kRollA + kRollB * std::pow(v, 2.5);
  // Downforce is negative lift, so subtracting it presses the tyres harder: 1000 kg with -2000 N
  // of lift at a coefficient of 0.01 gives 0.01 x 11806.65, about 118 N.
  f.rollingRes = Single(crr * (double(car.mass) * kGravity - f.totalLift));
  f.totalFriction = f.rollingRes + f.totalDrag;
  return f;
}

// N times m/s is W, hence the division: 3000 N at 50 m/s takes 150 kW.
double PowerNeeded(const AeroForces& forces, double v) { return forces.totalFriction * v / 1000.0; }

TopSpeedResult CalcTopSpeed(const AeroCar& car, const AeroDevices& dev) {
  TopSpeedResult r;
  const float available = car.power * car.drivetrainEff;
  double needed = 0;
  // With no available power the loop is never entered, and the speed and forces stay 0.
  while (needed < available) {
    // Far out a single-precision sum stops growing, and a car with negative
    // areas never balances: give up at a speed no car reaches.
    if (r.topSpeed >= kTopSpeedLimit) {
      r.limited = true;
      break;
    }
    // The step depends on the power needed at the previous speed. With 150 kW available, the steps
    // are 5 m/s while less than 50 kW is needed, then 0.05 m/s.
    const double step = needed < available / 3.0 ? 5.0 : 0.05;
    const float next = Single(r.topSpeed + step);
    if (!(next > r.topSpeed)) {
      r.limited = true;
      break;
    }
    r.topSpeed = next;
    // Taken at the rounded speed, so the returned forces belong to the returned speed.
    r.forces = ForcesAtSpeed(car, dev, r.topSpeed);
    needed = PowerNeeded(r.forces, r.topSpeed);
  }
  return r;
}

std::array<float, 2> AxleLoadsAtSpeed(const AeroCar& car, const AeroDevices& dev, double speed) {
  const Lifts l = LiftsAtSpeed(car, dev, Speed(speed));
  const float dist = car.dist;
  // A wing share above 1 makes the other axle's share negative: a rear wing at 1.1 with -1000 N of
  // lift puts -1100 N on the rear and +100 N on the front, which lightens the front axle.
  const float frontAero = dist * l.body + dist * l.undertray + dev.frontWingPos * l.frontWing +
                          (1 - dev.rearWingPos) * l.rearWing;
  const float rearAero = (1 - dist) * l.body + (1 - dist) * l.undertray +
                         (1 - dev.frontWingPos) * l.frontWing + dev.rearWingPos * l.rearWing;
  // Lift is subtracted, so downforce adds load. Nothing is clamped: lift beyond the axle's weight
  // gives a negative load.
  const float front = Single(double(car.mass) * kGravity * dist - frontAero);
  const float rear = Single(double(1 - dist) * double(car.mass) * kGravity - rearAero);
  return {front, rear};
}

AxleLoadTable GearAxleLoads(const AxleLoadTable& loads, const AeroCar& car, const AeroDevices& dev,
                            const std::array<float, 7>& gearSpeeds) {
  AxleLoadTable out = loads;
  for (int g = 1; g <= 6; ++g) out[g] = AxleLoadsAtSpeed(car, dev, gearSpeeds[g]);
  return out;
}

AeroPageFigures PageFigures(const AeroCar& car, const AeroDevices& dev, const AeroForces& f) {
  AeroPageFigures p;
  const float dist = car.dist;
  p.frontAero = dev.undertrayPos * f.undertrayLift + dist * f.bodyLift +
                dev.frontWingPos * f.frontWingLift + (1 - dev.rearWingPos) * f.rearWingLift;
  p.rearAero = (1 - dev.undertrayPos) * f.undertrayLift + (1 - dist) * f.bodyLift +
               (1 - dev.frontWingPos) * f.frontWingLift + dev.rearWingPos * f.rearWingLift;
  const double weight = double(car.mass) * kGravity;
  p.frontWheelForce = Single(weight * dist - p.frontAero);
  p.rearWheelForce = Single(double(1 - dist) * double(car.mass) * kGravity - p.rearAero);

  // A car of no weight has nothing to share out: the figures of a car at rest.
  const double sum = double(p.rearWheelForce) + double(p.frontWheelForce);
  // Two zero loads make this NaN, which the next line replaces with the static weight share.
  const double fd = double(p.frontWheelForce) / sum;
  p.forceDistribution = (sum != 0 && std::isfinite(fd)) ? fd : double(dist);

  const double aeroSum = double(p.rearAero) + double(p.frontAero);
  // Front lift of 0 yields a share of 0 without dividing, even when the rear axle carries lift;
  // -600 N front and -1400 N rear give 0.3.
  const double ad = p.frontAero == 0 ? 0.0 : double(p.frontAero) / aeroSum;
  p.aeroDistribution = (aeroSum != 0 && std::isfinite(ad)) ? ad : 0.0;

  // Above 1 means downforce: 10000 N of weight with -5000 N of lift gives 1.5.
  const double wm = (weight - f.totalLift) / weight;
  p.weightMultiple = (weight != 0 && std::isfinite(wm)) ? wm : 1.0;

  // The lift share is compared with the weight share, with a band of 0.005 either way: at a weight
  // share of 0.47, a lift share of 0.30 is Understeer and 0.472 is Neutral.
  if (p.aeroDistribution == 0)
    p.balance = Balance::NotApplicable;
  else if (p.aeroDistribution < dist - 0.005)
    p.balance = Balance::Understeer;
  else if (p.aeroDistribution > dist + 0.005)
    p.balance = Balance::Oversteer;
  else
    p.balance = Balance::Neutral;
  return p;
}

std::optional<double> LiftDragRatio(float lift, float drag) {
  if (drag == 0) return std::nullopt;
  // Negated so that downforce counts as positive: -3000 N of lift on 1000 N of drag gives 3.
  const double r = -double(lift) / double(drag);
  if (!std::isfinite(r)) return std::nullopt;
  return r + 0.0;  // never -0
}

std::optional<std::array<double, 2>> ResistanceSplit(const AeroForces& f) {
  if (f.totalFriction == 0) return std::nullopt;
  // 900 N of drag and 100 N of rolling resistance give 90 and 10.
  const double drag = double(f.totalDrag) / f.totalFriction * 100;
  const double rolling = double(f.rollingRes) / f.totalFriction * 100;
  if (!std::isfinite(drag) || !std::isfinite(rolling)) return std::nullopt;
  return std::array<double, 2>{drag + 0.0, rolling + 0.0};
}

}  // namespace AeroModel
