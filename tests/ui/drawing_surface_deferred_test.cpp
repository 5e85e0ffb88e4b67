// Lines drawn in a batch or while the surface is hidden end as the same
// pixels as lines drawn one by one on a shown surface.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <random>
#include <vector>

#include "ui/controls.h"
#include "ui/draw_replay.h"
#include "ui/drawing_surface.h"

using namespace Ui;

namespace {

constexpr uint32_t kRed = 255, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

struct Pair : ::testing::Test {
  QWidget root;
  DrawingSurface* plain = nullptr;
  DrawingSurface* other = nullptr;
  void SetUp() override {
    plain = new DrawingSurface(&root, QStringLiteral("A"));
    other = new DrawingSurface(&root, QStringLiteral("B"));
    Place(plain, 0, 0, 3000, 2000);
    Place(other, 0, 0, 3000, 2000);
    plain->Cls();
    other->Cls();
    root.show();
    ASSERT_FALSE(plain->isHidden());
  }
};

// Crossing lines of several widths and colours, each line one by one.
void drawFan(DrawingSurface* s) {
  for (int k = 0; k < 40; ++k) {
    s->SetDrawWidth(1 + k % 3);
    s->Line(100 + k * 60, 1900, 2900 - k * 50, 100 + k * 20, k % 2 ? kRed : kBlue);
  }
}

std::vector<Drawing::DrawCommand> fanCommands() {
  std::vector<Drawing::DrawCommand> out;
  for (int k = 0; k < 40; ++k) {
    out.push_back(Drawing::DrawCommand::Pen(static_cast<int16_t>(1 + k % 3)));
    out.push_back(Drawing::DrawCommand::Line(100 + k * 60, 1900, 2900 - k * 50, 100 + k * 20, k % 2 ? kRed : kBlue));
  }
  return out;
}

}  // namespace

TEST_F(Pair, BatchedReplayPaintsTheSamePixels) {
  drawFan(plain);
  Replay(other, fanCommands());
  EXPECT_EQ(plain->Image(), other->Image());
}

TEST_F(Pair, LinesDrawnWhileHiddenAppearWhenRead) {
  drawFan(plain);
  other->hide();
  Replay(other, fanCommands());
  EXPECT_EQ(other->CurrentX(), plain->CurrentX());  // the print position moves at once
  EXPECT_EQ(other->CurrentY(), plain->CurrentY());
  EXPECT_EQ(plain->Image(), other->Image());
}

TEST_F(Pair, LaterPaintingStaysOnTopOfHiddenLines) {
  for (DrawingSurface* s : {plain, other}) {
    if (s == other) s->hide();
    s->SetDrawWidth(3);
    s->Line(0, 1000, 3000, 1000, kRed);
    s->show();
    s->Line(1500, 0, 1500, 2000, kBlue);  // crosses the red line
    s->Box(100, 100, 400, 400, kRed, true);
    s->SetForeColor(kBlue);
    s->Print(QStringLiteral("Text"));
  }
  EXPECT_EQ(other->PointColor(1500, 1000), kBlue);
  EXPECT_EQ(plain->Image(), other->Image());
}

TEST_F(Pair, ClearWhileHiddenDropsTheWaitingLines) {
  other->hide();
  other->SetDrawWidth(2);
  other->Line(0, 1000, 3000, 1000, kRed);
  other->Cls();
  other->Line(1500, 0, 1500, 2000, kBlue);
  EXPECT_EQ(other->PointColor(600, 1000), kWhite);
  EXPECT_EQ(other->PointColor(1500, 600), kBlue);
}

// Long runs in one pen, as the graphs draw them (curves of joined segments,
// loose segments, steep, flat, short and partly outside lines), painted
// together once shown: the same pixels as painted one by one.
TEST_F(Pair, RunsOfLinesInOnePenPaintTheSamePixelsAsOneByOne) {
  std::mt19937 rng(1218);
  std::uniform_real_distribution<double> x(-300, 3300), y(-300, 2300), step(-90, 90);
  const uint32_t colours[] = {0x00FF00, 0x0000FF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x000000};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    plain->Cls();
    other->Cls();
    other->hide();
    for (int run = 0; run < 30; ++run) {
      const int width = 1 + static_cast<int>(rng() % 3);
      const uint32_t colour = colours[rng() % 6];
      const bool curve = rng() % 2 == 0;
      double px = x(rng), py = y(rng);
      const int count = 5 + static_cast<int>(rng() % 60);
      for (int k = 0; k < count; ++k) {
        const double qx = curve ? px + std::abs(step(rng)) : x(rng);
        const double qy = curve ? py + step(rng) : y(rng);
        const double sx = curve ? px : x(rng);
        const double sy = curve ? py : y(rng);
        for (DrawingSurface* s : {plain, other}) {
          s->SetDrawWidth(width);
          s->Line(sx, sy, qx, qy, colour);
        }
        px = qx;
        py = qy;
      }
    }
    EXPECT_EQ(plain->Image(), other->Image());
    other->show();
  }
}

// A clear while hidden waits with the lines; whatever comes next (a read, a
// box or text drawn over it, a new size, a new background colour, a second
// clear) must see the picture a shown surface has.
TEST_F(Pair, ClearWhileHiddenLooksTheSameToEveryLaterStep) {
  const auto steps = [](DrawingSurface* s, bool hide, int variant) {
    s->SetDrawWidth(2);
    s->Line(0, 0, 3000, 2000, kRed);
    if (hide) s->hide();
    if (variant == 1) s->SetBackColor(0x00FFFF);
    s->Cls();
    switch (variant) {
      case 2: s->Box(100, 100, 900, 900, kBlue, true); break;
      case 3: s->SetForeColor(kBlue); s->Print(QStringLiteral("Text")); break;
      case 4: s->resize(300, 250); break;
      case 5: s->Line(0, 2000, 3000, 0, kBlue); s->Cls(); break;
      default: break;
    }
    s->Line(1500, 0, 1500, 2000, kBlue);
  };
  for (int variant = 0; variant <= 5; ++variant) {
    SCOPED_TRACE(variant);
    for (DrawingSurface* s : {plain, other}) {
      s->show();
      s->SetBackColor(kWhite);
      Place(s, 0, 0, 3000, 2000);
    }
    steps(plain, false, variant);
    steps(other, true, variant);
    EXPECT_EQ(other->PointColor(600, 1000), plain->PointColor(600, 1000));
    EXPECT_EQ(plain->Image(), other->Image());
    other->show();
    EXPECT_EQ(plain->grab().toImage(), other->grab().toImage());
  }
}
