/*
 * Checks the drawings of the four gearing graphs by replaying their commands and comparing line
 * ends, colours and pen widths with scales worked out by hand. Each test builds a Fixture, changes
 * a few inputs, calls a drawing function and turns the result into strokes, which withWidth then
 * sorts by pen width: 1 for the grid and rpm lines, 2 or 3 for the curves. The y axis runs
 * downwards, so a value v is expected at H - v * ys, and x starts at 200. Later tests feed in
 * zero, NaN, infinite, negative or too short data and expect a blank or clipped picture.
 */
#include "gearing/calc/gearing_graphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace GearingCalc;

// The right edge of the plot area, not its width: the x origin is at 200 and full-width rpm lines
// end at W.
constexpr double W = 4540;
constexpr double H = 2715;

// A rear-driven four-gear car with flat torque and a run whose speed rises by 1 m/s per step, so
// expected coordinates follow from short sums.
struct Fixture {
  // Has to live as long as the inputs are used: tests change rows after construction and expect
  // the drawing to follow, so in.AccData refers to this storage.
  std::vector<AccSample> rows;
  GraphInputs in;

  // A run of n steps has n + 1 rows, because row 0 is the start. With the default 40 steps the
  // last row is rows[40], at speed 40.
  explicit Fixture(int accSteps = 40) : rows(static_cast<std::size_t>(accSteps) + 1) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      AccSample& r = rows[i];
      r.Speed = static_cast<float>(i);
      r.DrivingForce = 3000;
      r.Resistance = 100;
      r.NetForce = 2900;
      r.FrontLoad = 5000;
      r.RearLoad = 4000;
    }
    // Slot g belongs to gear g, so with Gears = 4 first gear is slot 1 and top gear is slot 4. The
    // two 0.5 entries lie beyond the top gear.
    in.GearRatios = {3.5f, 3.0f, 2.0f, 1.4f, 1.0f, 0.5f, 0.5f};
    in.FinalDrive = 4;
    in.GearSpeeds = {8, 15, 22.5f, 32, 45, 0, 0};
    in.ShiftRPM = {7000, 7000, 7000, 7000, 7000, 0, 0};
    // Slot g holds the rpm found in gear g + 1 after leaving gear g: 7000 * 2.0 / 3.0 = 4667, then
    // 7000 * 1.4 / 2.0 = 4900 and 7000 * 1.0 / 1.4 = 5000.
    in.RevsAfterChange = {0, 4667, 4900, 5000, 0, 0};
    in.Gears = 4;
    in.PowerRPM = 7000;
    in.TorqueRPM = 4000;
    in.IdleRPM = 1000;
    in.Torque = 200;
    in.DrivetrainEff = 0.85f;
    in.Drivetrain = 1;
    in.FTyreRadius = 0.3f;
    in.RTyreRadius = 0.3f;
    in.FrontWheelForce = 5000;
    in.RearWheelForce = 4000;
    in.EngineTorque = [](double) { return 200.0; };
    in.AccData = rows;
    in.AccSteps = static_cast<int16_t>(accSteps);
    in.SpeedFactor = 3.6;
    // The power line is horizontal and has pen width 1, so it could be counted as part of the rpm
    // grid.
    in.Options.PowerLine = false;
  }
};

// One line as drawn: its ends, its colour and the pen width in force.
struct Stroke {
  float X1, Y1, X2, Y2;
  uint32_t Colour;
  int PenWidth;
};
using Strokes = std::vector<Stroke>;

// The lines of a drawing with the pen width each is drawn with. A drawing
// holds only pen widths and coloured lines, and sets the pen before its
// first line.
Strokes strokes(const GraphDrawing& d) {
  Strokes out;
  int pen = 0;
  for (const Drawing::DrawCommand& c : d) {
    if (c.Op == Drawing::DrawOp::PenWidth) {
      pen = c.PenWidth;
      continue;
    }
    EXPECT_EQ(c.Op, Drawing::DrawOp::Line);
    EXPECT_NE(pen, 0) << "a line before the first pen width";
    EXPECT_TRUE(c.Colour.has_value());
    out.push_back({c.X1, c.Y1, c.X2, c.Y2, c.Colour.value_or(0), pen});
  }
  return out;
}

// Lines of one width, in order.
Strokes withWidth(const Strokes& d, int width) {
  Strokes out;
  for (const Stroke& c : d) {
    if (c.PenWidth == width) out.push_back(c);
  }
  return out;
}
Strokes withWidth(const GraphDrawing& d, int width) { return withWidth(strokes(d), width); }

bool isVertical(const Stroke& c) { return c.X1 == c.X2; }
bool isHorizontal(const Stroke& c) { return c.Y1 == c.Y2; }

// Limits are those of the whole surface, which reaches past the plot area to x = 4635 and y =
// 3015. A failed ASSERT leaves this helper but not the calling test, and an empty drawing passes.
void expectOnSurface(const GraphDrawing& d) {
  for (const Stroke& c : strokes(d)) {
    for (float v : {c.X1, c.X2}) ASSERT_TRUE(std::isfinite(v) && v >= 0 && v <= 4635) << v;
    for (float v : {c.Y1, c.Y2}) ASSERT_TRUE(std::isfinite(v) && v >= 0 && v <= 3015) << v;
  }
}

TEST(SpeedPlot, GridThenGearFanThroughTheOrigin) {
  Fixture f;
  const GraphDrawing drawing = SpeedPlotDrawing(f.in);
  expectOnSurface(drawing);
  const Strokes d = strokes(drawing);
  // Top gear's 45 m/s spans 4320, which gives 96 units per m/s. The rpm axis reaches 1.3 times
  // peak-power rpm, here 9100.
  const double xs = (W - 220) / 45;
  const double ys = H / (1.3 * 7000);
  // Grid across the speed axis every 20 km/h; the line past the picture is left out.
  std::size_t n = 0;
  while (n < d.size() && d[n].PenWidth == 1 && isVertical(d[n])) {
    EXPECT_NEAR(d[n].X1, 200 + n * (20 / 3.6) * xs, 1e-2);
    EXPECT_FLOAT_EQ(d[n].Y1, H);
    EXPECT_FLOAT_EQ(d[n].Y2, 0);
    ++n;
  }
  EXPECT_EQ(n, 9u);
  // Then the rpm grid every 1000 rpm up to past the top.
  std::size_t m = n;
  while (m < d.size() && d[m].PenWidth == 1 && isHorizontal(d[m])) ++m;
  EXPECT_EQ(m - n, 10u);  // 0 to 9000 rpm; 10000 is above the picture
  EXPECT_NEAR(d[n + 1].Y1, H - 1000 * ys, 1e-2);

  const Strokes gears = withWidth(d, 3);
  ASSERT_EQ(gears.size(), 4u);
  for (const Stroke& c : gears) {
    EXPECT_FLOAT_EQ(c.X1, 200);
    EXPECT_FLOAT_EQ(c.Y1, H);
    EXPECT_EQ(c.Colour, kGraphBlack);
  }
  EXPECT_NEAR(gears[0].X2, 200 + 15 * xs, 1e-2);
  EXPECT_NEAR(gears[3].X2, 200 + W - 220, 1e-2);  // the top gear ends 20 twips short
  EXPECT_NEAR(gears[3].Y2, H - 7000 * ys, 1e-2);
}

TEST(SpeedPlot, RpmLinesInTheirColours) {
  Fixture f;
  f.in.Options.PowerLine = true;
  f.in.Options.TorqueLine = true;
  f.in.Options.Redline = true;
  const Strokes d = strokes(SpeedPlotDrawing(f.in));
  const double ys = H / (1.3 * 7000);
  Strokes coloured;
  for (const Stroke& c : d) {
    // The grid is black with the same pen width, so colour is what separates the rpm lines from
    // it.
    if (c.PenWidth == 1 && c.Colour != kGraphBlack) coloured.push_back(c);
  }
  ASSERT_EQ(coloured.size(), 3u);
  const struct {
    uint32_t colour;
    // In drawing order. The red line at 1.27 * 7000 = 8890 rpm still fits under the 9100 rpm top
    // of the scale.
    double rpm;
  } expected[] = {{kGraphGreen, 7000}, {kGraphBlue, 4000}, {kGraphRed, 1.27 * 7000}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(coloured[k].Colour, expected[k].colour);
    EXPECT_FLOAT_EQ(coloured[k].X1, 200);
    EXPECT_FLOAT_EQ(coloured[k].X2, W);
    EXPECT_NEAR(coloured[k].Y1, H - expected[k].rpm * ys, 1e-2);
  }
}

TEST(SpeedPlot, AlternateStyleIsASawTooth) {
  Fixture f;
  f.in.Options.AltGraphStyle = true;
  const Strokes gears = withWidth(SpeedPlotDrawing(f.in), 3);
  // Four gear lines and three drops. Each drop follows the line of the gear shifted into, so the
  // order is gear 1, gear 2, drop, gear 3, drop, gear 4, drop.
  ASSERT_EQ(gears.size(), 7u);
  const double xs = (W - 220) / 45;
  const double ys = H / (1.3 * 7000);
  EXPECT_FLOAT_EQ(gears[0].X1, 200);  // first gear still from the origin
  // Second gear rises from the rpm after the shift at first gear's speed ...
  EXPECT_NEAR(gears[1].X1, 200 + 15 * xs, 1e-2);
  EXPECT_NEAR(gears[1].Y1, H - 4667 * ys, 1e-2);
  EXPECT_NEAR(gears[1].X2, 200 + 22.5 * xs, 1e-2);
  EXPECT_NEAR(gears[1].Y2, H - 7000 * ys, 1e-2);
  // ... and the drop is vertical at first gear's shift speed.
  EXPECT_TRUE(isVertical(gears[2]));
  EXPECT_NEAR(gears[2].X1, 200 + 15 * xs, 1e-2);
  EXPECT_NEAR(gears[2].Y2, H - 7000 * ys, 1e-2);
}

TEST(SpeedPlot, ZeroAndNegativeGridSteps) {
  Fixture f;
  f.in.Options.XScale_SpeedPlot = 0;
  const Strokes d = strokes(SpeedPlotDrawing(f.in));
  std::size_t atOrigin = 0;
  for (const Stroke& c : d) atOrigin += c.PenWidth == 1 && isVertical(c) && c.X1 == 200;
  // With a zero step no line ever gets past the right edge, so a limit on the count has to end the
  // grid: indices 0 to 100, all on the origin.
  EXPECT_EQ(atOrigin, 101u);

  f.in.Options.XScale_SpeedPlot = -10;  // every line but the first lies left of the picture
  const GraphDrawing n = SpeedPlotDrawing(f.in);
  std::size_t vertical = 0;
  for (const Stroke& c : strokes(n)) vertical += c.PenWidth == 1 && isVertical(c);
  EXPECT_EQ(vertical, 1u);
  expectOnSurface(n);
}

TEST(TorquePlot, GearCurvesOnWheelRpm) {
  Fixture f;
  const GraphDrawing d = TorquePlotDrawing(f.in);
  expectOnSurface(d);
  const Strokes curves = withWidth(d, 2);
  // Each of the four gears is drawn as 32 segments, from idle at 1000 rpm to 1.2 * 7000 = 8400
  // rpm.
  ASSERT_EQ(curves.size(), 4u * 32u);
  EXPECT_TRUE(withWidth(d, 3).empty());
  // Flat torque: first gear at the top of the scale, the top gear spanning
  // the wheel rpm of 1.2 x peak-power rpm.
  EXPECT_NEAR(curves[0].Y1, H - H / 1.05, 1e-2);
  // Idle in first gear is 1000 / (3 * 4) = 83.3 wheel rpm. The axis ends at 9100 / 4 = 2275 wheel
  // rpm, so the curve starts near x = 366.
  EXPECT_NEAR(curves[0].X1, 200 + 1000 / 12.0 * W / (1.3 * 7000 / 4), 1e-2);
  EXPECT_NEAR(curves.back().X2, 200 + W * 1.2 / 1.3, 1e-2);
  for (const Stroke& c : curves) EXPECT_EQ(c.Colour, kGraphBlack);
}

TEST(TorquePlot, EngineCurveAndAxisChoice) {
  struct Case {
    float topRatio;
    bool engineAxis;
  };
  // The overall top ratios are 4, 1 and 0.8. Engine and wheel rpm share one axis, which takes the
  // wider range: engine rpm (9100) at 4, wheel rpm (9100 / 0.8 = 11375) at 0.8. At exactly 1 both
  // scales are equal.
  for (const Case& k : {Case{1.0f, true}, Case{0.25f, false}, Case{0.2f, false}}) {
    Fixture f;
    f.in.GearRatios[4] = k.topRatio;
    f.in.Options.EngineTorque = true;
    const Strokes d = strokes(TorquePlotDrawing(f.in));
    const Strokes engine = withWidth(d, 3);
    ASSERT_EQ(engine.size(), 32u);
    EXPECT_EQ(engine[0].Colour, kGraphBlue);
    EXPECT_EQ(withWidth(d, 2).size(), 4u * 32u);
    // The engine curve comes before the gear curves.
    std::size_t firstEngine = 0;
    while (d[firstEngine].PenWidth != 3) ++firstEngine;
    EXPECT_EQ(d[firstEngine + 32].PenWidth, 2);
    const double overall = static_cast<double>(k.topRatio) * 4;
    const double xs = k.engineAxis ? W / (1.3 * 7000) : W / (1.3 * 7000 / overall);
    EXPECT_NEAR(engine.back().X2, 200 + 8400 * xs, 1e-2) << k.topRatio;
    EXPECT_NEAR(withWidth(d, 2).back().X2, 200 + 8400 / overall * xs, 1e-2) << k.topRatio;
  }
}

TEST(TorquePlot, FailedFitTurnsEveryCurveRed) {
  Fixture f;
  f.in.Options.EngineTorque = true;
  f.in.TqFitFailed = true;
  std::size_t curves = 0;
  for (const Stroke& c : strokes(TorquePlotDrawing(f.in))) {
    if (c.PenWidth == 1) continue;
    ++curves;
    EXPECT_EQ(c.Colour, kGraphRed);
  }
  // The engine curve plus four gear curves; the grid was skipped by its pen width.
  EXPECT_EQ(curves, 5u * 32u);
}

TEST(TractiveEffortPlot, ForceCurvesEveryThirdStep) {
  Fixture f;
  const GraphDrawing d = TractiveEffortPlotDrawing(f.in);
  expectOnSurface(d);
  const Strokes curves = withWidth(d, 2);
  // A segment from i is drawn while i + 3 is below the step count. The last one runs from 36 to
  // 39, since 42 would lie past 40.
  ASSERT_EQ(curves.size(), 13u * 3u);  // i = 0, 3, ... 36
  const double xs = (W - 220) / (40 * 0.05);
  // The scale takes the smaller of two limits: 1.6 * 4000 = 6400 from the driven axle, against 200
  // * 0.85 * 3 * 4 / (0.95 * 0.3) = 7158 from first-gear torque.
  const double ys = H / (1.6 * 4000);  // the rear axle limits the force scale
  EXPECT_EQ(curves[0].Colour, kGraphGreen);
  EXPECT_EQ(curves[1].Colour, kGraphRed);
  EXPECT_EQ(curves[2].Colour, kGraphBlue);
  EXPECT_FLOAT_EQ(curves[0].X1, 200);
  EXPECT_NEAR(curves[0].X2, 200 + 0.15 * xs, 1e-2);
  EXPECT_NEAR(curves[0].Y1, H - 3000 * ys, 1e-2);
  EXPECT_NEAR(curves[2].Y1, H - 2900 * ys, 1e-2);
  EXPECT_NEAR(curves.back().X2, 200 + 39 * 0.05 * xs, 1e-2);  // short of the last step
}

TEST(TractiveEffortPlot, AxleLoadsRaiseTheScaleAndFollowTheForces) {
  Fixture f;
  f.in.Options.VLoads = true;
  f.in.RearWheelForce = 3000;  // limit 4800 is below 1.05 x 5000
  const Strokes curves = withWidth(TractiveEffortPlotDrawing(f.in), 2);
  // Two axle loads join the three forces, making five strokes per step group. The colour order
  // repeats for each group, so strokes of one curve are five apart.
  ASSERT_EQ(curves.size(), 13u * 5u);
  const uint32_t order[] = {kGraphGreen, kGraphRed, kGraphBlue, kGraphMagenta, kGraphCyan};
  for (std::size_t k = 0; k < curves.size(); ++k) EXPECT_EQ(curves[k].Colour, order[k % 5]);
  const double ys = H / (1.05 * 5000);
  EXPECT_NEAR(curves[3].Y1, H - 5000 * ys, 1e-2);
  EXPECT_NEAR(curves[4].Y1, H - 4000 * ys, 1e-2);
}

TEST(TractiveEffortPlot, FrontDriveScaleUsesTheFrontRadiusInDoublePrecision) {
  Fixture f;
  f.in.Drivetrain = 0;
  f.in.FrontWheelForce = 1e6f;  // the grip limit stays out of the way
  // The extra 2^-24 is half a float step above 1 and is lost in single precision. That would shift
  // the line by about 2715 * 6e-8 = 1.6e-4, well over the 2e-5 tolerance below.
  const double radius = 1 + std::ldexp(1.0, -24);  // a radius single precision rounds to 1
  f.in.FTyreRadius = radius;
  const double fmax = 200 * double(0.85f) * 3.0 * 4 / (0.95 * radius);
  // A force just below the top of the scale lands a hair under the top edge.
  f.rows[0].DrivingForce = static_cast<float>(fmax * (1 - 1e-6));
  const Strokes curves = withWidth(TractiveEffortPlotDrawing(f.in), 2);
  ASSERT_FALSE(curves.empty());
  EXPECT_NEAR(curves[0].Y1, H - f.rows[0].DrivingForce * H / fmax, 2e-5);
}

TEST(TractiveEffortPlot, OffScaleForcesAreClippedToThePicture) {
  Fixture f;
  f.rows[3].NetForce = -1e30f;
  f.rows[6].DrivingForce = 1e30f;
  const GraphDrawing d = TractiveEffortPlotDrawing(f.in);
  expectOnSurface(d);
  const Strokes curves = withWidth(d, 2);
  ASSERT_EQ(curves.size(), 13u * 3u);
  // Stroke 2 is the net force from row 0 to row 3, and stroke 3 the driving force from row 3 to
  // row 6, so each ends on a spoiled row.
  EXPECT_FLOAT_EQ(curves[2].Y2, 3015);  // net force runs off the bottom edge
  EXPECT_FLOAT_EQ(curves[3].Y2, 0);     // driving force off the top edge
}

TEST(SpeedTimeGraph, SpeedEveryEighthStep) {
  Fixture f;
  const GraphDrawing d = SpeedTimeGraphDrawing(f.in);
  expectOnSurface(d);
  const Strokes curve = withWidth(d, 2);
  // Same strict rule with a stride of 8: 24 + 8 = 32 is below 40, but 32 + 8 = 40 is not, so the
  // curve stops at step 32.
  ASSERT_EQ(curve.size(), 4u);  // i = 0, 8, 16, 24
  const double xs = (W - 220) / (40 * 0.05);
  const double ys = H / (1.1 * 40);
  EXPECT_FLOAT_EQ(curve[0].X1, 200);
  EXPECT_FLOAT_EQ(curve[0].Y1, H);
  EXPECT_NEAR(curve.back().X2, 200 + 32 * 0.05 * xs, 1e-2);
  EXPECT_NEAR(curve.back().Y2, H - 32 * ys, 1e-2);
  EXPECT_EQ(curve[0].Colour, kGraphBlack);
}

TEST(AccelerationGraphs, ShortRunsDrawOnlyTheGrid) {
  // Both sides of the strict limit: 3 and 8 steps give no segment, 4 and 9 give exactly one.
  Fixture three(3);
  EXPECT_TRUE(withWidth(TractiveEffortPlotDrawing(three.in), 2).empty());
  EXPECT_FALSE(TractiveEffortPlotDrawing(three.in).empty());
  Fixture four(4);
  EXPECT_EQ(withWidth(TractiveEffortPlotDrawing(four.in), 2).size(), 3u);
  Fixture eight(8);
  EXPECT_TRUE(withWidth(SpeedTimeGraphDrawing(eight.in), 2).empty());
  Fixture nine(9);
  EXPECT_EQ(withWidth(SpeedTimeGraphDrawing(nine.in), 2).size(), 1u);
}

// Each case spoils one input and states the result for all four graphs, so it also shows that
// graphs not using that input are still drawn. A zero top ratio, for example, blanks the torque
// plot but not tractive effort, which scales by first gear.
TEST(GearingGraphs, BadScalesLeaveTheGraphBlank) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> spoil;
    bool speed, torque, effort, time;  // which graphs end blank
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"top gear speed 0", [](Fixture& f) { f.in.GearSpeeds[4] = 0; }, true, false, false, false},
      {"top gear speed negative", [](Fixture& f) { f.in.GearSpeeds[4] = -5; }, true, false, false, false},
      {"power rpm 0", [](Fixture& f) { f.in.PowerRPM = 0; }, true, true, false, false},
      {"power rpm NaN", [nan](Fixture& f) { f.in.PowerRPM = static_cast<float>(nan); }, true, true, false, false},
      {"torque 0", [](Fixture& f) { f.in.Torque = 0; }, false, true, true, false},
      {"final drive 0", [](Fixture& f) { f.in.FinalDrive = 0; }, false, true, true, false},
      {"top ratio 0", [](Fixture& f) { f.in.GearRatios[4] = 0; }, false, true, false, false},
      {"first ratio negative", [](Fixture& f) { f.in.GearRatios[1] = -3; }, false, true, true, false},
      {"efficiency 0", [](Fixture& f) { f.in.DrivetrainEff = 0; }, false, true, true, false},
      {"torque unit inf", [](Fixture& f) { f.in.TorqueFactor = INFINITY; }, false, true, false, false},
      {"driven load negative", [](Fixture& f) { f.in.RearWheelForce = -10; }, false, false, true, false},
      {"no steps yet", [](Fixture& f) { f.in.AccSteps = 0; }, false, false, true, true},
      {"no rows", [](Fixture& f) { f.in.AccData = {}; }, false, false, true, true},
      {"last speed 0", [](Fixture& f) { f.rows[40].Speed = 0; }, false, false, false, true},
      {"last speed negative", [](Fixture& f) { f.rows[40].Speed = -0.004f; }, false, false, false, true},
      {"acceleration off", [](Fixture& f) { f.in.Options.AccTesting = false; }, false, false, true, true},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that one spoiled input can't carry over into the next.
    Fixture f;
    c.spoil(f);
    const GearingGraphs g = DrawGearingGraphs(f.in);
    EXPECT_EQ(g.SpeedPlot.empty(), c.speed) << c.name;
    EXPECT_EQ(g.TorquePlot.empty(), c.torque) << c.name;
    EXPECT_EQ(g.TractiveEffortPlot.empty(), c.effort) << c.name;
    EXPECT_EQ(g.SpeedTimeGraph.empty(), c.time) << c.name;
    expectOnSurface(g.SpeedPlot);
    expectOnSurface(g.TorquePlot);
    expectOnSurface(g.TractiveEffortPlot);
    expectOnSurface(g.SpeedTimeGraph);
  }
}

TEST(GearingGraphs, AccStepsBeyondTheRowsGivenAreNotRead) {
  Fixture f;
  f.in.AccSteps = 1800;  // only 41 rows exist
  const GraphDrawing d = SpeedTimeGraphDrawing(f.in);
  // The same four segments as with 40 steps. Taking 41 rows as 41 steps would add a fifth, from 32
  // to 40, so the count is held to the rows minus one.
  EXPECT_EQ(withWidth(d, 2).size(), 4u);
}

TEST(GearingGraphs, SelectorPicksThePair) {
  const std::array<std::string, 3> names = {"Speed/Torque vs RPM", "Tractive Effort/Speed vs Time",
                                            "Acceleration Data Table"};
  EXPECT_EQ(SelectedGraphPair("Speed/Torque vs RPM", names), GraphPair::SpeedAndTorque);
  EXPECT_EQ(SelectedGraphPair("Tractive Effort/Speed vs Time", names), GraphPair::TimeGraphs);
  EXPECT_EQ(SelectedGraphPair("Acceleration Data Table", names), GraphPair::None);
  EXPECT_EQ(SelectedGraphPair("", names), GraphPair::None);
  // The match is case-sensitive, and text matching neither graph name selects no pair, just as the
  // table's name does.
  EXPECT_EQ(SelectedGraphPair("speed/torque vs rpm", names), GraphPair::None);
}

}  // namespace
