// Slider and ScrollBar share their value semantics: every test here runs on both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/geometry.h"

namespace {

template <typename Control>
std::unique_ptr<Control> make(QWidget* parent, const char* name);

template <>
std::unique_ptr<Ui::Slider> make(QWidget* parent, const char* name) {
  return std::make_unique<Ui::Slider>(parent, QString::fromLatin1(name));
}

template <>
std::unique_ptr<Ui::ScrollBar> make(QWidget* parent, const char* name) {
  return std::make_unique<Ui::ScrollBar>(parent, QString::fromLatin1(name), Qt::Horizontal);
}

using Strings = std::vector<std::string>;

// Keeps what a control raises, in order, in `seen` (which outlives it).
template <typename Control>
void record(Control* c, Strings& seen) {
  QObject::connect(c, &Control::Scroll, [&seen] { seen.push_back("Scroll"); });
  QObject::connect(c, &Control::Change, [&seen] { seen.push_back("Change"); });
}

template <typename Control>
class SliderValueTest : public ::testing::Test {};

using Controls = ::testing::Types<Ui::Slider, Ui::ScrollBar>;
TYPED_TEST_SUITE(SliderValueTest, Controls);

}  // namespace

TYPED_TEST(SliderValueTest, RangeWritesRaiseNothingAndTakeTheNearestEnd) {
  QWidget root;
  Strings seen;
  auto c = make<TypeParam>(&root, "Select_PressureR");
  c->SetMin(0);
  c->SetMax(99);
  record(c.get(), seen);
  c->SetMin(126);  // above the value and the maximum: both follow
  EXPECT_EQ(c->Min(), 126);
  EXPECT_EQ(c->Max(), 126);
  EXPECT_EQ(c->Value(), 126);
  c->SetMax(380);
  EXPECT_EQ(c->Value(), 126);
  EXPECT_TRUE(seen.empty());
  c->SetValue(300);
  EXPECT_EQ(seen, Strings{"Change"});
  seen.clear();
  c->SetMax(200);  // below the value
  EXPECT_EQ(c->Value(), 200);
  c->SetMin(250);  // the maximum follows
  EXPECT_EQ(c->Max(), 250);
  EXPECT_EQ(c->Value(), 250);
  c->SetValue(250);   // unchanged
  c->SetValue(9999);  // brought to the end it already stands at
  EXPECT_EQ(c->Value(), 250);
  EXPECT_TRUE(seen.empty());
  c->SetValue(-5);  // a real change after quiet range writes
  EXPECT_EQ(c->Value(), 250);
  c->SetMin(0);
  c->SetValue(-5);
  EXPECT_EQ(c->Value(), 0);
  EXPECT_EQ(seen, Strings{"Change"});
}

TYPED_TEST(SliderValueTest, KeysMouseAndWheelAreTheUsersAndCodeWritesAreNot) {
  QWidget root;
  Strings seen;
  auto c = make<TypeParam>(&root, "ZoomCPS");
  Ui::Place(c.get(), 0, 0, 3735, 375);
  c->SetMax(100);
  c->SetSmallChange(1);
  c->SetLargeChange(10);
  c->SetValue(50);
  root.show();
  record(c.get(), seen);
  c->setFocus();
  QTest::keyClick(c.get(), Qt::Key_Right);  // a scroll bar's keys run the other way
  EXPECT_EQ(std::abs(c->Value() - 50), 1);
  EXPECT_EQ(seen, (Strings{"Scroll", "Change"}));
  seen.clear();
  int before = c->Value();
  QTest::mouseClick(c.get(), Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 3, c->height() / 2));
  EXPECT_GT(c->Value(), before);
  EXPECT_EQ(seen, (Strings{"Scroll", "Change"}));
  seen.clear();
  before = c->Value();
  QWheelEvent wheel(QPointF(10, 10), c->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c.get(), &wheel);
  EXPECT_NE(c->Value(), before);
  EXPECT_EQ(seen, (Strings{"Scroll", "Change"}));
  seen.clear();
  c->SetValue(c->Value() + 1);
  EXPECT_EQ(seen, Strings{"Change"});
}

// The user's input counts for the control it is delivered to only: another
// control a handler writes to raises Change alone, and so does the moved
// control itself when its handler writes it.
TYPED_TEST(SliderValueTest, WritesByHandlersOfTheUsersMoveAreCodeWrites) {
  QWidget root;
  Strings movedSeen, followerSeen;
  auto moved = make<TypeParam>(&root, "Select_FinalDrive1");
  auto follower = make<TypeParam>(&root, "Select_FinalDrive2");
  moved->SetMax(200);
  follower->SetMax(200);
  moved->SetValue(100);
  record(moved.get(), movedSeen);
  record(follower.get(), followerSeen);
  QObject::connect(moved.get(), &TypeParam::Scroll, [&] {
    follower->SetValue(moved->Value());
    moved->SetValue(7);
  });
  moved->setFocus();
  QTest::keyClick(moved.get(), Qt::Key_Right);
  EXPECT_EQ(moved->Value(), 7);
  EXPECT_EQ(std::abs(follower->Value() - 100), 1);
  EXPECT_EQ(movedSeen, (Strings{"Scroll", "Change", "Change"}));
  EXPECT_EQ(followerSeen, Strings{"Change"});
}

namespace {

// The centre of the handle of a slider or a scroll bar, as the style places it.
QPoint handleCentre(QAbstractSlider* s, QStyle::ComplexControl control, QStyle::SubControl handle) {
  QStyleOptionSlider opt;
  opt.initFrom(s);
  opt.orientation = s->orientation();
  opt.minimum = s->minimum();
  opt.maximum = s->maximum();
  opt.sliderPosition = s->sliderPosition();
  opt.sliderValue = s->value();
  opt.singleStep = s->singleStep();
  opt.pageStep = s->pageStep();
  opt.subControls = QStyle::SC_All;
  return s->style()->subControlRect(control, &opt, handle, s).center();
}
QPoint handleCentre(Ui::Slider* s) { return handleCentre(s, QStyle::CC_Slider, QStyle::SC_SliderHandle); }
QPoint handleCentre(Ui::ScrollBar* s) { return handleCentre(s, QStyle::CC_ScrollBar, QStyle::SC_ScrollBarSlider); }

// `steps` times "Scroll", "Change".
Strings userSteps(int steps) {
  Strings out;
  for (int i = 0; i < steps; ++i) {
    out.push_back("Scroll");
    out.push_back("Change");
  }
  return out;
}

}  // namespace

// Each step of a held click on the groove (Qt's repeat timer pages on while
// the button is down), of a held arrow key (the keyboard's auto-repeat), of
// the wheel and of a drag raises Scroll and then Change; pressing and letting
// go raise nothing of their own.
TYPED_TEST(SliderValueTest, EachStepOfAHeldClickAHeldKeyTheWheelAndADragIsTheUsers) {
  QWidget root;
  Strings seen;
  auto c = make<TypeParam>(&root, "Select_Ratio4");
  Ui::Place(c.get(), 0, 0, 3735, 375);
  c->SetMax(1000);
  c->SetSmallChange(1);
  c->SetLargeChange(10);
  c->SetValue(0);
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  record(c.get(), seen);

  // Held on the groove well beyond the handle (and short of a scroll bar's arrow).
  const QPoint groove(c->width() * 3 / 4, c->height() / 2);
  QTest::mousePress(c.get(), Qt::LeftButton, Qt::NoModifier, groove);
  EXPECT_EQ(seen, userSteps(1));  // the press pages once at once
  QTest::qWait(800);              // then the repeat sets in
  QTest::mouseRelease(c.get(), Qt::LeftButton, Qt::NoModifier, groove);
  const int paged = c->Value() / 10;
  EXPECT_EQ(c->Value(), paged * 10);
  EXPECT_GE(paged, 3);
  EXPECT_EQ(seen, userSteps(paged));
  seen.clear();
  QTest::qWait(200);  // nothing more once the button is up
  EXPECT_TRUE(seen.empty());

  // An arrow key held down: the first press and the auto-repeated ones.
  c->setFocus();
  int before = c->Value();
  for (int i = 0; i < 4; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
    QApplication::sendEvent(c.get(), &press);
  }
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(c.get(), &release);
  EXPECT_EQ(std::abs(c->Value() - before), 4);
  EXPECT_EQ(seen, userSteps(4));
  seen.clear();

  // Three notches of the wheel.
  before = c->Value();
  for (int i = 0; i < 3; ++i) {
    QWheelEvent wheel(QPointF(10, 10), c->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.get(), &wheel);
  }
  EXPECT_NE(c->Value(), before);
  EXPECT_EQ(seen, userSteps(3));
  seen.clear();

  // A drag of the handle by three moves; moving back to where the value was
  // raises nothing.
  const QPoint handle = handleCentre(c.get());
  QTest::mousePress(c.get(), Qt::LeftButton, Qt::NoModifier, handle);
  EXPECT_TRUE(seen.empty());
  for (int i = 1; i <= 3; ++i) QTest::mouseMove(c.get(), handle + QPoint(20 * i, 0));
  EXPECT_EQ(seen, userSteps(3));
  seen.clear();
  QTest::mouseRelease(c.get(), Qt::LeftButton, Qt::NoModifier, handle + QPoint(60, 0));
  EXPECT_TRUE(seen.empty());

  c->SetValue(c->Value() + 1);
  EXPECT_EQ(seen, Strings{"Change"});
}
