#pragma once
// The four gearing graphs as lists of drawing commands in twips, from the top
// left corner of each picture, y growing downwards. Every segment is clipped
// to its picture, so every coordinate handed out is finite and on the surface.
// A drawing holds pen-width commands and coloured lines only: clearing,
// hiding and showing the pictures is left to the caller.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gearing/calc/acceleration.h"
#include "ui/calc/draw_command.h"

namespace GearingCalc {

inline constexpr uint32_t kGraphBlack = 0x000000;
inline constexpr uint32_t kGraphRed = 0x0000FF;
inline constexpr uint32_t kGraphGreen = 0x00FF00;
inline constexpr uint32_t kGraphBlue = 0xFF0000;
inline constexpr uint32_t kGraphMagenta = 0xFF00FF;
inline constexpr uint32_t kGraphCyan = 0xFFFF00;

// The drawing switches and grid steps of the options window.
struct GraphOptions {
  bool PowerLine = true;
  bool TorqueLine = false;
  bool Redline = false;
  bool AltGraphStyle = false;
  bool EngineTorque = false;
  bool AccTesting = true;
  bool VLoads = false;
  int32_t XScale_SpeedPlot = 20;        // display speed units
  int32_t YScale_SpeedPlot = 1000;      // rpm
  int32_t XScale_TorquePlot = 250;      // rpm
  int32_t YScale_TorquePlot = 500;      // display torque units
  int32_t XScale_TEPlot = 10;           // s
  int32_t YScale_TEPlot = 1000;         // display force units
  int32_t XScale_SpeedTimeGraph = 10;   // s
  int32_t YScale_SpeedTimeGraph = 20;   // display speed units
};

// The picture and the frame the values are drawn in. A value pair (p, q)
// lands at (AxisX + p * xs, FrameHeight - q * ys).
struct GraphSurface {
  double Width = 4635;        // picture size, twips
  double Height = 3015;
  double FrameWidth = 4540;   // W
  double FrameHeight = 2715;  // H
  double AxisX = 200;         // the vertical axis
};

struct GraphInputs {
  GraphSurface Surface;
  // Gearing tables of the direction in use.
  std::array<float, 7> GearRatios{};
  float FinalDrive = 0;
  std::array<float, 7> GearSpeeds{};       // m/s
  std::array<float, 7> ShiftRPM{};
  std::array<float, 6> RevsAfterChange{};  // index g: rpm in gear g + 1 after the shift from g
  // Current car.
  int Gears = 0;
  float PowerRPM = 0;
  float TorqueRPM = 0;
  int32_t IdleRPM = 0;
  float Torque = 0;
  float DrivetrainEff = 0;
  int Drivetrain = 0;  // 0 front-wheel, 1 rear-wheel, 2 all-wheel drive
  double FTyreRadius = 0;  // m; the front radius is held in double precision
  float RTyreRadius = 0;   // m
  // Axle loads as the latest acceleration run left them.
  float FrontWheelForce = 0;
  float RearWheelForce = 0;
  // Engine torque in N m at an engine speed, and whether its fit failed.
  std::function<double(double rpm)> EngineTorque;
  bool TqFitFailed = false;
  // The latest acceleration run: rows 0 to AccSteps.
  std::span<const AccSample> AccData;
  int16_t AccSteps = 0;
  // Display factors.
  double SpeedFactor = 1;
  double TorqueFactor = 1;
  double ForceFactor = 1;
  GraphOptions Options;
};

// One graph's drawing, in the order to draw. Empty when its scales cannot be
// formed (zero, negative or not finite) or, for the two time graphs, when
// acceleration calculations are off.
// Each line carries its colour and is preceded by the pen width it is drawn
// with whenever that width changes (so always before the first line).
using GraphDrawing = std::vector<Drawing::DrawCommand>;

GraphDrawing SpeedPlotDrawing(const GraphInputs& in);
GraphDrawing TorquePlotDrawing(const GraphInputs& in);
GraphDrawing TractiveEffortPlotDrawing(const GraphInputs& in);
GraphDrawing SpeedTimeGraphDrawing(const GraphInputs& in);

struct GearingGraphs {
  GraphDrawing SpeedPlot;
  GraphDrawing TorquePlot;
  GraphDrawing TractiveEffortPlot;
  GraphDrawing SpeedTimeGraph;
};
GearingGraphs DrawGearingGraphs(const GraphInputs& in);

// Which pair of pictures the graph selector shows.
enum class GraphPair { None, SpeedAndTorque, TimeGraphs };
// Exact, case-sensitive comparison with the first two graph names.
GraphPair SelectedGraphPair(const std::string& selectorText, const std::array<std::string, 3>& graphNames);

}  // namespace GearingCalc
