#include "model/calc/tyre_views.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/calc/tyre_model.h"

using namespace TyreViews;

namespace {

TyreViewInput Nerra(int zoomCPS, int zoomSideOn) {
  // 185/50 R15: radius 28.3 cm, sidewall 9.25 cm, under about 2.8 kN at 250 kPa.
  TyreViewInput in;
  in.zoomCPS = zoomCPS;
  in.zoomSideOn = zoomSideOn;
  in.unloadedRadius = 0.283;
  in.deflection = 0.00197;
  in.patchWidth = 0.185;
  in.patchLength = 2 * std::sqrt(0.283 * 0.283 - (0.283 - 0.00197) * (0.283 - 0.00197));
  in.rimRatio = FrontRimRatio(15, 0.283);
  return in;
}

struct Grid {
  std::vector<double> xs, ys;  // vertical line x, horizontal line y, in drawing order
};

Grid GridOf(const TyreViewDrawing& d) {
  Grid g;
  for (const auto& c : d.patchView) {
    if (c.kind != DrawKind::Line) continue;
    EXPECT_TRUE(c.foreColour);
    EXPECT_EQ(c.penWidth, 1);
    if (c.x1 == c.x2) {
      EXPECT_EQ(c.y1, 3075);
      EXPECT_EQ(c.y2, 0);
      g.xs.push_back(c.x1);
    } else {
      EXPECT_EQ(c.x1, 0);
      EXPECT_EQ(c.x2, 4250);
      EXPECT_EQ(c.y1, c.y2);
      g.ys.push_back(c.y1);
    }
  }
  return g;
}

}  // namespace

TEST(TyreViews, PatchBoxAndGridAtTheStartZoom) {
  const TyreViewInput in = Nerra(40, 130);
  const TyreViewDrawing d = DrawTyreViews(in);
  EXPECT_DOUBLE_EQ(d.scale, 4750);

  const DrawCommand& box = d.patchView.back();
  ASSERT_EQ(box.kind, DrawKind::Box);
  EXPECT_NEAR(box.x1, 2125 - 0.185 * 4750, 1e-9);
  EXPECT_NEAR(box.x2, 2125 + 0.185 * 4750, 1e-9);
  EXPECT_NEAR(box.y1, 1537.5 - in.patchLength * 4750, 1e-9);
  EXPECT_NEAR(box.y2, 1537.5 + in.patchLength * 4750, 1e-9);
  EXPECT_EQ(box.colour, kBlack);
  EXPECT_FALSE(box.foreColour);

  const Grid g = GridOf(d);
  // Vertical lines 0.1 m (475 twips) apart until a pair passes 4250 wide.
  ASSERT_EQ(g.xs.size(), 12u);
  EXPECT_EQ(g.xs[0], 2125);
  EXPECT_EQ(g.xs[1], 2125);
  EXPECT_NEAR(g.xs[2], 2125 + 475, 1e-9);
  EXPECT_NEAR(g.xs[3], 2125 - 475, 1e-9);
  EXPECT_NEAR(g.xs[10], 2125 + 5 * 475, 1e-6);  // beyond the edge
  ASSERT_EQ(g.ys.size(), 10u);
  EXPECT_EQ(g.ys[0], 1537.5);
  EXPECT_NEAR(g.ys[8], 1537.5 + 4 * 475, 1e-6);
  // The grid comes first, the box last.
  EXPECT_EQ(d.patchView.size(), g.xs.size() + g.ys.size() + 1);
}

TEST(TyreViews, GridPassesAtTheZoomLimits) {
  struct Case { int zoom; size_t vPasses, hPasses; double outermostX; };
  // At 100 the bound ends the grid 1.2 m out (2280 twips from the centre),
  // well before the pass limit.
  const Case cases[] = {{10, 3, 2, 2125 + 3800}, {40, 6, 5, 2125 + 2375}, {100, 13, 10, 2125 + 2280}};
  for (const Case& c : cases) {
    const Grid g = GridOf(DrawTyreViews(Nerra(c.zoom, 130)));
    EXPECT_EQ(g.xs.size(), 2 * c.vPasses) << c.zoom;
    EXPECT_EQ(g.ys.size(), 2 * c.hPasses) << c.zoom;
    EXPECT_NEAR(g.xs[g.xs.size() - 2], c.outermostX, 1e-6) << c.zoom;
  }
}

TEST(TyreViews, SideViewAtSeveralZooms) {
  for (int zoom : {100, 130, 400, 750}) {
    const TyreViewInput in = Nerra(40, zoom);
    const TyreViewDrawing d = DrawTyreViews(in);
    const int rp = zoom * 10;
    EXPECT_EQ(d.sideRadius, rp);
    const double sink = std::floor(in.deflection * (rp / in.unloadedRadius));
    EXPECT_EQ(d.sink, sink);

    ASSERT_EQ(d.sideView.size(), 4u);
    const DrawCommand& tyre = d.sideView[0];
    EXPECT_EQ(tyre.kind, DrawKind::Circle);
    EXPECT_EQ(tyre.x1, 1530);
    EXPECT_EQ(tyre.y1, 2800 - rp + sink);
    EXPECT_EQ(tyre.radius, rp);
    EXPECT_EQ(tyre.colour, kBlack);
    EXPECT_TRUE(tyre.filled);
    EXPECT_EQ(tyre.fillColour, kBlack);

    const DrawCommand& rim = d.sideView[1];
    EXPECT_EQ(rim.kind, DrawKind::Circle);
    EXPECT_EQ(rim.y1, tyre.y1);
    EXPECT_NEAR(rim.radius, 0.1905 / 0.283 * rp, 1e-9);
    EXPECT_EQ(rim.colour, kWhite);
    EXPECT_EQ(rim.fillColour, kWhite);

    const DrawCommand& ground = d.sideView[2];
    EXPECT_EQ(ground.kind, DrawKind::Box);
    EXPECT_EQ(ground.x1, 0);
    EXPECT_EQ(ground.y1, 2800);
    EXPECT_EQ(ground.x2, 3135);
    EXPECT_EQ(ground.y2, 3135);
    EXPECT_EQ(ground.colour, kWhite);
    EXPECT_TRUE(ground.filled);

    const DrawCommand& line = d.sideView[3];
    EXPECT_EQ(line.kind, DrawKind::Line);
    EXPECT_EQ(line.colour, kRed);
    EXPECT_FALSE(line.foreColour);
    EXPECT_EQ(line.penWidth, 3);
    EXPECT_EQ(line.y1, 2800);
    EXPECT_EQ(line.y2, 2800);
    EXPECT_EQ(line.x2, 3135);
  }
}

TEST(TyreViews, TyreOnItsRimTouchesTheGroundWithTheRim) {
  TyreViewInput in = Nerra(40, 130);
  in.deflection = 0.283 - TyreModel::RimRadius(15);  // the whole sidewall
  const TyreViewDrawing d = DrawTyreViews(in);
  EXPECT_EQ(d.sink, std::floor(in.deflection * (1300 / 0.283)));
  const double rimBottom = d.sideView[1].y1 + d.sideView[1].radius;
  EXPECT_LE(rimBottom, 2800);
  EXPECT_GT(rimBottom, 2799);
}

TEST(TyreViews, RimRatiosAndDegenerateInputs) {
  EXPECT_NEAR(FrontRimRatio(15, 0.283), 0.1905 / 0.283, 1e-15);
  EXPECT_FLOAT_EQ(RearRimRatio(16, 0.3f), float(0.2032 / double(0.3f)));
  EXPECT_EQ(FrontRimRatio(15, 0), 0);
  EXPECT_EQ(RearRimRatio(15, -0.1f), 0);

  TyreViewInput in;  // zero tyre, zooms outside their bars
  in.zoomCPS = 0;
  in.zoomSideOn = 5000;
  const TyreViewDrawing d = DrawTyreViews(in);
  EXPECT_DOUBLE_EQ(d.scale, 19000);
  EXPECT_EQ(d.sideRadius, 7500);
  EXPECT_EQ(d.sink, 0);
  for (const auto* list : {&d.patchView, &d.sideView})
    for (const auto& c : *list)
      for (double v : {c.x1, c.y1, c.x2, c.y2, c.radius}) EXPECT_TRUE(std::isfinite(v));
}
