#pragma once
// Stand-ins for the aerodynamic loads and the tyre model, and a test car.
#include <cmath>
#include <vector>

#include "gearing/calc/gearing_types.h"

namespace GearingTest {

using namespace GearingCalc;

inline GearingCar testCar(int16_t gears = 6) {
  GearingCar car;
  car.PowerRPM = 6000;
  car.Torque = 200;
  car.TorqueRPM = 4500;
  car.DrivetrainEff = 0.85f;
  car.Drivetrain = 0;
  car.Gears = gears;
  car.FTyreRadius = 0.3;
  car.RTyreRadius = 0.3f;
  car.TyreSlip = 0.01f;
  car.TopSpeed = 60;
  return car;
}

// A front-driven tyre of 0.3 m at 600 kN/m, 9 cm of sidewall.
inline float tyreFactor(float frontLoad) {
  double deflection = frontLoad * 0.5 / 600000.0;
  if (deflection > 0.09) deflection = 0.09;
  return static_cast<float>((0.3 - deflection) * 2 * 3.141592653589 / 60 * (1 - 0.01f));
}

// Downforce growing with the square of the speed.
inline GearingModel loadedModel() {
  GearingModel m;
  m.AxleLoadsAtSpeed = [](float v) {
    const double v2 = static_cast<double>(v) * v;
    return AxlePair{static_cast<float>(6000 + 0.25 * v2), static_cast<float>(5000 + 0.35 * v2)};
  };
  m.WheelSpeedFactor = [](const AxlePair& loads) { return tyreFactor(loads[0]); };
  return m;
}

// No load on the tyre: the factor is the unloaded one at every speed.
inline GearingModel unloadedModel() {
  GearingModel m;
  m.AxleLoadsAtSpeed = [](float) { return AxlePair{0, 0}; };
  m.WheelSpeedFactor = [](const AxlePair& loads) { return tyreFactor(loads[0]); };
  return m;
}

// Records every speed it is asked about.
struct RecordingModel {
  std::vector<float> speeds;
  GearingModel model() {
    GearingModel m = loadedModel();
    auto inner = m.AxleLoadsAtSpeed;
    m.AxleLoadsAtSpeed = [this, inner](float v) {
      speeds.push_back(v);
      return inner(v);
    };
    return m;
  }
};

inline bool cleanText(const std::string& text) {
  return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
         text.find("NaN") == std::string::npos && text.find("Inf") == std::string::npos &&
         text.rfind("-0 ", 0) != 0 && text != "-0";
}

}  // namespace GearingTest
