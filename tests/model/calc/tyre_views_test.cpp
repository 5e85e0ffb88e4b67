/*
 * Checks the drawing commands for two pictures of a tyre: its contact patch from above on a grid,
 * and the tyre from the side, standing on the ground. DrawTyreViews takes the dimensions and two
 * zoom values and returns both command lists with the scale, radius and sink it used. The commands
 * are painted in list order and later shapes cover earlier ones, so the tests check positions in
 * the list as well as coordinates. Each list begins by hiding and clearing the picture and ends by
 * showing it.
 */
#include "model/calc/tyre_views.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/calc/tyre_model.h"

using namespace TyreViews;
using Drawing::DrawCommand;
using Drawing::DrawOp;

namespace {

TyreViewInput Nerra(int zoomCPS, int zoomSideOn) {
  // 185/50 R15: radius 28.3 cm, sidewall 9.25 cm, under about 2.8 kN at 250 kPa.
  TyreViewInput in;
  in.zoomCPS = zoomCPS;
  in.zoomSideOn = zoomSideOn;
  in.unloadedRadius = 0.283;
  in.deflection = 0.00197;
  in.patchWidth = 0.185;
  // The chord of the unloaded circle at the loaded height, about 0.067 m, so the patch agrees with
  // the deflection above.
  in.patchLength = 2 * std::sqrt(0.283 * 0.283 - (0.283 - 0.00197) * (0.283 - 0.00197));
  in.rimRatio = FrontRimRatio(15, 0.283);
  return in;
}

struct Grid {
  std::vector<double> xs, ys;  // vertical line x, horizontal line y, in drawing order
};

// Sorts the lines by direction and checks on the way that each one spans the whole 4250 by 3075
// picture. Equal X values mark a vertical line, so a line drawn with any slant fails as a
// horizontal one.
Grid GridOf(const TyreViewDrawing& d) {
  Grid g;
  for (const auto& c : d.patchView) {
    if (c.Op != DrawOp::Line) continue;
    EXPECT_FALSE(c.Colour.has_value());  // the foreground colour
    if (c.X1 == c.X2) {
      EXPECT_EQ(c.Y1, 3075);
      EXPECT_EQ(c.Y2, 0);
      g.xs.push_back(c.X1);
    } else {
      EXPECT_EQ(c.X1, 0);
      EXPECT_EQ(c.X2, 4250);
      EXPECT_EQ(c.Y1, c.Y2);
      g.ys.push_back(c.Y1);
    }
  }
  return g;
}

}  // namespace

TEST(TyreViews, PatchBoxAndGridAtTheStartZoom) {
  const TyreViewInput in = Nerra(40, 130);
  const TyreViewDrawing d = DrawTyreViews(in);
  // A larger zoom value shows more ground: the scale is 190000 / zoom twips per metre, here 190000
  // / 40.
  EXPECT_DOUBLE_EQ(d.scale, 4750);

  // Hidden, cleared and pen 1 first; the box last before the picture shows again.
  ASSERT_GE(d.patchView.size(), 5u);
  EXPECT_EQ(d.patchView[0], DrawCommand::Hide());
  EXPECT_EQ(d.patchView[1], DrawCommand::Clear());
  EXPECT_EQ(d.patchView[2], DrawCommand::Pen(1));
  EXPECT_EQ(d.patchView.back(), DrawCommand::Show());
  const DrawCommand& box = d.patchView[d.patchView.size() - 2];
  ASSERT_EQ(box.Op, DrawOp::Box);
  EXPECT_TRUE(box.Filled);
  // 2125 and 1537.5 are the middle of the picture, and the box extends equally to both sides.
  EXPECT_NEAR(box.X1, 2125 - 0.185 * 4750, 1e-3);
  EXPECT_NEAR(box.X2, 2125 + 0.185 * 4750, 1e-3);
  EXPECT_NEAR(box.Y1, 1537.5 - in.patchLength * 4750, 1e-3);
  EXPECT_NEAR(box.Y2, 1537.5 + in.patchLength * 4750, 1e-3);
  EXPECT_EQ(box.Colour, kBlack);

  const Grid g = GridOf(d);
  // Vertical lines 0.1 m (475 twips) apart until a pair passes 4250 wide.
  ASSERT_EQ(g.xs.size(), 12u);
  EXPECT_EQ(g.xs[0], 2125);
  // The first pair has offset 0, so the centre line is drawn twice.
  EXPECT_EQ(g.xs[1], 2125);
  EXPECT_NEAR(g.xs[2], 2125 + 475, 1e-3);
  EXPECT_NEAR(g.xs[3], 2125 - 475, 1e-3);
  EXPECT_NEAR(g.xs[10], 2125 + 5 * 475, 1e-3);  // beyond the edge
  // The half height of 1537.5 is passed sooner, at 4 * 475 = 1900, after five pairs.
  ASSERT_EQ(g.ys.size(), 10u);
  EXPECT_EQ(g.ys[0], 1537.5);
  EXPECT_NEAR(g.ys[8], 1537.5 + 4 * 475, 1e-3);
  // Hide, clear, pen, the grid, the box, show.
  EXPECT_EQ(d.patchView.size(), g.xs.size() + g.ys.size() + 5);
}

TEST(TyreViews, GridPassesAtTheZoomLimits) {
  // At zoom 10 the lines are 1900 twips apart, so offsets 0, 1900 and 3800 give three vertical
  // pairs and 0 and 1900 two horizontal ones.
  struct Case { int zoom; size_t vPasses, hPasses; double outermostX; };
  // At 100 the bound ends the grid 1.2 m out (2280 twips from the centre),
  // well before the pass limit.
  const Case cases[] = {{10, 3, 2, 2125 + 3800}, {40, 6, 5, 2125 + 2375}, {100, 13, 10, 2125 + 2280}};
  for (const Case& c : cases) {
    const Grid g = GridOf(DrawTyreViews(Nerra(c.zoom, 130)));
    EXPECT_EQ(g.xs.size(), 2 * c.vPasses) << c.zoom;
    EXPECT_EQ(g.ys.size(), 2 * c.hPasses) << c.zoom;
    // The second to last entry is the right-hand line of the outermost pair.
    EXPECT_NEAR(g.xs[g.xs.size() - 2], c.outermostX, 1e-3) << c.zoom;
  }
}

TEST(TyreViews, SideViewAtSeveralZooms) {
  for (int zoom : {100, 130, 400, 750}) {
    const TyreViewInput in = Nerra(40, zoom);
    const TyreViewDrawing d = DrawTyreViews(in);
    const int rp = zoom * 10;
    EXPECT_EQ(d.sideRadius, rp);
    // Whole twips, rounded down: at zoom 130, 0.00197 * 1300 / 0.283 = 9.05 becomes 9.
    const double sink = std::floor(in.deflection * (rp / in.unloadedRadius));
    EXPECT_EQ(d.sink, sink);

    const std::vector<DrawCommand>& sv = d.sideView;
    ASSERT_EQ(sv.size(), 12u);
    EXPECT_EQ(sv[0], DrawCommand::Hide());
    EXPECT_EQ(sv[1], DrawCommand::Clear());
    EXPECT_EQ(sv[2], DrawCommand::Fill(true, kBlack));
    const DrawCommand& tyre = sv[3];
    EXPECT_EQ(tyre.Op, DrawOp::Circle);
    EXPECT_EQ(tyre.X1, 1530);
    // The ground is at 2800. Lowering the centre by the sink puts the bottom of the circle that
    // far below the ground, where the white box covers it.
    EXPECT_EQ(tyre.Y1, 2800 - rp + sink);
    EXPECT_EQ(tyre.Radius, rp);
    EXPECT_EQ(tyre.Colour, kBlack);

    EXPECT_EQ(sv[4], DrawCommand::Fill(true, kWhite));
    const DrawCommand& rim = sv[5];
    EXPECT_EQ(rim.Op, DrawOp::Circle);
    EXPECT_EQ(rim.Y1, tyre.Y1);
    // The rim keeps its proportion to the tyre: 0.673 * 1300 = 875 twips at zoom 130.
    EXPECT_NEAR(rim.Radius, 0.1905 / 0.283 * rp, 1e-3);
    EXPECT_EQ(rim.Colour, kWhite);
    EXPECT_EQ(sv[6], DrawCommand::Fill(true, kBlack));

    // Must follow both circles, as it cuts them off flat at the ground; the red line comes after
    // it so that it stays visible.
    EXPECT_EQ(sv[7], DrawCommand::FilledBox(0, 2800, 3135, 3135, kWhite));
    EXPECT_EQ(sv[8], DrawCommand::Pen(3));
    EXPECT_EQ(sv[9], DrawCommand::Line(0, 2800, 3135, 2800, kRed));
    EXPECT_EQ(sv[10], DrawCommand::Pen(1));
    EXPECT_EQ(sv[11], DrawCommand::Show());
  }
}

TEST(TyreViews, TyreOnItsRimTouchesTheGroundWithTheRim) {
  TyreViewInput in = Nerra(40, 130);
  in.deflection = 0.283 - TyreModel::RimRadius(15);  // the whole sidewall
  const TyreViewDrawing d = DrawTyreViews(in);
  EXPECT_EQ(d.sink, std::floor(in.deflection * (1300 / 0.283)));
  // The sink is 424.9 rounded down to 424, so the rim ends at 2800 - 1300 + 424 + 875.1 = 2799.1.
  // Rounding down leaves a gap of less than one twip and keeps the rim out of the ground.
  const double rimBottom = double(d.sideView[5].Y1) + d.sideView[5].Radius;
  EXPECT_LE(rimBottom, 2800);
  EXPECT_GT(rimBottom, 2799);
}

TEST(TyreViews, RimRatiosAndDegenerateInputs) {
  EXPECT_NEAR(FrontRimRatio(15, 0.283), 0.1905 / 0.283, 1e-15);
  EXPECT_FLOAT_EQ(RearRimRatio(16, 0.3f), float(0.2032 / double(0.3f)));
  // A radius of zero or less gives a ratio of 0 instead of a division by zero or a negative rim.
  EXPECT_EQ(FrontRimRatio(15, 0), 0);
  EXPECT_EQ(RearRimRatio(15, -0.1f), 0);

  TyreViewInput in;  // zero tyre, zooms outside their bars
  // Zooms are held to their limits: 0 acts as 10, giving 190000 / 10, and 5000 acts as 750, giving
  // a radius of 7500.
  in.zoomCPS = 0;
  in.zoomSideOn = 5000;
  const TyreViewDrawing d = DrawTyreViews(in);
  EXPECT_DOUBLE_EQ(d.scale, 19000);
  EXPECT_EQ(d.sideRadius, 7500);
  // With a zero radius the sink would be 0 times infinity, which is NaN, so it has to be caught.
  EXPECT_EQ(d.sink, 0);
  for (const auto* list : {&d.patchView, &d.sideView})
    for (const auto& c : *list)
      for (float v : {c.X1, c.Y1, c.X2, c.Y2, c.Radius}) EXPECT_TRUE(std::isfinite(v));
}
