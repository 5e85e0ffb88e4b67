/*
 * Draws on a 100 by 100 pixel surface and checks the result by reading single pixels back.
 * Coordinates go in as twips, 15 to a pixel, so 750 is pixel 50; PointColor takes twips too, while
 * Image and grab are indexed in pixels. Each test starts from a cleared surface, and pen, colours
 * and print position carry over from one call to the next within it.
 */
#include "ui/drawing_surface.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "ui/controls.h"
#include "ui/draw_replay.h"

using namespace Ui;

namespace {
// Red sits in the low byte and blue in the high one, so kRed is 255 where QColor spells it (255,
// 0, 0).
constexpr uint32_t kWhite = 16777215, kRed = 255, kBlue = 16711680, kBlack = 0;

struct SurfaceFixture : ::testing::Test {
  QWidget root;
  // The root widget is never shown here, so the surface is tested without being on screen.
  DrawingSurface* s = nullptr;
  void SetUp() override {
    s = new DrawingSurface(&root, "TorquePlot");
    Place(s, 0, 0, 1500, 1500);  // 100 x 100 pixels
    s->Cls();
  }
};
}  // namespace

TEST_F(SurfaceFixture, LinesInTwipsInForegroundOrGivenColour) {
  s->Line(0, 750, 1500, 750, kRed);  // y = 50 px
  EXPECT_EQ(s->PointColor(300, 750), kRed);
  EXPECT_EQ(s->PointColor(300, 600), kWhite);
  s->SetForeColor(kBlue);
  s->Line(750, 0, 750, 1500);
  EXPECT_EQ(s->PointColor(750, 300), kBlue);
  EXPECT_EQ(s->CurrentX(), 750);
  EXPECT_EQ(s->CurrentY(), 1500);
}

TEST_F(SurfaceFixture, PenWidthInPixels) {
  s->SetDrawWidth(3);
  s->Line(0, 750, 1500, 750, kBlack);
  // The centre is row 50: a pen of 3 covers rows 49 to 51, and 45 twips further down is row 53,
  // clear of it.
  EXPECT_EQ(s->PointColor(300, 750 - 15), kBlack);
  EXPECT_EQ(s->PointColor(300, 750 + 15), kBlack);
  EXPECT_EQ(s->PointColor(300, 750 + 45), kWhite);
}

TEST_F(SurfaceFixture, CircleInsidePaintedByFillStyle) {
  s->Circle(750, 750, 450, kBlack);
  EXPECT_EQ(s->PointColor(750, 750), kWhite);  // transparent fill
  s->SetFillStyle(DrawingSurface::Solid);
  s->SetFillColor(kBlue);
  s->Circle(750, 750, 450, kBlack);
  EXPECT_EQ(s->PointColor(750, 750), kBlue);
  EXPECT_EQ(s->PointColor(750, 750 - 450), kBlack);
}

TEST_F(SurfaceFixture, BoxOutlineOrFilled) {
  s->Box(150, 150, 1350, 1350, kRed);
  EXPECT_EQ(s->PointColor(150, 750), kRed);
  EXPECT_EQ(s->PointColor(750, 750), kWhite);
  s->Box(150, 150, 1350, 1350, kRed, true);
  EXPECT_EQ(s->PointColor(750, 750), kRed);
}

TEST_F(SurfaceFixture, ClsClearsAndResetsPrintPosition) {
  // The diagonal crosses (750, 750), so white there afterwards proves the clear.
  s->Line(0, 0, 1500, 1500, kRed);
  s->Cls();
  EXPECT_EQ(s->PointColor(750, 750), kWhite);
  EXPECT_EQ(s->CurrentX(), 0);
  EXPECT_EQ(s->CurrentY(), 0);
}

TEST_F(SurfaceFixture, PrintStartsNewLinesAndEndsWithOne) {
  s->SetForeColor(kRed);
  const double lineHeight = s->TextHeight("X");
  s->Print("Error:\r\nGear 3");
  EXPECT_DOUBLE_EQ(s->CurrentY(), 2 * lineHeight);
  EXPECT_EQ(s->CurrentX(), 0);
  s->Print("more");
  EXPECT_DOUBLE_EQ(s->CurrentY(), 3 * lineHeight);
  bool anyRed = false;
  for (int y = 0; y < 100 && !anyRed; ++y)
    for (int x = 0; x < 100 && !anyRed; ++x) anyRed = s->Image().pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(anyRed);
}

TEST_F(SurfaceFixture, DrawingWhileHiddenTakesEffectAndSurvivesShowing) {
  s->hide();
  s->Line(0, 750, 1500, 750, kRed);
  s->show();
  s->repaint();
  EXPECT_EQ(s->PointColor(300, 750), kRed);
  QImage shown = s->grab().toImage();
  EXPECT_EQ(shown.pixelColor(20, 50), QColor(255, 0, 0));
}

TEST_F(SurfaceFixture, FarOutCoordinatesAreClippedNotOverflowed) {
  // Even divided by 15, 1e12 is about 6.7e10 pixels, far beyond a 32-bit int.
  s->Line(-1e12, 750, 1e12, 750, kRed);
  s->Line(std::nan(""), 0, 0, 0, kRed);
  EXPECT_EQ(s->PointColor(300, 750), kRed);
}

TEST_F(SurfaceFixture, ReplaysDrawingCommandsInOrder) {
  using Drawing::DrawCommand;
  // Drawn first so that white at (100, 100) can only come from the replayed Clear.
  s->Line(0, 0, 1500, 1500, kBlue);
  Ui::Replay(s, {DrawCommand::Hide(), DrawCommand::Clear(), DrawCommand::Fore(kRed), DrawCommand::Pen(3),
                 DrawCommand::Line(0, 750, 1500, 750), DrawCommand::Fill(true, kBlue),
                 DrawCommand::Circle(750, 300, 150, kBlack), DrawCommand::FilledBox(1200, 1200, 1400, 1400, kBlack),
                 DrawCommand::Show()});
  // isVisible would be false under a root that is not shown; isVisibleTo looks only at the
  // surface's own state below it.
  EXPECT_TRUE(s->isVisibleTo(&root));
  EXPECT_EQ(s->PointColor(100, 100), kWhite);  // cleared
  EXPECT_EQ(s->PointColor(300, 750), kRed);     // foreground colour
  EXPECT_EQ(s->PointColor(300, 750 + 15), kRed);  // pen of 3
  EXPECT_EQ(s->PointColor(750, 300), kBlue);    // filled circle
  EXPECT_EQ(s->PointColor(1300, 1300), kBlack);
}

TEST_F(SurfaceFixture, PrintBeginsAtThePrintPositionAndGoesOnAtTheLeftEdge) {
  s->SetForeColor(kRed);
  s->SetCurrentX(750);
  s->SetCurrentY(0);
  s->Print("MMMM\r\nMMMM");
  const double line = s->TextHeight("X");
  // Steps of 15 twips sample each pixel once; the upper bounds are exclusive.
  auto redIn = [&](double x0, double x1, double y0, double y1) {
    for (double y = y0; y < y1; y += 15)
      for (double x = x0; x < x1; x += 15)
        if (s->PointColor(x, y) == kRed) return true;
    return false;
  };
  // The last column sampled is 48 (720 twips), one short of the column beside the start at 50.
  EXPECT_FALSE(redIn(0, 735, 0, line));     // first line: nothing left of the print position
  EXPECT_TRUE(redIn(750, 1500, 0, line));
  EXPECT_TRUE(redIn(0, 735, line, 2 * line));  // second line from the left edge
  EXPECT_EQ(s->CurrentX(), 0);
}

TEST_F(SurfaceFixture, PenWidthsOneAndTwoArePixels) {
  s->SetDrawWidth(1);
  s->Line(0, 300, 1500, 300, kBlack);
  EXPECT_EQ(s->PointColor(600, 300), kBlack);
  EXPECT_EQ(s->PointColor(600, 300 + 15), kWhite);
  EXPECT_EQ(s->PointColor(600, 300 - 15), kWhite);
  s->SetDrawWidth(2);
  s->Line(0, 900, 1500, 900, kBlack);
  int rows = 0;
  // Counts black among rows 57 to 63, since an even width cannot centre on row 60 and either side
  // may take the extra row.
  for (double y = 900 - 45; y <= 900 + 45; y += 15) rows += s->PointColor(600, y) == kBlack;
  EXPECT_EQ(rows, 2);
}
