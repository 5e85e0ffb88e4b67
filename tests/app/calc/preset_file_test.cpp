// The custom preset file: its 29 lines, reading them back into the Add frame,
// the base-car inference and damaged files.
#include "app/calc/preset_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string_view>

using namespace PresetFile;
using namespace PresetEdit;
using CarTable::CarPreset;
using CarTable::kBuiltInCarData;

namespace {

const DrivetrainNames kNames{"Front Wheel Drive", "Rear Wheel Drive", "All Wheel Drive"};

// A preset as the editor makes it from a built-in row with its own figures.
CarPreset presetFrom(int row) {
  const ShownFigures shown = AddFrameFigures(kBuiltInCarData[row]);
  FrameTexts t;
  t.drivetrain = std::string(shown.drivetrainCode == 0 ? kNames.fwd : shown.drivetrainCode == 1 ? kNames.rwd : kNames.awd);
  t.gears = shown.gears;
  t.boxes = shown.boxes;
  return NewPreset(ReadAddFrame(t, kNames, CarTable::kBuiltInCarNames[row]), kBuiltInCarData[row]);
}

// What "Add Car" makes of a file's contents: the Add frame's texts on the
// inferred base car.
CarPreset addFromFile(const PresetFileContents& c) {
  FrameTexts t;
  t.drivetrain = std::string(c.drivetrainCode == 0 ? kNames.fwd : c.drivetrainCode == 1 ? kNames.rwd : kNames.awd);
  t.gears = std::to_string(c.gears);
  t.boxes = c.boxes;
  EXPECT_GE(c.baseCar, 0);
  const int base = c.baseCar < 0 ? 0 : c.baseCar;
  return NewPreset(ReadAddFrame(t, kNames, CarTable::kBuiltInCarNames[base]), kBuiltInCarData[base]);
}

std::string lines(std::initializer_list<const char*> ls, const char* sep = "\r\n") {
  std::string s;
  for (const char* l : ls) s += std::string(l) + sep;
  return s;
}

}  // namespace

TEST(PresetFile, WritesTheTwentyNineLines) {
  const std::string expected = lines({
      "Name: My Sprint", "Power: 86", "PowerRPM: 7033", "Torque: 130", "TorqueRPM: 5456", "IdleRPM: 1000",
      "DrivetrainType: 0", "NumGears: 5", "Mass: 1027", "WeightDist: 0.561", "Cd: 0.35", "FTW: 185", "FTP: 0.5",
      "FWS: 15", "FTrack: 1.38", "RTW: 185", "RTP: 0.5", "RWS: 15", "RTrack: 1.36", "Wheelbase: 2.333",
      "UnsprungMass: 51", "Efficiency: 0.8", "Reverse: 7.5", "FrontalArea: 1.83", "Cl: 0", "FMinPressure: 126",
      "FMaxPressure: 380", "RMinPressure: 106", "RMaxPressure: 320"});
  EXPECT_EQ(WritePresetText("My Sprint", presetFrom(1)), expected);
}

// Saved, read back and added again, every preset gives the same file.
TEST(PresetFile, SaveLoadAddSaveIsByteForByte) {
  for (int row = 0; row < CarTable::kBuiltInCars; ++row) {
    const CarPreset preset = presetFrom(row);
    const std::string text = WritePresetText("Preset of row " + std::to_string(row), preset);
    const PresetReadResult read = ReadPresetText(text);
    ASSERT_TRUE(read.contents) << row;
    EXPECT_EQ(read.linesFound, kLineCount);
    const CarPreset again = addFromFile(*read.contents);
    EXPECT_EQ(WritePresetText(read.contents->name, again), text) << CarTable::kBuiltInCarNames[row];
  }
}

TEST(PresetFile, ReadsTheValuesIntoTheAddFrameTexts) {
  const PresetReadResult read = ReadPresetText(WritePresetText("  Blank  ends ", presetFrom(2)));
  ASSERT_TRUE(read.contents);
  const PresetFileContents& c = *read.contents;
  EXPECT_EQ(c.name, "  Blank  ends ");
  EXPECT_EQ(c.boxes[P_Power], "104");
  EXPECT_EQ(c.boxes[P_WeightDist], "50.5");
  EXPECT_EQ(c.boxes[P_FTP], "55");
  EXPECT_EQ(c.boxes[P_FWS], "16");
  EXPECT_EQ(c.boxes[P_Efficiency], "82");
  EXPECT_EQ(c.boxes[P_FrontalArea], "1.84");
  EXPECT_EQ(c.drivetrainCode, 1);
  EXPECT_EQ(c.gears, 5);
  EXPECT_EQ(c.baseCar, 2);  // Valto Coupe: rear pressure 334, reverse 3.6
}

TEST(PresetFile, BaseCarFromTheRearPressureWithTheReverseAsTieBreak) {
  EXPECT_EQ(InferBaseCar(320, 0), 1);       // one car: the reverse does not matter
  EXPECT_EQ(InferBaseCar(334, 3.6f), 2);    // Valto Coupe
  EXPECT_EQ(InferBaseCar(334, 3.5f), 4);    // Ostra Boost before Trackrun
  EXPECT_EQ(InferBaseCar(334, 5.6f), 5);    // Dorne Coupe
  EXPECT_EQ(InferBaseCar(334, 9.0f), -1);   // a tie that nothing breaks
  EXPECT_EQ(InferBaseCar(243, 3.7f), 18);   // Zenta Racer
  EXPECT_EQ(InferBaseCar(999, 3.6f), -1);
  // A preset made from Trackrun reads back as Ostra Boost, with the same rest.
  const PresetReadResult read = ReadPresetText(WritePresetText("T", presetFrom(8)));
  ASSERT_TRUE(read.contents);
  EXPECT_EQ(read.contents->baseCar, 4);
  for (int f : {21, 23, 24, 25, 26, 27, 28, 29, 30}) EXPECT_EQ(kBuiltInCarData[4][f], kBuiltInCarData[8][f]) << f;
}

TEST(PresetFile, ShortEmptyAndLfOnlyFilesAreRefused) {
  const std::string good = WritePresetText("Good", presetFrom(1));
  EXPECT_FALSE(ReadPresetText("").contents);
  EXPECT_EQ(ReadPresetText("").linesFound, 0);
  // 28 lines.
  const std::string shortText = good.substr(0, good.rfind("RMaxPressure"));
  EXPECT_FALSE(ReadPresetText(shortText).contents);
  EXPECT_EQ(ReadPresetText(shortText).linesFound, 28);
  // LF line ends only: one line.
  std::string lf;
  for (char ch : good)
    if (ch != '\r') lf += ch;
  EXPECT_FALSE(ReadPresetText(lf).contents);
  EXPECT_EQ(ReadPresetText(lf).linesFound, 1);
  // Without the final CR LF the 29 lines are all there.
  EXPECT_TRUE(ReadPresetText(good.substr(0, good.size() - 2)).contents);
  // Lines beyond the 29th are not read.
  EXPECT_TRUE(ReadPresetText(good + "Extra: 1\r\n").contents);
}

TEST(PresetFile, DrivetrainAndGearCharactersOutsideTheListsLeaveThem) {
  std::string text = WritePresetText("X", presetFrom(1));
  auto replaceLine = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
  };
  replaceLine("DrivetrainType: 0", "DrivetrainType: 7");
  replaceLine("NumGears: 5", "NumGears: 7");
  auto c = ReadPresetText(text).contents;
  ASSERT_TRUE(c);
  EXPECT_EQ(c->drivetrainCode, -1);
  EXPECT_EQ(c->gears, 0);
  replaceLine("DrivetrainType: 7", "DrivetrainType: x");
  replaceLine("NumGears: 7", "NumGears: 1");
  c = ReadPresetText(text).contents;
  EXPECT_EQ(c->drivetrainCode, -1);
  EXPECT_EQ(c->gears, 0);
  replaceLine("DrivetrainType: x", "DrivetrainType: 12");  // the last character only
  replaceLine("NumGears: 1", "NumGears: 6");
  c = ReadPresetText(text).contents;
  EXPECT_EQ(c->drivetrainCode, 2);
  EXPECT_EQ(c->gears, 6);
}

TEST(PresetFile, DamagedValuesGiveFiniteTextsAndNoBaseCar) {
  const std::string text = lines({"Name: Bad", "Power: 1e999", "PowerRPM: lots", "Torque: -1e999", "TorqueRPM:",
                                  "IdleRPM", "DrivetrainType: ", "NumGears: ", "Mass: 1e308", "WeightDist: 0.5",
                                  "Cd: nan", "FTW: inf", "FTP: 1e308", "", "", "", "", "", "", "", "", "",
                                  "Reverse: 3.6", "", "", "", "", "", "RMaxPressure: 1e999"});
  const auto c = ReadPresetText(text).contents;
  ASSERT_TRUE(c);
  for (const std::string& box : c->boxes) {
    EXPECT_EQ(box.find("inf"), std::string::npos) << box;
    EXPECT_EQ(box.find("nan"), std::string::npos) << box;
  }
  EXPECT_EQ(c->boxes[P_PowerRPM], "0");
  EXPECT_EQ(c->boxes[P_WeightDist], "50");
  EXPECT_EQ(c->boxes[P_TorqueRPM], "0");
  EXPECT_EQ(c->drivetrainCode, -1);
  EXPECT_EQ(c->gears, 0);
  EXPECT_EQ(c->baseCar, -1);
}

TEST(PresetFile, NameBytesUtf8OrWindows1252) {
  // A name every character of which has a Windows-1252 byte is written so.
  const std::string cafe = WritePresetText("Caf\xC3\xA9 \xE2\x82\xAC", presetFrom(1));
  EXPECT_EQ(cafe.substr(0, cafe.find("\r\n")), "Name: Caf\xE9 \x80");
  EXPECT_EQ(ReadPresetText(cafe).contents->name, "Caf\xC3\xA9 \xE2\x82\xAC");
  // Others are written in UTF-8 and read back as written.
  const std::string cyr = WritePresetText("\xD0\x96uk", presetFrom(1));
  EXPECT_EQ(cyr.substr(0, cyr.find("\r\n")), "Name: \xD0\x96uk");
  EXPECT_EQ(ReadPresetText(cyr).contents->name, "\xD0\x96uk");
}

TEST(PresetFile, ValuesStartAtTheirCharacterNotTheirByte) {
  // A Windows-1252 letter before the name's first character is one character,
  // though it takes two bytes once decoded: the name starts after it, whole.
  std::string text = WritePresetText("X", presetFrom(1));
  text.replace(0, 7, "Name:\xA9X");
  const auto read = ReadPresetText(text);
  ASSERT_TRUE(read.contents);
  EXPECT_EQ(read.contents->name, "X");
  // The same in a UTF-8 file, and in a value line's key.
  std::string utf8 = WritePresetText("Y", presetFrom(1));
  utf8.replace(0, 7, "Nam\xC3\xA9: Y");
  EXPECT_EQ(ReadPresetText(utf8).contents->name, "Y");
  std::string key = WritePresetText("Z", presetFrom(1));
  const size_t power = key.find("Power: ");
  key.replace(power, 7, "P\xC3\xB6wer: ");
  EXPECT_EQ(ReadPresetText(key).contents->boxes[PresetEdit::P_Power], ReadPresetText(WritePresetText("Z", presetFrom(1))).contents->boxes[PresetEdit::P_Power]);
}

namespace {

// Random figures for the property below: values at and near each field's
// bounds and its type's limits, ordinary values, and values typed with more
// digits than a file keeps, in plain and exponent form.
struct FigureSource {
  std::mt19937_64 rng;

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  double logUniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
  template <typename T>
  T pick(std::initializer_list<T> list) {
    return list.begin()[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
  }

  // A number as a user or a hand-edited file may write it: 1 to 12
  // significant digits, plain or with an exponent.
  std::string text(double v) {
    char buf[64];
    const int digits = std::uniform_int_distribution<int>(1, 12)(rng);
    const auto format = chance(0.3) ? std::chars_format::scientific : std::chars_format::general;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format, format == std::chars_format::scientific ? digits - 1 : digits);
    return std::string(buf, r.ptr);
  }

  // A whole-number figure of at least `bound`, up to the 32-bit limit.
  std::string whole(double bound) {
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0: return pick<std::string>({std::to_string(static_cast<int>(bound)), "2147483456", "2147483392",
                                        "2.147483E+09", "16777217", "9999999", "29999994", "10000001"});
      case 1: return text(bound + uniform(-0.49, 0.49));
      case 2: return text(logUniform(bound, 1e4));
      case 3: return text(logUniform(1e7, 2.1474835e9));
      case 4: return std::to_string(std::uniform_int_distribution<long long>(2147483000, 2147483456)(rng));
      default: return text(uniform(bound, 2147483456.0));
    }
  }
  // A 16-bit whole figure of at least 1.
  std::string whole16() {
    return chance(0.3) ? pick<std::string>({"1", "32767", "1.4999", "32767.4"}) : text(uniform(1.0, 32767.0));
  }
  // A tyre profile in percent: also at the largest percentages a float holds.
  std::string profile() {
    return chance(0.2) ? pick<std::string>({"1", "3.402823E+38", "3.4028234E+38", "3.402823466e+38"})
                       : real(1, std::numeric_limits<float>::max());
  }
  // A real figure of at least `bound` (above 0 when `bound` is 0), up to `top`.
  std::string real(double bound, double top) {
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
      case 0: return text(bound > 0 ? bound : 1e-45);
      case 1: return text(top);
      case 2: return text(logUniform(bound > 0 ? bound : 1e-44, top));
      case 3: return text(uniform(bound, bound + 10));
      default: return text(logUniform(bound > 0 ? bound : 1e-3, bound > 0 ? bound * 1e3 : 1e3));
    }
  }
};

CarPreset presetOf(const FrameTexts& t, int base) {
  return NewPreset(ReadAddFrame(t, kNames, CarTable::kBuiltInCarNames[base]), kBuiltInCarData[base]);
}

std::string describe(const FrameTexts& t, int base) {
  std::string s = std::string(CarTable::kBuiltInCarNames[base]) + ", " + t.drivetrain + ", gears " + t.gears;
  for (const std::string& b : t.boxes) s += " | " + b;
  return s;
}

}  // namespace

// What the editor accepts and saves loads back and is accepted again with the
// same figures, and saving it again gives the same bytes; the Edit frame shows
// it in a way that an update leaves unchanged. Over many presets made from
// every base car, with figures at the limits of every field.
TEST(PresetFile, EveryAcceptedPresetLoadsBackAcceptedAndUnchanged) {
  FigureSource src{std::mt19937_64(20261218)};
  const float kFloatMax = std::numeric_limits<float>::max();
  int accepted = 0;
  for (int trial = 0; trial < 12000 && !::testing::Test::HasFailure(); ++trial) {
    const int base = static_cast<int>(src.rng() % CarTable::kBuiltInCars);
    const ShownFigures shown = AddFrameFigures(kBuiltInCarData[base]);
    FrameTexts t;
    t.drivetrain = std::string(src.pick<std::string_view>({kNames.fwd, kNames.rwd, kNames.awd}));
    t.gears = src.pick<std::string>({"2", "3", "4", "5", "6"});
    t.boxes = shown.boxes;
    auto& b = t.boxes;
    const double p = 0.5;  // each figure is changed with this chance
    if (src.chance(p)) b[P_Power] = src.whole(1);
    if (src.chance(p)) b[P_PowerRPM] = src.whole(100);
    if (src.chance(p)) b[P_Torque] = src.whole(1);
    if (src.chance(p)) b[P_TorqueRPM] = src.whole(100);
    if (src.chance(p)) b[P_IdleRPM] = src.whole(100);
    if (src.chance(0.3)) {  // idle at or just below a third of the peak-power speed
      const double rpm = src.logUniform(300, 2.1e9);
      b[P_PowerRPM] = src.text(std::nearbyint(rpm));
      b[P_IdleRPM] = std::to_string(static_cast<long long>(std::nearbyint(rpm) / 3) - static_cast<long long>(src.rng() % 4));
    }
    if (src.chance(p)) b[P_Mass] = src.whole(1);
    if (src.chance(p)) b[P_UnsprungMass] = src.whole16();
    if (src.chance(p)) b[P_WeightDist] = src.chance(0.3) ? src.pick<std::string>({"5", "95", "4.9999999", "95.0000001"}) : src.text(src.uniform(5, 95));
    if (src.chance(p)) b[P_Cd] = src.real(0, kFloatMax);
    if (src.chance(p)) b[P_FTW] = src.real(1, kFloatMax);
    if (src.chance(p)) b[P_FTP] = src.profile();
    if (src.chance(p)) b[P_FWS] = src.whole16();
    if (src.chance(p)) b[P_RTW] = src.real(1, kFloatMax);
    if (src.chance(p)) b[P_RTP] = src.profile();
    if (src.chance(p)) b[P_RWS] = src.whole16();
    if (src.chance(p)) b[P_FTrack] = src.real(0.5, kFloatMax);
    if (src.chance(p)) b[P_RTrack] = src.real(0.5, kFloatMax);
    if (src.chance(p)) b[P_Wheelbase] = src.real(0.5, kFloatMax);
    if (src.chance(p)) b[P_Efficiency] = src.real(0, 100);
    if (src.chance(p)) b[P_FrontalArea] = src.real(0, 10);

    AddRequest request;
    request.name = "Preset " + std::to_string(trial);
    request.baseCar = CarTable::kBuiltInCarNames[base];
    if (FirstFailedAddCheck(request, ReadAddFrame(t, kNames, request.baseCar)) != Check::None) continue;
    ++accepted;
    SCOPED_TRACE(describe(t, base));
    const CarPreset preset = presetOf(t, base);
    const std::string text = WritePresetText(request.name, preset);

    const PresetReadResult read = ReadPresetText(text);
    ASSERT_TRUE(read.contents);
    const PresetFileContents& c = *read.contents;
    ASSERT_GE(c.baseCar, 0);
    FrameTexts loaded;
    loaded.drivetrain = std::string(c.drivetrainCode == 0 ? kNames.fwd : c.drivetrainCode == 1 ? kNames.rwd : kNames.awd);
    loaded.gears = std::to_string(c.gears);
    loaded.boxes = c.boxes;
    AddRequest again = request;
    again.baseCar = CarTable::kBuiltInCarNames[c.baseCar];
    ASSERT_EQ(FirstFailedAddCheck(again, ReadAddFrame(loaded, kNames, again.baseCar)), Check::None)
        << describe(loaded, c.baseCar);
    const CarPreset reloaded = presetOf(loaded, c.baseCar);
    for (int f = 0; f < CarTable::kCarFields; ++f) ASSERT_EQ(reloaded[f], preset[f]) << "field " << f;
    ASSERT_EQ(WritePresetText(request.name, reloaded), text);

    // The Edit frame shows the preset; an update with what it shows passes and changes nothing.
    const ShownFigures inEdit = EditFrameFigures(preset);
    FrameTexts edit;
    edit.drivetrain = t.drivetrain;
    edit.gears = inEdit.gears;
    edit.boxes = inEdit.boxes;
    const PresetInput update = ReadEditFrame(edit, kNames);
    ASSERT_EQ(FirstFailedUpdateCheck(update), Check::None) << describe(edit, base);
    CarPreset updated = preset;
    UpdatePreset(update, updated);
    for (int f = 0; f < CarTable::kCarFields; ++f) ASSERT_EQ(updated[f], preset[f]) << "update, field " << f;
  }
  EXPECT_GT(accepted, 2000);  // the property was not tried on too few presets
}
