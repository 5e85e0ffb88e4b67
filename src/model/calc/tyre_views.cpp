#include "model/calc/tyre_views.h"

#include <algorithm>
#include <cmath>

#include "model/calc/tyre_model.h"

namespace TyreViews {

namespace {

DrawCommand Line(double x1, double y1, double x2, double y2) {
  DrawCommand c;
  c.kind = DrawKind::Line;
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  c.foreColour = true;
  return c;
}

DrawCommand FilledBox(double x1, double y1, double x2, double y2, uint32_t colour) {
  DrawCommand c;
  c.kind = DrawKind::Box;
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  c.colour = colour;
  c.filled = true;
  c.fillColour = colour;
  return c;
}

DrawCommand FilledCircle(double x, double y, double radius, uint32_t colour, uint32_t fill) {
  DrawCommand c;
  c.kind = DrawKind::Circle;
  c.x1 = x, c.y1 = y;
  c.radius = radius;
  c.colour = colour;
  c.filled = true;
  c.fillColour = fill;
  return c;
}

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

double FrontRimRatio(int16_t wheelSize, double unloadedRadius) {
  if (!(unloadedRadius > 0)) return 0;
  return Finite(TyreModel::RimRadius(wheelSize) / unloadedRadius);
}

float RearRimRatio(int16_t wheelSize, float unloadedRadius) {
  if (!(unloadedRadius > 0)) return 0;
  return static_cast<float>(Finite(TyreModel::RimRadius(wheelSize) / unloadedRadius));
}

TyreViewDrawing DrawTyreViews(const TyreViewInput& in) {
  TyreViewDrawing out;
  const int zoomCPS = std::clamp(in.zoomCPS, 10, 100);
  const int zoomSide = std::clamp(in.zoomSideOn, 100, 750);

  const double s = 1900 / (zoomCPS / 100.0);
  const int16_t rp = static_cast<int16_t>(zoomSide * 10);
  const double hw = Finite(in.patchWidth * s);
  const double hl = Finite(in.patchLength * s);
  double sink = 0;
  if (in.unloadedRadius > 0) sink = std::floor(Finite(in.deflection * (rp / in.unloadedRadius)));
  out.scale = s;
  out.sideRadius = rp;
  out.sink = sink;

  // Patch view: the grid spreads out from the centre in 0.1 m steps. The
  // bound is tested against the previous pass, so the last pair may lie at or
  // beyond the edge; at most 21 passes.
  auto& pv = out.patchView;
  {
    double d = 0, g = 0;
    int counter = 0;
    while (g < kPatchViewWidth) {
      g = 2 * s * d;
      pv.push_back(Line((kPatchViewWidth + g) / 2, kPatchViewHeight, (kPatchViewWidth + g) / 2, 0));
      pv.push_back(Line((kPatchViewWidth - g) / 2, kPatchViewHeight, (kPatchViewWidth - g) / 2, 0));
      d = d + 0.1;
      counter = counter + 1;
      if (counter > 20) g = kPatchViewWidth;
    }
  }
  {
    double d = 0, g = 0;
    int counter = 0;
    while (g < kPatchViewHeight) {
      g = 2 * s * d;
      pv.push_back(Line(0, (kPatchViewHeight + g) / 2, kPatchViewWidth, (kPatchViewHeight + g) / 2));
      pv.push_back(Line(0, (kPatchViewHeight - g) / 2, kPatchViewWidth, (kPatchViewHeight - g) / 2));
      d = d + 0.1;
      counter = counter + 1;
      if (counter > 20) g = kPatchViewHeight;
    }
  }
  const double cx = kPatchViewWidth / 2, cy = kPatchViewHeight / 2;
  pv.push_back(FilledBox(cx - hw, cy - hl, cx + hw, cy + hl, kBlack));

  // Side view: the black tyre, its white rim, then the ground below the line
  // painted over in white so the tyre looks cut, and the red ground line.
  auto& sv = out.sideView;
  const double wy = kGroundY - rp + sink;
  sv.push_back(FilledCircle(kWheelX, wy, rp, kBlack, kBlack));
  sv.push_back(FilledCircle(kWheelX, wy, Finite(in.rimRatio * rp), kWhite, kWhite));
  sv.push_back(FilledBox(0, kGroundY, kSideViewWidth, kGroundBottom, kWhite));
  DrawCommand ground;
  ground.kind = DrawKind::Line;
  ground.x1 = 0, ground.y1 = kGroundY, ground.x2 = kSideViewWidth, ground.y2 = kGroundY;
  ground.colour = kRed;
  ground.penWidth = 3;
  sv.push_back(ground);
  return out;
}

}  // namespace TyreViews
