#pragma once
// The preset editor's working record: what the boxes of its Add or Edit frame
// hold, read as the widths the record keeps; the checks a new or changed
// preset must pass, in their order; and how the record fills a car record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/calc/car_table.h"

namespace PresetEdit {

// The fields of the working record, in the order of the editor's rows.
enum Field : int {
  P_Power = 0,
  P_PowerRPM,
  P_Torque,
  P_TorqueRPM,
  P_IdleRPM,
  P_Mass,
  P_UnsprungMass,
  P_WeightDist,
  P_Cd,
  P_FTW,
  P_FTP,
  P_FWS,
  P_RTW,
  P_RTP,
  P_RWS,
  P_FTrack,
  P_RTrack,
  P_Wheelbase,
  P_Efficiency,
  P_FrontalArea,
  kFieldCount
};

// The texts of one frame's inputs, as the user sees them (UTF-8).
struct FrameTexts {
  std::string drivetrain;  // the drivetrain list's text ("" when none is chosen)
  std::string gears;       // the gear list's text ("" when none is chosen)
  std::array<std::string, kFieldCount> boxes;  // indexed by Field
};

// The working record. Whole numbers are rounded half to even; percentages are
// divided by 100 into the 32-bit float fraction the car record keeps. Every
// figure is held as a preset file keeps it (its 32-bit float to 7 significant
// digits), so what passes the checks and is saved loads back the same.
struct PresetInput {
  int16_t DrivetrainType = 0;  // 0 front, 1 rear, 2 all-wheel drive, 3 none chosen
  int32_t Power = 0, PowerRPM = 0, Torque = 0, TorqueRPM = 0, IdleRPM = 0;
  int16_t NumGears = 0;  // 0 when no gear count is chosen
  int32_t Mass = 0;
  int16_t UnsprungMass = 0;
  float WeightDist = 0, Cd = 0, FTW = 0, FTP = 0;
  int16_t FWS = 0;
  float RTW = 0, RTP = 0;
  int16_t RWS = 0;
  float FTrack = 0, RTrack = 0, Wheelbase = 0;
  float Efficiency = 0, FrontalArea = 0;
  // A typed value beyond what its field can hold, typed or as a file keeps it,
  // is kept at the field's limit of that sign and marked here, so that the
  // field's own check refuses it.
  std::array<bool, kFieldCount> tooLarge{};
};

// The drivetrain names the lists show, in code order.
struct DrivetrainNames {
  std::string_view fwd, rwd, awd;
};

// How the Add frame's tyre rows behave for a base car.
enum class TyreRows {
  OneSize,   // one size serves both axles: the rear rows are hidden
  Editable,  // all six tyre boxes can be changed
  Fixed,     // the tyre sizes stay those of the base car
};
TyreRows TyreRowRule(std::string_view baseCar);

// Reads the Add frame: a drivetrain text matching none of the names gives 3.
// With a base car of one tyre size the rear tyre is the front one, whatever
// the rear boxes hold.
PresetInput ReadAddFrame(const FrameTexts& texts, const DrivetrainNames& names, std::string_view baseCar);
// Reads the Edit frame: an empty drivetrain text gives 3 (none chosen); any
// other text that is neither the front- nor the rear-wheel name gives 2.
PresetInput ReadEditFrame(const FrameTexts& texts, const DrivetrainNames& names);

// The checks, numbered in the order they run; None when all pass.
enum class Check : int {
  None = 0,
  NameUsed,     // 1
  PresetLimit,  // 2
  NoName,       // 3
  NoBaseCar,    // 4
  BadPower,     // 5
  BadPowerRPM,
  BadTorque,
  BadTorqueRPM,
  IdleTooLow,
  IdleTooHigh,  // 10
  NoDrivetrain,
  NoGears,
  BadMass,
  BadUnsprungMass,
  DistTooLow,  // 15
  DistTooHigh,
  BadCd,
  BadFTyreWidth,
  BadFTyreProfile,
  BadFRimSize,  // 20
  BadRTyreWidth,
  BadRTyreProfile,
  BadRRimSize,
  BadFTrack,
  BadRTrack,  // 25
  BadWheelbase,
  BadEfficiency,   // 27: at or below 0, or above 1 (100 %)
  BadFrontalArea,  // 28: at or below 0, or above 10 m^2
};

// What an Add needs besides the working record.
struct AddRequest {
  std::string name;                    // the name box, unchanged
  std::vector<std::string> usedNames;  // built-in names, then the presets in use
  int numCustom = 0;
  std::string baseCar;  // the base-car list's text
};

// The first of the 28 checks that an Add fails.
Check FirstFailedAddCheck(const AddRequest& request, const PresetInput& in);
// The first failed check of an Update: the figure checks (5 to 26, with the
// drivetrain and gear-count checks in their places). An update keeps the
// preset's efficiency and frontal area, so checks 27 and 28 are not made.
Check FirstFailedUpdateCheck(const PresetInput& in);

// A new preset: fields 0 to 20 and 22 from the record, the rest from the base car.
CarTable::CarPreset NewPreset(const PresetInput& in, const CarTable::CarPreset& base);
// An update: fields 0 to 19 from the record; the others stay.
void UpdatePreset(const PresetInput& in, CarTable::CarPreset& slot);

// The texts a car record shows in a frame, each a 32-bit float's text with up
// to 7 significant digits (fractions shown as percent: that text with the
// point moved two places).
struct ShownFigures {
  int drivetrainCode = 0;  // the record's drivetrain code, as stored
  std::string gears;
  std::array<std::string, kFieldCount> boxes;
};
// The base car's figures for the Add frame (unsprung mass rounded to a whole number).
ShownFigures AddFrameFigures(const CarTable::CarPreset& car);
// A preset's figures for the Edit frame (fields 0 to 19).
ShownFigures EditFrameFigures(const CarTable::CarPreset& car);

}  // namespace PresetEdit
