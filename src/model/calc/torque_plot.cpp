#include "model/calc/torque_plot.h"

#include <cmath>

namespace TorquePlot {
namespace {

using Drawing::DrawCommand;

constexpr double kLeftMargin = 200;     // x of the value origin
constexpr double kBottomMargin = 250;   // height of the value origin above the bottom edge
constexpr double kSpanMargin = 125;     // width less the span of 1.25 x PowerRPM
constexpr double kGridRightMargin = 80; // width less the right end of the grid
constexpr double kGridTopMargin = 25;   // horizontal grid lines stay below y = 25
constexpr double kCoordLimit = 1e6;

// A coordinate as the surface takes it: single precision, finite, bounded.
float coord(double v) {
  if (!std::isfinite(v)) return v > 0 ? static_cast<float>(kCoordLimit) : (v < 0 ? static_cast<float>(-kCoordLimit) : 0.0f);
  if (v > kCoordLimit) v = kCoordLimit;
  if (v < -kCoordLimit) v = -kCoordLimit;
  return static_cast<float>(v);
}

// A scale usable for drawing, or 0.
double usableScale(double s) { return std::isfinite(s) && s > 0 ? s : 0.0; }

}  // namespace

PlotResult BuildTorquePowerPlot(const EngineModel::EngineFigures& engine, const EngineModel::TorqueFit& fit,
                                const PlotOptions& options, const PlotSurface& surface) {
  PlotResult out;
  auto& cmd = out.Commands;

  const double originX = kLeftMargin;
  const double originY = surface.Height - kBottomMargin;
  const double xSpan = surface.Width - kSpanMargin;
  const double gridRight = surface.Width - kGridRightMargin;
  const double gridTop = originY - kGridTopMargin;

  cmd.push_back(DrawCommand::Hide());
  cmd.push_back(DrawCommand::Clear());

  // Vertical grid, every 1000 rpm.
  const double xs = usableScale(xSpan / (1.25 * engine.PowerRPM));
  if (xs > 0) {
    int lines = 0;
    for (double rpm = 0; rpm * xs < gridRight && lines < kMaxGridLines; rpm += 1000, ++lines) {
      const float x = coord(originX + rpm * xs);
      cmd.push_back(DrawCommand::Line(x, coord(originY), x, 0));
    }
  }

  // Vertical scale from the larger peak in display units.
  const double shownPower = engine.Power * options.PowerFactor;
  const double shownTorque = engine.Torque * options.TorqueFactor;
  const double peak = shownPower > shownTorque ? shownPower : shownTorque;
  const double ys = usableScale(originY / (1.1 * peak));

  // Horizontal grid, every 20 display units.
  if (ys > 0) {
    int lines = 0;
    for (double v = 0; v * ys < gridTop && lines < kMaxGridLines; v += 20, ++lines) {
      const float y = coord(originY - v * ys);
      cmd.push_back(DrawCommand::Line(coord(originX), y, coord(gridRight), y));
    }
  }

  auto torquePoint = [&](int i, double rpm, double torque) {
    out.TqPlotX[i] = coord(rpm * xs);
    out.TqPlotY[i] = coord(torque * options.TorqueFactor * ys);
  };
  auto powerPoint = [&](int i, double rpm, double torque) {
    out.PwPlotX[i] = coord(rpm * xs);
    out.PwPlotY[i] = coord(EngineModel::PowerFromTorque(torque, rpm) * options.PowerFactor * ys);
  };

  // Line section: idle to the torque peak.
  {
    const double idle = engine.IdleRPM;
    const double peakRpm = engine.TorqueRPM;
    const double t0 = EngineModel::TorqueAt(engine, fit.Cubic, idle);
    torquePoint(0, idle, t0);
    powerPoint(0, idle, t0);
    for (int i = 1; i <= 16; ++i) {
      const double rpm = idle + i * (peakRpm - idle) / 16;
      powerPoint(i, rpm, EngineModel::TorqueAt(engine, fit.Cubic, rpm));
    }
    const double tq = EngineModel::TorqueAt(engine, fit.Cubic, peakRpm);
    torquePoint(1, peakRpm, tq);
    powerPoint(17, peakRpm, tq);
  }

  // Cubic section: the torque peak to 1.2 x PowerRPM, held flat above the
  // cubic's turning point as everywhere else.
  {
    const double step = (1.2 * engine.PowerRPM - engine.TorqueRPM) / 16;
    double rpm = engine.TorqueRPM;
    for (int i = 0; i <= 15; ++i) {
      rpm = rpm + step;
      const double t = EngineModel::CubicSectionTorque(engine, fit.Cubic, rpm);
      torquePoint(i + 2, rpm, t);
      powerPoint(i + 18, rpm, t);
    }
  }

  // Curves.
  const uint32_t torqueColour = fit.Failed ? Drawing::kRed : Drawing::kBlue;
  const uint32_t powerColour = fit.Failed ? Drawing::kRed : Drawing::kGreen;
  cmd.push_back(DrawCommand::Pen(2));
  for (int i = 0; i < kTorquePoints - 1; ++i) {
    cmd.push_back(DrawCommand::Line(coord(originX + out.TqPlotX[i]), coord(originY - out.TqPlotY[i]),
                                    coord(originX + out.TqPlotX[i + 1]), coord(originY - out.TqPlotY[i + 1]),
                                    torqueColour));
  }
  for (int i = 0; i < kPowerPoints - 1; ++i) {
    cmd.push_back(DrawCommand::Line(coord(originX + out.PwPlotX[i]), coord(originY - out.PwPlotY[i]),
                                    coord(originX + out.PwPlotX[i + 1]), coord(originY - out.PwPlotY[i + 1]),
                                    powerColour));
  }
  cmd.push_back(DrawCommand::Pen(1));
  cmd.push_back(DrawCommand::Show());
  return out;
}

}  // namespace TorquePlot
