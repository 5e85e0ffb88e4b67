#pragma once
// A started main window, for the tests of the Tyres and Aerodynamics pages;
// the tests choose their car in the car list.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtTest/QTest>

#include "app/rvd.h"
#include "model/aero_stuff.h"
#include "model/calc/car_table.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "support/gui_test.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace TyresAeroTest {

// Chooses a unit of a quantity the way the unit handlers leave the block.
inline void UseUnit(Units::DisplayQuantity q, int index) {
  const Units::UnitBlock b = Units::BlockForUnit(q, index);
  OptionsStuff::UnitBlock& block = OptionsStuff::Block(q);
  block.Unit = b.unit;
  block.Suffix = QString::fromStdString(b.suffix);
  block.Decimals = b.decimals;
  block.Factor = b.factor;
}

// A text no shown value may hold: NaN, infinity (or the huge number it would
// become) and a negative zero.
inline bool LooksBroken(const QString& text) {
  static const QRegularExpression bad(QStringLiteral("nan|inf|E\\+30[0-9]|-0(?![.0-9])"),
                                      QRegularExpression::CaseInsensitiveOption);
  return bad.match(text).hasMatch();
}

struct Fixture : TestSupport::ProgramFixture {
  RVD* w = nullptr;

  void SetUp() override {
    ProgramFixture::SetUp();
    w = Main();
  }
  template <typename T = QWidget>
  T* find(const char* name) {
    return TestSupport::findByName<T>(w, QLatin1String(name));
  }
  QString caption(const char* name) {
    auto* l = find<Ui::Label>(name);
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
  }
  // Every label of the Tyres and Aerodynamics pages that holds a value.
  QStringList BrokenLabels() {
    QStringList broken;
    for (QWidget* page : {static_cast<QWidget*>(w->Page[2]), static_cast<QWidget*>(w->Page[3])})
      for (auto* l : page->findChildren<Ui::Label*>())
        if (LooksBroken(l->text())) broken << l->objectName() + QStringLiteral(": ") + l->text();
    return broken;
  }
  // A user's step of a slider or bar by one arrow key.
  static void UserStep(QWidget* control, Qt::Key key) {
    control->setFocus();
    QTest::keyClick(control, key);
  }
};

}  // namespace TyresAeroTest
