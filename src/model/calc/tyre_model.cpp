#include "model/calc/tyre_model.h"

#include <cmath>
#include <type_traits>

namespace TyreModel {

namespace {

// A value held in T. A float goes through a volatile: GCC 12's SLP
// vectoriser at -O2 drops the rounding of neighbouring double->float->double
// round trips, and the rear figures depend on it.
template <typename T>
T Held(double v) {
  if constexpr (std::is_same_v<T, float>) {
    volatile float f = static_cast<float>(v);
    return f;
  } else {
    return v;
  }
}

// Deflection load x 0.5 / stiffness, capped at the sidewall, and never below 0
// (a lifting axle, a missing load or a sidewall below 0 leave the tyre round).
template <typename T>
T Deflection(T axleLoad, T stiffness, T sidewall) {
  T d = Held<T>(double(axleLoad) * 0.5 / double(stiffness));
  if (d > sidewall) d = sidewall;
  if (!(d > 0)) d = 0;  // also catches NaN
  return d;
}

// T is the width every figure is held in: double for the front axle, float
// for the rear. Each step works in double and stores its result in T.
template <typename T>
AxleFigures Analyse(double pressure, double axleLoad, const AxleGeometry& g, double massShare) {
  const T r0 = Held<T>(g.unloadedRadius);
  const T sidewall = Held<T>(g.sidewall);

  const T k = Held<T>(TyreStiffness(pressure));
  const T d = Deflection<T>(Held<T>(axleLoad), k, sidewall);

  // Natural frequency of the mass resting on one tyre.
  const double sprung = massShare * 0.5;
  T f = 0;
  if (sprung > 0) f = Held<T>(0.5 / (kPi * std::sqrt(sprung / double(k))));
  if (!std::isfinite(double(f))) f = 0;

  const T r = Held<T>(double(r0) - double(d));
  const T c = Held<T>(double(r) * 2 * kPi);
  const T w = Held<T>(double(r) - RimRadius(g.wheelSize));

  // The patch is the chord of the unloaded circle at the loaded height.
  const double chord2 = double(r0) * double(r0) - double(r) * double(r);
  const T length = Held<T>(2 * std::sqrt(chord2 > 0 ? chord2 : 0.0));
  const T width = Held<T>(double(g.tyreWidth) / 1000);
  const T area = Held<T>(double(width) * double(length));
  T aspect = length > 0 ? Held<T>(double(width) / double(length)) : T(0);
  if (!std::isfinite(double(aspect))) aspect = 0;

  AxleFigures a;
  a.pressure = (pressure > 0) ? pressure : 0.0;
  a.stiffness = k;
  a.deflection = d;
  a.frequency = f;
  a.unloadedRadius = r0;
  a.loadedRadius = r;
  a.circumference = c;
  a.wallHeight = w;
  a.wallHeightLow = double(w) < 0.0001;
  a.patchWidth = width;
  a.patchLength = length;
  a.patchArea = area;
  a.patchAspect = aspect;
  return a;
}

}  // namespace

float GripForTyreType(std::string_view name, const std::array<std::string, kTyreTypes>& names,
                      float current) {
  float grip = current;
  for (int i = 0; i < kTyreTypes; ++i)
    if (names[i] == name) grip = kTyreTypeGrip[i];
  return grip;
}

Axle DrivenAxle(int16_t drivetrain) { return drivetrain == 1 ? Axle::Rear : Axle::Front; }

double RimRadius(int16_t wheelSize) { return wheelSize * 0.5 * 2.54 / 100; }

double TyreStiffness(double pressure) {
  const double p = pressure > 0 ? pressure : 0.0;  // below 0 or NaN: empty
  return (100 + 2.5 * p) * 1000;
}

double FrontDeflection(double axleLoad, double stiffness, double sidewall) {
  return Deflection<double>(axleLoad, stiffness, sidewall);
}

float RearDeflection(float axleLoad, float stiffness, float sidewall) {
  return Deflection<float>(axleLoad, stiffness, sidewall);
}

AxleFigures AnalyseAxle(Axle axle, double pressure, double axleLoad, const AxleGeometry& geometry,
                        int32_t mass, float dist) {
  if (axle == Axle::Front) return Analyse<double>(pressure, axleLoad, geometry, double(mass) * dist);
  return Analyse<float>(pressure, axleLoad, geometry, double(mass) * double(1 - dist));
}

TyreFigures AnalyseTyres(const TyreInputs& in) {
  const double pF = in.blown ? 0.0 : in.pressureF;
  const double pR = in.blown ? 0.0 : in.pressureR;
  TyreFigures t;
  t.front = AnalyseAxle(Axle::Front, pF, in.frontWheelForce, in.front, in.mass, in.dist);
  t.rear = AnalyseAxle(Axle::Rear, pR, in.rearWheelForce, in.rear, in.mass, in.dist);
  const double ratio = t.front.patchArea / t.rear.patchArea;
  t.patchAreaRatio = (t.rear.patchArea > 0 && std::isfinite(ratio)) ? ratio : 0.0;
  return t;
}

WheelSpeedFactors CalcWheelSpeedFactors(int16_t drivetrain, const AeroModel::AxleLoadTable& loads,
                                        const AxleGeometry& front, double frontStiffness,
                                        const AxleGeometry& rear, double rearStiffness,
                                        float tyreSlip) {
  WheelSpeedFactors w;
  w.axle = DrivenAxle(drivetrain);
  const float keep = 1 - tyreSlip;
  for (int g = 0; g <= 6; ++g) {
    double r;
    if (w.axle == Axle::Rear) {
      const float d = RearDeflection(loads[g][1], Held<float>(rearStiffness),
                                     Held<float>(rear.sidewall));
      w.deflection = d;
      r = Held<float>(Held<float>(rear.unloadedRadius) - d);
    } else {
      const double d = FrontDeflection(loads[g][0], frontStiffness, front.sidewall);
      w.deflection = d;
      r = front.unloadedRadius - d;
    }
    w.factor[g] = Held<float>(r * 2 * kPi / 60 * keep);
  }
  return w;
}

}  // namespace TyreModel
