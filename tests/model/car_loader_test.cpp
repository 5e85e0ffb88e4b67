/*
 * Checks what happens in the main window when a car is chosen: its figures go into shared globals,
 * and gear rows, reverse controls, aero panels and pressure sliders adjust to it. Cars come from
 * the built-in table or from a custom record, and a name found in neither leaves the current car
 * in place. The Loading flag separates two stages: the globals, sliders and visibility are set
 * regardless, while the refresh of calculated texts is skipped as long as it is true. Because the
 * state is global, the tests switch cars in sequence to show that nothing of the previous car
 * remains.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <iterator>

#include "app/rvd.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"

using namespace GlobalStuff;

namespace {

// Holds the main window for the tests. Visibility is asked relative to that window, so the answers
// do not depend on whether it is on screen.
struct CarLoaderFixture : TestSupport::ProgramFixture {
  RVD* w = nullptr;
  void SetUp() override {
    ProgramFixture::SetUp();
    w = Main();
  }
  bool shown(QWidget* c) const { return c->isVisibleTo(w); }
  // Forward rows shown in both panels, checked control by control.
  int rowsShown() const {
    int rows = 0;
    for (int g = 1; g <= 6; ++g) {
      const bool a = w->Gear[g]->isVisibleTo(w), b = w->B_Speed[g]->isVisibleTo(w);
      EXPECT_EQ(a, b) << "gear " << g;
      EXPECT_EQ(w->Select_Ratio[g]->isVisibleTo(w), a);
      EXPECT_EQ(w->Select_Speed[g]->isVisibleTo(w), a);
      // Row captions for gears 1 to 6 sit at indexes 8 to 13; index 14 belongs to reverse.
      EXPECT_EQ(w->GearingLabel[7 + g]->isVisibleTo(w), a);
      EXPECT_EQ(w->Label_SPD[g]->isVisibleTo(w), a);
      if (a) ++rows;
    }
    return rows;
  }
};

}  // namespace

TEST_F(CarLoaderFixture, StartUpCarIsNerraSprintWithItsTyreGeometry) {
  EXPECT_EQ(Power, 86.0f);
  EXPECT_EQ(Gears, 5);
  EXPECT_EQ(Mass, 1027);
  EXPECT_EQ(FWheelSize, 15);
  // (185 * 0.5 / 5 + 15 * 2.54) / 200 = 0.283 m. The front is checked to double precision, the
  // rear two lines below to float precision.
  EXPECT_NEAR(FTyreRadius, 0.283, 1e-12);
  EXPECT_NEAR(FSidewall, 0.0925, 1e-12);
  EXPECT_NEAR(RTyreRadius, 0.283f, 1e-6);
  // The reverse ratio appears in both gearing panels, and the two must agree.
  EXPECT_EQ(w->GearR->text(), "7.5");
  EXPECT_EQ(w->GearR2->text(), "7.5");
  // Pressures start at the car's minimum.
  EXPECT_EQ(w->Select_PressureF->Min(), 126);
  EXPECT_EQ(w->Select_PressureF->Max(), 380);
  EXPECT_EQ(w->Select_PressureF->Value(), 126);
  EXPECT_EQ(w->Select_PressureR->Value(), 106);
  EXPECT_EQ(rowsShown(), 5);
  EXPECT_FALSE(shown(w->AeroPanel[5]));
  EXPECT_FALSE(shown(w->Select_AeroSpeed_TyreTab));
}

TEST_F(CarLoaderFixture, RowsAndPanelsFollowTheCar) {
  struct Case { const char* car; int rows; bool reverse, undertray, frontWing, rearWing; };
  // The four-gear car returns at the end, after one with six gears and wings, to show that rows
  // and panels are hidden again as well as shown.
  const Case cases[] = {
      {"Mippa Mini", 4, true, false, false, false},  {"Lumo Light", 6, true, false, false, false},
      {"Bolt Single", 6, false, false, false, false}, {"Valto Coupe", 5, true, false, false, false},
      {"Strada Junior", 6, true, true, true, true},   {"Mippa Mini", 4, true, false, false, false},
  };
  for (const Case& c : cases) {
    ChooseCar(c.car);
    EXPECT_EQ(rowsShown(), c.rows) << c.car;
    // The casts give the list one common element type, since the controls are of different widget
    // classes.
    for (QWidget* r : {(QWidget*)w->GearR, (QWidget*)w->RPMR, (QWidget*)w->SpeedR, (QWidget*)w->TorqueR,
                       (QWidget*)w->GearR2, (QWidget*)w->SpeedR2, (QWidget*)w->RPMR2, (QWidget*)w->B_TorqueR,
                       (QWidget*)w->GearingLabel[14], (QWidget*)w->GearingLabel[29]})
      EXPECT_EQ(shown(r), c.reverse) << c.car << " " << r->objectName().toStdString();
    EXPECT_EQ(shown(w->AeroPanel[5]), c.undertray) << c.car;
    EXPECT_EQ(shown(w->AeroPanel[6]), c.frontWing) << c.car;
    EXPECT_EQ(shown(w->Select_FrontWingAngle), c.frontWing) << c.car;
    EXPECT_EQ(shown(w->WingAngleRear), c.rearWing) << c.car;
    EXPECT_EQ(shown(w->AeroLabel[2]), c.rearWing) << c.car;
    // The speed controls on the tyre tab are shared by the aero parts, so one part is enough to
    // show them.
    EXPECT_EQ(shown(w->TyreLabel[0]), c.undertray || c.frontWing || c.rearWing) << c.car;
    EXPECT_EQ(shown(w->AeroSpeed_TyreTab), c.undertray || c.frontWing || c.rearWing) << c.car;
  }
}

TEST_F(CarLoaderFixture, ACustomPresetWithTwoGearsKeepsRowsOneAndTwo) {
  float record[kCarFields];
  // Works on a copy, so the built-in table stays unchanged for the tests that follow.
  std::copy(std::begin(CarData[1]), std::end(CarData[1]), record);
  record[CarTable::F_Gears] = 2;
  // A reverse ratio of 1 marks a car without reverse: the controls are hidden, though the caption
  // is still set to "1".
  record[CarTable::F_ReverseRatio] = 1;
  ChooseCustomCar("Two Step", record);
  EXPECT_EQ(Gears, 2);
  EXPECT_EQ(rowsShown(), 2);
  EXPECT_FALSE(shown(w->GearR));
  EXPECT_EQ(w->GearR->text(), "1");
}

TEST_F(CarLoaderFixture, PressureRangesRaiseNoHandlerAndTakeTheNearestEnd) {
  // 300 lies outside the next car's range, which forces the slider to move its value.
  w->Select_PressureF->SetValue(300);
  // Attached after SetValue, so that change is not counted; what the spy sees comes from loading
  // the car alone.
  QSignalSpy changes(w->Select_PressureF, &Ui::Slider::Change);
  ChooseCar("Lumo Light");  // 81 .. 243
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(w->Select_PressureF->Min(), 81);
  EXPECT_EQ(w->Select_PressureF->Max(), 243);
  EXPECT_EQ(w->Select_PressureF->Value(), 243);
}

TEST_F(CarLoaderFixture, ANameInNeitherTableKeepsTheCurrentCar) {
  ChooseCar("Zenta Racer");
  w->Select_Car->SetText("");  // the list now reports no selection
  // Called directly, because the empty selection is the case under test. The figures below are
  // still those of the car chosen first.
  LoadCar();
  EXPECT_EQ(Power, 365.0f);
  EXPECT_EQ(PowerRPM, 8106.0f);
  EXPECT_EQ(Gears, 6);
}

TEST_F(CarLoaderFixture, WhileLoadingTheCarIsStillSetButNothingIsRefreshed) {
  // Taken before the switch, as the proof that nothing was refreshed is that these texts stay the
  // same.
  const QString power = w->Info_Power->text();
  const QString speed1 = w->Speed[1]->text();
  Loading = true;
  ChooseCar("Valto Racer");
  // Reset before the checks so that the flag is not left on in the shared state.
  Loading = false;
  EXPECT_EQ(w->Info_Power->text(), power);  // the Info page still shows the previous car
  EXPECT_EQ(w->Speed[1]->text(), speed1);
  // Front and rear differ here, so swapped axles would show.
  EXPECT_EQ(FWheelSize, 19);
  EXPECT_EQ(RWheelSize, 18);
  EXPECT_EQ(w->Select_PressureR->Max(), 243);
  EXPECT_EQ(rowsShown(), 6);
}

TEST_F(CarLoaderFixture, WhileLoadingTheReverseCaptionAndPanelsStillFollowTheCar) {
  const QString power = w->Info_Power->text();
  const QString speed1 = w->Speed[1]->text();
  Loading = true;
  ChooseCar("Strada Junior");
  EXPECT_EQ(w->GearR->text(), "4");
  EXPECT_EQ(w->GearR2->text(), "4");
  EXPECT_EQ(w->Select_PressureF->Min(), 64);
  EXPECT_EQ(w->Select_PressureF->Max(), 190);
  EXPECT_EQ(w->Select_PressureR->Min(), 56);
  EXPECT_EQ(w->Select_PressureR->Max(), 168);
  EXPECT_TRUE(shown(w->AeroPanel[5]));
  EXPECT_TRUE(shown(w->AeroPanel[6]));
  EXPECT_TRUE(shown(w->AeroPanel[7]));
  EXPECT_TRUE(shown(w->Select_AeroSpeed_TyreTab));
  EXPECT_EQ(rowsShown(), 6);

  // A second switch under the same flag, from a car with wings and reverse to one with neither,
  // checks that hiding also works while loading.
  ChooseCar("Bolt Single");
  Loading = false;
  EXPECT_EQ(w->GearR->text(), "1");
  EXPECT_FALSE(shown(w->GearR));
  EXPECT_FALSE(shown(w->B_TorqueR));
  EXPECT_FALSE(shown(w->AeroPanel[5]));
  EXPECT_FALSE(shown(w->WingAngleFront));
  EXPECT_FALSE(shown(w->TyreLabel[0]));
  // (17.8 + 33.02) / 200 = 0.2541 m, so the tyre geometry is recalculated even though the page
  // texts are not.
  EXPECT_NEAR(RTyreRadius, (178 * 0.5 / 5 + 13 * 2.54) / 200, 1e-6);
  EXPECT_NEAR(RSidewall, 178 * 0.5 / 1000, 1e-6);  // one sidewall, mm to m
  // Nothing of the refresh chain ran.
  EXPECT_EQ(w->Info_Power->text(), power);
  EXPECT_EQ(w->Speed[1]->text(), speed1);
}
