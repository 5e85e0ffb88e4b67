/*
 * Turns the gearing tables and the latest acceleration run into lists of pen and line commands.
 * Each plot function first derives two scales, in twips per unit, and returns an empty list if
 * either is unusable. It then fills a Canvas, grid first so that the curves lie on top, and takes
 * the finished list from it. The Canvas clips each segment and remembers the pen width, so the
 * order of its calls shapes the output.
 */
#include "gearing/calc/gearing_graphs.h"

#include <algorithm>
#include <cmath>

namespace GearingCalc {
namespace {

constexpr int kMaxGridLines = 101;
constexpr int kTorqueSamples = 33;

// Catches the results of dividing by a zero speed, rpm or torque, which arrive here as infinity or
// NaN.
bool goodScale(double scale) { return std::isfinite(scale) && scale > 0; }

double finiteOr0(double value) { return std::isfinite(value) ? value : 0.0; }

// Collects the commands of one graph, clipping every segment to the picture.
class Canvas {
 public:
  explicit Canvas(const GraphSurface& surface) : s_(surface) {}

  // A segment in twips; a segment wholly off the picture or with a coordinate
  // that is not finite is left out.
  void Line(double x1, double y1, double x2, double y2, uint32_t colour, int width) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    // Liang-Barsky against [0, Width] x [0, Height].
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // The part of the segment still visible runs from fraction t0 to fraction t1 of its length;
    // each edge can only narrow it.
    double t0 = 0;
    double t1 = 1;
    // Entries are the left, right, top and bottom edges; a point at fraction t is inside an edge
    // while p x t <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, s_.Width - x1, y1, s_.Height - y1};
    for (int k = 0; k < 4; ++k) {
      // A segment parallel to this edge never crosses it, so it is either wholly outside or
      // unaffected; this also avoids dividing by zero.
      if (p[k] == 0) {
        if (q[k] < 0) return;
        continue;
      }
      const double t = q[k] / p[k];
      // Negative p means the segment enters through this edge, positive that it leaves. A level
      // line from x = -100 to 300 has p = -400 and q = -100 at the left edge, so t0 becomes 0.25
      // and drawing starts at x = 0.
      if (p[k] < 0) {
        if (t > t1) return;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return;
        t1 = std::min(t1, t);
      }
    }
    // Done after clipping, so a segment that is left out sets no pen.
    if (width != pen_) {
      out_.push_back(Drawing::DrawCommand::Pen(static_cast<int16_t>(width)));
      pen_ = width;
    }
    // The clamp removes rounding error, which could put a clipped end slightly outside the
    // picture.
    out_.push_back(Drawing::DrawCommand::Line(static_cast<float>(std::clamp(x1 + t0 * dx, 0.0, s_.Width)),
                                              static_cast<float>(std::clamp(y1 + t0 * dy, 0.0, s_.Height)),
                                              static_cast<float>(std::clamp(x1 + t1 * dx, 0.0, s_.Width)),
                                              static_cast<float>(std::clamp(y1 + t1 * dy, 0.0, s_.Height)), colour));
  }

  // A segment between two value pairs of the frame.
  void ValueLine(double p1, double q1, double p2, double q2, double xs, double ys, uint32_t colour, int width) {
    Line(s_.AxisX + p1 * xs, s_.FrameHeight - q1 * ys, s_.AxisX + p2 * xs, s_.FrameHeight - q2 * ys, colour, width);
  }

  // Grid lines across the horizontal axis, one per step from 0 until past the
  // frame, at most 101.
  void HorizontalGrid(double scale, double step) {
    gridPositions(s_.FrameWidth, scale, step, [&](double pos) {
      Line(s_.AxisX + pos, s_.FrameHeight, s_.AxisX + pos, 0, kGraphBlack, 1);
    });
  }

  // Grid lines across the vertical axis.
  void VerticalGrid(double scale, double step) {
    gridPositions(s_.FrameHeight, scale, step, [&](double pos) {
      Line(s_.AxisX, s_.FrameHeight - pos, s_.FrameWidth, s_.FrameHeight - pos, kGraphBlack, 1);
    });
  }

  // Room for `commands` commands, so that long graphs grow their list once.
  void Reserve(std::size_t commands) { out_.reserve(commands); }

  const GraphSurface& Surface() const { return s_; }
  // Moves the list out, so this is the last call on a Canvas.
  GraphDrawing Take() { return std::move(out_); }

 private:
  template <typename Draw>
  static void gridPositions(double length, double scale, double step, Draw draw) {
    double value = 0;
    double position = 0;
    int count = 0;
    while (position < length) {
      position = value * scale;
      draw(position);
      value += step;
      ++count;
      if (count >= kMaxGridLines) position = length;
    }
  }

  GraphSurface s_;
  GraphDrawing out_;
  int pen_ = 0;  // the pen width last set; 0 before the first line
};

// Keeps gear indexes inside the seven-slot tables, whatever gear count comes in.
int usedGears(int gears) { return std::clamp(gears, 1, 6); }

// The last row both AccSteps and the rows given provide.
int lastAccRow(const GraphInputs& in) {
  // With no rows this is -1, which the callers turn away as fewer than one step.
  const int available = static_cast<int>(std::min<std::size_t>(in.AccData.size(), kAccMaxSteps + 1)) - 1;
  return std::min<int>(in.AccSteps, available);
}

}  // namespace

GraphDrawing SpeedPlotDrawing(const GraphInputs& in) {
  const GraphSurface& f = in.Surface;
  const int gears = usedGears(in.Gears);
  // The 220 twips make up for the axis offset: with the default surface top speed lands at 200 +
  // 4320 = 4520, just inside the frame width of 4540.
  const double xs = (f.FrameWidth - 220) / static_cast<double>(in.GearSpeeds[gears]);
  // The 1.3 leaves room for the redline at 1.27 x peak-power rpm, which falls at about 98% of the
  // frame height.
  const double ys = f.FrameHeight / (1.3 * in.PowerRPM);
  if (!goodScale(xs) || !goodScale(ys)) return {};

  Canvas c(f);
  // The step is in display units but the scale is per m/s, so it is converted back: 20 at a factor
  // of 3.6 is about 5.56 m/s.
  c.HorizontalGrid(xs, in.Options.XScale_SpeedPlot / in.SpeedFactor);
  c.VerticalGrid(ys, in.Options.YScale_SpeedPlot);

  const auto rpmLine = [&](double rpm, uint32_t colour) {
    c.Line(f.AxisX, f.FrameHeight - rpm * ys, f.FrameWidth, f.FrameHeight - rpm * ys, colour, 1);
  };
  if (in.Options.PowerLine) rpmLine(in.PowerRPM, kGraphGreen);
  if (in.Options.TorqueLine) rpmLine(in.TorqueRPM, kGraphBlue);
  if (in.Options.Redline) rpmLine(1.27 * in.PowerRPM, kGraphRed);

  const auto& v = in.GearSpeeds;
  const auto& shift = in.ShiftRPM;
  // First gear starts at the origin in both styles, since no shift leads into it.
  c.ValueLine(0, 0, v[1], shift[1], xs, ys, kGraphBlack, 3);
  for (int g = 2; g <= gears; ++g) {
    if (!in.Options.AltGraphStyle) {
      c.ValueLine(0, 0, v[g], shift[g], xs, ys, kGraphBlack, 3);
    } else {
      // This style draws a sawtooth: gear g starts at the speed where the previous gear ended, at
      // the rpm after that shift, and a vertical line joins the two rpm values.
      const double after = in.RevsAfterChange[g - 1];
      c.ValueLine(v[g - 1], after, v[g], shift[g], xs, ys, kGraphBlack, 3);
      c.ValueLine(v[g - 1], after, v[g - 1], shift[g - 1], xs, ys, kGraphBlack, 3);
    }
  }
  return c.Take();
}

GraphDrawing TorquePlotDrawing(const GraphInputs& in) {
  const GraphSurface& f = in.Surface;
  const int gears = usedGears(in.Gears);
  const double topRatio = in.GearRatios[gears];
  const double finalDrive = in.FinalDrive;
  const float overallTop = static_cast<float>(topRatio * finalDrive);
  // The axis spans engine rpm only if the engine curve is shown and the top gear turns the wheels
  // slower than the engine; otherwise it spans wheel rpm in top gear. For 6000 rpm, top ratio 0.8
  // and final drive 4, that is 7800 or 2437.5 rpm.
  const double xs = (in.Options.EngineTorque && overallTop > 1)
                        ? f.FrameWidth / (1.3 * in.PowerRPM)
                        : f.FrameWidth / (1.3 * in.PowerRPM / topRatio / finalDrive);
  // The torque factor is part of this scale, so the grid step below needs no conversion. Peak
  // torque in first gear reaches about 95% of the frame height.
  const double ys = f.FrameHeight / (1.05 * in.Torque * in.GearRatios[1] * finalDrive * in.DrivetrainEff * in.TorqueFactor);
  if (!goodScale(xs) || !goodScale(ys)) return {};

  Canvas c(f);
  c.HorizontalGrid(xs, in.Options.XScale_TorquePlot);
  c.VerticalGrid(ys, in.Options.YScale_TorquePlot);

  // Curve 0 is the engine, 1 to 6 the gears.
  double X[7][kTorqueSamples];
  double Y[7][kTorqueSamples];
  const double idle = in.IdleRPM;
  for (int k = 0; k < kTorqueSamples; ++k) {
    // The 33 samples make 32 equal steps and include both ends: idle at 1000 and peak power at
    // 6000 give steps of 193.75 rpm up to 7200.
    const double rpm = idle + k * (1.2 * in.PowerRPM - idle) / 32;
    // Calling an empty std::function throws, so a missing curve counts as zero torque.
    const double torque = in.EngineTorque ? finiteOr0(in.EngineTorque(rpm)) : 0.0;
    X[0][k] = rpm * xs;
    Y[0][k] = torque * in.TorqueFactor * ys;
    // Fills all six gears, though only those in use are drawn; a zero ratio gives values that are
    // not finite, which Line leaves out.
    for (int g = 1; g <= 6; ++g) {
      const double ratio = in.GearRatios[g];
      X[g][k] = rpm / (ratio * finalDrive) * xs;
      Y[g][k] = torque * in.DrivetrainEff * ratio * finalDrive * in.TorqueFactor * ys;
    }
  }
  for (int curve = in.Options.EngineTorque ? 0 : 1; curve <= gears; ++curve) {
    const uint32_t colour = in.TqFitFailed ? kGraphRed : (curve == 0 ? kGraphBlue : kGraphBlack);
    const int width = curve == 0 ? 3 : 2;
    for (int k = 0; k + 1 < kTorqueSamples; ++k) {
      c.Line(f.AxisX + X[curve][k], f.FrameHeight - Y[curve][k], f.AxisX + X[curve][k + 1],
             f.FrameHeight - Y[curve][k + 1], colour, width);
    }
  }
  return c.Take();
}

GraphDrawing TractiveEffortPlotDrawing(const GraphInputs& in) {
  if (!in.Options.AccTesting) return {};
  const GraphSurface& f = in.Surface;
  const int steps = lastAccRow(in);
  // May divide by zero or turn negative when there are no steps; the check after the force scale
  // catches that.
  const double xs = (f.FrameWidth - 220) / (steps * kAccStepTime);

  const bool rearDrive = in.Drivetrain == 1;
  const double radius = rearDrive ? in.RTyreRadius : in.FTyreRadius;
  const double drivenLoad = rearDrive ? in.RearWheelForce : in.FrontWheelForce;
  // The force at the tyre from peak torque in first gear, with about 5% headroom from the 0.95,
  // and limited to 1.6 x the driven axle's load.
  double fmax = static_cast<double>(in.Torque) * in.DrivetrainEff * in.GearRatios[1] * in.FinalDrive / (0.95 * radius);
  if (fmax > 1.6 * drivenLoad) fmax = 1.6 * drivenLoad;
  // The load curves must fit as well: axle loads of 6000 and 7000 N need a scale reaching at least
  // 7350 N.
  if (in.Options.VLoads) {
    const double loads = 1.05 * std::max(in.FrontWheelForce, in.RearWheelForce);
    if (fmax < loads) fmax = loads;
  }
  const double ys = f.FrameHeight / fmax;
  if (steps < 1 || !goodScale(xs) || !goodScale(ys)) return {};

  Canvas c(f);
  // Both grids, up to five curves and a pen command.
  c.Reserve(2 * kMaxGridLines + 8 + 5 * static_cast<std::size_t>(steps / 3 + 1));
  c.HorizontalGrid(xs, in.Options.XScale_TEPlot);
  c.VerticalGrid(ys, in.Options.YScale_TEPlot / in.ForceFactor);
  const auto& rows = in.AccData;
  // Joins every third row. The bound keeps i + 3 below steps and so within the rows; 10 steps give
  // segments starting at rows 0, 3 and 6.
  for (int i = 0; i < steps - 3; i += 3) {
    const AccSample& a = rows[static_cast<std::size_t>(i)];
    const AccSample& b = rows[static_cast<std::size_t>(i + 3)];
    const double t1 = i * kAccStepTime;
    const double t2 = (i + 3) * kAccStepTime;
    c.ValueLine(t1, a.DrivingForce, t2, b.DrivingForce, xs, ys, kGraphGreen, 2);
    c.ValueLine(t1, a.Resistance, t2, b.Resistance, xs, ys, kGraphRed, 2);
    c.ValueLine(t1, a.NetForce, t2, b.NetForce, xs, ys, kGraphBlue, 2);
    if (in.Options.VLoads) {
      c.ValueLine(t1, a.FrontLoad, t2, b.FrontLoad, xs, ys, kGraphMagenta, 2);
      c.ValueLine(t1, a.RearLoad, t2, b.RearLoad, xs, ys, kGraphCyan, 2);
    }
  }
  return c.Take();
}

GraphDrawing SpeedTimeGraphDrawing(const GraphInputs& in) {
  if (!in.Options.AccTesting) return {};
  const GraphSurface& f = in.Surface;
  const int steps = lastAccRow(in);
  // Must come before the last row is read, because steps can be -1 here.
  if (steps < 1) return {};
  const double xs = (f.FrameWidth - 220) / (steps * kAccStepTime);
  // The last row's speed sets the height, with 10% above it; a final speed of zero gives no usable
  // scale and an empty drawing.
  const double ys = f.FrameHeight / (1.1 * in.AccData[static_cast<std::size_t>(steps)].Speed);
  if (!goodScale(xs) || !goodScale(ys)) return {};

  Canvas c(f);
  c.Reserve(2 * kMaxGridLines + 8 + static_cast<std::size_t>(steps / 8 + 1));
  c.HorizontalGrid(xs, in.Options.XScale_SpeedTimeGraph);
  c.VerticalGrid(ys, in.Options.YScale_SpeedTimeGraph / in.SpeedFactor);
  const auto& rows = in.AccData;
  for (int i = 0; i < steps - 8; i += 8) {
    c.ValueLine(i * kAccStepTime, rows[static_cast<std::size_t>(i)].Speed, (i + 8) * kAccStepTime,
                rows[static_cast<std::size_t>(i + 8)].Speed, xs, ys, kGraphBlack, 2);
  }
  return c.Take();
}

GearingGraphs DrawGearingGraphs(const GraphInputs& in) {
  GearingGraphs g;
  g.SpeedPlot = SpeedPlotDrawing(in);
  g.TorquePlot = TorquePlotDrawing(in);
  g.TractiveEffortPlot = TractiveEffortPlotDrawing(in);
  g.SpeedTimeGraph = SpeedTimeGraphDrawing(in);
  return g;
}

// The third name, like any other unmatched text, selects no pair.
GraphPair SelectedGraphPair(const std::string& selectorText, const std::array<std::string, 3>& graphNames) {
  if (selectorText == graphNames[0]) return GraphPair::SpeedAndTorque;
  if (selectorText == graphNames[1]) return GraphPair::TimeGraphs;
  return GraphPair::None;
}

}  // namespace GearingCalc
