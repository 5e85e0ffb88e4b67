// The custom preset file: its 29 lines, reading them back into the Add frame,
// the base-car inference and damaged files.
#include "app/calc/preset_file.h"

#include <gtest/gtest.h>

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
