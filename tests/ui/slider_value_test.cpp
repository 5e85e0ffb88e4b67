// Slider and ScrollBar share their value semantics: every test here runs on both.
#include <gtest/gtest.h>

#include <QApplication>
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
