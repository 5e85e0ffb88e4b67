// What the Tyres and Aerodynamics pages' controls start: the tyre model, the
// gearing check of the current direction and the refreshes after the wings.
#include "tyres_aero_fixture.h"

#include <array>

using namespace TyresAeroTest;

namespace {

struct Routing : Fixture {
  std::array<float, 7> Factors() const { return TyreStuff::WheelSpeedFactor; }
};

}  // namespace

TEST_F(Routing, PressureSliderRecalculatesAlsoUnderSuppressCalc) {
  ChooseCar("Nerra Sprint");  // front-wheel drive: the gearing rolls on the front tyre
  const std::array<float, 7> before = Factors();
  GlobalStuff::SuppressCalc = true;  // as the settings-file reader leaves it
  w->Select_PressureF->SetValue(w->Select_PressureF->Max());
  GlobalStuff::SuppressCalc = false;
  EXPECT_EQ(caption("Label_PressureF"), "380 kPa");
  EXPECT_EQ(TyreStuff::FTyreStiffness, 1050000);
  // The gear speeds were worked out again on the stiffer tyre.
  EXPECT_GT(Factors()[3], before[3]);
}

TEST_F(Routing, BlowTyresReachesTheGearSpeedsInBothDirections) {
  ChooseCar("Nerra Sprint");
  for (Ui::OptionButton* direction : {w->Direction1, w->Direction2}) {
    direction->SetValue(true);
    const std::array<float, 7> before = Factors();
    find<Ui::CheckBox>("BlowTyres")->SetValue(1);
    EXPECT_LT(Factors()[3], before[3]) << direction->objectName().toStdString();  // softer, smaller radius
    find<Ui::CheckBox>("BlowTyres")->SetValue(0);
    EXPECT_EQ(Factors()[3], before[3]) << direction->objectName().toStdString();
  }
}

TEST_F(Routing, WingSliderLeavesTheTyresAtThePageLoads) {
  ChooseCar("Strada Premier");
  UserStep(w->Select_FrontWingAngle, Qt::Key_Right);
  EXPECT_EQ(AeroStuff::FrontWingAngle, 8);
  // The gearing check inside the aerodynamic update leaves gear 6's
  // deflection; the tyre model runs after it with the page's loads.
  EXPECT_NEAR(TyreStuff::FTyreDeflection, AeroStuff::FrontWheelForce * 0.5 / TyreStuff::FTyreStiffness, 1e-9);
  EXPECT_NEAR(TyreStuff::RTyreDeflection, AeroStuff::RearWheelForce * 0.5 / TyreStuff::RTyreStiffness, 1e-7);
}

TEST_F(Routing, TopSpeedModeLeavesTheTyresAtTheTopSpeedLoads) {
  ChooseCar("Strada Premier");
  find<Ui::OptionButton>("UseFixedSpeed")->SetValue(true);
  const AeroModel::AeroPageFigures atTop = AeroModel::PageFigures(
      AeroStuff::CurrentCar(), AeroStuff::CurrentDevices(),
      AeroModel::ForcesAtSpeed(AeroStuff::CurrentCar(), AeroStuff::CurrentDevices(), AeroStuff::TopSpeed));
  // The tyre model ran at the top speed's loads; the gearing check at the end
  // of the handler then left the driven rear tyre at gear 6's load (and its
  // acceleration test its last step's loads in FrontWheelForce).
  ASSERT_EQ(GlobalStuff::Drivetrain, 1);
  EXPECT_NEAR(TyreStuff::FTyreDeflection, atTop.frontWheelForce * 0.5 / TyreStuff::FTyreStiffness, 1e-9);
  EXPECT_NEAR(TyreStuff::RTyreDeflection, AeroStuff::AxleLoads[6][1] * 0.5 / TyreStuff::RTyreStiffness, 1e-7);

  // The car-speed sliders are off; a scroll that still arrives moves the
  // captions and the twin slider but keeps the top-speed figures.
  const float front = AeroStuff::FrontWheelForce;
  w->Select_AeroSpeed_TyreTab->SetValue(100);
  w->Select_AeroSpeed_TyreTab_Scroll();
  EXPECT_EQ(w->Select_AeroSpeed->Value(), 100);
  EXPECT_EQ(caption("AeroSpeed"), "100 m/s");
  EXPECT_EQ(caption("AeroSpeed_TyreTab"), "100 m/s");
  EXPECT_EQ(AeroStuff::FrontWheelForce, front);
}
