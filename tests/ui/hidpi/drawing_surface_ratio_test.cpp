// Drawing surfaces on a screen at device pixel ratio 2 beside one at ratio 1:
// the picture holds device pixels and is drawn at that resolution, widths and
// read-back colours stay in layout pixels, and a move to the other screen
// draws the picture anew.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "ui/controls.h"
#include "ui/draw_replay.h"
#include "ui/drawing_surface.h"
#include "ui/hidpi/screens.h"

using namespace Ui;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 255, kBlue = 0xFF0000, kGreen = 0x00FF00;

struct TwoScreens : ::testing::Test {
  QScreen* one = nullptr;
  QScreen* two = nullptr;
  QWidget rootOne, rootTwo;
  DrawingSurface* a = nullptr;  // on the screen at ratio 1
  DrawingSurface* b = nullptr;  // on the screen at ratio 2

  void SetUp() override {
    one = HiDpiTest::Screen("ratio1");
    two = HiDpiTest::Screen("ratio2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(one->devicePixelRatio(), 1.0);
    ASSERT_EQ(two->devicePixelRatio(), 2.0);
    for (QWidget* root : {&rootOne, &rootTwo}) {
      QScreen* screen = root == &rootOne ? one : two;
      root->setGeometry(QRect(screen->geometry().topLeft() + QPoint(100, 100), QSize(200, 200)));
      root->show();
      root->windowHandle()->setScreen(screen);
    }
    a = new DrawingSurface(&rootOne, QStringLiteral("A"));
    b = new DrawingSurface(&rootTwo, QStringLiteral("B"));
    for (DrawingSurface* s : {a, b}) {
      Place(s, 0, 0, 1500, 1500);  // 100 x 100 layout pixels
      s->show();
      s->Cls();
    }
    ASSERT_EQ(a->devicePixelRatioF(), 1.0);
    ASSERT_EQ(b->devicePixelRatioF(), 2.0);
  }

  void onBoth(const std::function<void(DrawingSurface*)>& draw) {
    draw(a);
    draw(b);
  }

  // Layout pixels where the two surfaces read back different colours.
  int differences() const {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) n += a->PointColor(x * 15 + 7, y * 15 + 7) != b->PointColor(x * 15 + 7, y * 15 + 7);
    return n;
  }
};

bool isBlack(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0; }

// Rows of an image column that are black.
std::set<int> blackRows(const QImage& img, int x) {
  std::set<int> rows;
  for (int y = 0; y < img.height(); ++y)
    if (isBlack(img, x, y)) rows.insert(y);
  return rows;
}

// A scene that uses every kind of drawing and state the surface keeps.
void scene(DrawingSurface* s) {
  s->SetDrawWidth(1);
  s->Line(0, 300, 1500, 420, kRed);
  s->SetDrawWidth(2);
  s->SetForeColor(kBlue);
  s->Line(100, 1400, 1400, 100);
  s->hide();
  s->SetDrawWidth(3);
  s->Line(200, 200, 1300, 1000, kGreen);  // drawn while hidden
  s->show();
  s->SetDrawWidth(1);
  s->Box(900, 900, 1300, 1300, kBlack, true);
  s->SetFillStyle(DrawingSurface::Solid);
  s->SetFillColor(kRed);
  s->Circle(400, 1100, 250, kBlack);
  s->SetFillStyle(DrawingSurface::Transparent);
  s->Circle(1250, 650, 150, kBlue);
  s->SetForeColor(kBlack);
  s->SetCurrentX(150);
  s->SetCurrentY(600);
  s->Print(QStringLiteral("Gear 3\r\n4500 rpm"));
  s->SetForeColor(kRed);
  s->SetDrawWidth(2);
}

}  // namespace

TEST_F(TwoScreens, ThePictureHoldsDevicePixels) {
  EXPECT_EQ(a->Image().size(), QSize(100, 100));
  EXPECT_EQ(a->Image().devicePixelRatio(), 1.0);
  EXPECT_EQ(b->Image().size(), QSize(200, 200));
  EXPECT_EQ(b->Image().devicePixelRatio(), 2.0);
  EXPECT_EQ(b->Image().deviceIndependentSize(), QSizeF(100, 100));
  EXPECT_EQ(b->ScaleWidth(), a->ScaleWidth());  // twips stay layout twips
  EXPECT_EQ(b->ScaleHeight(), a->ScaleHeight());
}

TEST_F(TwoScreens, PenWidthsAreLayoutPixelsOfDevicePixels) {
  for (int width : {1, 2, 3}) {
    SCOPED_TRACE(width);
    onBoth([&](DrawingSurface* s) {
      s->Cls();
      s->SetDrawWidth(width);
      s->Line(0, 760, 1500, 760, kBlack);  // y = 50.67 layout pixels
    });
    const std::set<int> rows1 = blackRows(a->Image(), 60);
    const std::set<int> rows2 = blackRows(b->Image(), 120);
    ASSERT_EQ(static_cast<int>(rows1.size()), width);
    // Twice as many device rows, side by side, the same along the line.
    ASSERT_EQ(static_cast<int>(rows2.size()), 2 * width);
    EXPECT_EQ(*rows2.rbegin() - *rows2.begin(), 2 * width - 1);
    EXPECT_EQ(blackRows(b->Image(), 121), rows2);
    // Read back in layout pixels, the line is where it is at ratio 1.
    for (int y = 40; y < 60; ++y) EXPECT_EQ(b->PointColor(900, y * 15), a->PointColor(900, y * 15)) << y;
  }
}

TEST_F(TwoScreens, AShallowLineIsDrawnAtDeviceResolution) {
  onBoth([](DrawingSurface* s) { s->Line(0, 150, 1500, 450, kBlack); });  // (0, 10) to (100, 30) pixels
  const QImage& img = b->Image();
  int drawnColumnPairs = 0, oddTops = 0;
  for (int x = 4; x < 196; ++x) {
    const std::set<int> rows = blackRows(img, x);
    ASSERT_FALSE(rows.empty()) << x;
    // Two device pixels across (a little more where the line steps).
    EXPECT_GE(rows.size(), 2u) << x;
    EXPECT_LE(rows.size(), 3u) << x;
    oddTops += *rows.begin() % 2;
    if (x % 2 == 0 && blackRows(img, x + 1) != rows) ++drawnColumnPairs;
  }
  // An enlarged half-size picture would repeat every column and row in pairs:
  // its steps fall on even columns and its runs start on even rows.
  EXPECT_GT(drawnColumnPairs, 10);
  EXPECT_GT(oddTops, 20);
  EXPECT_NE(img, a->Image().scaled(200, 200));
}

TEST_F(TwoScreens, PrintedTextIsDrawnAtDeviceResolution) {
  onBoth([](DrawingSurface* s) { s->Print(QStringLiteral("Ravendel 4.375")); });
  const QImage& img = b->Image();
  int ink = 0, unevenBlocks = 0;
  for (int y = 0; y < 200; y += 2)
    for (int x = 0; x < 200; x += 2) {
      const QRgb p = img.pixel(x, y);
      ink += (p & 0xFFFFFF) != 0xFFFFFF;
      unevenBlocks += img.pixel(x + 1, y) != p || img.pixel(x, y + 1) != p || img.pixel(x + 1, y + 1) != p;
    }
  EXPECT_GT(ink, 20);
  EXPECT_GT(unevenBlocks, 20);  // an enlarged picture is made of even 2 x 2 blocks
}

TEST_F(TwoScreens, ColoursAtLayoutPointsAgreeForLinesAlongTheAxesAndBoxes) {
  onBoth([](DrawingSurface* s) {
    int width = 1;
    for (double at : {100.0, 307.0, 520.0, 733.0, 952.0, 1180.0}) {
      s->SetDrawWidth(width);
      s->Line(-150, at, 1650, at, kRed);  // across: the ends lie outside
      s->Line(at + 40, -150, at + 40, 1650, kBlue);
      width = width % 3 + 1;
    }
    s->SetDrawWidth(1);
    s->Box(247, 1263, 998, 1441, kBlack, true);
    s->Box(1033, 1212, 1386, 1467, kGreen);
  });
  EXPECT_EQ(differences(), 0);
  EXPECT_EQ(b->PointColor(1300, 307), kRed);
  EXPECT_EQ(b->PointColor(500, 1350), kBlack);
  EXPECT_EQ(b->PointColor(1300, 1350), kWhite);
}

TEST_F(TwoScreens, ColoursAtLayoutPointsDifferOnlyAtTheEdgesOfSlantsAndCurves) {
  onBoth(scene);
  auto at = [](const DrawingSurface* s, int x, int y) { return s->PointColor(x * 15 + 7, y * 15 + 7); };
  int inked = 0, differing = 0, inside = 0;
  for (int y = 1; y < 99; ++y)
    for (int x = 1; x < 99; ++x) {
      const uint32_t colour = at(a, x, y);
      inked += colour != kWhite;
      if (at(b, x, y) == colour) continue;
      ++differing;
      // The finer picture moves edge pixels of slanted lines, circles and
      // text only: a differing pixel has a neighbour of another colour.
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || at(a, x + dx, y + dy) != colour;
      inside += !edge;
    }
  EXPECT_EQ(inside, 0);
  EXPECT_LT(differing, inked / 4);
  EXPECT_EQ(b->PointColor(400, 1100), kRed);    // inside the filled circle
  EXPECT_EQ(b->PointColor(1250, 650), kWhite);  // inside the open one
  EXPECT_EQ(b->PointColor(1100, 1100), kBlack);  // the filled box
}

TEST_F(TwoScreens, AMoveToTheOtherScreenDrawsThePictureAnew) {
  onBoth(scene);
  const QImage atOne = a->Image().copy();
  rootOne.windowHandle()->setScreen(two);
  ASSERT_EQ(a->devicePixelRatioF(), 2.0);
  // Drawn at the new ratio, not enlarged: the same picture as one drawn there.
  EXPECT_EQ(a->Image().size(), QSize(200, 200));
  EXPECT_EQ(a->Image(), b->Image());
  // The state the drawing left stays as it was.
  EXPECT_EQ(a->ForeColor(), kRed);
  EXPECT_EQ(a->DrawWidth(), 2);
  EXPECT_EQ(a->GetFillStyle(), DrawingSurface::Transparent);
  EXPECT_EQ(a->CurrentX(), b->CurrentX());
  EXPECT_EQ(a->CurrentY(), b->CurrentY());
  // What is shown is the picture, device pixel for device pixel.
  const QImage shown = a->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), QSize(200, 200));
  EXPECT_EQ(shown, a->Image().convertToFormat(QImage::Format_RGB32));
  // Back on the first screen the picture is again the one drawn there.
  rootOne.windowHandle()->setScreen(one);
  EXPECT_EQ(a->Image().size(), QSize(100, 100));
  EXPECT_EQ(a->Image(), atOne);
}

TEST_F(TwoScreens, DrawingGoesOnAtTheNewRatioAfterAMove) {
  onBoth(scene);
  rootOne.windowHandle()->setScreen(two);
  onBoth([](DrawingSurface* s) {
    s->Line(0, 1490, 1500, 10);
    s->Print(QStringLiteral("after"));
  });
  EXPECT_EQ(a->Image(), b->Image());
  a->Cls();  // a new picture on the new screen
  b->Cls();
  onBoth([](DrawingSurface* s) { s->Circle(750, 750, 300, kBlue); });
  EXPECT_EQ(a->Image().size(), QSize(200, 200));
  EXPECT_EQ(a->Image(), b->Image());
}

TEST_F(TwoScreens, ReplayedCommandsOnAHiddenSurfaceFollowTheRatio) {
  using Drawing::DrawCommand;
  const std::vector<DrawCommand> commands{DrawCommand::Hide(),           DrawCommand::Clear(),
                                          DrawCommand::Pen(2),           DrawCommand::Line(0, 750, 1500, 750, kRed),
                                          DrawCommand::Line(750, 0, 750, 1500), DrawCommand::Show()};
  onBoth([&](DrawingSurface* s) { Replay(s, commands); });
  EXPECT_EQ(b->Image().size(), QSize(200, 200));
  EXPECT_EQ(b->PointColor(300, 750), kRed);
  EXPECT_EQ(b->PointColor(750, 300), kBlack);
  EXPECT_EQ(differences(), 0);
}

// ---------------------------------------------------------------------------
// Fractional and larger ratios: the picture holds the screen's device pixels
// and pens keep their layout width, rounded to whole device pixels.
class AnyRatio : public ::testing::TestWithParam<const char*> {};

TEST_P(AnyRatio, PictureSizeAndPenWidthFollowTheRatio) {
  QScreen* screen = HiDpiTest::Screen(GetParam());
  ASSERT_NE(screen, nullptr);
  const double ratio = screen->devicePixelRatio();
  QWidget root;
  root.setGeometry(QRect(screen->geometry().topLeft() + QPoint(100, 100), QSize(200, 200)));
  root.show();
  root.windowHandle()->setScreen(screen);
  auto* s = new DrawingSurface(&root, QStringLiteral("S"));
  Place(s, 0, 0, 1500, 1500);
  s->show();
  s->Cls();
  ASSERT_EQ(s->devicePixelRatioF(), ratio);
  const int side = static_cast<int>(std::ceil(100 * ratio));
  EXPECT_EQ(s->Image().size(), QSize(side, side));
  EXPECT_EQ(s->Image().devicePixelRatio(), ratio);
  for (int width : {1, 2, 3}) {
    SCOPED_TRACE(width);
    s->Cls();
    s->SetDrawWidth(width);
    s->Line(-150, 760, 1650, 760, kBlack);
    s->Line(760, -150, 760, 1650, kBlack);
    const std::set<int> rows = blackRows(s->Image(), side / 4);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(static_cast<double>(rows.size()), std::max(1.0, std::round(width * ratio)));
    EXPECT_EQ(*rows.rbegin() - *rows.begin() + 1, static_cast<int>(rows.size()));
    // Read back in layout pixels: on the line, and clear of it.
    EXPECT_EQ(s->PointColor(300, 760), kBlack);
    EXPECT_EQ(s->PointColor(760, 300), kBlack);
    EXPECT_EQ(s->PointColor(300, 760 - 15 * (width + 1)), kWhite);
    EXPECT_EQ(s->PointColor(300, 760 + 15 * (width + 1)), kWhite);
  }
  // A drawing made on the first screen and moved here is the one drawn here.
  QWidget other;
  other.setGeometry(QRect(QPoint(100, 100), QSize(200, 200)));
  other.show();
  other.windowHandle()->setScreen(HiDpiTest::Screen("ratio1"));
  auto* moved = new DrawingSurface(&other, QStringLiteral("M"));
  Place(moved, 0, 0, 1500, 1500);
  moved->show();
  for (DrawingSurface* d : {s, moved}) {
    d->Cls();
    scene(d);
  }
  other.windowHandle()->setScreen(screen);
  EXPECT_EQ(moved->Image(), s->Image());
  const QImage shown = moved->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), QSize(side, side));
}

std::string screenName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, AnyRatio, ::testing::Values("ratio1.25", "ratio1.5", "ratio3"), screenName);

TEST_F(TwoScreens, AnEndlessDrawingIsEnlargedInsteadOfKeptForever) {
  // Far more calls than a picture of this program needs, never cleared: the
  // surface stops keeping them and a move enlarges the picture it has.
  a->Box(300, 300, 1200, 1200, kBlue, true);
  a->hide();
  for (int k = 0; k < 300000; ++k) a->Line(-3000, -3000, -3000, -3000, kRed);  // outside, cheap
  a->show();
  a->SetDrawWidth(3);
  a->Line(0, 150, 1500, 150, kRed);
  a->SetDrawWidth(1);
  a->Line(0, 1350, 1500, 1350, kRed);
  rootOne.windowHandle()->setScreen(two);
  EXPECT_EQ(a->Image().size(), QSize(200, 200));
  EXPECT_EQ(a->PointColor(750, 750), kBlue);
  EXPECT_EQ(a->PointColor(750, 150), kRed);
  // The thin line shows it: smoothly enlarged, it is no longer pure red.
  const uint32_t thin = a->PointColor(750, 1350);
  EXPECT_NE(thin, kRed);
  EXPECT_GT(thin & 0xFF, (thin >> 8) & 0xFF);
  EXPECT_EQ(a->PointColor(750, 1450), kWhite);
  // A new picture is kept again and drawn anew on the next move.
  a->Cls();
  b->Cls();
  onBoth(scene);
  rootOne.windowHandle()->setScreen(one);
  rootOne.windowHandle()->setScreen(two);
  EXPECT_EQ(a->Image(), b->Image());
}
