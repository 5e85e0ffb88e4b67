/*
 * Checks the text form of the options: 31 lines of key and value, each ended by CR LF, written
 * from an OptionsValues and read back onto another one. The second argument of ReadOptionsText
 * supplies whatever the text does not hold, so the tests choose it to differ from the expected
 * result wherever they must tell a value read from a value kept. Lines are recognised by their
 * position, so their order is part of the format. Damaged or shortened text must still give usable
 * values.
 */
#include "units/calc/options_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OptionsFile;
using Units::DisplayQuantity;

namespace {

// Splits at each CR LF and leaves the line ends out. After the loop, start stands just past the
// last CR LF, so it equals the text's size only if nothing follows; otherwise the test is marked
// as failed, but the lines found so far are still returned.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    lines.push_back(text.substr(start, pos - start));
  }
  EXPECT_EQ(start, text.size()) << "text must end with CR LF";
  return lines;
}

// Every value set here differs from the default listed in DefaultOptionsText, and no unit index is
// 0. A value that is skipped when writing or reading therefore shows up as a difference. Keep it
// so when adding an option.
OptionsValues changedValues() {
  OptionsValues v;
  const int16_t units[Units::kQuantityCount] = {1, 4, 3, 4, 5, 4, 1, 2, 3, 3, 6, 5};
  for (int i = 0; i < Units::kQuantityCount; ++i) v.UnitIndices[static_cast<size_t>(i)] = units[i];
  v.XScale_SpeedPlot = 10;
  v.YScale_SpeedPlot = 2000;
  v.XScale_TorquePlot = 100;
  v.YScale_TorquePlot = 2500;
  v.XScale_TEPlot = 5;
  v.YScale_TEPlot = 5000;
  v.XScale_SpeedTimeGraph = 20;
  v.YScale_SpeedTimeGraph = 45;
  v.PowerLine = false;
  v.TorqueLine = true;
  v.Redline = true;
  v.AltGraphStyle = true;
  v.EngineTorque = true;
  v.VLoads = true;
  v.RevsMax = true;
  v.RevLimit = true;
  v.AutoRevs = false;
  v.CustomRevs = 12345;
  v.AccTesting = false;
  return v;
}

}  // namespace

TEST(OptionsFile, DefaultOptionsText) {
  const std::string expected =
      "SpdUnits: 0\r\nDstUnits: 0\r\nAreUnits: 0\r\nPrsUnits: 0\r\nMasUnits: 0\r\nFrcUnits: 0\r\n"
      "StfUnits: 0\r\nAccUnits: 0\r\nPwrUnits: 0\r\nTrqUnits: 0\r\nP2WUnits: 0\r\nT2WUnits: 0\r\n"
      "SpeedPlotX: 20\r\nSpeedPlotY: 1000\r\nTorqueX: 250\r\nTorqueY: 500\r\nTractiveX: 10\r\n"
      "TractiveY: 1000\r\nSpeedGraphX: 10\r\nSpeedGraphY: 20\r\nPowerLine: True\r\nTorqueLine: False\r\n"
      "Redline: False\r\nAltGraphStyle: False\r\nEngineTorque: False\r\nVLoads: False\r\nRevsMax: False\r\n"
      "RevLimit: False\r\nAutoRevs: True\r\nCustomRevs: 0\r\nAcceleration: True\r\n";
  EXPECT_EQ(WriteOptionsText(OptionsValues{}), expected);
  EXPECT_EQ(linesOf(expected).size(), static_cast<size_t>(kLineCount));
}

TEST(OptionsFile, RoundTripKeepsEveryValue) {
  // Each written text read onto the other values: nothing of those survives.
  const OptionsValues defaults, changed = changedValues();
  const OptionsReadResult a = ReadOptionsText(WriteOptionsText(defaults), changed);
  const OptionsReadResult b = ReadOptionsText(WriteOptionsText(changed), defaults);
  EXPECT_EQ(a.linesRead, kLineCount);
  EXPECT_EQ(a.values, defaults);
  EXPECT_EQ(b.linesRead, kLineCount);
  EXPECT_EQ(b.values, changed);
}

// Numbers are taken from the end of the line, so a short one brings the blank after its key along:
// the last four characters of "SpeedPlotY: 200" are " 200", which must still read as 200.
TEST(OptionsFile, ShortValuesReadBackThroughTheKeysBlank) {
  OptionsValues v;
  v.XScale_TEPlot = 5;
  v.CustomRevs = 800;
  v.YScale_SpeedPlot = 200;
  const std::string text = WriteOptionsText(v);
  const std::vector<std::string> lines = linesOf(text);
  EXPECT_EQ(lines[16], "TractiveX: 5");
  EXPECT_EQ(lines[29], "CustomRevs: 800");
  const OptionsValues back = ReadOptionsText(text, OptionsValues{}).values;
  EXPECT_EQ(back.XScale_TEPlot, 5);
  EXPECT_EQ(back.CustomRevs, 800);
  EXPECT_EQ(back.YScale_SpeedPlot, 200);
}

TEST(OptionsFile, ReadsByPositionNotByKey) {
  std::vector<std::string> lines = linesOf(WriteOptionsText(changedValues()));
  // Index 0 is the speed unit's line; its key is gone, yet the 3 at the end is still taken as the
  // unit.
  lines[0] = "Anything at all 3";
  // This flag is True in the changed values, so the False expected below shows that a bare key
  // does not count as True.
  lines[23] = "AltGraphStyle: ";     // nothing after the key
  lines[20] = "XXXXXXXXXXXTrue";     // flag text from character 12
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  const OptionsValues v = ReadOptionsText(text, OptionsValues{}).values;
  EXPECT_EQ(v.Unit(DisplayQuantity::Speed), 3);
  EXPECT_FALSE(v.AltGraphStyle);
  EXPECT_TRUE(v.PowerLine);
}

TEST(OptionsFile, TruncatedFileKeepsTheValuesItDoesNotHold) {
  const std::string full = WriteOptionsText(changedValues());
  const OptionsValues current;  // start-up defaults
  // Tries every possible cut, also inside a key, inside a value and between CR and LF. The count
  // of lines read must stay within 0 and kLineCount for each.
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    const OptionsReadResult r = ReadOptionsText(std::string_view(full).substr(0, cut), current);
    ASSERT_GE(r.linesRead, 0);
    ASSERT_LE(r.linesRead, kLineCount);
  }
  // Cut after line 10's CR LF: lines 1-10 read, the rest unchanged.
  size_t pos = 0;
  for (int i = 0; i < 10; ++i) pos = full.find("\r\n", pos) + 2;
  const OptionsReadResult r = ReadOptionsText(std::string_view(full).substr(0, pos), current);
  EXPECT_EQ(r.linesRead, 10);
  EXPECT_EQ(r.values.Unit(DisplayQuantity::Torque), 3);
  EXPECT_EQ(r.values.Unit(DisplayQuantity::P2W), 0);
  EXPECT_EQ(r.values.XScale_SpeedPlot, 20);
  EXPECT_TRUE(r.values.AccTesting);

  // The changed values serve as the fallback here, so a reader that reset to defaults on empty
  // text would be caught.
  const OptionsReadResult empty = ReadOptionsText("", changedValues());
  EXPECT_EQ(empty.linesRead, 0);
  EXPECT_EQ(empty.values, changedValues());
}

// Each kind of value has its own answer to bad text: a unit index is stored as it stands, a plot
// scale is held to its slider's range, an unknown flag word keeps the current flag, and CustomRevs
// stops at the largest 32-bit integer.
TEST(OptionsFile, DamagedValuesStaySound) {
  std::vector<std::string> lines = linesOf(WriteOptionsText(OptionsValues{}));
  lines[6] = "StfUnits: 9";          // beyond the stiffness list: stored, the unit layer copes
  lines[12] = "SpeedPlotX: 00";      // below the slider: a grid step of 0 must not reach the graphs
  lines[13] = "SpeedPlotY: 9999";
  lines[15] = "TorqueY: -500";       // last 4 characters "-500"
  lines[17] = "TractiveY: 1e99";     // last 4 characters "1e99"
  lines[20] = "PowerLine: yes";      // neither True nor False: keep
  lines[29] = "CustomRevs: 1e99";
  lines[30] = "Acceleration";        // shorter than the key
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  OptionsValues current;
  // The default is True, so only a flag that was really kept can still be False after reading.
  current.PowerLine = false;
  const OptionsValues v = ReadOptionsText(text, current).values;
  EXPECT_EQ(v.Unit(DisplayQuantity::Stiffness), 9);
  EXPECT_EQ(v.XScale_SpeedPlot, kXScaleSpeedPlotRange.min);
  EXPECT_EQ(v.YScale_SpeedPlot, kYScaleSpeedPlotRange.max);
  EXPECT_EQ(v.YScale_TorquePlot, kYScaleTorquePlotRange.min);
  // The four characters "1e99" are read with their exponent, so the value is far above the range
  // and ends at its maximum, not at 1 or 99.
  EXPECT_EQ(v.YScale_TEPlot, kYScaleTEPlotRange.max);
  EXPECT_FALSE(v.PowerLine);
  EXPECT_EQ(v.CustomRevs, 2147483647);
  // The current value is True, so a line too short to hold a flag sets False, unlike the unknown
  // word "yes", which changes nothing.
  EXPECT_FALSE(v.AccTesting);
}

TEST(OptionsFile, LineFeedOnlyFileReadsLikeCrLf) {
  std::string text = WriteOptionsText(changedValues());
  std::string lf;
  // CR occurs only in the line ends of the written text, so dropping every one turns CR LF into LF
  // and leaves the values alone.
  for (char c : text) if (c != '\r') lf += c;
  EXPECT_EQ(ReadOptionsText(lf, OptionsValues{}).values, changedValues());
}
