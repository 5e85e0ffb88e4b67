#include "model/calc/tyre_views.h"

#include <algorithm>
#include <cmath>

#include "model/calc/tyre_model.h"

namespace TyreViews {

namespace {

using Drawing::DrawCommand;

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

float F(double v) { return static_cast<float>(v); }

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
  pv.push_back(DrawCommand::Hide());
  pv.push_back(DrawCommand::Clear());
  pv.push_back(DrawCommand::Pen(1));
  {
    double d = 0, g = 0;
    int counter = 0;
    while (g < kPatchViewWidth) {
      g = 2 * s * d;
      pv.push_back(DrawCommand::Line(F((kPatchViewWidth + g) / 2), F(kPatchViewHeight), F((kPatchViewWidth + g) / 2), 0));
      pv.push_back(DrawCommand::Line(F((kPatchViewWidth - g) / 2), F(kPatchViewHeight), F((kPatchViewWidth - g) / 2), 0));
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
      pv.push_back(DrawCommand::Line(0, F((kPatchViewHeight + g) / 2), F(kPatchViewWidth), F((kPatchViewHeight + g) / 2)));
      pv.push_back(DrawCommand::Line(0, F((kPatchViewHeight - g) / 2), F(kPatchViewWidth), F((kPatchViewHeight - g) / 2)));
      d = d + 0.1;
      counter = counter + 1;
      if (counter > 20) g = kPatchViewHeight;
    }
  }
  const double cx = kPatchViewWidth / 2, cy = kPatchViewHeight / 2;
  pv.push_back(DrawCommand::FilledBox(F(cx - hw), F(cy - hl), F(cx + hw), F(cy + hl), kBlack));
  pv.push_back(DrawCommand::Show());

  // Side view: the black tyre, its white rim, then the ground below the line
  // painted over in white so the tyre looks cut, and the red ground line.
  auto& sv = out.sideView;
  const double wy = kGroundY - rp + sink;
  sv.push_back(DrawCommand::Hide());
  sv.push_back(DrawCommand::Clear());
  sv.push_back(DrawCommand::Fill(true, kBlack));
  sv.push_back(DrawCommand::Circle(F(kWheelX), F(wy), F(rp), kBlack));
  sv.push_back(DrawCommand::Fill(true, kWhite));
  sv.push_back(DrawCommand::Circle(F(kWheelX), F(wy), F(Finite(in.rimRatio * rp)), kWhite));
  sv.push_back(DrawCommand::Fill(true, kBlack));
  sv.push_back(DrawCommand::FilledBox(0, F(kGroundY), F(kSideViewWidth), F(kGroundBottom), kWhite));
  sv.push_back(DrawCommand::Pen(3));
  sv.push_back(DrawCommand::Line(0, F(kGroundY), F(kSideViewWidth), F(kGroundY), kRed));
  sv.push_back(DrawCommand::Pen(1));
  sv.push_back(DrawCommand::Show());
  return out;
}

}  // namespace TyreViews
