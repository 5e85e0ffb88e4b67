#include "app/calc/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SettingsFile;

namespace {

SettingsValues nerraSprint() {
  SettingsValues v;
  v.CarName = "Nerra Sprint";
  v.FPressure = 175;
  v.RPressure = 160;
  v.GearF = "3.5";
  v.Gear = {"3.2", "2.1", "1.5", "1.2", "1", "0.9"};
  v.Final = "4.1";
  v.Speed = {"60", "95", "130", "160", "190", "215"};
  v.FWing = 7;
  v.RWing = 14;
  return v;
}

const char* const kNerraText =
    "CarName: Nerra Sprint\r\nFPressure: 175\r\nRPressure: 160\r\nGearF: 3.5\r\n"
    "Gear1: 3.2\r\nGear2: 2.1\r\nGear3: 1.5\r\nGear4: 1.2\r\nGear5: 1\r\nGear6: 0.9\r\n"
    "Final: 4.1\r\nSpeed1: 60\r\nSpeed2: 95\r\nSpeed3: 130\r\nSpeed4: 160\r\nSpeed5: 190\r\nSpeed6: 215\r\n"
    "FWing: 7\r\nRWing: 14\r\n";

// A complete file whose line `index` (from 0) is replaced by `line`.
std::string withLine(size_t index, const std::string& line) {
  std::vector<std::string> lines;
  std::string text = kNerraText;
  for (size_t start = 0, pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    lines.push_back(text.substr(start, pos - start));
  lines.at(index) = line;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace

TEST(SettingsFile, WritesNineteenLinesEachEndedByCrLf) {
  EXPECT_EQ(WriteSettingsText(nerraSprint()), kNerraText);
}

TEST(SettingsFile, BoxTextsAreWrittenAsTheirLeadingNumber) {
  SettingsValues v = nerraSprint();
  v.GearF = "3.50";
  v.Gear = {" 3,5", "", "abc", "0.850", "-2", "1e400"};
  v.Final = "9e99";
  v.Speed = {"120 km/h", ".5", "1.23456789012345678", "0", "007", "1E-7"};
  const std::string text = WriteSettingsText(v);
  for (const char* line : {"\r\nGearF: 3.5\r\n", "\r\nGear1: 3\r\n", "\r\nGear2: 0\r\n", "\r\nGear3: 0\r\n",
                           "\r\nGear4: 0.85\r\n", "\r\nGear5: -2\r\n", "\r\nGear6: 1.79769313486232E+308\r\n",
                           "\r\nFinal: 9E+99\r\n", "\r\nSpeed1: 120\r\n", "\r\nSpeed2: 0.5\r\n",
                           "\r\nSpeed3: 1.23456789012346\r\n", "\r\nSpeed4: 0\r\n", "\r\nSpeed5: 7\r\n",
                           "\r\nSpeed6: 1E-07\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
}

TEST(SettingsFile, WhatIsWrittenReadsBackAsTheSameValues) {
  SettingsValues custom = nerraSprint();
  custom.CarName = "My Sprint  (wet) \xC3\xA9t\xC3\xA9";  // a preset name: blanks and accents kept
  custom.FPressure = -3;
  custom.RWing = 0;
  custom.Gear = {"0.001", "123456.789", "1", "1", "1", "1"};
  for (const SettingsValues& v : {nerraSprint(), custom}) {
    const SettingsReadResult r = ReadSettingsText(WriteSettingsText(v));
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.values, v);
    EXPECT_EQ(r.carName, v.CarName);
    EXPECT_EQ(r.lineCount, kLineCount);
  }
}

TEST(SettingsFile, ValuesAreTakenFromTheirCharacterWhateverTheKey) {
  struct Case {
    size_t line;
    std::string text;
    std::string box;   // expected box text ("" when the line is a slider's)
    int32_t slider;    // expected slider value
  };
  const std::vector<Case> cases = {
      {3, "GearF: 3.50", "3.5", 0},
      {3, "XXXXX:    3.50xyz", "3.5", 0},  // keys are not checked, blanks skipped
      {3, "GearF:", "0", 0},                // shorter than its key: no number
      {3, "", "0", 0},
      {3, "GearF: abc", "0", 0},
      {3, "GearF_: 3.5", "0", 0},           // the value starts at character 7, whatever is there
      {3, "GearF: 1e400", "1.79769313486232E+308", 0},
      {11, "Speed1: 88.8", "88.8", 0},
      {11, "Speed1_: 88.8", "0", 0},
      {17, "FWing: 6.5", "", 6},            // halves go to the even neighbour
      {17, "FWing: 7.5", "", 8},
      {17, "FWing: 40", "", 40},            // the slider brings it into its range
      {17, "FWing: 9e99", "", 2147483647},
      {17, "FWing: -9e99", "", -2147483647 - 1},
      {17, "FWing", "", 0},
      {1, "FPressure: 182.5", "", 182},
      {1, "FPressure:182", "", 82},
  };
  for (const Case& c : cases) {
    const SettingsReadResult r = ReadSettingsText(withLine(c.line, c.text));
    ASSERT_TRUE(r.complete) << c.text;
    switch (c.line) {
      case 3: EXPECT_EQ(r.values.GearF, c.box) << c.text; break;
      case 11: EXPECT_EQ(r.values.Speed[0], c.box) << c.text; break;
      case 17: EXPECT_EQ(r.values.FWing, c.slider) << c.text; break;
      case 1: EXPECT_EQ(r.values.FPressure, c.slider) << c.text; break;
    }
  }
}

TEST(SettingsFile, CarNameIsTheWholeRestOfLineOne) {
  EXPECT_EQ(ReadSettingsText(withLine(0, "CarName: Nerra Sprint ")).carName, "Nerra Sprint ");
  EXPECT_EQ(ReadSettingsText(withLine(0, "CarName:")).carName, "");
  EXPECT_EQ(ReadSettingsText(withLine(0, "CarName: ")).carName, "");
  EXPECT_EQ(ReadSettingsText(withLine(0, "Car:     x: y")).carName, "x: y");
  // Characters, not bytes: a key with an accent still gives the name from character 10.
  EXPECT_EQ(ReadSettingsText(withLine(0, "C\xC3\xA4rName: Nerra Sprint")).carName, "Nerra Sprint");
}

TEST(SettingsFile, EightBitTextIsUtf8WhenValidElseWindows1252) {
  // Windows-1252: "\xE9" is e acute, "\x80" the euro sign, "\x8D" keeps its own value.
  EXPECT_EQ(ReadSettingsText(withLine(0, "CarName: Caf\xE9 \x80\x8D")).carName, "Caf\xC3\xA9 \xE2\x82\xAC\xC2\x8D");
  EXPECT_EQ(ReadSettingsText(withLine(0, "CarName: Caf\xC3\xA9")).carName, "Caf\xC3\xA9");
}

TEST(SettingsFile, ShortEmptyAndDamagedTextsAreIncomplete) {
  const std::string full = kNerraText;
  struct Case {
    std::string what;
    std::string text;
    int lines;
    bool lf;
  };
  const std::vector<Case> cases = {
      {"empty", "", 0, false},
      {"one CR LF", "\r\n", 1, false},
      {"eighteen lines", full.substr(0, full.rfind("RWing")), 18, false},
      {"cut inside line 5", full.substr(0, full.find("Gear1: 3") + 5), 5, false},
      {"no line ends", "CarName: Nerra Sprint", 1, false},
      {"CR only", "CarName: Nerra Sprint\rFPressure: 175\r", 1, false},
      {"binary", std::string("\0\x01\xFF\xFE\r", 5), 1, false},
  };
  for (const Case& c : cases) {
    const SettingsReadResult r = ReadSettingsText(c.text);
    EXPECT_FALSE(r.complete) << c.what;
    EXPECT_EQ(r.lineCount, c.lines) << c.what;
    EXPECT_EQ(r.lfLineEnds, c.lf) << c.what;
    EXPECT_EQ(r.values, SettingsValues{}) << c.what;
  }
  // Nineteen lines without the final CR LF, or with more after them, are complete.
  EXPECT_TRUE(ReadSettingsText(full.substr(0, full.size() - 2)).complete);
  EXPECT_TRUE(ReadSettingsText(full + "extra\r\n").complete);
  // An empty 19th line is a line.
  EXPECT_EQ(ReadSettingsText(full.substr(0, full.rfind("RWing")) + "\r\n").values.RWing, 0);
}

TEST(SettingsFile, LfOnlyTextIsOneLineWhoseNameIsTheWholeText) {
  std::string lf = kNerraText;
  for (size_t pos; (pos = lf.find("\r\n")) != std::string::npos;) lf.erase(pos, 1);
  const SettingsReadResult r = ReadSettingsText(lf);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.lfLineEnds);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_EQ(r.carName, lf.substr(9));
}

// Every cut of a file, also inside a multi-byte character, is read without
// reading past its end; only the cuts that keep all 19 lines are complete.
TEST(SettingsFile, EveryCutOfAFileIsReadSafely) {
  SettingsValues v = nerraSprint();
  v.CarName = "Caf\xC3\xA9 \xE2\x82\xAC";
  const std::string text = WriteSettingsText(v);
  const size_t lastLine = text.rfind("RWing");
  for (size_t n = 0; n <= text.size(); ++n) {
    const std::string cut = text.substr(0, n);  // a copy: a sanitizer sees any read beyond it
    const SettingsReadResult r = ReadSettingsText(cut);
    EXPECT_EQ(r.complete, n > lastLine) << n;
    if (n > lastLine + 8) {
      EXPECT_EQ(r.values.RWing, 14) << n;
    }
  }
}
