// The program's graphs and pictures when the main window moves to a screen at
// device pixel ratio 2: every surface is drawn anew in device pixels, reads
// back the colours of the ratio-1 picture at the same layout points, and
// equals the picture the program draws there itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

#include <vector>

#include "app/rvd.h"
#include "support/gui_test.h"
#include "ui/controls.h"
#include "ui/drawing_surface.h"
#include "ui/hidpi/screens.h"
#include "ui/geometry.h"

namespace {

// Checks that the main window's graphs, pictures and tab icons follow a change of screen from
// device pixel ratio 1 to 2. SetUp() puts the window on the ratio-1 screen with one car chosen, so
// each test starts from the same drawing and makes the move itself with setScreen(). The graph
// tests compare by index into surfaces(): one samples colours at layout points before and after
// the move, the other compares whole images taken after the move and after a redraw. The picture
// test compares what is shown with the resource files.
class GraphsOnTwoScreens : public TestSupport::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Screen() gives null for a name it does not find, and the assertions below then end SetUp()
    // before the pointers are used; a fatal failure here also keeps the test body from running.
    one = HiDpiTest::Screen("ratio1");
    two = HiDpiTest::Screen("ratio2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    w = Main();
    ChooseCar("Nerra Sprint");
    w->move(one->geometry().topLeft() + QPoint(20, 20));
    w->show();
    // Must follow show(): a widget that has no native window yet has a null windowHandle().
    w->windowHandle()->setScreen(one);
    ASSERT_EQ(w->devicePixelRatioF(), 1.0);
  }

  // The order is fixed, so index k means the same graph in every call and in the vectors the tests
  // fill from it.
  std::vector<Ui::DrawingSurface*> surfaces() const {
    return {w->TorquePowerPlot, w->SpeedPlot, w->TorquePlot, w->TractiveEffortPlot, w->SpeedTimeGraph, w->CPS, w->SV};
  }

  // The colour at the centre of every layout pixel.
  static std::vector<uint32_t> colours(const Ui::DrawingSurface* s) {
    // Filled row by row: the point (x, y) lands at y * width + x, as the readers of this vector
    // expect.
    std::vector<uint32_t> out;
    for (int y = 0; y < s->height(); ++y)
      for (int x = 0; x < s->width(); ++x)
        out.push_back(s->PointColor(x * Ui::kTwipsPerPixel + 7, y * Ui::kTwipsPerPixel + 7));
    return out;
  }

  QScreen* one = nullptr;
  QScreen* two = nullptr;
  RVD* w = nullptr;
};

TEST_F(GraphsOnTwoScreens, EveryGraphReadsBackTheSameColoursAtBothRatios) {
  // Has to be filled before setScreen(), while the surfaces still hold their ratio-1 drawing.
  std::vector<std::vector<uint32_t>> before;
  for (Ui::DrawingSurface* s : surfaces()) before.push_back(colours(s));
  w->windowHandle()->setScreen(two);
  ASSERT_EQ(w->devicePixelRatioF(), 2.0);
  for (size_t k = 0; k < surfaces().size(); ++k) {
    const Ui::DrawingSurface* s = surfaces()[k];
    SCOPED_TRACE(s->objectName().toStdString());
    EXPECT_EQ(s->Image().size(), 2 * s->size());
    const std::vector<uint32_t> after = colours(s);
    const std::vector<uint32_t>& was = before[k];
    // Taken after the move but also used to index the earlier colours, so the layout size must be
    // the same at both ratios.
    const int width = s->width(), height = s->height();
    auto at = [&](int x, int y) { return was[static_cast<size_t>(y * width + x)]; };
    int inked = 0, differing = 0, inside = 0;
    // The outermost pixels are skipped so that the 3 by 3 neighbourhood read below stays within
    // the vector.
    for (int y = 1; y + 1 < height; ++y)
      for (int x = 1; x + 1 < width; ++x) {
        const uint32_t colour = at(x, y);
        inked += colour != 0xFFFFFF;
        if (after[static_cast<size_t>(y * width + x)] == colour) continue;
        ++differing;
        // Only edge pixels of slanted lines and of text may move.
        bool edge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) edge = edge || at(x + dx, y + dy) != colour;
        // Counts a changed pixel whose nine earlier colours were all equal: a flat area that
        // changed, which no shifted edge explains.
        inside += !edge;
      }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(inside, 0);
    // Integer division: 1020 inked pixels allow 20 differing ones, and fewer than 50 allow none.
    EXPECT_LE(differing, inked / 50) << differing << " of " << inked;
  }
}

TEST_F(GraphsOnTwoScreens, GraphsRedrawnAfterAMoveEqualThoseDrawnThere) {
  w->windowHandle()->setScreen(two);
  std::vector<QImage> moved;
  // copy() gives the vector its own pixels, which the redraws below cannot touch.
  for (Ui::DrawingSurface* s : surfaces()) moved.push_back(s->Image().copy());
  ChooseCar("Valto Coupe");  // every graph drawn anew at ratio 2
  ChooseCar("Nerra Sprint");
  for (size_t k = 0; k < surfaces().size(); ++k) {
    SCOPED_TRACE(surfaces()[k]->objectName().toStdString());
    EXPECT_EQ(surfaces()[k]->Image().devicePixelRatio(), 2.0);
    EXPECT_EQ(surfaces()[k]->Image(), moved[k]);
  }
}

TEST_F(GraphsOnTwoScreens, PicturesAndIconsComeFromTheVariantForTheRatio) {
  const QImage logo(QStringLiteral(":/pictures/kdr_logo.png")), logo2(QStringLiteral(":/pictures/kdr_logo@2x.png"));
  const QImage title2(QStringLiteral(":/pictures/title@2x.png"));
  // Image equality also compares the format, so both sides are brought to one format first.
  auto same = [](const QPixmap& shown, const QImage& file) {
    return shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           file.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  // repaint() paints at once instead of waiting for the event loop, so the pixmap read next
  // belongs to the current ratio.
  w->KDRLogo->repaint();
  EXPECT_EQ(w->KDRLogo->pixmap().devicePixelRatio(), 1.0);
  EXPECT_TRUE(same(w->KDRLogo->pixmap(), logo));

  w->windowHandle()->setScreen(two);
  w->KDRLogo->repaint();
  EXPECT_EQ(w->KDRLogo->pixmap().devicePixelRatio(), 2.0);
  EXPECT_TRUE(same(w->KDRLogo->pixmap(), logo2));
  EXPECT_TRUE(same(w->TitleImage->pixmap(), title2));
  // Tabs ask their icons at the window's ratio.
  const char* tabs[] = {"tab_info", "tab_gearing", "tab_tyres", "tab_aero"};
  for (int k = 0; k < 4; ++k) {
    // The size is in layout pixels: 32 by 32 at ratio 2 gives the 64 by 64 pixmap expected below.
    const QPixmap icon = w->Select_Page->tabIcon(k).pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64)) << tabs[k];
    EXPECT_TRUE(same(icon, QImage(QStringLiteral(":/icons/%1@2x.png").arg(QLatin1String(tabs[k]))))) << tabs[k];
    EXPECT_TRUE(same(w->Select_Page->tabIcon(k).pixmap(QSize(32, 32), 1.0),
                     QImage(QStringLiteral(":/icons/%1.png").arg(QLatin1String(tabs[k])))))
        << tabs[k];
  }
  const QList<QSize> sizes = w->windowIcon().availableSizes();
  for (int side : {32, 64, 128}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;

  // Back on the first screen, the pictures are the 1x drawings again.
  w->windowHandle()->setScreen(one);
  w->KDRLogo->repaint();
  EXPECT_TRUE(same(w->KDRLogo->pixmap(), logo));
}

}  // namespace
