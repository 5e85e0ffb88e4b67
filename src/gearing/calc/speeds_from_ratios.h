#pragma once
// "Ratios ==> Speeds": shift rpm, road speed, rpm after each shift and wheel
// torque of every gear from the typed ratios and final drive, and the
// reverse gear, which both directions share.
#include <array>

#include "gearing/calc/gearing_types.h"

namespace GearingCalc {

struct ReverseGearResult {
  GearingState Tables;   // ShiftRPM[0][0] and, when computed, GearSpeeds[0][0] updated
  TyreLoadState Loads;   // reverse axle loads and all wheel speed factors after the passes
  // False when the final drive x reverse ratio is 0 or overflows: the
  // reverse speed then keeps its previous value and no load pass runs.
  bool SpeedComputed = false;
};

// Reverse rpm (the top rpm) and road speed. The final drive is that of the
// ratios panel when ratiosToSpeeds is set, else that of the speeds panel.
ReverseGearResult calcReverseGear(const GearingState& tables, const TyreLoadState& loads, const GearingCar& car,
                                  bool revsMax, bool ratiosToSpeeds, const GearingModel& model);

struct SpeedsFromRatiosResult {
  GearingState Tables;
  TyreLoadState Loads;
  // Labels of the "Ratios ==> Speeds" panel, indexed by gear.
  std::array<Caption, 7> RPM;     // [1..6] RPM1..RPM6 (RPM6 uncoloured); [0] RPMR and RPMR2 (uncoloured)
  std::array<Caption, 6> RAC;     // [1..5] RAC1..RAC5 (on the rows of gears 2..6); [0] unused
  std::array<Caption, 7> Speed;   // [1..6] Speed1..Speed6; [0] SpeedR and SpeedR2
  std::array<Caption, 7> Torque;  // [1..6] Torque1..Torque6; [0] TorqueR (all uncoloured)
};

// Needs every forward ratio and the ratios panel's final drive above 0 and
// finite (checkRatioInputs says when). The load passes take the speeds of
// the current direction: the ones being refined when ratiosToSpeeds is set,
// the target speeds otherwise.
SpeedsFromRatiosResult calcSpeedsFromRatios(const GearingState& tables, const TyreLoadState& loads,
                                            const GearingCar& car, const RevOptions& revs, bool ratiosToSpeeds,
                                            const GearingModel& model, const CaptionFormats& formats);

}  // namespace GearingCalc
