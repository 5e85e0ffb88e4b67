// The two gearing input panels: boxes and sliders bound both ways, the
// comma key, SuppressCalc, and the direction switch.
#include "gearing/gearing_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

using namespace GearingTest;
using GearingPanels = GearingPage;

QString boxText(Ui::TextBox* box) { return box->Text(); }

void type(Ui::TextBox* box, const QString& text) {
  for (QChar ch : text) QTest::keyClick(box, ch.toLatin1());
}

TEST_F(GearingPanels, OneCalculationIsOneTableRewrite) {
  EXPECT_EQ(calculations([] { GearingStuff::CheckRatioInputs(); }), 1);
  EXPECT_EQ(calculations([] { GearingStuff::CheckSpeedInputs(); }), 1);
}

TEST_F(GearingPanels, OneSliderMoveGivesOneCalculation) {
  Ui::Slider* slider = w->Select_Ratio[3];
  QSignalSpy scrolls(slider, &Ui::Slider::Scroll);
  const QString speed3 = caption("Speed3");
  EXPECT_EQ(calculations([&] { QTest::keyClick(slider, Qt::Key_PageDown); }), 1);
  EXPECT_EQ(scrolls.count(), 1);
  EXPECT_EQ(slider->Value(), 1600);
  EXPECT_EQ(boxText(w->Gear[3]), "1.6");
  EXPECT_NE(caption("Speed3"), speed3);
  EXPECT_EQ(calculations([&] { QTest::keyClick(slider, Qt::Key_Right); }), 1);
  EXPECT_EQ(boxText(w->Gear[3]), "1.61");
  EXPECT_FALSE(GlobalStuff::SuppressCalc);

  // A target-speed slider writes whole numbers.
  EXPECT_EQ(calculations([&] { QTest::keyClick(w->Select_Speed[2], Qt::Key_Right); }), 1);
  EXPECT_EQ(boxText(w->B_Speed[2]), "24");
}

TEST_F(GearingPanels, TypedCommaBecomesAPoint) {
  Ui::TextBox* box = w->Gear[1];
  box->selectAll();
  type(box, QStringLiteral("3"));
  EXPECT_EQ(boxText(box), "3");
  EXPECT_EQ(w->Select_Ratio[1]->Value(), 3000);
  type(box, QStringLiteral(","));
  EXPECT_EQ(boxText(box), "3.");  // the slider is already at 3000: nothing is written back
  type(box, QStringLiteral("5"));
  EXPECT_EQ(boxText(box), "3.5");
  EXPECT_EQ(w->Select_Ratio[1]->Value(), 3500);

  // Every one of the fourteen boxes, and only the comma.
  std::vector<Ui::TextBox*> boxes = {w->GearF, w->B_Final};
  for (int g = 1; g <= 6; ++g) {
    boxes.push_back(w->Gear[g]);
    boxes.push_back(w->B_Speed[g]);
  }
  for (Ui::TextBox* b : boxes) {
    b->SetText(QStringLiteral("7"));
    b->end(false);
    type(b, QStringLiteral(","));
    EXPECT_EQ(boxText(b), "7.") << b->objectName().toStdString();
    type(b, QStringLiteral("a"));
    EXPECT_EQ(boxText(b), "7.a") << b->objectName().toStdString();
  }
}

// A paste over a box's text keeps as many of its leading characters as the
// five a box takes, and moves the slider like typing.
TEST_F(GearingPanels, APasteTakesTheFiveCharactersABoxTakes) {
  struct Case {
    Ui::TextBox* box;
    Ui::Slider* slider;
    const char* pasted;
    const char* shown;  // after the slider's write-back
    int value;
  };
  const Case cases[] = {
      {w->Gear[1], w->Select_Ratio[1], "3.14159", "3.141", 3141},
      {w->GearF, w->Select_FinalDrive1, "4.56789", "4.567", 4567},
      {w->B_Speed[1], w->Select_Speed[1], "57.6123", "58", 58},
      {w->B_Final, w->Select_FinalDrive2, "3.9999999", "3.999", 3999},
      {w->Gear[6], w->Select_Ratio[6], "1e300", "1e300", 7500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    QGuiApplication::clipboard()->setText(QLatin1String(c.pasted));
    c.box->selectAll();
    QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxText(c.box), c.shown);
    EXPECT_EQ(c.slider->Value(), c.value);
  }
}

TEST_F(GearingPanels, DeletingTheLastDigitLeavesTheSliderText) {
  Ui::TextBox* box = w->Gear[1];
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);  // "3.5" -> "3." -> slider 3000 -> "3"
  EXPECT_EQ(boxText(box), "3");
  EXPECT_EQ(w->Select_Ratio[1]->Value(), 3000);
}

TEST_F(GearingPanels, CodeWritesSnapToTheSlider) {
  w->B_Speed[1]->SetText(QStringLiteral("20"));
  w->B_Speed[1]->SetText(QStringLiteral("16.5"));
  EXPECT_EQ(boxText(w->B_Speed[1]), "16");  // halves to even
  w->B_Speed[1]->SetText(QStringLiteral("17.5"));
  EXPECT_EQ(boxText(w->B_Speed[1]), "18");
  w->Gear[2]->SetText(QStringLiteral("2.41234"));
  EXPECT_EQ(w->Select_Ratio[2]->Value(), 2412);
  EXPECT_EQ(boxText(w->Gear[2]), "2.412");
}

TEST_F(GearingPanels, SuppressCalcKeepsCodeWritesQuiet) {
  const QString speed1 = caption("Speed1");
  GlobalStuff::SuppressCalc = true;
  EXPECT_EQ(calculations([&] { w->Gear[1]->SetText(QStringLiteral("3.2")); }), 0);
  EXPECT_EQ(w->Select_Ratio[1]->Value(), 3200);  // the slider follows all the same
  EXPECT_EQ(calculations([&] { w->B_Final->SetText(QStringLiteral("4.5")); }), 0);
  EXPECT_EQ(w->Select_FinalDrive2->Value(), 4500);
  GlobalStuff::SuppressCalc = false;
  EXPECT_EQ(caption("Speed1"), speed1);

  // A box write that moves the slider runs the calculation from the inner and
  // the outer handler alike; one that does not move it runs it once.
  EXPECT_EQ(calculations([&] { w->Gear[1]->SetText(QStringLiteral("3.45678")); }), 2);
  EXPECT_EQ(calculations([&] { w->Gear[1]->SetText(QStringLiteral("3.4570")); }), 1);
  EXPECT_FALSE(GlobalStuff::SuppressCalc);
}

TEST_F(GearingPanels, BoxOutsideItsSliderRangeKeepsItsText) {
  struct Case {
    Ui::TextBox* box;
    Ui::Slider* slider;
    const char* text;
    int value;
  };
  const Case cases[] = {
      {w->Gear[1], w->Select_Ratio[1], "9", 7500},     {w->Gear[1], w->Select_Ratio[1], "0.3", 500},
      {w->Gear[1], w->Select_Ratio[1], "", 500},       {w->Gear[1], w->Select_Ratio[1], "1e300", 7500},
      {w->GearF, w->Select_FinalDrive1, "-2", 500},    {w->B_Speed[1], w->Select_Speed[1], "999", 200},
      {w->B_Speed[1], w->Select_Speed[1], "0", 1},     {w->B_Final, w->Select_FinalDrive2, "12", 7500},
  };
  for (const Case& c : cases) {
    c.box->SetText(QStringLiteral("2"));
    c.box->SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(boxText(c.box), c.text);
    EXPECT_EQ(c.slider->Value(), c.value) << c.text;
  }
  // The calculation reads the box, not the slider.
  w->Gear[1]->SetText(QStringLiteral("9"));
  EXPECT_EQ(caption("RPM1"), "12581 rpm");  // 7033 x (9 / 2.4)^0.44
}

TEST_F(GearingPanels, RaisedFinalDriveAgreesInBoxSliderAndTable) {
  w->Direction2->SetValue(true);
  // A first gear this slow needs more than 7.5 at final drive 4.
  const int runs = calculations([&] { w->B_Speed[1]->SetText(QStringLiteral("10")); });
  EXPECT_EQ(runs, 1);  // inside the box's calculation the raised drive only moves the slider
  const double raised = number(boxText(w->B_Final));
  EXPECT_GT(raised, 4.0);
  EXPECT_LE(raised, 7.5);
  EXPECT_EQ(w->Select_FinalDrive2->Value(), NumText::RoundToInt32(raised * 1000));
  EXPECT_EQ(boxText(w->B_Final), QString::fromStdString(NumText::DoubleText(w->Select_FinalDrive2->Value() / 1000.0)));
  EXPECT_EQ(GearingStuff::FinalDrive[1], static_cast<float>(raised));
  EXPECT_LE(number(caption("B_Gear1")), 7.5);
  EXPECT_NE(colour("B_Gear1"), 255u);

  // Started elsewhere (SuppressCalc clear), the rewrite of B_Final runs the
  // speed check once more, nested.
  GlobalStuff::SuppressCalc = true;
  w->B_Final->SetText(QStringLiteral("4"));
  GlobalStuff::SuppressCalc = false;
  EXPECT_EQ(calculations([] { GearingStuff::CheckSpeedInputs(); }), 2);
  EXPECT_EQ(w->Select_FinalDrive2->Value(), NumText::RoundToInt32(number(boxText(w->B_Final)) * 1000));
}

TEST_F(GearingPanels, DirectionSwitchBothWays) {
  RVD* window = w;
  window->show();
  const auto front = [&] {
    QWidget* at = window->Page[1]->childAt(window->CalcSpeeds->geometry().center());
    while (at && at != window->CalcSpeeds && at != window->CalcRatios) at = at->parentWidget();
    return at;
  };
  window->Select_Page->SetSelectedIndex(2);
  EXPECT_EQ(window->Direction1->text(), "Ratios ==> Speeds");
  EXPECT_EQ(window->Direction2->text(), "Speeds ==> Ratios");
  EXPECT_EQ(front(), window->CalcSpeeds);

  w->GearF->SetText(QStringLiteral("4.2"));
  const float v1 = GearingStuff::GearSpeeds[0][1];
  const float v3 = GearingStuff::GearSpeeds[0][3];
  GlobalStuff::SuppressCalc = true;
  w->B_Speed[1]->SetText(QString::number(NumText::RoundToInt32(v1) + 3));
  w->B_Speed[3]->SetText(QString::number(NumText::RoundToInt32(v3)));  // where the carried speed rounds to
  GlobalStuff::SuppressCalc = false;

  EXPECT_EQ(calculations([&] { QTest::mouseClick(w->Direction2, Qt::LeftButton); }), 1);
  EXPECT_FALSE(GearingStuff::RatiosToSpeeds);
  EXPECT_EQ(front(), window->CalcRatios);
  EXPECT_EQ(w->Select_FinalDrive2->Value(), 4200);
  EXPECT_EQ(boxText(w->B_Final), "4.2");
  // A slider that moves turns the carried speed into its whole number; one
  // that stays keeps every digit.
  EXPECT_EQ(boxText(w->B_Speed[1]), QString::number(NumText::RoundToInt32(v1)));
  EXPECT_EQ(boxText(w->B_Speed[3]), QString::fromStdString(NumText::DoubleText(static_cast<double>(v3))));
  EXPECT_GT(boxText(w->B_Speed[3]).size(), 6);
  EXPECT_FALSE(caption("B_Gear1").isEmpty());
  EXPECT_NEAR(number(caption("B_Gear1")), 3.5, 0.2);

  EXPECT_EQ(calculations([&] { QTest::mouseClick(w->Direction1, Qt::LeftButton); }), 1);
  EXPECT_TRUE(GearingStuff::RatiosToSpeeds);
  EXPECT_EQ(front(), window->CalcSpeeds);
  EXPECT_EQ(w->Select_FinalDrive1->Value(), 4200);
  for (int n = 1; n <= 5; ++n) {
    // The ratios found from the speeds, to the slider's three decimals.
    EXPECT_NEAR(number(boxText(w->Gear[n])), GearingStuff::GearRatios[1][n], 0.0005) << n;
    EXPECT_EQ(boxText(w->Gear[n]), QString::fromStdString(NumText::DoubleText(w->Select_Ratio[n]->Value() / 1000.0)));
  }
  // In the km/h unit the speeds are carried over converted.
  useSpeedUnit(1);
  GearingStuff::CheckRatioInputs();
  w->Direction2->SetValue(true);
  EXPECT_EQ(boxText(w->B_Speed[2]), QString::number(NumText::RoundToInt32(GearingStuff::GearSpeeds[0][2] * 3.6)));
}

}  // namespace
