/*
 * Checks the aerodynamic model from wing and undertray areas through forces to axle loads, page
 * figures and top speed. DeviceAreas turns device types and angles into areas, and ForcesAtSpeed
 * combines them with a car and a speed. PageFigures, PowerNeeded and the ratio helpers then work
 * on the resulting forces, while CalcTopSpeed searches for the speed at which the power is used
 * up. Expected values are worked numbers or formulas written out in the tests. The calls take
 * their input as arguments, so the tests share no changing state.
 */
#include "model/calc/aero_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace AeroModel;

namespace {

// With 100 kW and an efficiency of 0.85, 85 kW reach the wheels, the figure the top speed test
// relies on. bodyCl is left at 0, so lift comes from the devices alone.
AeroCar ExampleCar() {
  AeroCar c;
  c.power = 100;
  c.drivetrainEff = 0.85f;
  c.mass = 1000;
  c.dist = 0.6f;
  c.cx = 0.35f;
  c.frontalArea = 2.0f;
  return c;
}

// The members are listed by hand, so a new one in AeroForces must be added here or it goes
// unchecked.
bool AllFinite(const AeroForces& f) {
  for (float v : {f.bodyDrag, f.bodyLift, f.undertrayDrag, f.undertrayLift, f.frontWingDrag,
                  f.frontWingLift, f.rearWingDrag, f.rearWingLift, f.totalDrag, f.totalLift,
                  f.rollingRes, f.totalFriction})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Pinned separately, because other expectations multiply by kAirDensity and would move along with
// a wrong value.
TEST(AeroModel, AirDensity) { EXPECT_NEAR(kAirDensity, 1.2041, 0.0001); }

TEST(AeroModel, WingAreasOfTheWorkedExample) {
  // The arguments are the types of undertray, front wing and rear wing, then the front and rear
  // angles. Negative lift areas mean downforce.
  const AeroDevices d = DeviceAreas(0, 1, 1, 7, 14);
  EXPECT_NEAR(d.frontWingCdA, 0.0610, 0.0001);
  EXPECT_NEAR(d.frontWingClA, -0.42, 0.001);
  EXPECT_NEAR(d.rearWingCdA, 0.1065, 0.0001);
  EXPECT_NEAR(d.rearWingClA, -0.615, 0.001);
  EXPECT_FLOAT_EQ(d.frontWingPos, 1.1f);
  EXPECT_FLOAT_EQ(d.rearWingPos, 1.1f);

  // At 0 degrees a wing keeps Cd0 and Cl0; the lift slope flattens by 1 - 0.000193 a^2.
  const AeroDevices flat = DeviceAreas(0, 4, 3, 0, 0);
  EXPECT_EQ(flat.frontWingCdA, 0.0365f);
  EXPECT_EQ(flat.frontWingClA, -0.1827f);
  const AeroDevices steep = DeviceAreas(0, 0, 3, 0, 30);
  // At 30 degrees the factor is 1 - 0.1737 = 0.8263, the slope part 0.8263 x -1.3545 = -1.1192,
  // and with Cl0 the area is about -1.2438.
  EXPECT_NEAR(steep.rearWingClA, (1 - 900 * 0.000193) * (30 * -0.04515) - 0.1246, 1e-6);
}

TEST(AeroModel, CarWithoutDevicesIsInertAtAnyAngle) {
  // Type 0 means no device. The second set uses types outside the tables, 7, -1 and 9, which must
  // give the same result instead of reading past a table's end.
  for (const auto& d : {DeviceAreas(0, 0, 0, 15, 30), DeviceAreas(7, -1, 9, 7, 14)}) {
    EXPECT_EQ(d.undertrayCdA, 0);
    EXPECT_EQ(d.undertrayClA, 0);
    EXPECT_EQ(d.undertrayPos, 0.5f);
    EXPECT_EQ(d.frontWingCdA, 0);
    EXPECT_EQ(d.frontWingClA, 0);
    EXPECT_EQ(d.frontWingPos, 1);
    EXPECT_EQ(d.rearWingCdA, 0);
    EXPECT_EQ(d.rearWingClA, 0);
    EXPECT_EQ(d.rearWingPos, 1);
  }
  const AeroCar car = ExampleCar();
  for (double v : {0.0, 30.0, 90.0}) {
    const auto loads = AxleLoadsAtSpeed(car, DeviceAreas(0, 0, 0, 7, 14), v);
    // Without lift only the weight counts, so the axles carry about 5884 N and 3923 N at every
    // speed.
    EXPECT_FLOAT_EQ(loads[0], 1000 * 9.80665 * 0.6f);
    EXPECT_FLOAT_EQ(loads[1], 1000 * 9.80665 * (1 - 0.6f));
  }
}

TEST(AeroModel, WingExampleAtFiftyMetresPerSecond) {
  const AeroCar car = ExampleCar();
  const AeroDevices dev = DeviceAreas(0, 1, 1, 7, 14);
  const AeroForces f = ForcesAtSpeed(car, dev, 50);
  // The dynamic pressure at 50 m/s is 0.5 x 1.2041 x 2500, about 1505, so the front wing gives
  // -0.42 x 1505 = -632 N.
  EXPECT_NEAR(f.frontWingLift, -632, 1);
  EXPECT_NEAR(f.rearWingLift, -926, 1);
  EXPECT_NEAR(f.frontWingDrag, 0.06097 * 0.5 * kAirDensity * 2500, 0.5);
  EXPECT_FLOAT_EQ(f.totalLift, f.frontWingLift + f.rearWingLift);

  const auto loads = AxleLoadsAtSpeed(car, dev, 50);
  EXPECT_NEAR(loads[0], 6490, 5);
  EXPECT_NEAR(loads[1], 4880, 5);
  const AeroPageFigures p = PageFigures(car, dev, f);
  // A position of 1.1 puts 110 % of a wing's lift on its own axle and -10 % on the other. In front
  // that is 1.1 x -632 + 0.1 x 926, about -603 N, which raises the 5884 N of weight to the load of
  // about 6490 N.
  EXPECT_NEAR(p.frontAero, -603, 1);
  EXPECT_NEAR(p.rearAero, -955, 1);
  // Without an undertray both splits agree.
  EXPECT_FLOAT_EQ(p.frontWheelForce, loads[0]);
  EXPECT_FLOAT_EQ(p.rearWheelForce, loads[1]);
}

TEST(AeroModel, ForcesFollowTheFormulas) {
  AeroCar car = ExampleCar();
  car.bodyCl = -0.1f;
  const AeroDevices dev = DeviceAreas(2, 2, 2, 7, 14);
  const double v = 40;
  const double q = 0.5 * kAirDensity * v * v;
  const AeroForces f = ForcesAtSpeed(car, dev, v);
  EXPECT_NEAR(f.bodyDrag, 0.35 * 2.0 * q, 0.01);
  // The body's lift coefficient is not multiplied by the frontal area, unlike its drag coefficient
  // in the line above.
  EXPECT_NEAR(f.bodyLift, -0.1 * q, 0.001);
  EXPECT_NEAR(f.undertrayLift, -1.595 * q, 0.01);
  EXPECT_NEAR(f.undertrayDrag, 0.266 * q, 0.01);
  const double crr = 0.01 + 3.6375e-7 * std::pow(v, 2.5);
  // Lift is negative here, so subtracting it adds the downforce to the weight on the tyres and
  // raises the rolling resistance.
  EXPECT_NEAR(f.rollingRes, crr * (1000 * 9.80665 - f.totalLift), 0.01);
  EXPECT_FLOAT_EQ(f.totalFriction, f.rollingRes + f.totalDrag);
  // Newtons times metres per second are watts, and the division by 1000 gives the kilowatts in
  // which the car's power is stated.
  EXPECT_NEAR(PowerNeeded(f, v), f.totalFriction * v / 1000, 1e-9);

  // The gearing splits the undertray by the weight share, the page by the
  // undertray's own share: they differ by the undertray lift x (share - Dist).
  const auto loads = AxleLoadsAtSpeed(car, dev, v);
  const AeroPageFigures p = PageFigures(car, dev, f);
  // The undertray lift is about -1.595 x 963 = -1536 N. With the shares 0.47 and 0.6 the page
  // shows some 200 N less in front than the gearing, and as much more behind.
  EXPECT_NEAR(p.frontWheelForce - loads[0], -f.undertrayLift * (0.47 - 0.6), 0.01);
  EXPECT_NEAR(p.rearWheelForce - loads[1], f.undertrayLift * (0.47 - 0.6), 0.01);

  // A speed below 0 (reverse) meets the same resistance as forwards.
  const AeroForces back = ForcesAtSpeed(car, dev, -v);
  // The exponent 2.5 has no real result for a negative base, so the formula must work with the
  // size of the speed and not its sign.
  EXPECT_EQ(back.rollingRes, f.rollingRes);
  EXPECT_TRUE(AllFinite(ForcesAtSpeed(car, dev, std::numeric_limits<double>::quiet_NaN())));
}

TEST(AeroModel, TopSpeedOfTheWorkedExample) {
  const AeroCar car = ExampleCar();
  const AeroDevices dev = DeviceAreas(0, 0, 0, 7, 14);
  const TopSpeedResult r = CalcTopSpeed(car, dev);
  // Eleven steps of 5 m/s reach 55, and 24 steps of 0.05 add the remaining 1.2.
  EXPECT_NEAR(r.topSpeed, 56.2, 0.001);  // 11 coarse steps, then fine ones summed in single precision
  // The rounding left by the repeated additions is part of the expected result. Computing the
  // speed by one multiplication could change it.
  EXPECT_NE(r.topSpeed, 56.2f);
  EXPECT_FALSE(r.limited);
  // The first grid speed that reaches the power at the wheels.
  EXPECT_GE(PowerNeeded(r.forces, r.topSpeed), 85.0);
  EXPECT_LT(PowerNeeded(ForcesAtSpeed(car, dev, r.topSpeed - 0.05), r.topSpeed - 0.05), 85.0);
  // The figures belong to the top speed.
  const AeroForces at = ForcesAtSpeed(car, dev, r.topSpeed);
  // Compared exactly, so forces kept from the step before the last would be noticed.
  EXPECT_EQ(r.forces.totalFriction, at.totalFriction);
  EXPECT_EQ(r.forces.bodyDrag, at.bodyDrag);
}

TEST(AeroModel, TopSpeedOfBuiltInCars) {
  struct Case {
    const char* name;
    float power, eff;
    int32_t mass;
    float dist, cx, area;
    int16_t undertray, frontWing, rearWing;
    float topSpeed;
  };
  // Wings at the sliders' start angles, 7 and 14 degrees.
  const Case cases[] = {
      {"Mippa Mini", 41, 0.8f, 683, 0.573f, 0.4f, 1.3f, 0, 0, 0, 44.8998f},
      {"Nerra Sprint", 86, 0.8f, 1027, 0.561f, 0.35f, 1.83f, 0, 0, 0, 53.5998f},
      {"Bolt Single", 48, 0.78f, 298, 0.438f, 0.4f, 1.225f, 0, 0, 0, 49.1998f},
      {"Zenta Grand", 269, 0.8f, 1483, 0.398f, 0.34f, 1.94f, 0, 0, 0, 77.2007f},
      {"Strada Junior", 142, 0.87f, 574, 0.471f, 0.2213f, 1.5f, 1, 1, 1, 63.6497f},
      {"Strada Premier", 537, 0.9f, 636, 0.477f, 0.259f, 1.6f, 3, 4, 3, 93.5514f},
      {"Zenta Racer", 365, 0.87f, 1207, 0.386f, 0.2767f, 1.8f, 2, 3, 2, 77.5007f},
  };
  for (const Case& c : cases) {
    AeroCar car;
    car.power = c.power;
    car.drivetrainEff = c.eff;
    car.mass = c.mass;
    car.dist = c.dist;
    car.cx = c.cx;
    car.frontalArea = c.area;
    const AeroDevices dev = DeviceAreas(c.undertray, c.frontWing, c.rearWing, 7, 14);
    const TopSpeedResult r = CalcTopSpeed(car, dev);
    // The tolerance is a hundredth of the fine step of 0.05, so a search that ends one step early
    // or late fails.
    EXPECT_NEAR(r.topSpeed, c.topSpeed, 0.0005) << c.name;
    EXPECT_FALSE(r.limited) << c.name;
    // Power at the wheels, for example 41 x 0.8 = 32.8 kW for the first car. The result must need
    // at least this much, and one step less must need less.
    const double available = c.power * c.eff;
    EXPECT_GE(PowerNeeded(r.forces, r.topSpeed), available) << c.name;
    EXPECT_LT(PowerNeeded(ForcesAtSpeed(car, dev, r.topSpeed - 0.05), r.topSpeed - 0.05), available)
        << c.name;
  }
}

TEST(AeroModel, TopSpeedWithoutPowerIsZero) {
  // NaN is included because its comparisons are all false, so a test for "not above 0" and one for
  // "0 or below" treat it differently.
  for (float eff : {0.0f, -0.8f, std::numeric_limits<float>::quiet_NaN()}) {
    AeroCar car = ExampleCar();
    car.drivetrainEff = eff;
    const TopSpeedResult r = CalcTopSpeed(car, DeviceAreas(2, 3, 2, 7, 14));
    EXPECT_EQ(r.topSpeed, 0);
    EXPECT_EQ(r.forces.totalFriction, 0);
    EXPECT_EQ(r.forces.bodyDrag, 0);
    EXPECT_FALSE(r.limited);
    // With no friction at all there is nothing to divide by, so the split is empty instead of
    // holding NaN.
    EXPECT_FALSE(ResistanceSplit(r.forces).has_value());
  }
  // A speck of power still takes the first 5 m/s step.
  AeroCar car = ExampleCar();
  car.power = 0.001f;
  EXPECT_EQ(CalcTopSpeed(car, DeviceAreas(0, 0, 0, 0, 0)).topSpeed, 5);
}

TEST(AeroModel, TopSpeedSearchEndsForEveryCar) {
  struct Case { const char* what; float power, area; int32_t mass; };
  const float inf = std::numeric_limits<float>::infinity();
  // In these cases the resistance does not catch up with the power below the limit: it is negative
  // or zero, or the power is far too large. Without a limit the search would not end sensibly.
  const Case cases[] = {
      {"negative frontal area", 100, -2.0f, 1000},
      {"negative mass", 100, 2.0f, -100000},
      {"nothing resists", 100, 0, 0},
      {"absurd power", 1e30f, 2.0f, 1000},
      {"infinite power", inf, 2.0f, 1000},
  };
  for (const Case& c : cases) {
    AeroCar car = ExampleCar();
    car.power = c.power;
    car.frontalArea = c.area;
    car.mass = c.mass;
    const TopSpeedResult r = CalcTopSpeed(car, DeviceAreas(0, 0, 0, 7, 14));
    // The flag is what tells a speed cut off by the limit from a real top speed.
    EXPECT_TRUE(r.limited) << c.what;
    EXPECT_GE(r.topSpeed, kTopSpeedLimit) << c.what;
    // The search may pass the limit, but by less than one coarse step of 5 m/s.
    EXPECT_LT(r.topSpeed, kTopSpeedLimit + 5) << c.what;
    EXPECT_TRUE(AllFinite(r.forces)) << c.what;
  }
}

TEST(AeroModel, GearAxleLoadsKeepTheReverseRow) {
  const AeroCar car = ExampleCar();
  const AeroDevices dev = DeviceAreas(1, 1, 1, 7, 14);
  AxleLoadTable before{};
  before[0] = {1.0f, 2.0f};
  // The 99 for reverse must have no effect: row 0 is taken over from the table passed in, and rows
  // 1 to 6 are calculated.
  const std::array<float, 7> speeds = {99, 10, 20, 30, 40, 50, 60};
  const AxleLoadTable after = GearAxleLoads(before, car, dev, speeds);
  EXPECT_EQ(after[0][0], 1.0f);
  EXPECT_EQ(after[0][1], 2.0f);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(after[g], AxleLoadsAtSpeed(car, dev, speeds[g])) << g;
  EXPECT_GT(after[6][0], after[1][0]);  // downforce grows with speed
}

TEST(AeroModel, PageFiguresAtRest) {
  const AeroCar car = ExampleCar();
  const AeroDevices dev = DeviceAreas(2, 3, 2, 7, 14);
  const AeroForces f = ForcesAtSpeed(car, dev, 0);
  EXPECT_EQ(f.totalDrag, 0);
  EXPECT_EQ(f.totalLift, 0);
  EXPECT_FLOAT_EQ(f.rollingRes, 0.01f * 1000 * 9.80665f);
  const AeroPageFigures p = PageFigures(car, dev, f);
  EXPECT_NEAR(p.forceDistribution, 0.6, 1e-6);
  // At rest there is no lift to share out, so the share is given as 0 and the balance as not
  // applicable, which keeps this 0 from being read as a real share.
  EXPECT_EQ(p.aeroDistribution, 0);
  EXPECT_EQ(p.balance, Balance::NotApplicable);
  EXPECT_EQ(p.weightMultiple, 1);
  EXPECT_FALSE(LiftDragRatio(f.bodyLift, f.bodyDrag).has_value());
  const auto split = ResistanceSplit(f);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ((*split)[0], 0);
  // Negative zero equals zero in the check above but can be printed as "-0", hence the look at the
  // sign bit.
  EXPECT_FALSE(std::signbit((*split)[0]));
  EXPECT_EQ((*split)[1], 100);
}

TEST(AeroModel, BalanceVerdict) {
  struct Case { int16_t undertray, front, rear; float dist; Balance expected; };
  // The verdict compares the front share of the downforce with the front share of the weight. For
  // the undertray, 0.47 against 0.474 differs by 0.004 and is neutral, while 0.0051 either way is
  // not, so the last three rows enclose a tolerance of about 0.005.
  const Case cases[] = {
      {0, 1, 0, 0.6f, Balance::Oversteer},   // a front wing alone: 110 % / -10 %
      {0, 0, 1, 0.6f, Balance::Understeer},  // a rear wing alone unloads the front: a < 0
      {1, 0, 0, 0.47f, Balance::Neutral},    // the undertray alone puts 47 % in front
      {1, 0, 0, 0.474f, Balance::Neutral},
      {1, 0, 0, 0.4751f, Balance::Understeer},
      {1, 0, 0, 0.4649f, Balance::Oversteer},
  };
  for (const Case& c : cases) {
    AeroCar car = ExampleCar();
    car.dist = c.dist;
    const AeroDevices dev = DeviceAreas(c.undertray, c.front, c.rear, 7, 14);
    // All the lift forces grow with the square of the speed, so their shares, and with them the
    // verdict, do not depend on the 60 chosen here.
    const AeroPageFigures p = PageFigures(car, dev, ForcesAtSpeed(car, dev, 60));
    EXPECT_EQ(p.balance, c.expected) << c.undertray << c.front << c.rear << " " << c.dist;
  }
  AeroCar car = ExampleCar();
  const AeroDevices fw = DeviceAreas(0, 1, 0, 7, 14);
  EXPECT_NEAR(PageFigures(car, fw, ForcesAtSpeed(car, fw, 60)).aeroDistribution, 1.1, 1e-6);
}

TEST(AeroModel, PageFiguresOfAWeightlessCarStayFinite) {
  AeroCar car;  // all zero
  const AeroDevices dev = DeviceAreas(0, 0, 0, 7, 14);
  AeroPageFigures p = PageFigures(car, dev, ForcesAtSpeed(car, dev, 40));
  // The weight is 0, so dividing by it would give NaN. The figures fall back to fixed values: 0
  // for the share and 1 for the multiple.
  EXPECT_EQ(p.forceDistribution, 0);
  EXPECT_EQ(p.weightMultiple, 1);
  EXPECT_EQ(p.balance, Balance::NotApplicable);

  // Lift that cancels between the axles leaves no aero distribution to show.
  car.mass = 1000;
  car.dist = 0.5f;
  // Forces set by hand: -100 in front and 100 behind add up to 0, so the front share would be a
  // division by zero although the single lifts are not 0.
  AeroForces f;
  f.frontWingLift = -100;
  f.rearWingLift = 100;
  AeroDevices even;
  even.frontWingPos = 1;
  even.rearWingPos = 1;
  p = PageFigures(car, even, f);
  EXPECT_EQ(p.aeroDistribution, 0);
  EXPECT_EQ(p.balance, Balance::NotApplicable);
}

TEST(AeroModel, LiftDragRatioAndResistanceSplit) {
  EXPECT_FALSE(LiftDragRatio(-10, 0).has_value());
  // The sign is turned so that downforce counts as positive: -600 over 100 gives 6.
  EXPECT_DOUBLE_EQ(*LiftDragRatio(-600, 100), 6);
  const double noLift = *LiftDragRatio(0, 100);
  EXPECT_EQ(noLift, 0);
  // Turning the sign of a lift of 0 would yield negative zero, which must not get through.
  EXPECT_FALSE(std::signbit(noLift));

  AeroForces f;
  f.totalDrag = 300;
  f.rollingRes = 100;
  f.totalFriction = 400;
  const auto s = ResistanceSplit(f);
  ASSERT_TRUE(s.has_value());
  // Drag comes first, rolling resistance second, both in percent of the total: 300 of 400 is 75
  // and 100 of 400 is 25.
  EXPECT_DOUBLE_EQ((*s)[0], 75);
  EXPECT_DOUBLE_EQ((*s)[1], 25);
}
