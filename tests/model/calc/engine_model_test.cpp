#include "model/calc/engine_model.h"

#include "model/calc/car_table.h"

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

// ---------------------------------------------------------------------------
// Above the power peak the curve never climbs again.

namespace {

// A preset made from "Valto Coupe" with a turbo-like engine: its fitted cubic
// turns upward a little above the peak-power speed.
const EngineFigures kValtoTurbo{120.0f, 6500.0f, 250.0f, 4000.0f, 1000};

// The curve as the line and the bare cubic give it, with no hold.
double plainModel(const EngineFigures& e, const TorqueCubic& c, double rpm) {
  const double t = rpm <= e.TorqueRPM ? LineTorque(e, rpm) : CubicTorque(c, rpm);
  return std::isfinite(t) ? t : 0.0;
}

}  // namespace

TEST(EngineModel, TurboPresetHoldsItsTorqueAboveTheTurningPoint) {
  const TorqueFit fit = FitTorqueModel(kValtoTurbo);
  ASSERT_FALSE(fit.Failed);
  const double turn = CubicTurningRPM(kValtoTurbo, fit.Cubic);
  EXPECT_NEAR(turn, 7370, 10);
  EXPECT_NEAR(slope(fit.Cubic, turn), 0.0, 1e-9);
  EXPECT_LT(slope(fit.Cubic, turn - 50), 0.0);
  EXPECT_GT(slope(fit.Cubic, turn + 50), 0.0);

  // The bare cubic climbs far above the rated peak torque.
  EXPECT_GT(CubicTorque(fit.Cubic, 1.5 * 6500), 350.0);

  const double held = CubicTorque(fit.Cubic, turn);
  EXPECT_NEAR(held, 161.55, 0.01);  // below the 176 N m of the power peak
  for (double rpm : {turn + 0.01, 7500.0, 1.2 * 6500, 1.5 * 6500, 2.0 * 6500, 50000.0, 1e12}) {
    EXPECT_DOUBLE_EQ(TorqueAt(kValtoTurbo, fit.Cubic, rpm), held) << rpm;
    EXPECT_DOUBLE_EQ(PowerAt(kValtoTurbo, fit.Cubic, rpm), held * rpm / 9552) << rpm;
  }
  // Up to the turning point the model stands as fitted.
  for (double rpm : {1000.0, 4000.0, 5000.0, 6500.0, 7000.0, turn}) {
    EXPECT_EQ(TorqueAt(kValtoTurbo, fit.Cubic, rpm), plainModel(kValtoTurbo, fit.Cubic, rpm)) << rpm;
  }
  EXPECT_NEAR(PowerAt(kValtoTurbo, fit.Cubic, 6500), 120.0, 0.12);
  // And the curve never rises again anywhere above the torque peak.
  double last = TorqueAt(kValtoTurbo, fit.Cubic, 4000);
  for (double rpm = 4001; rpm <= 13000; rpm += 1) {
    const double t = TorqueAt(kValtoTurbo, fit.Cubic, rpm);
    EXPECT_LE(t, last) << rpm;
    last = t;
  }
}

TEST(EngineModel, EveryBuiltInCarKeepsTheCurveAsFittedUpToTwiceItsPowerPeak) {
  for (int row = 0; row < CarTable::kBuiltInCars; ++row) {
    SCOPED_TRACE(CarTable::kBuiltInCarNames[row]);
    const CarTable::CarPreset& car = CarTable::kBuiltInCarData[row];
    const EngineFigures e{car[CarTable::F_Power], car[CarTable::F_PowerRPM], car[CarTable::F_Torque],
                          car[CarTable::F_TorqueRPM], static_cast<int32_t>(car[CarTable::F_IdleRPM])};
    const TorqueFit fit = FitTorqueModel(e);
    EXPECT_EQ(CubicTurningRPM(e, fit.Cubic), 0.0);
    const double p = e.PowerRPM, q = e.TorqueRPM;
    for (double rpm : {0.0, static_cast<double>(e.IdleRPM), q, (q + p) / 2, p, 1.012 * p, 1.1 * p, 1.2 * p, 1.25 * p,
                       1.5 * p, 1.75 * p, 2.0 * p}) {
      EXPECT_EQ(TorqueAt(e, fit.Cubic, rpm), plainModel(e, fit.Cubic, rpm)) << rpm;
    }
  }
}

TEST(EngineModel, CubicsThatNeverClimbAboveThePowerPeakAreUntouched) {
  struct Case { const char* what; TorqueCubic c; };
  const Case cases[] = {
      {"falls everywhere, a touching 0 slope", {-1e-9, 3e-6, -3e-3, 300.0f}},  // slope -3e-9 (rpm - 1000)^2
      {"falls everywhere", {-1e-9, 0, -1e-3, 300.0f}},
      {"parabola turning downwards", {0, -1e-6, 0, 200.0f}},
      {"falling line", {0, 0, -0.01, 250.0f}},
      {"flat", {0, 0, 0, 200.0f}},
      {"lowest point below the torque peak", {-1e-9, 7.5e-6, -0.012, 150.0f}},  // slope 0 at 1000 and 4000
      {"not finite", {NAN, 1, 1, 1}},
  };
  const EngineFigures e{100.0f, 6000.0f, 200.0f, 4000.0f, 1000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CubicTurningRPM(e, c.c), 0.0);
    for (double rpm : {4500.0, 6000.0, 7000.0, 9000.0, 12000.0, 1e6})
      EXPECT_EQ(TorqueAt(e, c.c, rpm), plainModel(e, c.c, rpm)) << rpm;
  }
}

// Torque peak above the power peak, as a custom preset can hold it: where the
// cubic is at its lowest at the peak it is held there, at the peak torque;
// where it falls from the peak it stays as fitted.
TEST(EngineModel, TorquePeakAboveThePowerPeak) {
  const TorqueCubic risingFromPeak{1e-9, -1.2e-5, 0.036, 200.0f};     // lowest at 6000, highest at 2000
  const TorqueCubic fallingFromPeak{-1e-9, 1.725e-5, -0.099, 300.0f};  // lowest at 5500, highest at 6000
  const EngineFigures e{100.0f, 5000.0f, 200.0f, 6000.0f, 1000};
  EXPECT_NEAR(CubicTurningRPM(e, risingFromPeak), 6000.0, 1e-6);
  const double atPeak = CubicTorque(risingFromPeak, 6000);
  for (double rpm : {6000.5, 7000.0, 10000.0}) EXPECT_DOUBLE_EQ(TorqueAt(e, risingFromPeak, rpm), atPeak) << rpm;
  EXPECT_EQ(CubicTurningRPM(e, fallingFromPeak), 0.0);
  for (double rpm : {6000.5, 7000.0, 10000.0})
    EXPECT_EQ(TorqueAt(e, fallingFromPeak, rpm), CubicTorque(fallingFromPeak, rpm)) << rpm;

  // The fit of such a record never climbs above its peak either.
  const EngineFigures late{100.0f, 5000.0f, 200.0f, 7000.0f, 1000};
  const TorqueFit fit = FitTorqueModel(late);
  double last = TorqueAt(late, fit.Cubic, 7000);
  for (double rpm = 7001; rpm <= 20000; rpm += 7) {
    const double t = TorqueAt(late, fit.Cubic, rpm);
    EXPECT_LE(t, last + 1e-4) << rpm;  // D is single precision
    last = t;
  }
}
