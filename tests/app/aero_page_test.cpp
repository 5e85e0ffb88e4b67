// The Aerodynamics page: its figures, the balance verdict, the two speed
// modes, the mirrored car-speed sliders and the wing-angle sliders.
#include "tyres_aero_fixture.h"

#include <algorithm>
#include <iterator>

#include "model/calc/aero_model.h"

using namespace TyresAeroTest;
using Units::DisplayQuantity;

namespace {

// Colours are whole numbers with red in the lowest byte, then green, then blue: 16711680 is 255 x
// 65536, pure blue, and 40960 is 160 x 256, a darker green.
constexpr uint32_t kBlue = 16711680, kRed = 255, kGreen = 40960;

struct AeroPage : Fixture {
  // The worked example as a custom car: 100 kW at 85 %, Cx 0.35 on 2 m^2,
  // 1000 kg with 60 % on the front, a type-1 wing at each end (or no
  // devices), and Nerra Sprint's other figures.
  void ExampleCar(bool wings) {
    using namespace CarTable;
    float car[kCarFields];
    // The full record is copied first and single fields are overwritten afterwards, so no field is
    // left unset. The changes go into a local array, not into CarData.
    std::copy(std::begin(GlobalStuff::CarData[1]), std::end(GlobalStuff::CarData[1]), car);
    car[F_Power] = 100;
    car[F_DrivetrainEff] = 0.85f;
    car[F_Cx] = 0.35f;
    car[F_FrontalArea] = 2.0f;
    car[F_Mass] = 1000;
    car[F_Dist] = 0.6f;
    car[F_UndertrayType] = 0;
    car[F_FrontWingType] = wings ? 1 : 0;
    car[F_RearWingType] = wings ? 1 : 0;
    ChooseCustomCar(wings ? "Example Winged" : "Example", car);
  }
  void Refresh() {
    // Aerodynamics come first because the tyre deflection is worked out from the wheel forces
    // UpdateAero leaves behind.
    AeroStuff::UpdateAero();
    TyreStuff::AnalyseTyres();
  }
};

}  // namespace

TEST_F(AeroPage, StartsInSliderModeAtFortyMetresPerSecond) {
  EXPECT_EQ(caption("AeroSpeed"), "40 m/s");
  EXPECT_EQ(caption("AeroSpeed_TyreTab"), "40 m/s");
  EXPECT_EQ(caption("WingAngleFront"), "7 degrees");
  EXPECT_EQ(caption("WingAngleRear"), "14 degrees");
  EXPECT_EQ(caption("Aero_AirDensity"), "1.204 kg/m^3");
  EXPECT_EQ(caption("Aero_AirTemp"), QString::fromUtf8("20\u00B0C"));
  EXPECT_EQ(AeroStuff::SliderAeroSpeed, 40);
  EXPECT_EQ(AeroStuff::FrontWingAngle, 7);
  EXPECT_EQ(AeroStuff::RearWingAngle, 14);
  EXPECT_TRUE(w->Select_AeroSpeed->isEnabled());
  EXPECT_EQ(caption("AeroLabel_19"), "Weight Multiple:");
  EXPECT_EQ(caption("AeroLabel_35"), "ClA:");
  EXPECT_EQ(caption("AeroLabel_38"), "Lift/Drag Ratio:");
  EXPECT_EQ(find<Ui::Frame>("AeroPanel_5")->title(), "Undertay Info");
  EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
}

TEST_F(AeroPage, WingExampleAtFiftyMetresPerSecond) {
  ExampleCar(true);
  w->Select_AeroSpeed->SetValue(50);
  Refresh();
  EXPECT_EQ(caption("Aero_FrontWingCdA"), "0.06");
  EXPECT_EQ(caption("Aero_FrontWingClA"), "-0.42");
  EXPECT_EQ(caption("Aero_RearWingCdA"), "0.11");
  EXPECT_EQ(caption("Aero_RearWingClA"), "-0.62");
  // Air at 1.204 kg/m^3 and 50 m/s gives 0.5 x 1.204 x 2500 = 1505 N/m^2, and -0.42 x 1505 is
  // about -632 N. The rear lift comes from the unrounded ClA, near -0.615: the -0.62 shown would
  // give -933 N.
  EXPECT_EQ(caption("Aero_FrontWingLift"), "-632 N");
  EXPECT_EQ(caption("Aero_RearWingLift"), "-926 N");
  EXPECT_EQ(caption("Aero_TotalLift"), "-1558 N");
  // Both axles together carry 6487 + 4878 = 11365 N, that is 9807 N of weight plus 1558 N of
  // downforce. The front share is 6487 / 11365 = 57.1 %, and 11365 / 9807 gives the weight
  // multiple of 1.16.
  EXPECT_EQ(caption("Aero_ForceFrontWheels"), "6487 N");
  EXPECT_EQ(caption("Aero_ForceRearWheels"), "4878 N");
  EXPECT_EQ(caption("Aero_ForceDistribution"), "57.1% / 42.9%");
  // 39 % of the downforce on the front against 60 % of the weight: understeer.
  EXPECT_EQ(caption("Aero_AeroDistribution"), "38.7% / 61.3%");
  EXPECT_EQ(w->Aero_AeroDistribution->ForeColor(), kBlue);
  EXPECT_EQ(w->Aero_AeroDistribution->toolTip(), "Understeer");
  EXPECT_EQ(caption("Aero_WeightMultiple"), "1.16");
  // Without an undertray there is neither lift nor drag to divide, hence N/A; the body has drag
  // but no lift, so its ratio is a real 0.
  EXPECT_EQ(caption("Aero_UndertrayLDR"), "N/A");
  EXPECT_EQ(caption("Aero_BodyLDR"), "0 : 1");
  EXPECT_EQ(caption("Aero_BodyCd"), "0.35");
  EXPECT_EQ(caption("Aero_BodyCl"), "0");
  EXPECT_EQ(caption("Aero_FrontalArea"), "2 m^2");
  EXPECT_EQ(caption("Aero_BodyCdA"), "0.7");
  // The tyre model takes these loads.
  EXPECT_NEAR(TyreStuff::FTyreDeflection, 6487 * 0.5 / TyreStuff::FTyreStiffness, 1e-5);

  // In kN the same forces.
  UseUnit(DisplayQuantity::Force, 1);
  // ShowAero alone is enough, as a new unit changes the text and not the forces: 6487 N becomes
  // 6.487 and is shown as 6.5 kN.
  AeroStuff::ShowAero();
  EXPECT_EQ(caption("Aero_ForceFrontWheels"), "6.5 kN");
}

TEST_F(AeroPage, BalanceVerdictFollowsTheFrontShareOfTheDownforce) {
  ExampleCar(true);
  w->Select_AeroSpeed->SetValue(50);
  struct Case {
    int16_t front, rear, frontAngle, rearAngle;
    uint32_t colour;
    const char* tip;
  };
  // A front wing alone puts 110 % of its downforce on the front axle.
  const Case cases[] = {
      {1, 0, 7, 14, kRed, "Oversteer"},
      {0, 1, 7, 14, kBlue, "Understeer"},
  };
  for (const Case& c : cases) {
    GlobalStuff::FrontWingType = c.front;
    GlobalStuff::RearWingType = c.rear;
    Refresh();
    EXPECT_EQ(w->Aero_AeroDistribution->ForeColor(), c.colour) << c.tip;
    EXPECT_EQ(w->Aero_AeroDistribution->toolTip(), c.tip);
  }
  // The loop ends on the rear-wing case, which these figures depend on: that wing puts 110 % of
  // its downforce on the rear axle and takes 10 % off the front. With both wings this gives the
  // 38.7 % of the example above: (1.1 x 632 - 0.1 x 926) / 1558.
  EXPECT_EQ(caption("Aero_AeroDistribution"), "-10% / 110%");
  GlobalStuff::FrontWingType = 1;
  GlobalStuff::RearWingType = 0;
  Refresh();
  EXPECT_EQ(caption("Aero_AeroDistribution"), "110% / -10%");

  // Strada Senior's devices come out near its weight share somewhere between
  // the wing angles: look for a neutral setting.
  ChooseCar("Strada Senior");
  bool neutral = false;
  // Tries up to 16 x 31 = 496 angle pairs. Both loop conditions test the flag, so the search stops
  // at the first neutral pair and the page still shows it for the checks below.
  for (int front = 0; front <= 15 && !neutral; ++front)
    for (int rear = 0; rear <= 30 && !neutral; ++rear) {
      // The flag keeps the sliders' handlers from calculating with one new and one old angle;
      // UpdateAero then runs once for the pair.
      GlobalStuff::SuppressCalc = true;
      w->Select_FrontWingAngle->SetValue(front);
      w->Select_RearWingAngle->SetValue(rear);
      GlobalStuff::SuppressCalc = false;
      AeroStuff::UpdateAero();
      neutral = w->Aero_AeroDistribution->ForeColor() == kGreen;
    }
  ASSERT_TRUE(neutral);
  EXPECT_EQ(w->Aero_AeroDistribution->toolTip(), "Neutral");
}

TEST_F(AeroPage, AtRestEverythingIsZeroOrNotApplicable) {
  ExampleCar(true);
  w->Select_AeroSpeed->SetValue(0);
  Refresh();
  for (const char* n : {"Aero_BodyLDR", "Aero_UndertrayLDR", "Aero_FrontWingLDR", "Aero_RearWingLDR", "Aero_TotalLDR"})
    EXPECT_EQ(caption(n), "N/A") << n;
  // With no air drag the resistance is the 98 N of rolling resistance alone, so the split is 0 to
  // 100 and not N/A.
  EXPECT_EQ(caption("Aero_DragSplit"), "0% / 100%");
  EXPECT_EQ(caption("Aero_ForceDistribution"), "60% / 40%");
  EXPECT_EQ(caption("Aero_AeroDistribution"), "N/A");
  EXPECT_EQ(w->Aero_AeroDistribution->toolTip(), "N/A");
  EXPECT_EQ(w->Aero_AeroDistribution->ForeColor(), 0u);
  EXPECT_EQ(caption("Aero_WeightMultiple"), "1");
  EXPECT_EQ(caption("Aero_TotalDrag"), "0 N");
  EXPECT_EQ(caption("Aero_RR"), "98 N");
  EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
}

TEST_F(AeroPage, TopSpeedModeShowsTheFiguresAtTheTopSpeed) {
  ExampleCar(false);
  Refresh();
  EXPECT_EQ(caption("Aero_TopSpeed"), "56.2 m/s");
  EXPECT_EQ(caption("AeroSpeed"), "40 m/s");
  const QString atSlider = caption("Aero_TotalFriction");

  // Writing the option button runs its handler, so the figures follow without a Refresh.
  find<Ui::OptionButton>("UseFixedSpeed")->SetValue(true);
  EXPECT_TRUE(AeroStuff::UseFixedAeroSpeed);
  EXPECT_FALSE(w->Select_AeroSpeed->isEnabled());
  EXPECT_FALSE(w->Select_AeroSpeed_TyreTab->isEnabled());
  // The expected forces come straight from the model at the computed top speed, which makes the
  // comparison independent of the rounded 56.2 m/s on the page.
  const AeroModel::AeroForces top =
      AeroModel::ForcesAtSpeed(AeroStuff::CurrentCar(), AeroStuff::CurrentDevices(), AeroStuff::TopSpeed);
  EXPECT_EQ(AeroStuff::TotalFriction, top.totalFriction);
  EXPECT_EQ(caption("Aero_TotalFriction"), OptionsStuff::Shown(DisplayQuantity::Force, top.totalFriction));
  EXPECT_NE(caption("Aero_TotalFriction"), atSlider);
  EXPECT_EQ(caption("AeroSpeed"), "40 m/s");  // the slider's speed in both modes

  // A unit change redraws the same top-speed figures.
  UseUnit(DisplayQuantity::Speed, 1);
  AeroStuff::ShowAero();
  EXPECT_EQ(caption("Aero_TopSpeed"), "202.3 km/h");
  EXPECT_EQ(caption("AeroSpeed"), "144 km/h");
  EXPECT_EQ(AeroStuff::TotalFriction, top.totalFriction);

  find<Ui::OptionButton>("UseSliderSpeed")->SetValue(true);
  EXPECT_FALSE(AeroStuff::UseFixedAeroSpeed);
  EXPECT_TRUE(w->Select_AeroSpeed->isEnabled());
  EXPECT_TRUE(w->Select_AeroSpeed_TyreTab->isEnabled());
  EXPECT_EQ(caption("Aero_TotalFriction"), atSlider);
}

TEST_F(AeroPage, NoPowerGivesNoTopSpeedAndNoBrokenFigure) {
  ExampleCar(true);
  GlobalStuff::Power = 0;
  find<Ui::OptionButton>("UseFixedSpeed")->SetValue(true);
  EXPECT_EQ(AeroStuff::TopSpeed, 0);
  EXPECT_EQ(caption("Aero_TopSpeed"), "0 m/s");
  // Top speed 0 makes this mode calculate with no friction at all, so the split has no total to
  // divide by; at rest in slider mode the rolling resistance still gives 0% / 100%.
  EXPECT_EQ(caption("Aero_DragSplit"), "N/A");
  EXPECT_EQ(caption("Aero_TotalFriction"), "0 N");
  EXPECT_TRUE(BrokenLabels().isEmpty()) << BrokenLabels().join(", ").toStdString();
}

TEST_F(AeroPage, SpeedSlidersMirrorEachOtherOnTheUsersMoves) {
  ExampleCar(true);
  Refresh();
  auto* aero = find<Ui::Slider>("Select_AeroSpeed");
  auto* tyreTab = find<Ui::Slider>("Select_AeroSpeed_TyreTab");

  // Code writes start nothing: neither caption moves.
  aero->SetValue(54);
  tyreTab->SetValue(80);
  EXPECT_EQ(caption("AeroSpeed"), "40 m/s");
  EXPECT_EQ(caption("AeroSpeed_TyreTab"), "40 m/s");
  EXPECT_EQ(aero->Value(), 54);
  const QString dragAt40 = caption("Aero_TotalDrag");

  // The key press counts as the user's move and starts from the slider's own 54, not from the 40
  // still in use. The other slider's 80 is overwritten with 55.
  UserStep(aero, Qt::Key_Right);
  EXPECT_EQ(aero->Value(), 55);
  EXPECT_EQ(tyreTab->Value(), 55);
  EXPECT_EQ(caption("AeroSpeed"), "55 m/s");
  EXPECT_EQ(caption("AeroSpeed_TyreTab"), "55 m/s");
  EXPECT_EQ(AeroStuff::SliderAeroSpeed, 55);
  const AeroModel::AeroForces at55 = AeroModel::ForcesAtSpeed(AeroStuff::CurrentCar(), AeroStuff::CurrentDevices(), 55);
  EXPECT_EQ(caption("Aero_TotalDrag"), OptionsStuff::Shown(DisplayQuantity::Force, at55.totalDrag));
  EXPECT_NE(caption("Aero_TotalDrag"), dragAt40);
  // The Tyres page follows the new loads.
  EXPECT_NEAR(TyreStuff::FTyreDeflection, AeroStuff::FrontWheelForce * 0.5 / TyreStuff::FTyreStiffness, 1e-9);

  UserStep(tyreTab, Qt::Key_Left);
  EXPECT_EQ(tyreTab->Value(), 54);
  EXPECT_EQ(aero->Value(), 54);
  EXPECT_EQ(caption("AeroSpeed"), "54 m/s");
  EXPECT_EQ(caption("AeroSpeed_TyreTab"), "54 m/s");
  EXPECT_EQ(AeroStuff::SliderAeroSpeed, 54);
}

TEST_F(AeroPage, WingSliderUnderSuppressCalcDoesNothing) {
  ExampleCar(true);
  Refresh();
  const QString lift = caption("Aero_FrontWingLift");
  const float topSpeed = AeroStuff::TopSpeed;
  GlobalStuff::SuppressCalc = true;
  w->Select_FrontWingAngle->SetValue(12);
  w->Select_RearWingAngle->SetValue(25);
  GlobalStuff::SuppressCalc = false;
  // The sliders now stand at 12 and 25, yet the angles in use stay at 7 and 14: the flag drops the
  // move and does not queue it.
  EXPECT_EQ(AeroStuff::FrontWingAngle, 7);
  EXPECT_EQ(AeroStuff::RearWingAngle, 14);
  EXPECT_EQ(AeroStuff::TopSpeed, topSpeed);
  EXPECT_EQ(caption("WingAngleFront"), "7 degrees");
  EXPECT_EQ(caption("Aero_FrontWingLift"), lift);

  // Without the flag the next move takes both sliders as they stand.
  UserStep(w->Select_FrontWingAngle, Qt::Key_Right);
  // One step from 12 gives 13. The rear angle turns 25 although its slider was not touched,
  // because the handler reads both.
  EXPECT_EQ(AeroStuff::FrontWingAngle, 13);
  EXPECT_EQ(AeroStuff::RearWingAngle, 25);
  EXPECT_EQ(caption("WingAngleFront"), "13 degrees");
  EXPECT_EQ(caption("WingAngleRear"), "25 degrees");
  EXPECT_NE(caption("Aero_FrontWingLift"), lift);
  EXPECT_LT(AeroStuff::TopSpeed, topSpeed);  // more drag
}
