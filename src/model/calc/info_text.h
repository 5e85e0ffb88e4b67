#pragma once
// Texts of the Info page and the car-picture lookup.
//
// Every shown number goes through NumText: rounded values halves to even and
// written with up to 15 significant digits, single-precision values with up
// to 7, "." as the decimal symbol, never "-0", NaN or "inf". A quotient whose
// divisor is 0 (a car without mass or power) shows 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace InfoText {

// English defaults of the language texts the page uses.
inline constexpr std::string_view kTextFront = "Front";
inline constexpr std::string_view kTextRear = "Rear";
inline constexpr std::string_view kTextFWD = "Front Wheel Drive";
inline constexpr std::string_view kTextRWD = "Rear Wheel Drive";
inline constexpr std::string_view kTextAWD = "All Wheel Drive";

// Fallback picture and the message when that is missing too (a fixed text).
inline constexpr std::string_view kUnknownPicture = "unknown.jpg";
inline constexpr std::string_view kMissingPictureMessage = "Unknown car picture is missing.";

// The language texts, as the language in use has them.
struct InfoTexts {
  std::string TextFront{kTextFront};
  std::string TextRear{kTextRear};
  std::string TextFWD{kTextFWD};
  std::string TextRWD{kTextRWD};
  std::string TextAWD{kTextAWD};
};

// One display quantity's unit block. Decimals and Factor are ignored where
// the page uses fixed digits or converts by index (power to weight).
struct UnitBlock {
  std::string Suffix;
  int16_t Decimals = 0;
  double Factor = 1;
  int16_t Unit = 0;  // index of the selected unit
};

// The unit blocks the page reads; the defaults are the first unit of each.
struct InfoUnits {
  UnitBlock Distance{" m", 2, 1, 0};
  UnitBlock Pressure{" kPa", 0, 1, 0};
  UnitBlock Mass{" kg", 0, 1, 0};
  UnitBlock Force{" N", 0, 1, 0};
  UnitBlock Power{" kW", 0, 1, 0};
  UnitBlock Torque{" Nm", 0, 1, 0};
  UnitBlock P2W{" kW/t", 0, 1, 0};
  UnitBlock T2W{" Nm/t", 0, 1000, 0};  // the factor is a single-precision value
};

// The current car's values the page shows, with the car loader's widths.
struct InfoCar {
  float Power = 0;       // kW
  float PowerRPM = 0;
  float Torque = 0;      // N m
  float TorqueRPM = 0;
  int16_t Drivetrain = 0;
  int16_t Gears = 0;
  int32_t Mass = 0;      // kg
  float Dist = 0;        // front share of the weight
  float FTyreWidth = 0, RTyreWidth = 0;      // mm
  float FTyreProfile = 0, RTyreProfile = 0;  // fraction
  int16_t FWheelSize = 0, RWheelSize = 0;    // inches
  double FTyreRadius = 0;                    // m
  float RTyreRadius = 0;                     // m
  float FTrack = 0, RTrack = 0, Wheelbase = 0;  // m
  int16_t FPressureMin = 0, FPressureMax = 0, RPressureMin = 0, RPressureMax = 0;  // kPa
  float DrivetrainEff = 0;  // fraction
};

// The 23 value labels, in the order the page writes them. An empty optional
// leaves that label's caption as it was (a code outside its table).
struct InfoPage {
  std::string Info_Power;
  std::string Info_Torque;
  std::optional<std::string> Info_DT;
  std::string Info_Gears;
  std::string Info_Mass;
  std::string Info_Weight;
  std::string Info_WD;  // two lines joined by CR LF
  std::optional<std::string> Info_P2W;
  std::string Info_T2W;
  std::string Info_TPF;
  std::string Info_TPR;
  std::string Info_THF;
  std::string Info_TWF;
  std::string Info_RimF;
  std::string Info_THR;
  std::string Info_TWR;
  std::string Info_RimR;
  std::string Info_TrackF;
  std::string Info_TrackR;
  std::string Info_WB;
  std::string Info_PRF;
  std::string Info_PRR;
  std::string Info_Efficiency;
};

// All 23 texts of the page.
InfoPage ComposeInfoPage(const InfoCar& car, const InfoUnits& units, const InfoTexts& texts);

// The drivetrain name for code 0, 1, 2; nothing for any other code.
std::optional<std::string> DrivetrainText(int16_t drivetrain, const InfoTexts& texts);

// Power to weight by the selected unit index 0 to 6 (kW/t, kg/kW, PS/t,
// hp/short ton, hp/long ton, hp/slug, lb/hp), rounded to that unit's own
// digits, followed by suffix; nothing for any other index.
std::optional<std::string> PowerToWeightText(float power, int32_t mass, int16_t unit, std::string_view suffix);

// "x% Front /" CR LF "y% Rear" from the front share.
std::string WeightDistributionText(float dist, const InfoTexts& texts);

// The files to try for a car's picture, in order: the car's own picture
// (startFolder + name + ".jpg"), then startFolder + "unknown.jpg". A name that
// is empty or holds '/', '\\' or a NUL is never made part of a path: only the
// fallback is listed. startFolder already ends with its separator.
std::vector<std::string> CarPictureCandidates(std::string_view startFolder, std::string_view carName);

}  // namespace InfoText
