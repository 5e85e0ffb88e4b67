// The aerodynamic and tyre procedures the gearing calls: axle loads at the
// gear speeds and the wheel-speed factors of the driven tyre.
#include <gtest/gtest.h>

#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/calc/aero_model.h"
#include "model/calc/car_table.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"

namespace {

// The procedures under test take their input from global variables and leave their results there,
// so the whole state is set again before each test. The car has a mass of 1000 with 60 % on the
// front axle, which gives about 5884 N in front and 3923 N behind at rest.
struct GearLoads : ::testing::Test {
  void SetUp() override {
    using namespace GlobalStuff;
    Power = 100;
    DrivetrainEff = 0.85f;
    Cx = 0.35f;
    FrontalArea = 2.0f;
    BodyCl = 0;
    Mass = 1000;
    Dist = 0.6f;
    const CarTable::TyreGeometry g = CarTable::CalcTyreGeometry(185, 0.5f, 15, 205, 0.5f, 15);
    FTyreRadius = g.fRadius;
    FSidewall = g.fSidewall;
    RTyreRadius = g.rRadius;
    RSidewall = g.rSidewall;
    // Widths and wheel sizes repeat the arguments of CalcTyreGeometry above. Change both together,
    // or the globals describe two different tyres.
    FTyreWidth = 185;
    RTyreWidth = 205;
    FWheelSize = RWheelSize = 15;
    // Type-1 wings at 7 and 14 degrees, no undertray.
    const AeroModel::AeroDevices d = AeroModel::DeviceAreas(0, 1, 1, 7, 14);
    AeroStuff::UndertrayCdA = d.undertrayCdA;
    AeroStuff::UndertrayClA = d.undertrayClA;
    AeroStuff::UndertrayPos = d.undertrayPos;
    AeroStuff::FrontWingCdA = d.frontWingCdA;
    AeroStuff::FrontWingClA = d.frontWingClA;
    AeroStuff::FrontWingPos = d.frontWingPos;
    AeroStuff::RearWingCdA = d.rearWingCdA;
    AeroStuff::RearWingClA = d.rearWingClA;
    AeroStuff::RearWingPos = d.rearWingPos;
    TyreStuff::FTyreStiffness = 600000;
    TyreStuff::RTyreStiffness = 550000;
    TyreStuff::TyreSlip = 0.01f;
    // Row 0 is used when RatiosToSpeeds is true, row 1 when it is false. Their forward speeds
    // differ in all gears but the fourth, so reading the wrong row shows up. Entry 0 is reverse.
    GearingStuff::GearSpeeds[0] = {10, 20, 30, 40, 50, 60, 70};
    GearingStuff::GearSpeeds[1] = {10, 50, 50, 50, 50, 50, 50};
    // Marker values far from real loads, to reveal a write to the reverse row.
    AeroStuff::AxleLoads[0] = {1, 2};
  }
  // Takes the expected loads straight from the model, so the comparisons test the choice of speed
  // and row, not the formulas.
  static std::array<float, 2> At(double v) {
    return AeroModel::AxleLoadsAtSpeed(AeroStuff::CurrentCar(), AeroStuff::CurrentDevices(), v);
  }
};

}  // namespace

TEST_F(GearLoads, GearSpeedsOfTheCurrentDirectionAndTheReverseApart) {
  GearingStuff::RatiosToSpeeds = false;
  AeroStuff::CalcGearAxleLoads();
  EXPECT_EQ(AeroStuff::AxleLoads[0], (std::array<float, 2>{1, 2}));  // reverse untouched
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(AeroStuff::AxleLoads[g], At(50)) << g;
  // At() runs the same model as the procedure, so fixed numbers are needed to notice an error in
  // the model itself.
  EXPECT_NEAR(At(50)[0], 6490, 5);  // the wing example
  EXPECT_NEAR(At(50)[1], 4880, 5);

  GearingStuff::RatiosToSpeeds = true;
  AeroStuff::CalcGearAxleLoads();
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(AeroStuff::AxleLoads[g], At(10.0 * (g + 1))) << g;
  AeroStuff::CalcAxleLoadsAtSpeed();
  EXPECT_EQ(AeroStuff::AxleLoads[0], At(10));
}

TEST_F(GearLoads, WheelSpeedFactorsOfTheDrivenTyre) {
  GearingStuff::RatiosToSpeeds = true;
  // Both calls must come before the factors: this one fills gears 1 to 6, the next one the reverse
  // row, and the loop below reads all seven.
  AeroStuff::CalcGearAxleLoads();
  AeroStuff::CalcAxleLoadsAtSpeed();
  const double pi = 3.141592653589;
  struct Case {
    int16_t drivetrain;
    int axle;
  };
  // Drivetrain 0 and 2 are judged by the front tyre, 1 by the rear.
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{1, 1}}) {
    GlobalStuff::Drivetrain = c.drivetrain;
    // A loaded tyre has a deflection above 0, so a remaining -1 proves that the axle was not
    // written.
    TyreStuff::FTyreDeflection = -1;
    TyreStuff::RTyreDeflection = -1;
    TyreStuff::CalcWheelSpeedFactors();
    const double k = c.axle == 0 ? TyreStuff::FTyreStiffness : TyreStuff::RTyreStiffness;
    const double r0 = c.axle == 0 ? GlobalStuff::FTyreRadius : GlobalStuff::RTyreRadius;
    for (int g = 0; g <= 6; ++g) {
      // Half the axle load rests on each tyre. In gear 4, at 50 m/s, the front gives 6490 x 0.5 /
      // 600000, about 0.0054.
      const double d = AeroStuff::AxleLoads[g][c.axle] * 0.5 / k;
      // The factor turns revolutions per minute into road speed: the rolling radius times 2 pi /
      // 60, less the slip of 0.01.
      EXPECT_NEAR(TyreStuff::WheelSpeedFactor[g], (r0 - d) * 2 * pi / 60 * 0.99, 1e-6) << c.drivetrain << " " << g;
    }
    // More downforce at speed: a smaller rolling radius in the top gear.
    EXPECT_LT(TyreStuff::WheelSpeedFactor[6], TyreStuff::WheelSpeedFactor[1]);
    // The driven axle keeps gear 6's deflection; the other is untouched.
    const double d6 = AeroStuff::AxleLoads[6][c.axle] * 0.5 / k;
    if (c.axle == 0) {
      EXPECT_NEAR(TyreStuff::FTyreDeflection, d6, 1e-9);
      EXPECT_EQ(TyreStuff::RTyreDeflection, -1);
    } else {
      EXPECT_NEAR(TyreStuff::RTyreDeflection, d6, 1e-6);
      EXPECT_EQ(TyreStuff::FTyreDeflection, -1);
    }
  }
}
