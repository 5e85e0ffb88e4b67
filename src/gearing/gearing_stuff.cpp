#include "gearing/gearing_stuff.h"

namespace GearingStuff {

bool RatiosToSpeeds = true;
QString GraphNames[3];

GearingCalc::GearingState Tables;
GearingCalc::GearTable& GearRatios = Tables.GearRatios;
GearingCalc::FinalDriveTable& FinalDrive = Tables.FinalDrive;
GearingCalc::GearTable& GearSpeeds = Tables.GearSpeeds;
GearingCalc::GearTable& ShiftRPM = Tables.ShiftRPM;
GearingCalc::RevsTable& RevsAfterChange = Tables.RevsAfterChange;
GearingCalc::GearTable& WheelTorque = Tables.WheelTorque;

}  // namespace GearingStuff
