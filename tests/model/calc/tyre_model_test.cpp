/*
 * Checks the tyre calculations, from pressure and axle load to stiffness, deflection, contact
 * patch and bounce frequency, and on to road speed per wheel rpm. AnalyseAxle works out one axle,
 * AnalyseTyres combines both and adds the patch ratio, and CalcWheelSpeedFactors takes the
 * stiffness found there together with a table of axle loads per gear. The front axle is held in
 * double and the rear in single precision, which is why tolerances differ between them. Several
 * tests feed zero, negative, NaN or infinite input and require finite results. The last test
 * covers the lookup of grip by tyre name.
 */
#include "model/calc/tyre_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TyreModel;

namespace {

// A 185 mm tyre of 30 cm radius on a 15-inch rim.
AxleGeometry Tyre30cm() {
  AxleGeometry g;
  g.unloadedRadius = 0.30;
  // The sidewall is what remains outside the rim: 0.30 - 0.1905 = 0.1095 m. It is also the
  // furthest the tyre can deflect.
  g.sidewall = 0.30 - RimRadius(15);
  g.tyreWidth = 185;
  g.wheelSize = 15;
  return g;
}

// Nothing shown may be NaN, infinite or a negative zero.
void ExpectShowable(const AxleFigures& a) {
  const double values[] = {a.pressure,      a.stiffness,  a.deflection, a.frequency,
                           a.unloadedRadius, a.loadedRadius, a.circumference, a.wallHeight,
                           a.patchWidth,    a.patchLength, a.patchArea,  a.patchAspect};
  for (double v : values) {
    EXPECT_TRUE(std::isfinite(v)) << v;
    // -0.0 == 0 is true, so the comparison alone would let a negative zero through; the sign bit
    // has to be tested as well.
    if (v == 0) {
      EXPECT_FALSE(std::signbit(v));
    }
  }
}

}  // namespace

TEST(TyreModel, OneAxleWorkedExample) {
  // 200 kPa, 6000 N on the axle, 30 cm tyre, 15-inch rim, 1000 kg with 60 % in front.
  const AxleFigures a = AnalyseAxle(Axle::Front, 200, 6000, Tyre30cm(), 1000, 0.6f);
  // Consistent with 100000 N/m for an empty tyre plus 2500 per kPa: 100000 + 200 * 2500 = 600000.
  // The other stiffness values in these tests fit the same line.
  EXPECT_DOUBLE_EQ(a.stiffness, 600000);
  // The axle load is shared by two wheels: 3000 N / 600000 N/m = 0.005 m.
  EXPECT_DOUBLE_EQ(a.deflection, 0.005);
  EXPECT_DOUBLE_EQ(a.loadedRadius, 0.295);
  // The patch length is the chord that the ground cuts from the unloaded circle at the height of
  // the loaded radius.
  EXPECT_NEAR(a.patchLength, 2 * std::sqrt(0.30 * 0.30 - 0.295 * 0.295), 1e-12);
  EXPECT_NEAR(a.patchLength, 0.109, 0.0005);
  // Taken from the loaded radius, 2 * pi * 0.295 = 1.854 m; the unloaded radius would give 1.885
  // and fail.
  EXPECT_NEAR(a.circumference, 1.85, 0.005);
  // One front wheel carries 1000 * 0.6 / 2 = 300 kg, and sqrt(600000 / 300) / (2 * pi) = 7.12 Hz.
  EXPECT_NEAR(a.frequency, 7.12, 0.005);
  EXPECT_NEAR(a.wallHeight, 0.104, 0.0006);
  EXPECT_FALSE(a.wallHeightLow);
  EXPECT_NEAR(a.patchWidth, 0.185, 1e-7);
  EXPECT_NEAR(a.patchArea, 0.185 * a.patchLength, 1e-7);
  EXPECT_NEAR(a.patchAspect, 0.185 / a.patchLength, 1e-6);
  EXPECT_DOUBLE_EQ(a.unloadedRadius, 0.30);

  AeroModel::AxleLoadTable loads{};
  // Each row holds the front load, then the rear load, for one gear slot.
  for (auto& row : loads) row = {6000.0f, 6000.0f};
  const WheelSpeedFactors w =
      CalcWheelSpeedFactors(0, loads, Tyre30cm(), a.stiffness, Tyre30cm(), a.stiffness, kTyreSlip);
  // 0.295 * 2 * pi / 60 = 0.0309 m/s per rpm, less 1 % slip.
  EXPECT_NEAR(w.factor[3], 0.0306, 0.00005);  // about 3.06 cm/s per wheel rpm
}

TEST(TyreModel, RearFiguresAreHeldInSinglePrecision) {
  const AxleFigures f = AnalyseAxle(Axle::Front, 180, 5000, Tyre30cm(), 1000, 0.5f);
  const AxleFigures r = AnalyseAxle(Axle::Rear, 180, 5000, Tyre30cm(), 1000, 0.5f);
  const double pairs[][2] = {{f.deflection, r.deflection},       {f.loadedRadius, r.loadedRadius},
                             {f.circumference, r.circumference}, {f.wallHeight, r.wallHeight},
                             {f.patchLength, r.patchLength},     {f.patchArea, r.patchArea},
                             {f.frequency, r.frequency}};
  for (const auto& p : pairs) {
    // The tolerance is relative for figures above 1 and absolute below, so small lengths and large
    // values can share one loop.
    EXPECT_NEAR(p[1], p[0], 1e-6 * std::max(1.0, std::fabs(p[0])));
    // A value that survives a round trip through float unchanged was already held in single
    // precision.
    EXPECT_EQ(double(static_cast<float>(p[1])), p[1]);
  }
  // 2500 / 550000 has no exact float form, so equal results would mean the front had been narrowed
  // too.
  EXPECT_NE(f.deflection, r.deflection);  // the front keeps double precision
}

TEST(TyreModel, FrequencyUsesEachAxlesShareOfTheMass) {
  const AxleFigures f = AnalyseAxle(Axle::Front, 200, 6000, Tyre30cm(), 1000, 0.6f);
  const AxleFigures r = AnalyseAxle(Axle::Rear, 200, 6000, Tyre30cm(), 1000, 0.6f);
  // The share is a float in the model, so the expected value widens 0.6f rather than using 0.6;
  // the two differ by more than the front tolerance would allow in a stricter check.
  EXPECT_NEAR(f.frequency, 0.5 / (kPi * std::sqrt(1000 * 0.5 * double(0.6f) / 600000.0)), 1e-9);
  EXPECT_NEAR(r.frequency, 0.5 / (kPi * std::sqrt(1000 * 0.5 * double(1 - 0.6f) / 600000.0)), 1e-5);
}

TEST(TyreModel, BlownTyresUseZeroPressureWhateverTheSliders) {
  TyreInputs in;
  in.blown = true;
  in.pressureF = 250;
  in.pressureR = 300;
  in.frontWheelForce = 5000;
  in.rearWheelForce = 4000;
  in.front = in.rear = Tyre30cm();
  in.mass = 1000;
  in.dist = 0.55f;
  const TyreFigures t = AnalyseTyres(in);
  EXPECT_EQ(t.front.pressure, 0);
  EXPECT_EQ(t.rear.pressure, 0);
  EXPECT_EQ(t.front.stiffness, 100000);
  EXPECT_EQ(t.rear.stiffness, 100000);
  // 2500 N per wheel on 100000 N/m. The slider pressures would have given far less.
  EXPECT_DOUBLE_EQ(t.front.deflection, 0.025);
  EXPECT_NEAR(t.rear.deflection, 0.02, 1e-8);

  in.blown = false;
  const TyreFigures u = AnalyseTyres(in);
  EXPECT_EQ(u.front.stiffness, 725000);
  EXPECT_EQ(u.rear.stiffness, 850000);
  EXPECT_NEAR(u.patchAreaRatio, u.front.patchArea / u.rear.patchArea, 1e-12);
}

TEST(TyreModel, DeflectionStopsAtTheSidewall) {
  for (Axle axle : {Axle::Front, Axle::Rear}) {
    const AxleGeometry g = Tyre30cm();
    // Half of 1e6 N on an empty tyre would deflect it by 5 m, so the limit at the sidewall has to
    // take over.
    const AxleFigures a = AnalyseAxle(axle, 0, 1e6, g, 1000, 0.5f);
    EXPECT_NEAR(a.deflection, g.sidewall, 1e-7);
    EXPECT_NEAR(a.loadedRadius, RimRadius(15), 1e-7);
    EXPECT_NEAR(a.wallHeight, 0, 1e-7);
    EXPECT_TRUE(a.wallHeightLow);
    const double rim = RimRadius(15);
    EXPECT_NEAR(a.patchLength, 2 * std::sqrt(0.09 - rim * rim), 1e-6);
    ExpectShowable(a);
  }
}

TEST(TyreModel, NoLoadOrALiftingAxleLeavesTheTyreRound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Axle axle : {Axle::Front, Axle::Rear}) {
    // A negative load must not stretch the tyre beyond its round radius, and NaN counts as no
    // load.
    for (double load : {0.0, -0.0, -2500.0, -1e30, nan}) {
      const AxleFigures a = AnalyseAxle(axle, 200, load, Tyre30cm(), 1000, 0.6f);
      EXPECT_EQ(a.deflection, 0) << load;
      EXPECT_EQ(a.loadedRadius, a.unloadedRadius) << load;
      EXPECT_FLOAT_EQ(a.loadedRadius, 0.30) << load;
      EXPECT_EQ(a.patchLength, 0) << load;
      EXPECT_EQ(a.patchArea, 0) << load;
      // With a patch length of 0 the width-to-length ratio would divide by zero; it is reported as
      // 0.
      EXPECT_EQ(a.patchAspect, 0) << load;
      ExpectShowable(a);
    }
    // An infinite load ends on the rim like any other overload.
    const AxleFigures flat = AnalyseAxle(axle, 200, inf, Tyre30cm(), 1000, 0.6f);
    EXPECT_NEAR(flat.loadedRadius, RimRadius(15), 1e-7);
    ExpectShowable(flat);
  }
}

TEST(TyreModel, DegenerateCarsGiveFiniteFigures) {
  TyreInputs in;
  // Unclamped, -100 kPa would give a stiffness of 100000 - 250000, below zero; it is treated as 0
  // kPa.
  in.pressureF = -100;  // below an empty tyre
  in.pressureR = 200;
  in.frontWheelForce = 3000;
  in.rearWheelForce = 0;  // no rear patch
  in.front = in.rear = Tyre30cm();
  // No mass means no oscillation, so the frequency is set to 0 instead of dividing by a zero mass.
  in.mass = 0;
  in.dist = 0;
  const TyreFigures t = AnalyseTyres(in);
  EXPECT_EQ(t.front.stiffness, 100000);
  EXPECT_EQ(t.front.frequency, 0);
  EXPECT_EQ(t.rear.frequency, 0);
  // The ratio is front over rear, and the unloaded rear axle has no patch to divide by.
  EXPECT_EQ(t.patchAreaRatio, 0);
  ExpectShowable(t.front);
  ExpectShowable(t.rear);

  AxleGeometry none;  // an all-zero tyre
  ExpectShowable(AnalyseAxle(Axle::Front, 0, 5000, none, 1000, 0.5f));
  // A front share of 2 leaves the rear with 1 - 2 = -1, combined here with a negative mass.
  ExpectShowable(AnalyseAxle(Axle::Rear, 0, 5000, none, -5, 2.0f));
}

TEST(TyreModel, DrivenAxlePerDrivetrain) {
  EXPECT_EQ(DrivenAxle(0), Axle::Front);
  EXPECT_EQ(DrivenAxle(1), Axle::Rear);
  // Code 2 drives both axles but takes its speed from the front tyre.
  EXPECT_EQ(DrivenAxle(2), Axle::Front);
}

TEST(TyreModel, WheelSpeedFactorsFollowTheDrivenTyre) {
  AxleGeometry front = Tyre30cm();
  AxleGeometry rear;
  rear.unloadedRadius = static_cast<float>(0.32);
  rear.sidewall = static_cast<float>(0.32 - RimRadius(16));
  rear.tyreWidth = 225;
  rear.wheelSize = 16;
  const double kF = 600000, kR = 500000;

  AeroModel::AxleLoadTable loads{};
  // Front loads rise and rear loads fall with the gear, so using the wrong column or the wrong row
  // changes the result.
  for (int g = 1; g <= 6; ++g) loads[g] = {6000.0f + 100 * g, 5000.0f - 100 * g};
  // The reverse slot holds no load yet.

  struct Case { int16_t drivetrain; Axle axle; };
  for (const Case c : {Case{0, Axle::Front}, Case{1, Axle::Rear}, Case{2, Axle::Front}}) {
    const WheelSpeedFactors w = CalcWheelSpeedFactors(c.drivetrain, loads, front, kF, rear, kR, kTyreSlip);
    EXPECT_EQ(w.axle, c.axle);
    const bool isRear = c.axle == Axle::Rear;
    const double r0 = isRear ? rear.unloadedRadius : front.unloadedRadius;
    const double k = isRear ? kR : kF;
    const float keep = 1 - kTyreSlip;
    EXPECT_NEAR(w.factor[0], r0 * 2 * kPi / 60 * keep, 1e-8);  // no load, round tyre
    for (int g = 1; g <= 6; ++g) {
      // In gear 1 the front sinks 6100 / 2 / 600000 = 0.0051 m, which shortens the rolling radius.
      const double d = loads[g][isRear ? 1 : 0] * 0.5 / k;
      EXPECT_NEAR(w.factor[g], (r0 - d) * 2 * kPi / 60 * keep, 1e-8) << g;
    }
    // The single deflection returned is that of sixth gear: 0.0055 m in front, 0.0044 m at the
    // rear.
    EXPECT_NEAR(w.deflection, loads[6][isRear ? 1 : 0] * 0.5 / k, 1e-8);
  }
}

TEST(TyreModel, WheelSpeedFactorsStayFiniteWithoutStiffness) {
  // Before the first tyre analysis the stiffness is still 0: the tyre sits on
  // its rim under load and stays round without.
  AeroModel::AxleLoadTable loads{};
  // With zero stiffness this load divides to infinity and must stop at the sidewall. The untouched
  // rows give 0 / 0 and must stay round.
  loads[3] = {4000.0f, 4000.0f};
  loads[4] = {-1000.0f, -1000.0f};
  const AxleGeometry g = Tyre30cm();
  for (int16_t dt : {0, 1}) {
    const WheelSpeedFactors w = CalcWheelSpeedFactors(dt, loads, g, 0, g, 0, kTyreSlip);
    for (float f : w.factor) EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(w.factor[3], RimRadius(15) * 2 * kPi / 60 * 0.99, 1e-7);
    EXPECT_NEAR(w.factor[4], 0.30 * 2 * kPi / 60 * 0.99, 1e-7);
  }
}

TEST(TyreModel, TyreTypesAndGrip) {
  EXPECT_STREQ(kTyreTypeNames[0], "Road Super");
  EXPECT_STREQ(kTyreTypeNames[3], "Knobbly");
  EXPECT_STREQ(kTyreTypeNames[7], "Slick R4");
  EXPECT_EQ(kTyreTypeGrip[0], 1.25f);
  EXPECT_EQ(kTyreTypeGrip[4], 1.65f);

  std::array<std::string, kTyreTypes> names;
  for (int i = 0; i < kTyreTypes; ++i) names[i] = kTyreTypeNames[i];
  EXPECT_EQ(GripForTyreType("Road Super", names, kDefaultTyreGrip), 1.25f);
  EXPECT_EQ(GripForTyreType("Slick R2", names, kDefaultTyreGrip), 1.6f);
  // Without a match the caller's fallback comes back, here 1.3.
  EXPECT_EQ(GripForTyreType("slick r2", names, 1.3f), 1.3f);  // exact match only
  names[6] = "Slick R2";  // a language file naming two rows alike: the last one wins
  EXPECT_EQ(GripForTyreType("Slick R2", names, kDefaultTyreGrip), 1.55f);
}
