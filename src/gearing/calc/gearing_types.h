#pragma once
// Plain inputs and outputs shared by the gearing calculations.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gearing/calc/gear_tables.h"

namespace GearingCalc {

// Label colours, 0x00BBGGRR.
namespace Colour {
constexpr uint32_t Red = 255;
constexpr uint32_t Blue = 0xFF0000;  // 16711680
constexpr uint32_t Black = 0;
constexpr uint32_t ButtonText = 0x80000012;  // the system's button-text colour
}  // namespace Colour

// One display unit: shown value = internal value x Factor, rounded half to
// even to Decimals places, then Suffix (which starts with a blank).
struct DisplayUnit {
  std::string Suffix;
  int Decimals = 0;
  double Factor = 1.0;
};

struct CaptionFormats {
  DisplayUnit Speed{" m/s", 1, 1.0};
  DisplayUnit Torque{" Nm", 0, 1.0};
  std::string RpmSuffix = " rpm";
};

// What the calculations read of the current car and the aerodynamic model.
struct GearingCar {
  float PowerRPM = 0;       // rpm at peak power
  float Torque = 0;         // peak torque, N m
  float TorqueRPM = 0;      // rpm at peak torque
  float DrivetrainEff = 0;  // fraction
  int16_t Drivetrain = 0;   // 0 front, 1 rear, 2 all-wheel drive
  int16_t Gears = 6;        // forward gears, 2 to 6
  double FTyreRadius = 0;   // unloaded tyre radii, m
  float RTyreRadius = 0;
  float TyreSlip = 0.01f;
  float TopSpeed = 0;       // drag-limited top speed, m/s
};

struct RevOptions {
  bool AutoRevs = true;    // shift rpm by the 0.44-power rule (else CustomRevs)
  bool RevLimit = false;   // cap automatic shift rpm at 1.27 x peak-power rpm
  bool RevsMax = false;    // top rpm = peak-power rpm (else 1.15 x it)
  int32_t CustomRevs = 0;  // fixed shift rpm when AutoRevs is off
};

// Front (0) and rear (1) axle load, N.
using AxlePair = std::array<float, 2>;
using AxleLoadTable = std::array<AxlePair, kGearSlots>;  // [gear][axle]

// The axle loads per gear and the road speed per wheel rpm per gear that the
// calculations leave behind (the aerodynamics' and tyre model's tables).
struct TyreLoadState {
  AxleLoadTable AxleLoads{};
  std::array<float, kGearSlots> WheelSpeedFactor{};

  bool operator==(const TyreLoadState&) const = default;
};

// The models the gearing leans on, wired in by the caller.
struct GearingModel {
  // Axle loads (weight less aerodynamic lift) at a road speed in m/s.
  std::function<AxlePair(float speed)> AxleLoadsAtSpeed;
  // Road speed in m/s per wheel rpm of the driven axle under these axle loads.
  std::function<float(const AxlePair& loads)> WheelSpeedFactor;
};

// A result label: its caption, and its colour unless the label keeps its own.
struct Caption {
  std::string Text;
  std::optional<uint32_t> Colour;

  bool operator==(const Caption&) const = default;
};

}  // namespace GearingCalc
