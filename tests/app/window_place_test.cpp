// Where the main window and the options window open: centred on the screen's
// available area, but never further up or left than its top-left corner, so
// that a window larger than the screen keeps its menu bar and its left edge
// on it. CTest runs these tests once more on a screen at twice the scale
// (the offscreen screen of 800 x 800 pixels becomes 400 x 400), smaller than
// either window both ways.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/forms.h"
#include "app/rvd.h"
#include "support/gui_test.h"
#include "ui/geometry.h"
#include "units/options_panel.h"

namespace {

struct Placing {
  QRect area;
  QSize window;
  QPoint at;
};

struct WindowPlaceOnScreen : TestSupport::ProgramFixture {};

}  // namespace

TEST(WindowPlace, CentredOnTheAreaButNeverAboveOrLeftOfIt) {
  const Placing cases[] = {
      // Where the window fits, nothing changes: plain centring.
      {QRect(0, 0, 1920, 1040), QSize(660, 645), QPoint(630, 197)},
      {QRect(0, 0, 660, 645), QSize(660, 645), QPoint(0, 0)},
      // 1366 x 768 at a scale of 1.25, a panel at the bottom.
      {QRect(0, 0, 1093, 590), QSize(660, 645), QPoint(216, 0)},
      // 1600 x 1200 at a scale of 2.
      {QRect(0, 0, 800, 600), QSize(660, 645), QPoint(70, 0)},
      // Smaller both ways; a panel at the top or the left moves the corner.
      {QRect(0, 0, 533, 400), QSize(660, 645), QPoint(0, 0)},
      {QRect(0, 32, 800, 568), QSize(660, 645), QPoint(70, 32)},
      {QRect(48, 0, 752, 600), QSize(800, 400), QPoint(48, 100)},
      // A second screen to the right of the first and below its top.
      {QRect(1920, 200, 1024, 500), QSize(660, 645), QPoint(2102, 200)},
  };
  for (const Placing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width() << " x " << c.window.height() << " on (" << c.area.x() << ", "
                                    << c.area.y() << ", " << c.area.width() << " x " << c.area.height() << ")");
    EXPECT_EQ(Ui::CentredIn(c.area, c.window), c.at);
  }
}

// The windows themselves, on whatever screen the test runs.
TEST_F(WindowPlaceOnScreen, TheMainAndTheOptionsWindowOpenOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget* const windows[] = {Main(), Forms::OptionsPanel()};
  for (QWidget* w : windows) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QPoint expected(
        w->width() > area.width() ? area.left() : area.left() + (area.width() - w->width()) / 2,
        w->height() > area.height() ? area.top() : area.top() + (area.height() - w->height()) / 2);
    EXPECT_EQ(w->pos(), expected) << "screen " << area.width() << " x " << area.height() << ", window "
                                  << w->width() << " x " << w->height();
  }
  // On the scaled screen both windows are larger than the screen both ways.
  if (qgetenv("QT_SCALE_FACTOR") == "2") {
    for (QWidget* w : windows) {
      EXPECT_GT(w->width(), area.width());
      EXPECT_GT(w->height(), area.height());
      EXPECT_EQ(w->pos(), area.topLeft());
    }
  }
}
