#include "model/calc/engine_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace EngineModel;

namespace {

const EngineFigures kNerraSprint{86.0f, 7033.0f, 130.0f, 5456.0f, 1000};
const EngineFigures kStradaPremier{537.0f, 19076.0f, 284.0f, 16817.0f, 3500};

double slope(const TorqueCubic& c, double rpm) { return 3 * c.A * rpm * rpm + 2 * c.B * rpm + c.C; }

bool finiteCubic(const TorqueCubic& c) {
  return std::isfinite(c.A) && std::isfinite(c.B) && std::isfinite(c.C) && std::isfinite(c.D);
}

}  // namespace

TEST(EngineModel, CubicMeetsItsFourConditions) {
  const double k1 = 1.09;
  const CubicSolution sol = FitTorqueCubic(kNerraSprint, k1);
  ASSERT_TRUE(sol.Solved);
  const double p = 7033, q = 5456, r2 = p * kFitRpmMul;
  const double t1 = 86.0 / p * 9552;
  const double t2 = 86.0 * static_cast<double>(kFitPowerMul) / r2 * 9552;
  const double s = (t2 - t1) / (r2 - p);

  EXPECT_NEAR(CubicTorque(sol.Cubic, q), 130.0, 1e-4);  // D is single precision
  EXPECT_NEAR(slope(sol.Cubic, q), 0.0, 1e-12);
  EXPECT_NEAR(slope(sol.Cubic, p), s, 1e-12);
  EXPECT_NEAR(slope(sol.Cubic, r2), k1 * s, 1e-12);
}

TEST(EngineModel, NerraSprintFitReachesRatedPower) {
  const TorqueFit fit = FitTorqueModel(kNerraSprint);
  EXPECT_FALSE(fit.Failed);
  EXPECT_LT(fit.Passes, kMaxFitPasses);
  EXPECT_LE(std::fabs(fit.Shortfall), 0.1);
  EXPECT_NEAR(PowerAt(kNerraSprint, fit.Cubic, 7033), 86.0, 86.0 * 0.001);

  // Line from 62.5 % of peak torque at idle to the peak, then down the cubic.
  EXPECT_DOUBLE_EQ(TorqueAt(kNerraSprint, fit.Cubic, 1000), 81.25);
  EXPECT_FLOAT_EQ(TorqueAt(kNerraSprint, fit.Cubic, 5456), 130.0);
  EXPECT_NEAR(TorqueAt(kNerraSprint, fit.Cubic, 5456.5), 130.0, 1e-3);
  EXPECT_NEAR(TorqueAt(kNerraSprint, fit.Cubic, 1.2 * 7033), 74.0, 0.5);

  // Power peaks near 86 kW close to 7000 rpm.
  double best = 0, bestRpm = 0;
  for (double rpm = 1000; rpm <= 1.2 * 7033; rpm += 1) {
    const double pw = PowerAt(kNerraSprint, fit.Cubic, rpm);
    if (pw > best) best = pw, bestRpm = rpm;
  }
  EXPECT_NEAR(best, 86.0, 0.5);
  EXPECT_NEAR(bestRpm, 7000, 150);
}

TEST(EngineModel, StradaPremierStopsAtPassHundredAsFailed) {
  const TorqueFit fit = FitTorqueModel(kStradaPremier);
  EXPECT_TRUE(fit.Failed);
  EXPECT_EQ(fit.Passes, kMaxFitPasses);
  EXPECT_NEAR(fit.Shortfall, 0.7, 0.05);  // the model's power still about 0.7 % short
  EXPECT_TRUE(finiteCubic(fit.Cubic));
  // The coefficients are those of pass 100, solved with the multiplier before its last nudge.
  const CubicSolution last = FitTorqueCubic(kStradaPremier, fit.SlopeMul - 0.00025);
  EXPECT_DOUBLE_EQ(last.Cubic.A, fit.Cubic.A);
  EXPECT_FLOAT_EQ(last.Cubic.D, fit.Cubic.D);
}

TEST(EngineModel, EveryBuiltInCarButStradaPremierReachesItsTarget) {
  struct Car { const char* name; EngineFigures e; bool fails; };
  const Car cars[] = {
      {"Mippa Mini", {41.0f, 5589.0f, 88.0f, 3009.0f, 1000}, false},
      {"Nerra Sprint", {86.0f, 7033.0f, 130.0f, 5456.0f, 1000}, false},
      {"Valto Coupe", {104.5f, 6017.0f, 186.4f, 4531.0f, 1000}, false},
      {"Valto Coupe Boost", {183.4f, 6021.0f, 345.0f, 3920.0f, 1000}, false},
      {"Ostra Boost", {174.5f, 6365.0f, 305.0f, 4338.0f, 1000}, false},
      {"Dorne Coupe", {181.0f, 6021.0f, 340.0f, 3886.0f, 1000}, false},
      {"Lumo Light", {104.6f, 8212.0f, 131.0f, 6917.0f, 1000}, false},
      {"Lumo Heavy", {142.0f, 8429.0f, 173.0f, 7059.0f, 1000}, false},
      {"Trackrun", {183.0f, 5879.0f, 360.0f, 3500.0f, 1000}, false},
      {"Zenta Grand", {269.0f, 7588.0f, 392.0f, 5019.0f, 1000}, false},
      {"Mippa Racer", {134.0f, 8246.0f, 178.0f, 5870.0f, 1500}, false},
      {"Nerra Racer", {172.0f, 7203.0f, 260.0f, 5139.0f, 1500}, false},
      {"Bolt Single", {48.0f, 7894.0f, 69.0f, 5071.0f, 1000}, false},
      {"Strada Junior", {142.0f, 7047.0f, 221.0f, 4983.0f, 2000}, false},
      {"Strada Senior", {335.0f, 9063.0f, 385.0f, 7424.0f, 2000}, false},
      {"Strada Premier", {537.0f, 19076.0f, 284.0f, 16817.0f, 3500}, true},
      {"Ostra Racer", {365.0f, 6278.0f, 627.0f, 4782.0f, 1500}, false},
      {"Valto Racer", {365.0f, 6278.0f, 627.0f, 4782.0f, 1500}, false},
      {"Zenta Racer", {365.0f, 8106.0f, 503.0f, 5267.0f, 1500}, false},
  };
  for (const Car& car : cars) {
    SCOPED_TRACE(car.name);
    const TorqueFit fit = FitTorqueModel(car.e);
    EXPECT_EQ(fit.Failed, car.fails);
    if (!car.fails) {
      EXPECT_LE(std::fabs(fit.Shortfall), 0.1);
    }
  }
}

TEST(EngineModel, LineBelowThePeakAndCubicAbove) {
  TorqueCubic flatZero;  // all coefficients 0: the cubic gives 0 everywhere
  EXPECT_DOUBLE_EQ(LineTorque(kNerraSprint, 1000), 81.25);
  EXPECT_DOUBLE_EQ(LineTorque(kNerraSprint, 5456), 130.0);
  EXPECT_DOUBLE_EQ(LineTorque(kNerraSprint, 0), 81.25 - 1000 * 0.375 * 130 / 4456);  // below idle too
  EXPECT_DOUBLE_EQ(TorqueAt(kNerraSprint, flatZero, 5456), 130.0);  // up to and including the peak
  EXPECT_DOUBLE_EQ(TorqueAt(kNerraSprint, flatZero, 5456.001), 0.0);
  EXPECT_DOUBLE_EQ(PowerFromTorque(130, 9552), 130.0);
}

// Records a custom preset can hold that leave the fit without a solution.
TEST(EngineModel, RecordsWithoutAFitFailSafely) {
  struct Case { const char* what; EngineFigures e; };
  const Case cases[] = {
      {"torque peak at the power peak", {100.0f, 6000.0f, 200.0f, 6000.0f, 1000}},
      {"torque peak at the second fit point", {100.0f, 5000.0f, 200.0f, 5060.0f, 1000}},
      {"torque peak at idle", {100.0f, 6000.0f, 200.0f, 1000.0f, 1000}},
      {"no power rpm", {100.0f, 0.0f, 200.0f, 4000.0f, 1000}},
      {"no power", {0.0f, 6000.0f, 200.0f, 4000.0f, 1000}},
      {"all zero", {0.0f, 0.0f, 0.0f, 0.0f, 0}},
      {"infinite torque", {100.0f, 6000.0f, INFINITY, 4000.0f, 1000}},
      {"NaN figures", {NAN, NAN, NAN, NAN, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TorqueFit fit = FitTorqueModel(c.e);
    EXPECT_TRUE(fit.Failed);
    EXPECT_LE(fit.Passes, kMaxFitPasses);
    EXPECT_TRUE(finiteCubic(fit.Cubic));
    EXPECT_TRUE(std::isfinite(fit.Shortfall));
    for (double rpm : {0.0, 500.0, 1000.0, 3000.0, 4000.0, 5000.0, 6000.0, 7200.0, 20000.0}) {
      EXPECT_TRUE(std::isfinite(TorqueAt(c.e, fit.Cubic, rpm))) << rpm;
      EXPECT_TRUE(std::isfinite(PowerAt(c.e, fit.Cubic, rpm))) << rpm;
    }
  }
}

TEST(EngineModel, UnsolvableRecordGetsAFlatCurveAtPeakTorque) {
  const EngineFigures e{100.0f, 6000.0f, 200.0f, 6000.0f, 1000};
  EXPECT_FALSE(FitTorqueCubic(e, kStartSlopeMul).Solved);
  const TorqueFit fit = FitTorqueModel(e);
  EXPECT_EQ(fit.Passes, 1);
  EXPECT_DOUBLE_EQ(TorqueAt(e, fit.Cubic, 7000), 200.0);
  EXPECT_DOUBLE_EQ(TorqueAt(e, fit.Cubic, 1000), 125.0);
}

TEST(EngineModel, TorquePeakAtIdleKeepsTheCubicButCountsAsFailed) {
  const EngineFigures e{100.0f, 6000.0f, 200.0f, 1000.0f, 1000};
  const TorqueFit fit = FitTorqueModel(e);
  EXPECT_TRUE(fit.Failed);
  EXPECT_LE(std::fabs(fit.Shortfall), 0.1);  // the cubic itself could be fitted
  EXPECT_DOUBLE_EQ(TorqueAt(e, fit.Cubic, 1000), 200.0);  // the line has no length
  EXPECT_DOUBLE_EQ(TorqueAt(e, fit.Cubic, 600), 200.0);
}
