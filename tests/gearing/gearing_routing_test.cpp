// Which gearing calculation each input of the main window starts: none, one
// or two, of the direction that is current, and nothing else.
#include "gearing/gearing_fixture.h"
#include "model/tyre_stuff.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GearingTest;
using GearingRouting = GearingPage;

// Speed1 is written only by "Ratios ==> Speeds", B_Gear1 only by
// "Speeds ==> Ratios": a caption overwritten with a marker tells which ran.
constexpr const char* kMarker = "marker";

struct Route {
  std::string what;
  std::function<void(RVD*)> action;
  int calculations;  // gearing calculations of the current direction
};

TEST_F(GearingRouting, EachInputRecalculatesTheCurrentDirectionOnly) {
  const std::vector<Route> routes = {
      // A pressure slider recalculates also when code moves it under SuppressCalc.
      {"front pressure under SuppressCalc",
       [](RVD* w) {
         GlobalStuff::SuppressCalc = true;
         w->Select_PressureF->SetValue(w->Select_PressureF->Value() + 10);
         GlobalStuff::SuppressCalc = false;
       },
       1},
      {"rear pressure", [](RVD* w) { w->Select_PressureR->SetValue(w->Select_PressureR->Value() - 10); }, 1},
      {"blow tyres", [](RVD* w) { w->BlowTyres->SetValue(1); }, 1},
      {"tyres back up", [](RVD* w) { w->BlowTyres->SetValue(0); }, 1},
      // Top speed: once inside the aerodynamic update, once at the end.
      {"top speed", [](RVD* w) { w->UseFixedSpeed->SetValue(true); }, 2},
      {"slider speed", [](RVD* w) { w->UseSliderSpeed->SetValue(true); }, 1},
      {"front wing", [](RVD* w) { w->Select_FrontWingAngle->SetValue(w->Select_FrontWingAngle->Value() + 1); }, 1},
      {"rear wing", [](RVD* w) { w->Select_RearWingAngle->SetValue(w->Select_RearWingAngle->Value() + 1); }, 1},
      {"wing under SuppressCalc",
       [](RVD* w) {
         GlobalStuff::SuppressCalc = true;
         w->Select_FrontWingAngle->SetValue(w->Select_FrontWingAngle->Value() - 1);
         GlobalStuff::SuppressCalc = false;
       },
       0},
      // Code writes of the car-speed sliders start nothing (only the user's moves do).
      {"car speed written", [](RVD* w) { w->Select_AeroSpeed->SetValue(55); }, 0},
      {"tyres-page car speed written", [](RVD* w) { w->Select_AeroSpeed_TyreTab->SetValue(60); }, 0},
      {"rear axle", [](RVD* w) { w->RearTyreAnal->SetValue(true); }, 0},
      {"front axle", [](RVD* w) { w->FrontTyreAnal->SetValue(true); }, 0},
      {"zoom", [](RVD* w) { w->ZoomCPS->SetValue(w->ZoomCPS->Value() + 5); }, 0},
      {"side zoom", [](RVD* w) { w->ZoomSideOn->SetValue(w->ZoomSideOn->Value() + 5); }, 0},
      {"graphs", [](RVD* w) { w->Select_Graphs->SetText(GearingStuff::GraphNames[1]); }, 0},
      {"graphs back", [](RVD* w) { w->Select_Graphs->SetText(GearingStuff::GraphNames[0]); }, 0},
      {"page", [](RVD* w) { w->Select_Page->SetSelectedIndex(3); }, 0},
      // The selected direction chosen once more.
      {"selected direction again",
       [](RVD* w) {
         Ui::OptionButton* selected = GearingStuff::RatiosToSpeeds ? w->Direction1 : w->Direction2;
         selected->SetValue(true);
         QTest::mouseClick(selected, Qt::LeftButton);
       },
       0},
  };

  w->show();
  for (const bool ratios : {true, false}) {
    (ratios ? w->Direction1 : w->Direction2)->SetValue(true);
    ASSERT_EQ(GearingStuff::RatiosToSpeeds, ratios);
    for (const Route& r : routes) {
      const std::string at = r.what + (ratios ? " (ratios to speeds)" : " (speeds to ratios)");
      w->Speed[1]->SetCaption(QLatin1String(kMarker));
      w->B_Gear[1]->SetCaption(QLatin1String(kMarker));
      EXPECT_EQ(calculations([&] { r.action(w); }), r.calculations) << at;
      const bool ran = r.calculations > 0;
      EXPECT_EQ(caption("Speed1") != kMarker, ran && ratios) << at;
      EXPECT_EQ(caption("B_Gear1") != kMarker, ran && !ratios) << at;
      EXPECT_EQ(GearingStuff::RatiosToSpeeds, ratios) << at;
      EXPECT_FALSE(GlobalStuff::SuppressCalc) << at;
    }
  }
}

TEST_F(GearingRouting, TyreTypeOnTheGearingPageRunsTheAccelerationTestOnce) {
  // The twin lists copy the choice; the tyre model, one acceleration run and
  // the graphs follow, but no gearing calculation.
  for (const bool ratios : {true, false}) {
    (ratios ? w->Direction1 : w->Direction2)->SetValue(true);
    for (const char* tyre : {"Slick R1", "Knobbly"}) {
      w->Speed[1]->SetCaption(QLatin1String(kMarker));
      w->B_Gear[1]->SetCaption(QLatin1String(kMarker));
      w->MU->SetCaption(QLatin1String(kMarker));
      w->SpeedPlot->Cls();
      EXPECT_EQ(calculations([&] { w->Select_Tyres2->SetText(QString::fromLatin1(tyre)); }), 1) << tyre;
      EXPECT_EQ(w->Select_Tyres->Text(), tyre);
      EXPECT_NE(caption("MU"), kMarker) << tyre;        // the tyre model ran
      EXPECT_FALSE(allWhite(w->SpeedPlot)) << tyre;     // the graphs were drawn
      EXPECT_EQ(caption("Speed1"), kMarker) << tyre;
      EXPECT_EQ(caption("B_Gear1"), kMarker) << tyre;
      EXPECT_FALSE(w->TyreComboSync);
    }
  }
  EXPECT_EQ(TyreStuff::TyreGrip, 1.0f);  // Knobbly
}

TEST_F(GearingRouting, ChoosingACarRecalculatesBothDirections) {
  for (const bool ratios : {true, false}) {
    (ratios ? w->Direction1 : w->Direction2)->SetValue(true);
    w->Speed[1]->SetCaption(QLatin1String(kMarker));
    w->B_Gear[1]->SetCaption(QLatin1String(kMarker));
    EXPECT_GE(calculations([&] { ChooseCar(ratios ? QStringLiteral("Valto Coupe") : QStringLiteral("Nerra Sprint")); }),
              2);
    EXPECT_NE(caption("Speed1"), kMarker);
    EXPECT_NE(caption("B_Gear1"), kMarker);
    EXPECT_EQ(GearingStuff::RatiosToSpeeds, ratios);
  }
}

}  // namespace
