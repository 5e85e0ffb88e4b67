#pragma once
// The tyre model: vertical stiffness from the pressure, deflection under half
// the axle load (never below 0 nor beyond the sidewall), loaded radius,
// contact patch and natural frequency of one tyre; the wheel-speed factor of
// every gear; and the tyre types with their grip.
//
// Units: lengths in m (tyre width in mm, rim size in inches), forces in N,
// stiffness in N/m, pressure in kPa. Front figures are worked out in double
// precision, rear figures are held in single precision at every step.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/calc/aero_model.h"

namespace TyreModel {

constexpr double kPi = 3.141592653589;
constexpr float kTyreSlip = 0.01f;         // slip of the driven tyre
constexpr float kDefaultTyreGrip = 1.1f;   // grip before a tyre type is chosen

constexpr int kTyreTypes = 8;
// English names of the tyre types, in list order, and their grip (Mu).
inline constexpr const char* kTyreTypeNames[kTyreTypes] = {
    "Road Super", "Road Normal", "Hybrid", "Knobbly", "Slick R1", "Slick R2", "Slick R3", "Slick R4",
};
inline constexpr float kTyreTypeGrip[kTyreTypes] = {1.25f, 1.1f, 1.1f, 1.0f, 1.65f, 1.6f, 1.55f, 1.5f};

// The grip of the tyre type called `name` in `names` (the last match wins);
// `current` when no name matches.
float GripForTyreType(std::string_view name, const std::array<std::string, kTyreTypes>& names,
                      float current);

enum class Axle { Front = 0, Rear = 1 };

// The rear axle for rear-wheel drive (1); front-wheel (0) and all-wheel
// drive (2) use the front tyre.
Axle DrivenAxle(int16_t drivetrain);

// The unloaded tyre of one axle.
struct AxleGeometry {
  double unloadedRadius = 0;  // FTyreRadius / RTyreRadius, m
  double sidewall = 0;        // FSidewall / RSidewall, m (largest deflection)
  float tyreWidth = 0;        // FTyreWidth / RTyreWidth, mm
  int16_t wheelSize = 0;      // FWheelSize / RWheelSize, inches
};

// Rim radius in m of a rim of `wheelSize` inches.
double RimRadius(int16_t wheelSize);

// Vertical stiffness of one tyre, (100 + 2.5 x p) x 1000 N/m. A pressure
// below 0 counts as 0 (an empty tyre), so the stiffness is at least 100 kN/m.
double TyreStiffness(double pressure);

// Deflection of one tyre under half the axle load, held between 0 and the
// sidewall: a negative or missing load gives 0, a tyre without stiffness
// collapses onto its rim.
double FrontDeflection(double axleLoad, double stiffness, double sidewall);
float RearDeflection(float axleLoad, float stiffness, float sidewall);

// Everything about one loaded tyre.
struct AxleFigures {
  double pressure = 0;        // kPa used (0 when the tyres are blown)
  double stiffness = 0;       // N/m
  double deflection = 0;      // m
  double frequency = 0;       // Hz, 0 when no mass rests on the tyre
  double unloadedRadius = 0;  // m
  double loadedRadius = 0;    // m
  double circumference = 0;   // m, at the loaded radius
  double wallHeight = 0;      // sidewall height remaining, m
  bool wallHeightLow = false; // below 0.1 mm: the wall height shows red
  double patchWidth = 0;      // m
  double patchLength = 0;     // m
  double patchArea = 0;       // m^2
  double patchAspect = 0;     // width / length; 0 when there is no patch
};

// One tyre of `axle` at `pressure` under the axle load `axleLoad`; the mass
// resting on it is half of the axle's share (dist or 1 - dist) of `mass`.
AxleFigures AnalyseAxle(Axle axle, double pressure, double axleLoad, const AxleGeometry& geometry,
                        int32_t mass, float dist);

struct TyreInputs {
  bool blown = false;             // TyresBlown: both pressures 0
  double pressureF = 0;           // Select_PressureF value, kPa
  double pressureR = 0;           // Select_PressureR value, kPa
  float frontWheelForce = 0;      // FrontWheelForce, N
  float rearWheelForce = 0;       // RearWheelForce, N
  AxleGeometry front, rear;
  int32_t mass = 0;               // Mass, kg
  float dist = 0;                 // Dist
};

struct TyreFigures {
  AxleFigures front, rear;
  double patchAreaRatio = 0;      // front / rear patch area; 0 without a rear patch
};

TyreFigures AnalyseTyres(const TyreInputs& in);

struct WheelSpeedFactors {
  std::array<float, 7> factor{};  // per gear (0 reverse): road speed in m/s per wheel rpm
  Axle axle = Axle::Front;        // the driven axle
  double deflection = 0;          // its deflection at gear 6's load
};

// The driven tyre loaded with AxleLoads(g, axle) for every gear g:
// factor = loaded radius x 2 x pi / 60 x (1 - tyreSlip).
WheelSpeedFactors CalcWheelSpeedFactors(int16_t drivetrain, const AeroModel::AxleLoadTable& loads,
                                        const AxleGeometry& front, double frontStiffness,
                                        const AxleGeometry& rear, double rearStiffness,
                                        float tyreSlip);

}  // namespace TyreModel
