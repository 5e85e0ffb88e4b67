/*
 * Checks how a car record becomes the display strings of an info page. A sample record, a set of
 * units and a set of words go into ComposeInfoPage, and the tests compare the resulting strings
 * exactly, so rounding, suffixes and line breaks are part of the contract. Smaller functions for
 * power-to-weight, drivetrain and weight distribution are also called directly, with cases that
 * return no text. The last test covers the list of picture paths for a car name. The tests share
 * no mutable state, since each one builds its own record.
 */
#include "model/calc/info_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace InfoText;

namespace {

// "Nerra Sprint" as the car loader leaves it.
InfoCar nerraSprint() {
  InfoCar c;
  c.Power = 86;
  c.PowerRPM = 7033;
  c.Torque = 130;
  c.TorqueRPM = 5456;
  c.Drivetrain = 0;
  c.Gears = 5;
  c.Mass = 1027;
  c.Dist = 0.561f;
  c.FTyreWidth = 185;
  c.FTyreProfile = 0.5f;
  c.FWheelSize = 15;
  c.FTrack = 1.38f;
  c.RTyreWidth = 185;
  c.RTyreProfile = 0.5f;
  c.RWheelSize = 15;
  c.RTrack = 1.36f;
  c.Wheelbase = 2.333f;
  // Radius in metres. Width times profile is one sidewall in mm, and dividing by 5 gives two
  // sidewalls in cm: 185 * 0.5 / 5 = 18.5. With the rim's 38.1 cm the diameter is 56.6 cm, so the
  // radius is 0.283 m.
  c.FTyreRadius = (185.0 * 0.5 / 5 + 15 * 2.54) / 100 / 2;
  // Same dimensions as the front, but rounded through float, so the last digits can differ from
  // the front value.
  c.RTyreRadius = static_cast<float>((185.0f * 0.5f / 5 + 15 * 2.54) / 100 / 2);
  c.FPressureMin = 126;
  c.FPressureMax = 380;
  c.RPressureMin = 106;
  c.RPressureMax = 320;
  c.DrivetrainEff = 0.8f;
  return c;
}

// Flattens the page so one loop can scan it. A missing optional becomes an empty string, which
// passes a scan unnoticed, so callers must check presence themselves. A new page field has to be
// added here by hand to be scanned.
std::vector<std::string> allTexts(const InfoPage& p) {
  return {p.Info_Power, p.Info_Torque, p.Info_DT.value_or(""), p.Info_Gears, p.Info_Mass, p.Info_Weight,
          p.Info_WD, p.Info_P2W.value_or(""), p.Info_T2W, p.Info_TPF, p.Info_TPR, p.Info_THF, p.Info_TWF,
          p.Info_RimF, p.Info_THR, p.Info_TWR, p.Info_RimR, p.Info_TrackF, p.Info_TrackR, p.Info_WB,
          p.Info_PRF, p.Info_PRR, p.Info_Efficiency};
}

// A "-0" that is a number's sign, not the "-" between the two ends of a range.
bool hasMinusZero(const std::string& text) {
  // Looks at each "-0" in turn, because a range may come before a real sign. "0-0 kPa" passes
  // since a digit precedes the dash, while "-0 kW" is caught, and so is a small negative such as
  // "-0.3".
  for (size_t i = text.find("-0"); i != std::string::npos; i = text.find("-0", i + 1)) {
    // The i > 0 test must come first: at position 0 there is no character before the dash to read.
    const bool afterDigit = i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9';
    if (!afterDigit) return true;
  }
  return false;
}

}  // namespace

TEST(InfoText, NerraSprintWithTheFirstUnitOfEveryQuantity) {
  const InfoPage p = ComposeInfoPage(nerraSprint(), InfoUnits{}, InfoTexts{});
  EXPECT_EQ(p.Info_Power, "86 kW @ 7033 rpm");
  EXPECT_EQ(p.Info_Torque, "130 Nm @ 5456 rpm");
  EXPECT_EQ(p.Info_DT, "Front Wheel Drive");
  EXPECT_EQ(p.Info_Gears, "5");
  EXPECT_EQ(p.Info_Mass, "1027 kg");
  // 1027 kg times 9.80665 is 10071.4 N. A rounded 9.81 would give 10075, so this line pins the
  // constant's precision.
  EXPECT_EQ(p.Info_Weight, "10071 N");
  EXPECT_EQ(p.Info_WD, "56.1% Front /\r\n43.9% Rear");
  // 86 kW over 1.027 t is 83.7, shown without decimals. The torque figure works the same way: 130
  // / 1.027 = 126.6.
  EXPECT_EQ(p.Info_P2W, "84 kW/t");
  EXPECT_EQ(p.Info_T2W, "127 Nm/t");
  EXPECT_EQ(p.Info_TPF, "50%");
  EXPECT_EQ(p.Info_TPR, "50%");
  // The page shows the tyre's height, twice the radius: 2 * 0.283 = 0.566 m.
  EXPECT_EQ(p.Info_THF, "0.57 m");
  EXPECT_EQ(p.Info_TWF, "0.18 m");  // 0.185 m, half to even
  EXPECT_EQ(p.Info_RimF, "0.38 m");
  EXPECT_EQ(p.Info_THR, "0.57 m");
  EXPECT_EQ(p.Info_TWR, "0.18 m");
  EXPECT_EQ(p.Info_RimR, "0.38 m");
  EXPECT_EQ(p.Info_TrackF, "1.38 m");
  EXPECT_EQ(p.Info_TrackR, "1.36 m");
  EXPECT_EQ(p.Info_WB, "2.33 m");
  EXPECT_EQ(p.Info_PRF, "126-380 kPa");
  EXPECT_EQ(p.Info_PRR, "106-320 kPa");
  EXPECT_EQ(p.Info_Efficiency, "80%");
}

TEST(InfoText, PowerAndTorqueRoundHalvesToEven) {
  // "Valto Coupe": 104.5 kW, 186.4 Nm; a made-up 105.5 kW rounds up to the even 106.
  InfoCar c = nerraSprint();
  // 104.5 is exact in binary, so this is a true tie; rounding halves away from zero would give
  // 105.
  c.Power = 104.5f;
  c.PowerRPM = 6017;
  c.Torque = 186.4f;
  c.TorqueRPM = 4531;
  InfoPage p = ComposeInfoPage(c, InfoUnits{}, InfoTexts{});
  EXPECT_EQ(p.Info_Power, "104 kW @ 6017 rpm");
  EXPECT_EQ(p.Info_Torque, "186 Nm @ 4531 rpm");
  c.Power = 105.5f;
  EXPECT_EQ(ComposeInfoPage(c, InfoUnits{}, InfoTexts{}).Info_Power, "106 kW @ 6017 rpm");
}

TEST(InfoText, OtherUnitsUseTheirFactorsDigitsAndSuffixes) {
  InfoUnits u;
  // Suffix, number of decimals and factor come first: 86 * 1.35962 = 116.9, shown as 117 PS.
  u.Power = {" PS", 0, 1.35962, 1};
  u.Distance = {" mm", 0, 1000, 2};
  u.Pressure = {" bar", 2, 0.01, 2};
  u.Mass = {" t", 2, 0.001, 1};
  // The factor applies to Nm per kg, so a factor of 1 shows 130 / 1027 = 0.127 with two decimals.
  u.T2W = {" Nm/kg", 2, 1, 1};
  const InfoPage p = ComposeInfoPage(nerraSprint(), u, InfoTexts{});
  EXPECT_EQ(p.Info_Power, "117 PS @ 7033 rpm");
  EXPECT_EQ(p.Info_THF, "566 mm");
  EXPECT_EQ(p.Info_RimF, "381 mm");
  // Two decimals are an upper limit: 380 * 0.01 gives "3.8", not "3.80".
  EXPECT_EQ(p.Info_PRF, "1.26-3.8 bar");
  EXPECT_EQ(p.Info_Mass, "1.03 t");
  EXPECT_EQ(p.Info_T2W, "0.13 Nm/kg");
}

// Units 1 and 6 divide mass by power, the others power by mass. Units 3 and 4 share a suffix but
// not a ton: 115.3 hp over 1.132 short tons is 102, over 1.011 long tons it is 114.
TEST(InfoText, PowerToWeightByUnitIndex) {
  struct Case { int16_t unit; const char* suffix; const char* text; };
  const Case cases[] = {
      {0, " kW/t", "84 kW/t"},     {1, " kg/kW", "11.9 kg/kW"}, {2, " PS/t", "114 PS/t"},
      {3, " hp/ton", "102 hp/ton"}, {4, " hp/ton", "114 hp/ton"}, {5, " hp/slug", "1.6 hp/slug"},
      {6, " lb/hp", "19.6 lb/hp"},
  };
  for (const Case& c : cases) EXPECT_EQ(PowerToWeightText(86, 1027, c.unit, c.suffix), c.text) << c.unit;
  EXPECT_FALSE(PowerToWeightText(86, 1027, 7, " x").has_value());
  EXPECT_FALSE(PowerToWeightText(86, 1027, -1, " x").has_value());
}

TEST(InfoText, DrivetrainNamesComeFromTheLanguage) {
  InfoTexts t;
  t.TextFWD = "Frontantrieb";
  t.TextRWD = "Heckantrieb";
  t.TextAWD = "Allrad";
  t.TextFront = "Vorne";
  t.TextRear = "Hinten";
  EXPECT_EQ(DrivetrainText(0, t), "Frontantrieb");
  EXPECT_EQ(DrivetrainText(1, t), "Heckantrieb");
  EXPECT_EQ(DrivetrainText(2, t), "Allrad");
  EXPECT_FALSE(DrivetrainText(3, t).has_value());
  EXPECT_EQ(WeightDistributionText(0.561f, t), "56.1% Vorne /\r\n43.9% Hinten");
  InfoCar c = nerraSprint();
  c.Drivetrain = 7;
  EXPECT_FALSE(ComposeInfoPage(c, InfoUnits{}, t).Info_DT.has_value());
}

TEST(InfoText, DegenerateCustomRecordShowsNoMinusZeroNanOrInf) {
  InfoCar empty;  // a record of zeros
  // Plain formatting would print these as "-0" with some units, so the sign has to go after
  // rounding, not before.
  InfoCar odd;    // negative zeros and tiny negatives that round to 0
  odd.Power = -0.3f;
  odd.Torque = -0.0f;
  odd.Dist = -0.0f;
  odd.FTrack = -0.001f;
  odd.DrivetrainEff = -0.0f;
  odd.FTyreRadius = -0.0;
  for (const InfoCar& c : {empty, odd}) {
    // The units divide in both directions, so a record of zeros meets a zero divisor in each of
    // them.
    for (int16_t unit = 0; unit <= 6; ++unit) {
      InfoUnits u;
      u.P2W.Unit = unit;
      const InfoPage p = ComposeInfoPage(c, u, InfoTexts{});
      // Needed because allTexts would turn a missing text into an empty string and the scan below
      // would pass.
      ASSERT_TRUE(p.Info_P2W.has_value());
      for (const std::string& text : allTexts(p)) {
        EXPECT_FALSE(hasMinusZero(text)) << text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("NaN"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
      }
    }
  }
  const InfoPage p = ComposeInfoPage(empty, InfoUnits{}, InfoTexts{});
  EXPECT_EQ(p.Info_P2W, "0 kW/t");
  EXPECT_EQ(p.Info_T2W, "0 Nm/t");
  EXPECT_EQ(p.Info_Power, "0 kW @ 0 rpm");
  EXPECT_EQ(p.Info_WD, "0% Front /\r\n100% Rear");
  // Mass over zero power would be infinite; the text falls back to 0 instead.
  EXPECT_EQ(PowerToWeightText(0, 1000, 6, " lb/hp"), "0 lb/hp");
}

TEST(InfoText, PictureCandidates) {
  using V = std::vector<std::string>;
  // The order matters: the car's own picture comes first and the fallback last.
  EXPECT_EQ(CarPictureCandidates("/cars/", "Nerra Sprint"), (V{"/cars/Nerra Sprint.jpg", "/cars/unknown.jpg"}));
  EXPECT_EQ(CarPictureCandidates("C:\\KDR\\", "My Car"), (V{"C:\\KDR\\My Car.jpg", "C:\\KDR\\unknown.jpg"}));
  // Names that would leave the folder, cut the path or name no file get the fallback only.
  for (std::string name : {std::string("../Nerra Sprint"), std::string("a\\b"), std::string("x\0y", 3),
                           std::string("/etc/passwd"), std::string()}) {
    EXPECT_EQ(CarPictureCandidates("/cars/", name), V{"/cars/unknown.jpg"}) << name;
  }
}
