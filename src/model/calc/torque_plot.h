#pragma once
// The engine power/torque plot of the Info page as drawing commands.
//
// Frame (twips): the value origin (rpm 0, value 0) sits 200 from the left edge
// and 250 above the bottom edge; y grows downwards. On the standard
// 4455 x 2655 surface that is (200, 2405), 1.25 x PowerRPM spans 4330 twips,
// the grid runs to x = 4375 and the horizontal grid stops below y = 25.
// Horizontal scale xs = (width - 125) / (1.25 x PowerRPM); vertical scale
// ys = originY / (1.1 x the larger of peak power and peak torque in their
// display units), the torque value winning a tie.
#include <array>
#include <cstdint>
#include <vector>

#include "model/calc/engine_model.h"
#include "ui/calc/draw_command.h"

namespace TorquePlot {

// Size of the drawing surface, twips.
struct PlotSurface {
  int32_t Width = 4455;
  int32_t Height = 2655;
};

// The display units the plot draws in.
struct PlotOptions {
  double PowerFactor = 1;   // shown power = kW x PowerFactor
  double TorqueFactor = 1;  // shown torque = N m x TorqueFactor
};

// Points of the two curves in drawing units (x = rpm x xs, y = value x ys;
// drawn at originX + x, originY - y).
inline constexpr int kTorquePoints = 18;  // 2 for the line, 16 along the cubic
inline constexpr int kPowerPoints = 34;   // 18 along the line, 16 along the cubic

// Most grid lines drawn on either axis; a scale that would need more stops there.
inline constexpr int kMaxGridLines = 100000;

struct PlotResult {
  std::array<float, kTorquePoints> TqPlotX{}, TqPlotY{};
  std::array<float, kPowerPoints> PwPlotX{}, PwPlotY{};
  std::vector<Drawing::DrawCommand> Commands;  // in drawing order
};

// Builds the plot for the engine figures and the fit made for them:
// hide, clear, vertical grid every 1000 rpm, horizontal grid every 20 display
// units, then with pen width 2 the 17 torque segments and the 33 power
// segments (blue and green, or both red when the fit failed), pen width 1,
// show. Grid lines carry no colour (the surface's foreground colour).
// A scale that is not a positive finite number draws no grid on its axis and
// puts every point on it at 0; coordinates are kept within +-1e6 twips.
PlotResult BuildTorquePowerPlot(const EngineModel::EngineFigures& engine, const EngineModel::TorqueFit& fit,
                                const PlotOptions& options, const PlotSurface& surface = {});

}  // namespace TorquePlot
