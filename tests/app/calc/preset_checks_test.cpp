// The preset editor's working record and its checks: which check refuses
// which input, and in what order.
#include "app/calc/preset_checks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PresetEdit;
using CarTable::CarPreset;
using CarTable::kBuiltInCarData;

namespace {

// ReadAddFrame and ReadEditFrame match a frame's drivetrain text against these names and turn it
// into a code: 0 for the first, 1 for the second, 2 for the third.
const DrivetrainNames kNames{"Front Wheel Drive", "Rear Wheel Drive", "All Wheel Drive"};

// The Add frame as "Valto Coupe" fills it, with a name and base car chosen.
FrameTexts valtoTexts() {
  // Row 2 of the car table is Valto Coupe; the figures and the names in kBuiltInCarNames share
  // their row numbers. The boxes copied from here include the hidden efficiency and frontal area,
  // so the texts pass the Add checks until a test changes one.
  const ShownFigures shown = AddFrameFigures(kBuiltInCarData[2]);
  FrameTexts t;
  // ShownFigures carries the drivetrain as a code while the frame holds its name, so the name is
  // written out. It has to agree with kNames.rwd, or the reader would not find it.
  t.drivetrain = "Rear Wheel Drive";
  t.gears = shown.gears;
  t.boxes = shown.boxes;
  return t;
}

// With its defaults the request passes the checks on name, limit and base car, which leaves the
// figures to decide the result. numCustom is only a count: it adds nothing to usedNames, so a test
// that needs a custom preset's name taken must push that name itself.
AddRequest request(const std::string& name = "My Coupe", int numCustom = 0) {
  AddRequest r;
  r.name = name;
  for (const char* car : CarTable::kBuiltInCarNames) r.usedNames.push_back(car);
  r.numCustom = numCustom;
  r.baseCar = "Valto Coupe";
  return r;
}

// The base car goes to the reader as well as to the check, because it decides whether the rear
// tyre boxes are read at all. Taking both from the same request keeps them from disagreeing.
Check addCheck(const FrameTexts& t, const AddRequest& r = request()) {
  return FirstFailedAddCheck(r, ReadAddFrame(t, kNames, r.baseCar));
}

// One case of a table: `change` edits a fresh set of valid texts, `expected` is the check that
// must answer, and `what` names the row in a failure message.
struct Row {
  const char* what;
  std::function<void(FrameTexts&)> change;
  Check expected;
};

}  // namespace

TEST(PresetChecks, TheBaseCarsOwnFiguresPass) {
  for (int row = 0; row < CarTable::kBuiltInCars; ++row) {
    const ShownFigures shown = AddFrameFigures(kBuiltInCarData[row]);
    FrameTexts t;
    // A code other than 0 or 1 is taken as all wheel drive.
    t.drivetrain = std::string(shown.drivetrainCode == 0 ? kNames.fwd : shown.drivetrainCode == 1 ? kNames.rwd : kNames.awd);
    t.gears = shown.gears;
    t.boxes = shown.boxes;
    AddRequest r = request();
    // request() names Valto Coupe, so the base car is replaced in each round. Otherwise a car with
    // one tyre size would be read by the rule for separate rear tyres.
    r.baseCar = CarTable::kBuiltInCarNames[row];
    EXPECT_EQ(addCheck(t, r), Check::None) << CarTable::kBuiltInCarNames[row];
  }
}

// One row per check: the input that trips it, on otherwise valid figures.
TEST(PresetChecks, EachCheckRefusesItsInput) {
  // A row may break a later check too, as long as its own comes first: with a power speed of 99
  // the idle speed of 1000 is also far above a third, yet BadPowerRPM answers. The idle row sets
  // both speeds to get a round limit, 6000 / 3 = 2000, which 2001 just exceeds. In the last row
  // 9999998 is exactly a third of 29999994 as typed, so that input is refused only because the
  // check uses the kept speed.
  const Row rows[] = {
      {"power 0.5 rounds to 0", [](FrameTexts& t) { t.boxes[P_Power] = "0.5"; }, Check::BadPower},
      {"power text", [](FrameTexts& t) { t.boxes[P_Power] = "fast"; }, Check::BadPower},
      {"power rpm 99", [](FrameTexts& t) { t.boxes[P_PowerRPM] = "99"; }, Check::BadPowerRPM},
      {"torque 0", [](FrameTexts& t) { t.boxes[P_Torque] = "0"; }, Check::BadTorque},
      {"torque rpm 99.4", [](FrameTexts& t) { t.boxes[P_TorqueRPM] = "99.4"; }, Check::BadTorqueRPM},
      {"idle 99", [](FrameTexts& t) { t.boxes[P_IdleRPM] = "99"; }, Check::IdleTooLow},
      {"idle above a third", [](FrameTexts& t) { t.boxes[P_PowerRPM] = "6000"; t.boxes[P_IdleRPM] = "2001"; },
       Check::IdleTooHigh},
      {"no drivetrain", [](FrameTexts& t) { t.drivetrain.clear(); }, Check::NoDrivetrain},
      {"no gear count", [](FrameTexts& t) { t.gears.clear(); }, Check::NoGears},
      {"mass 0.4", [](FrameTexts& t) { t.boxes[P_Mass] = "0.4"; }, Check::BadMass},
      {"unsprung mass 0", [](FrameTexts& t) { t.boxes[P_UnsprungMass] = "0"; }, Check::BadUnsprungMass},
      {"distribution 4.9", [](FrameTexts& t) { t.boxes[P_WeightDist] = "4.9"; }, Check::DistTooLow},
      {"distribution 95.1", [](FrameTexts& t) { t.boxes[P_WeightDist] = "95.1"; }, Check::DistTooHigh},
      {"Cd 0", [](FrameTexts& t) { t.boxes[P_Cd] = "0"; }, Check::BadCd},
      {"Cd negative", [](FrameTexts& t) { t.boxes[P_Cd] = "-0.3"; }, Check::BadCd},
      {"front width 0.9", [](FrameTexts& t) { t.boxes[P_FTW] = "0.9"; }, Check::BadFTyreWidth},
      {"front profile 0.9", [](FrameTexts& t) { t.boxes[P_FTP] = "0.9"; }, Check::BadFTyreProfile},
      {"front rim 0.4", [](FrameTexts& t) { t.boxes[P_FWS] = "0.4"; }, Check::BadFRimSize},
      {"rear width 0", [](FrameTexts& t) { t.boxes[P_RTW] = "0"; }, Check::BadRTyreWidth},
      {"rear profile 0", [](FrameTexts& t) { t.boxes[P_RTP] = "0"; }, Check::BadRTyreProfile},
      {"rear rim 0", [](FrameTexts& t) { t.boxes[P_RWS] = "0"; }, Check::BadRRimSize},
      {"front track 0.49", [](FrameTexts& t) { t.boxes[P_FTrack] = "0.49"; }, Check::BadFTrack},
      {"rear track 0.49", [](FrameTexts& t) { t.boxes[P_RTrack] = "0.49"; }, Check::BadRTrack},
      {"wheelbase 0.49", [](FrameTexts& t) { t.boxes[P_Wheelbase] = "0.49"; }, Check::BadWheelbase},
      // Values too large for their field fail that field's own check.
      {"power 9e9", [](FrameTexts& t) { t.boxes[P_Power] = "9e9"; }, Check::BadPower},
      {"power rpm 1e12", [](FrameTexts& t) { t.boxes[P_PowerRPM] = "1e12"; }, Check::BadPowerRPM},
      {"torque 3e9", [](FrameTexts& t) { t.boxes[P_Torque] = "3e9"; }, Check::BadTorque},
      {"torque rpm 1e12", [](FrameTexts& t) { t.boxes[P_TorqueRPM] = "1e12"; }, Check::BadTorqueRPM},
      {"idle 1e12", [](FrameTexts& t) { t.boxes[P_IdleRPM] = "1e12"; }, Check::IdleTooHigh},
      {"idle -1e12", [](FrameTexts& t) { t.boxes[P_IdleRPM] = "-1e12"; }, Check::IdleTooLow},
      {"mass beyond 32 bits", [](FrameTexts& t) { t.boxes[P_Mass] = "4294967296"; }, Check::BadMass},
      {"unsprung mass beyond 16 bits", [](FrameTexts& t) { t.boxes[P_UnsprungMass] = "40000"; },
       Check::BadUnsprungMass},
      {"distribution 9e99", [](FrameTexts& t) { t.boxes[P_WeightDist] = "9e99"; }, Check::DistTooHigh},
      {"distribution -9e99", [](FrameTexts& t) { t.boxes[P_WeightDist] = "-9e99"; }, Check::DistTooLow},
      {"Cd 9e99", [](FrameTexts& t) { t.boxes[P_Cd] = "9e99"; }, Check::BadCd},
      {"front width 1e39", [](FrameTexts& t) { t.boxes[P_FTW] = "1e39"; }, Check::BadFTyreWidth},
      {"front profile 1e300", [](FrameTexts& t) { t.boxes[P_FTP] = "1e300"; }, Check::BadFTyreProfile},
      {"front rim 99999", [](FrameTexts& t) { t.boxes[P_FWS] = "99999"; }, Check::BadFRimSize},
      {"rear width 1e39", [](FrameTexts& t) { t.boxes[P_RTW] = "1e39"; }, Check::BadRTyreWidth},
      {"rear profile 1e300", [](FrameTexts& t) { t.boxes[P_RTP] = "1e300"; }, Check::BadRTyreProfile},
      {"rear rim 1e9", [](FrameTexts& t) { t.boxes[P_RWS] = "1e9"; }, Check::BadRRimSize},
      {"front track 1e39", [](FrameTexts& t) { t.boxes[P_FTrack] = "1e39"; }, Check::BadFTrack},
      {"rear track 1e39", [](FrameTexts& t) { t.boxes[P_RTrack] = "1e39"; }, Check::BadRTrack},
      {"wheelbase 1e309", [](FrameTexts& t) { t.boxes[P_Wheelbase] = "1e309"; }, Check::BadWheelbase},
      // Whole figures that fit 32 bits but not as a file keeps them: the
      // float of 2147483647 is 2147483648, written "2.147484E+09".
      {"power 2147483647", [](FrameTexts& t) { t.boxes[P_Power] = "2147483647"; }, Check::BadPower},
      {"power 2147483457", [](FrameTexts& t) { t.boxes[P_Power] = "2147483457"; }, Check::BadPower},
      {"power rpm 2147483647", [](FrameTexts& t) { t.boxes[P_PowerRPM] = "2147483647"; }, Check::BadPowerRPM},
      {"torque 2147483647", [](FrameTexts& t) { t.boxes[P_Torque] = "2147483647"; }, Check::BadTorque},
      {"torque rpm 2147483647", [](FrameTexts& t) { t.boxes[P_TorqueRPM] = "2147483647"; }, Check::BadTorqueRPM},
      {"mass 2147483647", [](FrameTexts& t) { t.boxes[P_Mass] = "2147483647"; }, Check::BadMass},
      {"mass 2.147484E+09", [](FrameTexts& t) { t.boxes[P_Mass] = "2.147484E+09"; }, Check::BadMass},
      // The idle check judges both speeds as a file keeps them: 29999994 is
      // kept as 29999990, whose third is below 9999998.
      {"idle above a third of the kept speed",
       [](FrameTexts& t) { t.boxes[P_PowerRPM] = "29999994"; t.boxes[P_IdleRPM] = "9999998"; }, Check::IdleTooHigh},
  };
  for (const Row& row : rows) {
    // The texts are built anew for each row, so one row's bad input cannot carry over into the
    // next.
    FrameTexts t = valtoTexts();
    row.change(t);
    EXPECT_EQ(addCheck(t), row.expected) << row.what;
    // The figure checks are the same in the Edit frame.
    EXPECT_EQ(FirstFailedUpdateCheck(ReadEditFrame(t, kNames)), row.expected) << row.what << " (update)";
  }
}

TEST(PresetChecks, BoundsThatPass) {
  // These sit right on the accepted side of the limits. Floats just below 2^31 are 128 apart, and
  // 2147483456 lies midway between 2147483392 and 2147483520; the tie goes to the even one, the
  // lower, which still fits when written with seven digits. One more, 2147483457, rounds up and is
  // refused in the table above. The tiny efficiency and frontal area become subnormal floats,
  // which are still above 0.
  const Row rows[] = {
      {"idle exactly a third", [](FrameTexts& t) { t.boxes[P_PowerRPM] = "6000"; t.boxes[P_IdleRPM] = "2000"; },
       Check::None},
      {"power 1.5 rounds to 2", [](FrameTexts& t) { t.boxes[P_Power] = "1.5"; }, Check::None},
      {"distribution 5", [](FrameTexts& t) { t.boxes[P_WeightDist] = "5"; }, Check::None},
      {"distribution 95", [](FrameTexts& t) { t.boxes[P_WeightDist] = "95"; }, Check::None},
      {"profile 1", [](FrameTexts& t) { t.boxes[P_FTP] = "1"; t.boxes[P_RTP] = "1"; }, Check::None},
      {"tracks and wheelbase 0.5",
       [](FrameTexts& t) { t.boxes[P_FTrack] = t.boxes[P_RTrack] = t.boxes[P_Wheelbase] = "0.5"; }, Check::None},
      // The largest whole figure a preset file carries back: its float,
      // 2147483392, is written "2.147483E+09".
      {"largest power a file keeps", [](FrameTexts& t) { t.boxes[P_Power] = "2147483456"; }, Check::None},
      {"largest mass a file keeps", [](FrameTexts& t) { t.boxes[P_Mass] = "2.147483E+09"; }, Check::None},
      {"largest unsprung mass", [](FrameTexts& t) { t.boxes[P_UnsprungMass] = "32767"; }, Check::None},
      {"largest rims", [](FrameTexts& t) { t.boxes[P_FWS] = t.boxes[P_RWS] = "32767"; }, Check::None},
      {"efficiency 100 %", [](FrameTexts& t) { t.boxes[P_Efficiency] = "100"; }, Check::None},
      {"efficiency just above 0", [](FrameTexts& t) { t.boxes[P_Efficiency] = "1e-40"; }, Check::None},
      {"frontal area 10", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "10"; }, Check::None},
      {"frontal area just above 0", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "1e-44"; }, Check::None},
  };
  for (const Row& row : rows) {
    FrameTexts t = valtoTexts();
    row.change(t);
    EXPECT_EQ(addCheck(t), row.expected) << row.what;
  }
}

// Where two inputs are bad, the earlier check speaks.
TEST(PresetChecks, TheFirstFailingCheckInOrderSpeaks) {
  // Three figures are bad at once, from the start, the middle and the end of the order, and only
  // the first is reported.
  FrameTexts t = valtoTexts();
  t.boxes[P_Power] = "0";
  t.boxes[P_Torque] = "0";
  t.boxes[P_Wheelbase] = "0";
  EXPECT_EQ(addCheck(t), Check::BadPower);
  t = valtoTexts();
  // A third of Valto Coupe's 6017 is about 2005, so the idle speed fails without touching the
  // power speed.
  t.boxes[P_IdleRPM] = "9000";  // above a third
  t.drivetrain.clear();
  EXPECT_EQ(addCheck(t), Check::IdleTooHigh);
  // The texts are reset before each group, since a leftover earlier fault would answer in place of
  // the one under test.
  t = valtoTexts();
  t.drivetrain.clear();
  t.gears.clear();
  t.boxes[P_Mass] = "0";
  EXPECT_EQ(addCheck(t), Check::NoDrivetrain);
  t = valtoTexts();
  t.boxes[P_WeightDist] = "1";
  t.boxes[P_Cd] = "0";
  EXPECT_EQ(addCheck(t), Check::DistTooLow);

  // Name, limit, empty name and base car come before every figure.
  FrameTexts empty;
  // The texts are all empty, so any figure check reached would fail. This name is both taken and
  // over the limit, which shows that the name is compared before the presets are counted.
  EXPECT_EQ(addCheck(empty, request("Nerra Sprint", 10)), Check::NameUsed);
  // Ten custom presets already use up the limit; the next line has nine, so it gets past this
  // check and reaches the empty name.
  EXPECT_EQ(addCheck(empty, request("New one", 10)), Check::PresetLimit);
  EXPECT_EQ(addCheck(empty, request("", 9)), Check::NoName);
  // The name is free and the count is 0, so the missing base car is the first thing left to
  // refuse.
  AddRequest noBase = request("New one", 0);
  noBase.baseCar.clear();
  EXPECT_EQ(addCheck(empty, noBase), Check::NoBaseCar);
  // With the name, count and base car in order, the figures are reached, and power is the first of
  // them.
  EXPECT_EQ(addCheck(empty, request("New one", 0)), Check::BadPower);
}

// The efficiency and frontal area the Add frame carries in its hidden boxes
// are checked after every shown figure; an update keeps the preset's own and
// checks neither.
TEST(PresetChecks, HiddenEfficiencyAndFrontalAreaAreCheckedLastAndOnlyByAdd) {
  // The limits are above 0 and up to 100 percent for the efficiency, and above 0 and up to 10 for
  // the frontal area. The row with 8000 is 80 percent multiplied by 100 a second time. The last
  // two rows fix the order: shown figures, then efficiency, then frontal area.
  const Row rows[] = {
      {"efficiency 0", [](FrameTexts& t) { t.boxes[P_Efficiency] = "0"; }, Check::BadEfficiency},
      {"efficiency negative", [](FrameTexts& t) { t.boxes[P_Efficiency] = "-50"; }, Check::BadEfficiency},
      {"efficiency 100.001 %", [](FrameTexts& t) { t.boxes[P_Efficiency] = "100.001"; }, Check::BadEfficiency},
      {"efficiency as percent of a percent", [](FrameTexts& t) { t.boxes[P_Efficiency] = "8000"; },
       Check::BadEfficiency},
      {"efficiency 1e32 %", [](FrameTexts& t) { t.boxes[P_Efficiency] = "1E+32"; }, Check::BadEfficiency},
      {"efficiency beyond a float", [](FrameTexts& t) { t.boxes[P_Efficiency] = "1e300"; }, Check::BadEfficiency},
      {"efficiency empty", [](FrameTexts& t) { t.boxes[P_Efficiency] = ""; }, Check::BadEfficiency},
      {"frontal area 0", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "0"; }, Check::BadFrontalArea},
      {"frontal area -1", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "-1"; }, Check::BadFrontalArea},
      {"frontal area 10.00001", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "10.00001"; }, Check::BadFrontalArea},
      {"frontal area 1e30", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "1E+30"; }, Check::BadFrontalArea},
      {"frontal area beyond a float", [](FrameTexts& t) { t.boxes[P_FrontalArea] = "-1e300"; },
       Check::BadFrontalArea},
      {"both bad: efficiency first",
       [](FrameTexts& t) { t.boxes[P_Efficiency] = "0"; t.boxes[P_FrontalArea] = "0"; }, Check::BadEfficiency},
      {"a shown figure before them",
       [](FrameTexts& t) { t.boxes[P_Wheelbase] = "0"; t.boxes[P_Efficiency] = "0"; }, Check::BadWheelbase},
  };
  for (const Row& row : rows) {
    FrameTexts t = valtoTexts();
    row.change(t);
    EXPECT_EQ(addCheck(t), row.expected) << row.what;
    const Check update = FirstFailedUpdateCheck(ReadEditFrame(t, kNames));
    // Only the row that also breaks the wheelbase fails as an update; bad hidden boxes alone must
    // give None here.
    EXPECT_EQ(update, row.expected == Check::BadWheelbase ? Check::BadWheelbase : Check::None) << row.what;
  }
  // The Edit frame has no such boxes: its record holds 0 for both.
  FrameTexts edit = valtoTexts();
  edit.boxes[P_Efficiency].clear();
  edit.boxes[P_FrontalArea].clear();
  EXPECT_EQ(FirstFailedUpdateCheck(ReadEditFrame(edit, kNames)), Check::None);
}

// Letter case and a trailing space both make a different name, so neither variant of a built-in
// car's name counts as used.
TEST(PresetChecks, NamesCompareExactly) {
  const FrameTexts t = valtoTexts();
  EXPECT_EQ(addCheck(t, request("Nerra Sprint")), Check::NameUsed);
  EXPECT_EQ(addCheck(t, request("nerra sprint")), Check::None);
  EXPECT_EQ(addCheck(t, request("Nerra Sprint ")), Check::None);
  AddRequest r = request("Mine", 1);
  // Custom presets' names are refused through the same list as the built-in ones; the count of 1
  // alone would not do it.
  r.usedNames.push_back("Mine");
  EXPECT_EQ(addCheck(t, r), Check::NameUsed);
}

TEST(PresetChecks, DrivetrainCodesOfTheTwoFrames) {
  FrameTexts t = valtoTexts();
  t.drivetrain = "Four Wheel Drive";  // no such name
  // For a name that is not in the list the Add frame gives 3, a code of no drivetrain, while the
  // Edit frame falls back to 2, the last name. The update check below therefore accepts the text.
  EXPECT_EQ(ReadAddFrame(t, kNames, "Valto Coupe").DrivetrainType, 3);
  EXPECT_EQ(ReadEditFrame(t, kNames).DrivetrainType, 2);
  EXPECT_EQ(FirstFailedUpdateCheck(ReadEditFrame(t, kNames)), Check::None);
  t.drivetrain = "Front Wheel Drive";
  EXPECT_EQ(ReadEditFrame(t, kNames).DrivetrainType, 0);
  t.drivetrain.clear();  // a list that lost its selection
  // Empty text does not take the fallback to 2. It gives 3, which is how the update check can
  // still answer NoDrivetrain.
  EXPECT_EQ(ReadEditFrame(t, kNames).DrivetrainType, 3);
}

// The front and rear boxes hold different values on purpose, so the result shows which row was
// read. The front profile "45" comes back as the fraction 0.45 for the rear as well.
TEST(PresetChecks, OneTyreSizeBaseCarTakesTheFrontTyreForTheRear) {
  FrameTexts t = valtoTexts();
  t.boxes[P_FTW] = "195";
  t.boxes[P_FTP] = "45";
  t.boxes[P_FWS] = "16";
  t.boxes[P_RTW] = "0";  // hidden boxes: whatever they hold is not read
  t.boxes[P_RTP] = "junk";
  t.boxes[P_RWS] = "";
  const PresetInput in = ReadAddFrame(t, kNames, "Nerra Sprint");
  EXPECT_EQ(in.RTW, 195.0f);
  EXPECT_EQ(in.RTP, 0.45f);
  EXPECT_EQ(in.RWS, 16);
  // The same texts on a car with separate tyre sizes do read the rear box, and its "0" comes
  // through.
  EXPECT_EQ(ReadAddFrame(t, kNames, "Valto Coupe").RTW, 0.0f);
  EXPECT_EQ(TyreRowRule("Nerra Sprint"), TyreRows::OneSize);
  EXPECT_EQ(TyreRowRule("Valto Coupe"), TyreRows::Editable);
  EXPECT_EQ(TyreRowRule("Valto Coupe Boost"), TyreRows::Editable);
  // Fixed is the rule of some built-in cars and also the answer for a name that matches none, as
  // the differently cased name below shows.
  EXPECT_EQ(TyreRowRule("Trackrun"), TyreRows::Fixed);
  EXPECT_EQ(TyreRowRule("nerra sprint"), TyreRows::Fixed);
}

TEST(PresetChecks, AddFrameFiguresOfNerraSprintAndValtoCoupe) {
  const ShownFigures nerra = AddFrameFigures(kBuiltInCarData[1]);
  // The texts stand in the order of the Field values, which is not the order of the preset file:
  // the unsprung mass follows the mass here. Distribution, profiles and efficiency are in percent,
  // so a stored 0.561 shows as "56.1".
  const std::array<std::string, kFieldCount> nerraTexts = {
      "86", "7033", "130", "5456", "1000", "1027", "51", "56.1", "0.35", "185",
      "50", "15",   "185", "50",   "15",   "1.38", "1.36", "2.333", "80", "1.83"};
  EXPECT_EQ(nerra.boxes, nerraTexts);
  EXPECT_EQ(nerra.drivetrainCode, 0);
  EXPECT_EQ(nerra.gears, "5");

  const ShownFigures valto = AddFrameFigures(kBuiltInCarData[2]);
  // This local array hides the valtoTexts() function for the rest of the test.
  const std::array<std::string, kFieldCount> valtoTexts = {
      "104.5", "6017", "186.4", "4531", "1000", "1244", "60", "50.5", "0.38", "185",
      "55",    "16",   "220",   "50",   "16",   "1.56", "1.55", "2.453", "82", "1.84"};
  EXPECT_EQ(valto.boxes, valtoTexts);
  EXPECT_EQ(valto.drivetrainCode, 1);

  // Efficiencies of every car show in their 7-digit form.
  for (const CarPreset& car : kBuiltInCarData) {
    const std::string eff = AddFrameFigures(car).boxes[P_Efficiency];
    // The built-in efficiencies are whole percentages below 100, so two characters are enough; a
    // rounding residue such as "80.00001" would be longer. A car added with 82.5 percent would
    // fail here too.
    EXPECT_LE(eff.size(), 2u) << eff;
  }
}

TEST(PresetChecks, NewPresetTakesTheFiguresAndTheBaseCarsRest) {
  FrameTexts t = valtoTexts();  // power "104.5" rounds half to even
  t.boxes[P_Efficiency] = "90";
  t.boxes[P_FrontalArea] = "1.9";
  const CarPreset base = kBuiltInCarData[2];
  // The efficiency and frontal area differ from the base car's 82 and 1.84, so the checks below
  // can tell the frame's values from the base car's.
  const CarPreset p = NewPreset(ReadAddFrame(t, kNames, "Valto Coupe"), base);
  EXPECT_EQ(p[CarTable::F_Power], 104.0f);
  EXPECT_EQ(p[CarTable::F_UnsprungMass], 60.0f);
  EXPECT_EQ(p[CarTable::F_Dist], 0.505f);
  EXPECT_EQ(p[CarTable::F_Drivetrain], 1.0f);
  EXPECT_EQ(p[CarTable::F_DrivetrainEff], 0.9f);
  EXPECT_EQ(p[CarTable::F_FrontalArea], 1.9f);
  // Efficiency and frontal area are left out of this list because a new preset takes them from the
  // frame, not from the base car.
  for (int f : {21, 23, 24, 25, 26, 27, 28, 29, 30}) EXPECT_EQ(p[f], base[f]) << f;

  // An update leaves fields 20 to 30 as they were.
  CarPreset slot = p;
  t.boxes[P_Power] = "150";
  // A changed efficiency is offered to the update to prove that it is ignored.
  t.boxes[P_Efficiency] = "10";
  UpdatePreset(ReadEditFrame(t, kNames), slot);
  EXPECT_EQ(slot[CarTable::F_Power], 150.0f);
  // The comparison is with p and not with base, since p already has its own efficiency of 0.9 and
  // frontal area of 1.9.
  for (int f = 20; f < CarTable::kCarFields; ++f) EXPECT_EQ(slot[f], p[f]) << f;
}

// A fraction shows as the digits a file keeps for it, with the point moved
// two places, and reads back as the same fraction; a 32-bit product with 100
// would round once more (0.6442586 would show 64.42587).
TEST(PresetChecks, PercentagesShowTheKeptFractionAndReadBackAsIt) {
  // The last row's percentage, 3.402823E+40, is beyond the range of a float although its fraction
  // is not, so the text must be read in a wider type before it is divided by 100.
  const struct {
    float fraction;
    const char* shown;
  } rows[] = {
      {0.6442586f, "64.42586"}, {0.561f, "56.1"}, {0.05f, "5"},      {0.95f, "95"},
      {0.0123457f, "1.23457"},  {1.0f, "100"},    {0.9999999f, "99.99999"},
      {3.402823e38f, "3.402823E+40"},
  };
  for (const auto& row : rows) {
    CarPreset car = kBuiltInCarData[2];
    car[CarTable::F_Dist] = car[CarTable::F_FTyreProfile] = car[CarTable::F_RTyreProfile] =
        car[CarTable::F_DrivetrainEff] = row.fraction;
    const ShownFigures edit = EditFrameFigures(car);
    const ShownFigures add = AddFrameFigures(car);
    // The efficiency is compared only for the Add frame, which is the one that carries it.
    for (Field f : {P_WeightDist, P_FTP, P_RTP}) {
      EXPECT_EQ(edit.boxes[f], row.shown) << row.shown;
      EXPECT_EQ(add.boxes[f], row.shown) << row.shown;
    }
    EXPECT_EQ(add.boxes[P_Efficiency], row.shown);
    FrameTexts t;
    // Drivetrain and gears stay empty because the record is only read here, not checked.
    t.boxes = add.boxes;
    // Valto Coupe has an editable rear tyre, so RTP comes from its own box. With a one-size base
    // car it would be copied from the front, and a wrong rear text would go unnoticed.
    const PresetInput in = ReadAddFrame(t, kNames, "Valto Coupe");
    // The floats are compared exactly on purpose: a tolerance would let through a last-digit
    // drift, the very thing this test is there to catch.
    EXPECT_EQ(in.WeightDist, row.fraction) << row.shown;
    EXPECT_EQ(in.FTP, row.fraction) << row.shown;
    EXPECT_EQ(in.RTP, row.fraction) << row.shown;
    EXPECT_EQ(in.Efficiency, row.fraction) << row.shown;
  }
}
