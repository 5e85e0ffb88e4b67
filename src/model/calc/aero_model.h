#pragma once
// Aerodynamics of a car: the device tables, the drag and lift areas at the
// wing angles, the forces at a road speed, their split between the axles and
// the drag-limited top speed. Plain values in, result structs out.
//
// Units: forces in N, areas in m^2, speeds in m/s, angles in whole degrees,
// power in kW. Negative lift is downforce.
#include <array>
#include <cstdint>
#include <optional>

namespace AeroModel {

constexpr double kGravity = 9.80665;

// Device tables, one row per device type; row 0 is "no device" and inert.
// Undertray: drag area CdA, lift area ClA, front-axle share of its lift.
inline constexpr float kUndertrayData[4][3] = {
    {0.0f, 0.0f, 0.5f},
    {0.199f, -1.196f, 0.47f},
    {0.266f, -1.595f, 0.47f},
    {0.266f, -1.595f, 0.45f},
};
// Wings: drag area at 0 degrees Cd0, drag growth CdK per degree squared,
// lift area at 0 degrees Cl0, lift slope ClK per degree, and the share of the
// wing's lift taken by its own axle (above 1: the wing sits beyond the axle).
inline constexpr float kFrontWingData[5][5] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {0.04f, 0.000428f, -0.12f, -0.04329f, 1.1f},
    {0.0532f, 0.00057f, -0.1595f, -0.0578f, 1.1f},
    {0.0332f, 0.000358f, -0.0997f, -0.03615f, 1.05f},
    {0.0365f, 0.0003955f, -0.1827f, -0.0662f, 1.1f},
};
inline constexpr float kRearWingData[4][5] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {0.035f, 0.000365f, -0.1047f, -0.0379f, 1.1f},
    {0.047f, 0.00049f, -0.1395f, -0.05055f, 1.1f},
    {0.0249f, 0.00026f, -0.1246f, -0.04515f, 1.11f},
};

// The air: 20 degrees C at sea-level pressure (the divisor is the gas
// constant of air times the temperature).
constexpr float kAirTemp = 293.15f;
constexpr float kAirDensity = static_cast<float>(101325.0 / 84148.70574798585);

// Rolling resistance coefficient Crr = kRollA + kRollB x v^2.5.
constexpr float kRollA = 0.01f;
constexpr float kRollB = 3.6375e-7f;

// The top-speed search gives up here; no car gets anywhere near it.
constexpr float kTopSpeedLimit = 1000.0f;

// The body of the current car, as far as the aerodynamics needs it.
struct AeroCar {
  float power = 0;          // Power, kW
  float drivetrainEff = 0;  // DrivetrainEff, fraction
  int32_t mass = 0;         // Mass, kg
  float dist = 0;           // Dist, front weight share
  float cx = 0;             // Cx, body drag coefficient
  float frontalArea = 0;    // FrontalArea, m^2
  float bodyCl = 0;         // BodyCl, body lift area, m^2
};

// The devices at the current wing angles.
struct AeroDevices {
  float undertrayCdA = 0, undertrayClA = 0, undertrayPos = 0.5f;
  float frontWingCdA = 0, frontWingClA = 0, frontWingPos = 1;
  float rearWingCdA = 0, rearWingClA = 0, rearWingPos = 1;
};

// Drag and lift areas of the car's devices. A type outside its table counts
// as no device (row 0).
AeroDevices DeviceAreas(int16_t undertrayType, int16_t frontWingType, int16_t rearWingType,
                        int16_t frontWingAngle, int16_t rearWingAngle);

// The twelve force figures of the car at one speed.
struct AeroForces {
  float bodyDrag = 0, bodyLift = 0;
  float undertrayDrag = 0, undertrayLift = 0;
  float frontWingDrag = 0, frontWingLift = 0;
  float rearWingDrag = 0, rearWingLift = 0;
  float totalDrag = 0, totalLift = 0;
  float rollingRes = 0, totalFriction = 0;
};

AeroForces ForcesAtSpeed(const AeroCar& car, const AeroDevices& dev, double v);

// Power needed to hold speed v against the figures, kW.
double PowerNeeded(const AeroForces& forces, double v);

struct TopSpeedResult {
  float topSpeed = 0;     // m/s; 0 when no power reaches the wheels
  AeroForces forces;      // figures of the last search step (all 0 without a step)
  bool limited = false;   // the search stopped at kTopSpeedLimit or where the
                          // speed no longer grows, not at the power balance
};

// The first speed of the search grid (5 m/s steps until a third of the
// available power is needed, then 0.05 m/s steps, each sum rounded to single
// precision) at which the power needed reaches Power x DrivetrainEff.
TopSpeedResult CalcTopSpeed(const AeroCar& car, const AeroDevices& dev);

// Vertical axle loads (front, rear) in N at speed v, lift included, with the
// body and undertray lift split by the weight share.
std::array<float, 2> AxleLoadsAtSpeed(const AeroCar& car, const AeroDevices& dev, double v);

// Axle loads per gear (0 reverse, 1 to 6) and axle (0 front, 1 rear).
using AxleLoadTable = std::array<std::array<float, 2>, 7>;

// `loads` with gears 1 to 6 recomputed from gearSpeeds(1..6); the reverse
// row is kept as it is.
AxleLoadTable GearAxleLoads(const AxleLoadTable& loads, const AeroCar& car, const AeroDevices& dev,
                            const std::array<float, 7>& gearSpeeds);

// The Aerodynamics page's derived figures.
enum class Balance { Understeer, Neutral, Oversteer, NotApplicable };

struct AeroPageFigures {
  float frontAero = 0, rearAero = 0;               // lift on each axle (undertray split by its own share)
  float frontWheelForce = 0, rearWheelForce = 0;   // axle loads, N
  double forceDistribution = 0;   // front share of the axle loads
  double aeroDistribution = 0;    // front share of the lift; 0 when there is none
  double weightMultiple = 1;      // (weight - lift) / weight
  Balance balance = Balance::NotApplicable;
};

AeroPageFigures PageFigures(const AeroCar& car, const AeroDevices& dev, const AeroForces& forces);

// -lift / drag, or nothing when the drag is 0.
std::optional<double> LiftDragRatio(float lift, float drag);

// Drag and rolling resistance in percent of the total friction, or nothing
// when the total friction is 0.
std::optional<std::array<double, 2>> ResistanceSplit(const AeroForces& forces);

}  // namespace AeroModel
