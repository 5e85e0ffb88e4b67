#pragma once
// A started main window with a current car of the test's choosing, for the
// tests of the Tyres and Aerodynamics pages.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtTest/QTest>

#include "app/forms.h"
#include "app/locale_guard.h"
#include "app/rvd.h"
#include "model/aero_stuff.h"
#include "model/calc/car_table.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "support/gui_test.h"
#include "ui/dialogs.h"
#include "units/calc/number_text.h"
#include "units/options_stuff.h"

namespace TyresAeroTest {

class DotLocale : public Locale::Platform {
 public:
  QString QueryDecimal() override { return symbol; }
  void SetDecimal(const QString& s) override { symbol = s; }
  QString symbol = QStringLiteral(".");
};

// Copies a built-in car into the current car with its tyre geometry and
// pressure ranges, as the car loader does.
inline void UseCar(int row) {
  using namespace GlobalStuff;
  using namespace CarTable;
  const CarPreset& c = BuiltInCar(row);
  Power = c[F_Power];
  PowerRPM = c[F_PowerRPM];
  Torque = c[F_Torque];
  TorqueRPM = c[F_TorqueRPM];
  IdleRPM = NumText::RoundToInt32(c[F_IdleRPM]);
  Drivetrain = NumText::RoundToInt16(c[F_Drivetrain]);
  Gears = NumText::RoundToInt16(c[F_Gears]);
  Mass = NumText::RoundToInt32(c[F_Mass]);
  Dist = c[F_Dist];
  Cx = c[F_Cx];
  FTyreWidth = c[F_FTyreWidth];
  FTyreProfile = c[F_FTyreProfile];
  FWheelSize = NumText::RoundToInt16(c[F_FWheelSize]);
  FTrack = c[F_FTrack];
  RTyreWidth = c[F_RTyreWidth];
  RTyreProfile = c[F_RTyreProfile];
  RWheelSize = NumText::RoundToInt16(c[F_RWheelSize]);
  RTrack = c[F_RTrack];
  Wheelbase = c[F_Wheelbase];
  UnsprungMass = c[F_UnsprungMass];
  DrivetrainEff = c[F_DrivetrainEff];
  ReverseRatio = c[F_ReverseRatio];
  FrontalArea = c[F_FrontalArea];
  BodyCl = c[F_BodyCl];
  FPressureMin = NumText::RoundToInt16(c[F_FPressureMin]);
  FPressureMax = NumText::RoundToInt16(c[F_FPressureMax]);
  RPressureMin = NumText::RoundToInt16(c[F_RPressureMin]);
  RPressureMax = NumText::RoundToInt16(c[F_RPressureMax]);
  UndertrayType = NumText::RoundToInt16(c[F_UndertrayType]);
  FrontWingType = NumText::RoundToInt16(c[F_FrontWingType]);
  RearWingType = NumText::RoundToInt16(c[F_RearWingType]);
  const TyreGeometry g = CalcTyreGeometry(FTyreWidth, FTyreProfile, FWheelSize, RTyreWidth, RTyreProfile, RWheelSize);
  FTyreRadius = g.fRadius;
  FSidewall = g.fSidewall;
  RTyreRadius = g.rRadius;
  RSidewall = g.rSidewall;
  RVD* w = Forms::RVD();
  w->Select_PressureF->SetMin(FPressureMin);
  w->Select_PressureF->SetMax(FPressureMax);
  w->Select_PressureR->SetMin(RPressureMin);
  w->Select_PressureR->SetMax(RPressureMax);
}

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

struct Fixture : ::testing::Test {
  DotLocale locale;
  QStringList messages;
  RVD* w = nullptr;

  void SetUp() override {
    Locale::SetPlatform(&locale);
    Ui::SetMessageBoxHandler([this](const QString& text, const QString&) { messages << text; });
    w = Forms::RVD();
  }
  void TearDown() override {
    Forms::DestroyAll();
    Ui::SetMessageBoxHandler({});
    Locale::SetPlatform(nullptr);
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
