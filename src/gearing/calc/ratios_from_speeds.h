#pragma once
// "Speeds ==> Ratios": the ratios that reach the typed target speeds at the
// shift rpm, the rpm after each shift, the reverse gear and the wheel torque.
//
// It runs in two steps because the raised final drive is written into the
// B_Final box between them, and that write may run a whole nested
// recalculation of this direction; the second step works on the tables as
// they stand after it.
#include <array>
#include <string>

#include "gearing/calc/gearing_types.h"

namespace GearingCalc {

struct RatioSolution {
  GearingState Tables;   // ShiftRPM[1], GearRatios[1] and FinalDrive[1] updated
  TyreLoadState Loads;   // loads at the speeds of the current direction and their wheel speed factors
  // The final drive had to be raised (or was capped at 7.5) to keep first
  // gear within 7.5; FinalDriveText is then the text for B_Final.
  bool FinalDriveRaised = false;
  std::string FinalDriveText;
};

// The axle loads at the speeds of the current direction, their wheel speed
// factors, then the shift rpm and ratios (the 40 passes of the automatic mode
// included). Needs every target speed and the speeds panel's final drive
// above 0 and finite (checkSpeedInputs says when).
RatioSolution solveRatiosFromSpeeds(const GearingState& tables, const TyreLoadState& loads, const GearingCar& car,
                                    const RevOptions& revs, bool ratiosToSpeeds, const GearingModel& model);

struct RatiosFromSpeedsResult {
  GearingState Tables;
  TyreLoadState Loads;
  // Labels of the "Speeds ==> Ratios" panel, indexed by gear.
  std::array<Caption, 7> Gear;    // [1..6] B_Gear1..B_Gear6; [0] unused
  std::array<Caption, 7> RPM;     // [1..6] B_RPM1..B_RPM6 (B_RPM6 uncoloured); [0] RPMR and RPMR2 (uncoloured)
  std::array<Caption, 6> RAC;     // [1..5] B_RAC1..B_RAC5 (on the rows of gears 2..6); [0] unused
  Caption SpeedR;                 // SpeedR and SpeedR2
  std::array<Caption, 7> Torque;  // [1..6] B_Torque1..B_Torque6; [0] B_TorqueR (all uncoloured)
};

// Everything after the final drive is settled: rpm after each shift, reverse
// gear, wheel torque and every caption, from the tables and loads as they
// stand (those the nested run left, if one ran).
RatiosFromSpeedsResult finishRatiosFromSpeeds(const GearingState& tables, const TyreLoadState& loads,
                                              const GearingCar& car, const RevOptions& revs, bool ratiosToSpeeds,
                                              const GearingModel& model, const CaptionFormats& formats);

// The raised final drive as B_Final shows it and the table keeps it: rounded
// up to the next thousandth, with a little headroom so that a rerun from the
// box text finds first gear within 7.5 again; at most 7.5.
double raisedFinalDrive(float raised);

}  // namespace GearingCalc
