#include "model/calc/torque_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Drawing::DrawCommand;
using Drawing::DrawOp;
using EngineModel::EngineFigures;
using EngineModel::FitTorqueModel;
using TorquePlot::BuildTorquePowerPlot;
using TorquePlot::PlotResult;

namespace {

const EngineFigures kNerraSprint{86.0f, 7033.0f, 130.0f, 5456.0f, 1000};
const EngineFigures kStradaPremier{537.0f, 19076.0f, 284.0f, 16817.0f, 3500};

// The lines of a plot, split into the grid (no colour) and the curves.
struct Split {
  std::vector<DrawCommand> grid, curves;
};
Split split(const PlotResult& plot) {
  Split s;
  for (const DrawCommand& c : plot.Commands) {
    if (c.Op != DrawOp::Line) continue;
    (c.Colour ? s.curves : s.grid).push_back(c);
  }
  return s;
}

bool allFinite(const PlotResult& plot) {
  for (const DrawCommand& c : plot.Commands)
    if (!std::isfinite(c.X1) || !std::isfinite(c.Y1) || !std::isfinite(c.X2) || !std::isfinite(c.Y2)) return false;
  return true;
}

}  // namespace

TEST(TorquePlot, NerraSprintInKilowattsAndNewtonMetres) {
  const auto fit = FitTorqueModel(kNerraSprint);
  const PlotResult plot = BuildTorquePowerPlot(kNerraSprint, fit, {1.0, 1.0});
  const auto& cmd = plot.Commands;

  // Order: hide, clear, grid, pen 2, 17 torque then 33 power segments, pen 1, show.
  ASSERT_GE(cmd.size(), 6u);
  EXPECT_EQ(cmd[0].Op, DrawOp::Hide);
  EXPECT_EQ(cmd[1].Op, DrawOp::Clear);
  EXPECT_EQ(cmd[cmd.size() - 2], DrawCommand::Pen(1));
  EXPECT_EQ(cmd.back().Op, DrawOp::Show);
  const auto pen2 = std::find(cmd.begin(), cmd.end(), DrawCommand::Pen(2));
  ASSERT_NE(pen2, cmd.end());
  EXPECT_EQ(cmd.end() - pen2, 1 + 17 + 33 + 2);
  for (auto it = pen2 + 1; it != pen2 + 18; ++it) EXPECT_EQ(it->Colour, Drawing::kBlue);
  for (auto it = pen2 + 18; it != cmd.end() - 2; ++it) EXPECT_EQ(it->Colour, Drawing::kGreen);

  // Grid: 1000 rpm steps while x < 4375 (0 to 8000 rpm), then 20 Nm steps (torque is the
  // larger peak) while the height stays below 2380 (0 to 140 Nm).
  const Split s = split(plot);
  const double xs = 4330 / (1.25 * 7033);
  const double ys = 2405 / (1.1 * 130);
  ASSERT_EQ(s.grid.size(), 9u + 8u);
  EXPECT_EQ(s.grid[0], DrawCommand::Line(200, 2405, 200, 0));
  EXPECT_FLOAT_EQ(s.grid[8].X1, static_cast<float>(200 + 8000 * xs));
  EXPECT_FLOAT_EQ(s.grid[8].Y2, 0);
  EXPECT_EQ(s.grid[9], DrawCommand::Line(200, 2405, 4375, 2405));
  EXPECT_FLOAT_EQ(s.grid[16].Y1, static_cast<float>(2405 - 140 * ys));
  EXPECT_FLOAT_EQ(s.grid[16].X2, 4375);

  // Torque line from 81.25 Nm at idle to 130 Nm at the peak; the last point at 1.2 x PowerRPM.
  EXPECT_FLOAT_EQ(plot.TqPlotX[0], static_cast<float>(1000 * xs));
  EXPECT_FLOAT_EQ(plot.TqPlotY[0], static_cast<float>(81.25 * ys));
  EXPECT_FLOAT_EQ(plot.TqPlotX[1], static_cast<float>(5456 * xs));
  EXPECT_NEAR(plot.TqPlotY[1], 2405 / 1.1, 1e-3);
  EXPECT_NEAR(plot.TqPlotX[17], 1.2 * 7033 * xs, 1e-2);
  EXPECT_NEAR(plot.TqPlotY[17] / ys, 74.0, 0.5);
  EXPECT_EQ(s.curves[0], DrawCommand::Line(200 + plot.TqPlotX[0], 2405 - plot.TqPlotY[0], 200 + plot.TqPlotX[1],
                                           2405 - plot.TqPlotY[1], Drawing::kBlue));

  // Power points 16 and 17 coincide; the power curve peaks near 86 kW.
  EXPECT_FLOAT_EQ(plot.PwPlotX[16], plot.PwPlotX[17]);
  EXPECT_FLOAT_EQ(plot.PwPlotY[16], plot.PwPlotY[17]);
  const float top = *std::max_element(plot.PwPlotY.begin(), plot.PwPlotY.end());
  EXPECT_NEAR(top / ys, 86.0, 0.5);
}

TEST(TorquePlot, FailedFitDrawsBothCurvesRed) {
  const auto fit = FitTorqueModel(kStradaPremier);
  ASSERT_TRUE(fit.Failed);
  const Split s = split(BuildTorquePowerPlot(kStradaPremier, fit, {}));
  ASSERT_EQ(s.curves.size(), 17u + 33u);
  for (const DrawCommand& c : s.curves) EXPECT_EQ(c.Colour, Drawing::kRed);
}

TEST(TorquePlot, LargerPeakInDisplayUnitsSetsTheScale) {
  // Power in ft lbf/s: 86 x 737.55 outgrows 130 Nm, so the power curve now fills the height.
  const auto fit = FitTorqueModel(kNerraSprint);
  const PlotResult plot = BuildTorquePowerPlot(kNerraSprint, fit, {737.55, 1.0});
  const double ys = 2405 / (1.1 * 86 * 737.55);
  EXPECT_NEAR(plot.TqPlotY[1], 130 * ys, 1e-3);
  const float top = *std::max_element(plot.PwPlotY.begin(), plot.PwPlotY.end());
  EXPECT_NEAR(top, 2405 / 1.1, 2405 * 0.01);
  // 20 ft lbf/s steps: a dense grid, but a finite one.
  const size_t horizontal = split(plot).grid.size() - 9;
  EXPECT_EQ(horizontal, static_cast<size_t>(std::floor(2380 / (20 * ys))) + 1);
}

TEST(TorquePlot, TorquePeakAboveTheSampledRangeRunsBackwards) {
  const EngineFigures e{100.0f, 5000.0f, 250.0f, 6500.0f, 1000};
  const PlotResult plot = BuildTorquePowerPlot(e, FitTorqueModel(e), {});
  const double xs = 4330 / (1.25 * 5000);
  EXPECT_GT(plot.TqPlotX[2], plot.TqPlotX[17]);
  EXPECT_NEAR(plot.TqPlotX[17], 6000 * xs, 1e-2);
  EXPECT_TRUE(allFinite(plot));
}

TEST(TorquePlot, RecordsWithoutAFitDrawRedAndFinite) {
  const EngineFigures records[] = {
      {100.0f, 6000.0f, 200.0f, 6000.0f, 1000},  // torque peak at the power peak
      {100.0f, 6000.0f, 200.0f, 1000.0f, 1000},  // torque peak at idle
      {0.0f, 0.0f, 0.0f, 0.0f, 0},               // an empty record
      {-50.0f, -6000.0f, -10.0f, 4000.0f, 1000}, // negative figures
      {NAN, NAN, NAN, NAN, 0},
      {3e38f, 1e-30f, 3e38f, 0.0f, 0},           // extreme scales
  };
  for (const EngineFigures& e : records) {
    SCOPED_TRACE(e.PowerRPM);
    const auto fit = FitTorqueModel(e);
    const PlotResult plot = BuildTorquePowerPlot(e, fit, {});
    EXPECT_TRUE(fit.Failed);
    EXPECT_TRUE(allFinite(plot));
    const Split s = split(plot);
    EXPECT_EQ(s.curves.size(), 50u);
    for (const DrawCommand& c : s.curves) EXPECT_EQ(c.Colour, Drawing::kRed);
    EXPECT_LE(s.grid.size(), 2u * TorquePlot::kMaxGridLines);
  }
}

TEST(TorquePlot, FrameFollowsTheSurfaceSize) {
  const auto fit = FitTorqueModel(kNerraSprint);
  const PlotResult plot = BuildTorquePowerPlot(kNerraSprint, fit, {}, {5455, 3655});
  const Split s = split(plot);
  EXPECT_EQ(s.grid.front(), DrawCommand::Line(200, 3405, 200, 0));
  EXPECT_FLOAT_EQ(plot.TqPlotX[1], static_cast<float>(5456 * 5330 / (1.25 * 7033)));
  EXPECT_NEAR(plot.TqPlotY[1], 3405 / 1.1, 1e-3);
}
