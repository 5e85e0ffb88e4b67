#include "gearing/calc/acceleration.h"

#include "units/calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace GearingCalc;

constexpr double kG = 9.80665;

// The acceleration targets of m/s, km/h and mph.
constexpr std::array<float, 7> kTargetsMs = {15, 30, 45, 60, 75, 500, 1000};
constexpr std::array<float, 7> kTargetsKmh = {13.89f, 27.78f, 41.67f, 55.56f, 69.44f, 500, 1000};
constexpr std::array<float, 7> kTargetsMph = {13.41f, 26.82f, 44.7f, 55.88f, 67.06f, 402.336f, 1609.34f};

// A plain car: flat torque up to a cut-off, static axle loads, rolling
// resistance plus a drag term, fixed tyre radius.
struct StandIn {
  double torque = 200;
  // So high that the engine never cuts out unless a test lowers it.
  double cutOffRpm = 1e9;
  double dragCoef = 0;
  double radius = 0.3;
  // Share of the weight on the front axle; the rear axle gets 1 - dist, so the two loads add up to
  // the full weight.
  double dist = 0.6;
};

AccInputs makeCar(const StandIn& m = {}) {
  AccInputs in;
  in.Mass = 1000;
  in.Drivetrain = 1;
  in.Gears = 4;
  in.Wheelbase = 2.5f;
  in.IdleRPM = 1000;
  in.DrivetrainEff = 0.85f;
  in.TyreGrip = 1.25f;
  in.TyreSlip = 0.01f;
  // Indexed by gear number: first gear is entry 1, the 3.0 used in the force sums below, not the
  // 3.5 in entry 0. ShiftRPM is indexed the same way.
  in.GearRatios = {3.5f, 3.0f, 2.0f, 1.4f, 1.0f, 0.5f, 0.5f};
  in.FinalDrive = 4.0f;
  in.ShiftRPM = {0, 6500, 6500, 6500, 7000, 7000, 7000};
  in.TargetDistance = 1000;
  // Torque drops to zero above the cut-off instead of fading, which gives a test a sharp end to
  // the drive.
  in.EngineTorque = [m](double rpm) { return rpm <= m.cutOffRpm ? m.torque : 0.0; };
  const double mass = in.Mass;
  in.AxleLoadsAt = [mass, m](double) { return AxleLoads{mass * kG * m.dist, mass * kG * (1 - m.dist)}; };
  // The first term is rolling resistance at 1% of the weight, 98.0665 N for 1000 kg. It acts at
  // zero speed too, so a car without drive gets a negative net force.
  in.ResistanceAt = [mass, m](double v) { return 0.01 * mass * kG + m.dragCoef * v * v; };
  in.LoadedRadius = [m](int, double) { return m.radius; };
  return in;
}

AccDisplayUnits kmh() {
  AccDisplayUnits u;
  u.SpeedUnit = 1;
  u.SpeedFactor = 3.6;
  u.SpeedSuffix = " km/h";
  return u;
}

AccDisplayUnits mph() {
  AccDisplayUnits u;
  u.SpeedUnit = 2;
  // Converts m/s to mph: 3.6 / 1.609344 is about 2.237.
  u.SpeedFactor = 3.6 / 1.609344;
  u.SpeedSuffix = " mph";
  return u;
}

// The whole table text of a run's texts, written with no rows kept from before.
std::string tableText(const AccTexts& t) {
  AccTableRowCache fresh;
  return t.Table.Text(fresh);
}

// The rows of a table over these samples (no heading), with the cache given
// or with none.
std::string tableRows(std::span<const AccSample> samples, int16_t accSteps, const AccDisplayUnits& units,
                 AccTableRowCache& cache) {
  // The samples are copied into a vector for the table, so a caller can pass any part of a run as
  // a span.
  return AccTable("", std::vector<AccSample>(samples.begin(), samples.end()), accSteps, units).Text(cache);
}
std::string tableRows(std::span<const AccSample> samples, int16_t accSteps, const AccDisplayUnits& units) {
  AccTableRowCache fresh;
  return tableRows(samples, accSteps, units, fresh);
}

// Splits a text at CR LF and leaves the line ends out. Whatever follows the last CR LF is not
// returned but fails the expectation at the end, so a missing final line end shows up as an error
// and not as a lost line. An empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    out.push_back(text.substr(start, pos - start));
  }
  EXPECT_EQ(start, text.size()) << "text does not end in CR LF";
  return out;
}

// The standing car is held at 2500 rpm with a half-closed clutch, and with no acceleration yet the
// axle loads are the static ones. Net force is 3400 - 98.07 = 3301.93 N, which gives 3.302 m/s^2
// for 1000 kg and 0.1651 m/s after one step.
TEST(AccelerationRun, FirstStepRunsAtLaunchRpmWithHalfTorqueAndStaticLoads) {
  const AccRun run = RunAcceleration(makeCar());
  ASSERT_GE(run.Samples.size(), 2u);
  const AccSample& r0 = run.Samples[0];
  EXPECT_FLOAT_EQ(r0.EngineRPM, 2500);
  EXPECT_FLOAT_EQ(r0.Gear, 1);
  // 0.5 x 200 N m x 0.85 x 3.0 x 4.0 / 0.3 m
  EXPECT_NEAR(r0.DrivingForce, 3400, 1e-3);
  EXPECT_NEAR(r0.FrontLoad, 1000 * kG * 0.6, 1e-2);
  EXPECT_NEAR(r0.RearLoad, 1000 * kG * 0.4, 1e-2);
  EXPECT_NEAR(r0.Resistance, 98.0665, 1e-4);
  EXPECT_NEAR(r0.NetForce, 3400 - 98.0665, 1e-3);
  EXPECT_NEAR(r0.Acceleration, (3400 - 98.0665) / 1000, 1e-6);
  EXPECT_NEAR(r0.Speed, r0.Acceleration * 0.05, 1e-7);
  // The distance uses the speed already updated in this step, not the one at its start, so the
  // order of the two updates shows in the result.
  EXPECT_NEAR(r0.Distance, r0.Speed * 0.05, 1e-8);
}

TEST(AccelerationRun, LaunchClutchAndLoadTransferInTheSecondStep) {
  const AccRun run = RunAcceleration(makeCar());
  const AccSample& r0 = run.Samples[0];
  const AccSample& r1 = run.Samples[1];
  // The wheels turn the engine far below the launch rpm: the engine stays
  // there and the clutch passes more torque as the car gains speed.
  const double engineRpm = r0.Speed * 60 / (2 * 3.141592653589 * 0.3) * (1 + 0.01f) * 4.0 * 3.0;
  // The clutch passes half the torque at rest and all of it once the wheels would turn the engine
  // at 2500 rpm. Here it is 0.5 + 64 / 2500 / 2, about 0.513, which raises the drive from 3400 N
  // to about 3487 N.
  const float clutch = static_cast<float>(0.5 + engineRpm / 2500 / 2);
  EXPECT_FLOAT_EQ(r1.EngineRPM, 2500);
  EXPECT_NEAR(r1.DrivingForce, 200 * clutch * 0.85f * 3.0 * 4.0 / 0.3, 1e-3);
  // The load shift comes from the acceleration of the step before, which is why step 0 still shows
  // static loads. 1000 * 0.45 * 3.302 / 2.5 is about 594 N, taken from the front axle and added to
  // the rear, so their sum stays the same.
  const double transfer = 1000 * 0.45 * r0.Acceleration / 2.5f;
  EXPECT_NEAR(r1.FrontLoad, 1000 * kG * 0.6 - transfer, 1e-2);
  EXPECT_NEAR(r1.RearLoad, 1000 * kG * 0.4 + transfer, 1e-2);
}

// With 5000 N m even the half-closed clutch would give 85000 N, far above what the tyres can hold,
// so the drive equals grip times the load on the driven axles: about 7355 N for the front axle,
// 4903 N for the rear and 12258 N for both.
TEST(AccelerationRun, RearDriveIsLimitedByTheRearLoadFrontByTheFrontAllWheelByBoth) {
  StandIn strong;
  strong.torque = 5000;
  struct Case {
    int drivetrain;
    double limitLoad;
    // The axle whose tyre radius the run must ask for. The all-wheel case expects the front one.
    int radiusAxle;
  };
  const Case cases[] = {
      {0, 1000 * kG * 0.6, 0},
      {1, 1000 * kG * 0.4, 1},
      {2, 1000 * kG, 0},
  };
  for (const Case& c : cases) {
    AccInputs in = makeCar(strong);
    in.Drivetrain = c.drivetrain;
    std::vector<int> axles;
    // Records each axle the run asks for. The list is captured by reference, so it has to outlive
    // the RunAcceleration call, as it does here.
    in.LoadedRadius = [&axles](int axle, double) {
      axles.push_back(axle);
      return 0.3;
    };
    const AccRun run = RunAcceleration(in);
    EXPECT_NEAR(run.Samples[0].DrivingForce, 1.25f * c.limitLoad, 1e-2) << "drivetrain " << c.drivetrain;
    ASSERT_FALSE(axles.empty());
    for (int axle : axles) EXPECT_EQ(axle, c.radiusAxle) << "drivetrain " << c.drivetrain;
  }
}

TEST(AccelerationRun, NoDriveInExactlyTheEightStepsAfterAnUpShift) {
  const AccRun run = RunAcceleration(makeCar());
  int shifts = 0;
  // k is the last row in the old gear, k + 1 to k + 8 are the rows without drive (0.4 s) and k + 9
  // is the first with drive again. The bound keeps k + 9 inside the samples.
  for (std::size_t k = 0; k + 9 < run.Samples.size(); ++k) {
    const float gear = run.Samples[k].Gear;
    if (run.Samples[k + 1].Gear != gear + 1) continue;
    ++shifts;
    for (std::size_t j = k + 1; j <= k + 8; ++j) {
      EXPECT_EQ(run.Samples[j].DrivingForce, 0) << "row " << j;
      EXPECT_EQ(run.Samples[j].Gear, gear + 1) << "row " << j;
    }
    EXPECT_GT(run.Samples[k + 9].DrivingForce, 0) << "row " << k + 9;
    EXPECT_GT(run.Samples[k].DrivingForce, 0) << "row " << k;
  }
  EXPECT_EQ(shifts, 3);  // into 2nd, 3rd and 4th; never beyond the car's gears
  EXPECT_EQ(run.Samples.back().Gear, 4);
}

// With no drag and no cut-off the net force stays above the limit and the distance is out of
// reach, so the step limit is what ends the run. 1800 steps of 0.05 s are 90 s, and step 0 makes
// it 1801 samples.
TEST(AccelerationRun, EndsAtTheTimeLimit) {
  AccInputs in = makeCar();
  in.TargetDistance = 1e9f;
  const AccRun run = RunAcceleration(in);
  EXPECT_EQ(run.End, AccEnd::TimeLimit);
  EXPECT_EQ(run.AccSteps, 1800);
  EXPECT_EQ(run.Samples.size(), 1801u);
  EXPECT_FLOAT_EQ(run.FinalSpeed, run.Samples.back().Speed);

  const AccTexts t = BuildAccTexts(run, kTargetsMs, AccDisplayUnits{});
  const auto rows = lines(tableText(t));
  // The heading plus a row for each even step from 0 to 1800.
  EXPECT_EQ(rows.size(), 1u + 901u);
  EXPECT_EQ(t.Table.Rows(), 901u);
  EXPECT_EQ(rows.back().substr(0, 4), "90s\t");
  // A top speed from a run that used up its 1800 steps is shown in blue; one that ended sooner is
  // black.
  EXPECT_EQ(t.ResultTexts.VMaxColour, kAccColourBlue);
}

// Distance beyond the target and net force below 5 N must both hold in the same step. The row
// before the last is checked too, so a run that ends even one step late fails.
TEST(AccelerationRun, EndsPastTheLongerDistanceWhenTheNetForceIsSpent) {
  StandIn m;
  m.dragCoef = 0.5;  // top speed where 1700 N of drive meets drag
  AccInputs in = makeCar(m);
  in.Gears = 1;
  in.TargetDistance = 500;
  const AccRun run = RunAcceleration(in);
  EXPECT_EQ(run.End, AccEnd::TargetReached);
  EXPECT_LT(run.AccSteps, 1800);
  const AccSample& last = run.Samples.back();
  EXPECT_GT(last.Distance, 500);
  EXPECT_LT(last.NetForce, 5);
  // The step before did not meet both conditions.
  const AccSample& before = run.Samples[run.Samples.size() - 2];
  EXPECT_FALSE(before.Distance > 500 && before.NetForce < 5);
  EXPECT_EQ(AccResultLabels({}, run.FinalSpeed, run.AccSteps, {}).VMaxColour, kAccColourBlack);
}

TEST(AccelerationRun, TargetTestWaitsForTheShiftToEnd) {
  // Past the distance already, the zero drive of a shift must not end the run;
  // the engine's cut-off in the top gear does.
  StandIn m;
  m.cutOffRpm = 6000;
  AccInputs in = makeCar(m);
  in.Gears = 2;
  // Below the 6000 rpm cut-off, so the car still has drive when it leaves first gear. Second is
  // the top gear here and has no further shift, so the engine runs into the cut-off and the net
  // force falls to minus the resistance.
  in.ShiftRPM[1] = 5000;
  in.TargetDistance = 0.5f;
  const AccRun run = RunAcceleration(in);
  EXPECT_EQ(run.End, AccEnd::TargetReached);
  std::size_t firstSecond = 0;
  while (firstSecond < run.Samples.size() && run.Samples[firstSecond].Gear < 2) ++firstSecond;
  // The checks below read up to firstSecond + 8, so a run that ended inside the shift must stop
  // the test here.
  ASSERT_LT(firstSecond + 8, run.Samples.size());
  EXPECT_GT(run.Samples[firstSecond].Distance, 0.5f);
  // During the shift the net force is just the resistance, about -98 N. With the 0.5 m already
  // behind the car both end conditions would hold in these eight rows, yet the run has to go on.
  for (std::size_t j = firstSecond; j < firstSecond + 8; ++j) EXPECT_LT(run.Samples[j].NetForce, 5);
  EXPECT_GT(run.Samples[firstSecond + 8].DrivingForce, 0);
  EXPECT_GT(run.AccSteps, static_cast<int>(firstSecond) + 8);
  EXPECT_EQ(run.Samples.back().Gear, 2);
  EXPECT_EQ(run.Samples.back().DrivingForce, 0);
}

// With no torque the net force is -98.07 N, so the run ends at once as Stopped. It still reports
// one step, and sample 1 repeats the speed and distance of sample 0, so that code reading AccSteps
// + 1 rows has them.
TEST(AccelerationRun, CarThatDoesNotMoveStillSpansOneStepOfItsOwnRows) {
  StandIn dead;
  dead.torque = 0;
  const AccRun run = RunAcceleration(makeCar(dead));
  EXPECT_EQ(run.End, AccEnd::Stopped);
  EXPECT_EQ(run.AccSteps, 1);
  ASSERT_EQ(run.Samples.size(), 2u);
  EXPECT_EQ(run.Samples[1].Speed, run.Samples[0].Speed);
  EXPECT_EQ(run.Samples[1].Distance, run.Samples[0].Distance);
  // About -98.07 / 1000 * 0.05 = -0.0049 m/s. The label below must still read 0 km/h.
  EXPECT_LT(run.FinalSpeed, 0);  // rolling resistance alone

  const AccTexts t = BuildAccTexts(run, kTargetsKmh, kmh());
  EXPECT_EQ(lines(tableText(t)).size(), 2u);
  // AccSteps is 1, and of steps 0 and 1 just the even one gets a row.
  EXPECT_EQ(t.Table.Rows(), 1u);
  const auto& l = t.ResultTexts.Labels;
  // A speed target that was not reached reads N/A, while a distance not reached shows 0s and a
  // speed of 0.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(l[k], "N/A");
  EXPECT_EQ(l[5], "0 km/h");
  EXPECT_EQ(l[6], "0s");
  EXPECT_EQ(l[7], "@ 0 km/h");
  EXPECT_EQ(l[8], "0s");
  EXPECT_EQ(l[9], "@ 0 km/h");
}

TEST(AccelerationRun, BadCarsNeverDivideByZeroOrLoop) {
  std::vector<AccInputs> cars;
  {
    AccInputs in = makeCar();
    // Zero mass would divide by zero in force / mass. The load and resistance callbacks keep the
    // 1000 kg they were built with.
    in.Mass = 0;
    cars.push_back(in);
  }
  {
    AccInputs in = makeCar();
    in.LoadedRadius = [](int, double) { return 0.0; };
    cars.push_back(in);
  }
  {
    AccInputs in = makeCar();
    in.EngineTorque = [](double) { return std::nan(""); };
    cars.push_back(in);
  }
  {
    AccInputs in = makeCar();
    // The wheelbase divides the load transfer, so zero has to be caught there.
    in.Wheelbase = 0;
    in.TargetDistance = 1e9f;
    cars.push_back(in);
  }
  {
    AccInputs in = makeCar();
    in.Gears = 0;
    in.GearRatios = {};
    in.FinalDrive = 0;
    cars.push_back(in);
  }
  cars.push_back(AccInputs{});  // nothing wired at all
  for (std::size_t n = 0; n < cars.size(); ++n) {
    const AccRun run = RunAcceleration(cars[n]);
    EXPECT_GE(run.AccSteps, 1) << "car " << n;
    // The rule the table and the result scan build on: one sample for each step from 0 to
    // AccSteps, however the run ended.
    EXPECT_EQ(run.Samples.size(), static_cast<std::size_t>(run.AccSteps) + 1) << "car " << n;
    for (const AccSample& r : run.Samples) {
      for (float f : {r.Distance, r.Speed, r.EngineRPM, r.DrivingForce, r.Resistance, r.NetForce, r.Acceleration,
                      r.FrontLoad, r.RearLoad}) {
        ASSERT_TRUE(std::isfinite(f)) << "car " << n;
      }
    }
    const AccTexts t = BuildAccTexts(run, kTargetsMs, AccDisplayUnits{});
    const std::string table = tableText(t);
    EXPECT_EQ(table.find("nan"), std::string::npos);
    EXPECT_EQ(table.find("inf"), std::string::npos);
    EXPECT_EQ(table.find("-0\t"), std::string::npos);
    EXPECT_EQ(t.ResultTexts.Labels[5].find('-'), std::string::npos) << "car " << n;
  }
}

// Grip times a front load of -500 N would be a limit of -625 N, which as a driving force would
// push the car backwards. The limit stops at zero, and the car then ends as one without torque
// does.
TEST(AccelerationRun, LiftedDrivenAxleGivesNoDriveRatherThanABackwardPush) {
  AccInputs in = makeCar();
  in.Drivetrain = 0;
  in.AxleLoadsAt = [](double) { return AxleLoads{-500, 10300}; };
  const AccRun run = RunAcceleration(in);
  EXPECT_EQ(run.Samples[0].DrivingForce, 0);
  EXPECT_EQ(run.End, AccEnd::Stopped);
}

TEST(AccelerationTable, HeadingAndFirstRows) {
  const AccRun run = RunAcceleration(makeCar());
  const AccTexts t = BuildAccTexts(run, kTargetsKmh, kmh());
  EXPECT_EQ(t.Table.Heading(),
            "Time\tSpeed\tEngine RPM\tGear\tDriving Force\tResistance\tNet Force\tAcceleration\tF/R Vert. Wheel "
            "Loads\r\n");
  const std::string table = tableText(t);
  EXPECT_EQ(table.substr(0, t.Table.Heading().size()), t.Table.Heading());
  const auto rows = lines(table);
  ASSERT_GE(rows.size(), 3u);
  // Step 0: 3400 N drive, 98.0665 N resistance, 3.30 m/s^2, 0.165 m/s.
  EXPECT_EQ(rows[1], "0s\t0.6 km/h\t2500 rpm\t1\t3400 N\t98 N\t3302 N\t3.3 m/s^2\t5884 N\t3923 N");
  EXPECT_EQ(rows[2].substr(0, 5), "0.1s\t");  // step 2
  // The integer division counts even steps including step 0: 6 and 7 steps both give 4 rows.
  EXPECT_EQ(static_cast<int>(rows.size()) - 1, run.AccSteps / 2 + 1);
  EXPECT_EQ(t.Table.Rows(), rows.size() - 1);
}

TEST(AccelerationTable, LastRowIsTheLastEvenStep) {
  StandIn m;
  m.dragCoef = 0.5;
  AccInputs in = makeCar(m);
  in.Gears = 1;
  in.TargetDistance = 500;
  const AccRun run = RunAcceleration(in);
  ASSERT_LT(run.AccSteps, 1800);
  const auto rows = lines(tableText(BuildAccTexts(run, kTargetsMs, AccDisplayUnits{})));
  // An odd last step has no row of its own. A run of 701 steps would end its table at step 700,
  // 35s.
  const int lastEven = run.AccSteps - run.AccSteps % 2;
  const AccSample& r = run.Samples[static_cast<std::size_t>(lastEven)];
  EXPECT_EQ(rows.back().substr(0, rows.back().find('\t')), NumText::RoundedText(lastEven * 0.05, 2) + "s");
  const std::string speed = "\t" + NumText::RoundedText(r.Speed, 1) + " m/s\t";
  EXPECT_NE(rows.back().find(speed), std::string::npos) << rows.back();
  EXPECT_NE(rows.back().find(" rpm\t1\t"), std::string::npos) << rows.back();
}

TEST(AccelerationTable, HeadingsAreReplaceable) {
  AccTableHeadings h;
  h.AccTableHeads[0] = "Zeit";
  // One heading stands over two columns: a row has ten fields, with front and rear load last, but
  // the heading line has nine.
  h.AccTableHeadLoads = "Lasten";
  const std::string heading =
      "Zeit\tSpeed\tEngine RPM\tGear\tDriving Force\tResistance\tNet Force\tAcceleration\tLasten\r\n";
  EXPECT_EQ(AccTableHeading(h), heading);
  const AccTexts t = BuildAccTexts(RunAcceleration(makeCar()), kTargetsMs, AccDisplayUnits{}, h);
  EXPECT_EQ(t.Table.Heading(), heading);
  EXPECT_EQ(tableText(t).substr(0, heading.size()), heading);
}

// Tables longer than a 16-bit length are written whole (the box keeps a caret
// that far in, see the table box's tests).
TEST(AccelerationTable, LongTablesPastSixteenBits) {
  AccInputs in = makeCar();
  in.TargetDistance = 1e9f;
  const AccRun run = RunAcceleration(in);
  AccDisplayUnits u;
  u.RpmSuffix = " revolutions per minute";
  u.ForceSuffix = " newtons";
  const std::string table = tableText(BuildAccTexts(run, kTargetsMs, u));
  // Beyond the 65535 that an unsigned 16-bit length can hold. The long suffixes are there to get
  // past it, as 901 rows need about 78 characters each.
  EXPECT_GT(table.size(), 70000u);
  const auto rows = lines(table);
  ASSERT_EQ(rows.size(), 902u);
  EXPECT_EQ(rows.back().substr(0, 4), "90s\t");
}

// A table written with the rows of the last one must be the table written
// from nothing, whatever changed in between: the third gear (rows the same up
// to a point), the units, the run's length, a sample that differs only in the
// sign of zero.
TEST(AccelerationTable, RowsKeptFromTheLastTableGiveTheSameText) {
  AccTableRowCache cache;
  AccDisplayUnits twoDecimals = kmh();
  twoDecimals.SpeedDecimals = 2;
  AccDisplayUnits newtons = kmh();
  newtons.ForceSuffix = " newtons";
  AccDisplayUnits pounds = kmh();
  pounds.ForceFactor = 0.2248;
  struct Case {
    float third;
    AccDisplayUnits units;
    float distance;
  };
  const Case cases[] = {
      {2.0f, kmh(), 1000},   {2.05f, kmh(), 1000},  {2.0f, kmh(), 1000},  {1.9f, kmh(), 400},
      {1.9f, kmh(), 1000},   {1.9f, mph(), 1000},   {1.9f, twoDecimals, 1000}, {1.9f, newtons, 1000},
      {1.9f, pounds, 1000},  {2.3f, pounds, 200},   {2.3f, pounds, 200},  {2.0f, AccDisplayUnits{}, 1000},
  };
  // The cache is shared by all cases on purpose. Each case writes the full run, then half its
  // samples, then the full run again, so rows dropped by the short table must come back right.
  for (const Case& c : cases) {
    // The pointer difference is the index of the case; it works because c is a reference into the
    // array and not a copy.
    SCOPED_TRACE(&c - cases);
    AccInputs in = makeCar();
    in.GearRatios[3] = c.third;
    in.TargetDistance = c.distance;
    const AccRun run = RunAcceleration(in);
    EXPECT_EQ(tableRows(run.Samples, run.AccSteps, c.units, cache), tableRows(run.Samples, run.AccSteps, c.units));
    // Fewer rows than the run has steps, and rows cut at the end.
    const std::span<const AccSample> some(run.Samples.data(), run.Samples.size() / 2);
    // AccSteps still names the full run here, so the number of samples must limit the rows.
    EXPECT_EQ(tableRows(some, run.AccSteps, c.units, cache), tableRows(some, run.AccSteps, c.units));
    EXPECT_EQ(tableRows(run.Samples, run.AccSteps, c.units, cache), tableRows(run.Samples, run.AccSteps, c.units));
  }
  // Minus zero and zero are different texts.
  std::vector<AccSample> samples(3);
  AccDisplayUnits u;
  u.ForceDecimals = 1;
  samples[0].NetForce = 0.0f;
  EXPECT_EQ(tableRows(samples, 2, u, cache), tableRows(samples, 2, u));
  // -0.0f == 0.0f is true in C++, so a cache that compared samples by value would wrongly keep the
  // row written for plain zero.
  samples[0].NetForce = -0.0f;
  EXPECT_EQ(tableRows(samples, 2, u, cache), tableRows(samples, 2, u));
  // NaN is not equal to itself. The table is written twice so that the second pass meets a cached
  // row that already holds it.
  samples[0].NetForce = std::nanf("");
  EXPECT_EQ(tableRows(samples, 2, u, cache), tableRows(samples, 2, u));
  EXPECT_EQ(tableRows(samples, 2, u, cache), tableRows(samples, 2, u));
}

// The text is the heading, then the rows, every field and tab in place and
// each row ended by CR LF; a row whose sample changes is written anew, the
// others come back as they were.
TEST(AccelerationTable, RowsFollowTheHeadingAndComeBackFromTheCache) {
  std::vector<AccSample> rows(4);
  // The fields are distance, speed, engine rpm, gear, driving force, resistance, net force,
  // acceleration, front load and rear load. The distance has no column. 3302.5 and 5884.5 are
  // exact halves that go to the even number, 3302 and 5884, as -0.125 goes to -0.12 in rows[2].
  rows[0] = {0.5f, 12.25f, 2500.4f, 1, 3400.6f, 98.0665f, 3302.5f, 3.30125f, 5884.5f, 3923};
  rows[1] = {9, 99, 9999, 9, 9, 9, 9, 9, 9, 9};  // odd steps are not shown
  rows[2] = {2, 20, 3000, 2, 0, 150.25f, -150.25f, -0.125f, 6000, 4000};
  rows[3] = rows[1];
  const std::string first = "0s\t44.1 km/h\t2500 rpm\t1\t3401 N\t98 N\t3302 N\t3.3 m/s^2\t5884 N\t3923 N\r\n";
  const std::string third = "0.1s\t72 km/h\t3000 rpm\t2\t0 N\t150 N\t-150 N\t-0.12 m/s^2\t6000 N\t4000 N\r\n";
  AccTableRowCache cache;
  // Three steps show rows 0 and 2. The heading is put in front as given, so it has to bring its
  // own CR LF.
  const AccTable table("Time\r\n", rows, 3, kmh());
  EXPECT_EQ(table.Rows(), 2u);
  EXPECT_EQ(table.Text(cache), "Time\r\n" + first + third);
  EXPECT_EQ(AccTable(table).Text(cache), "Time\r\n" + first + third);  // a copy writes the same table

  rows[2].Gear = 3;
  EXPECT_EQ(AccTable("Time\r\n", rows, 3, kmh()).Text(cache),
            "Time\r\n" + first + "0.1s\t72 km/h\t3000 rpm\t3\t0 N\t150 N\t-150 N\t-0.12 m/s^2\t6000 N\t4000 N\r\n");
  // Other units write every row anew; a shorter run leaves out the rows past it.
  AccDisplayUnits u = kmh();
  u.ForceSuffix = " newtons";
  const AccTable shorter("", rows, 1, u);
  EXPECT_EQ(shorter.Rows(), 1u);
  EXPECT_EQ(shorter.Text(cache), "0s\t44.1 km/h\t2500 rpm\t1\t3401 newtons\t98 newtons\t3302 newtons\t3.3 m/s^2\t5884 newtons\t"
                                 "3923 newtons\r\n");
  // The cache now holds rows written with the newton suffix; going back to the first units must
  // not bring any of them along.
  EXPECT_EQ(tableRows(rows, 3, kmh(), cache), tableRows(rows, 3, kmh()));
  // A table made empty has no rows and no text.
  EXPECT_EQ(AccTable().Rows(), 0u);
  EXPECT_EQ(AccTable().Text(cache), "");
}

// Row i has a speed of i m/s, a distance of 20 i metres and a time of 0.05 i seconds. A target
// counts as passed at the first row strictly above it: 500 m falls to row 26 (520 m), so the time
// is 1.3 s and the speed 26 m/s. A time of 0 stands for never passed.
TEST(AccelerationResults, StrictComparisonsAndFirstPassingRows) {
  std::vector<AccSample> rows(40);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].Speed = static_cast<float>(i);  // m/s
    rows[i].Distance = static_cast<float>(i * 20);
  }
  const std::array<float, 7> targets = {10, 20, 30, 39, 45, 500, 600};
  const AccResults r = ScanAccResults(rows, 39, targets);
  EXPECT_FLOAT_EQ(r.SpeedTimes[0], 11 * 0.05f);  // 10 equals the target: not passed
  EXPECT_FLOAT_EQ(r.SpeedTimes[2], 31 * 0.05f);
  EXPECT_EQ(r.SpeedTimes[3], 0);  // 39 only reached
  EXPECT_EQ(r.SpeedTimes[4], 0);
  EXPECT_FLOAT_EQ(r.DistanceTimes[0], 26 * 0.05f);
  EXPECT_FLOAT_EQ(r.DistanceSpeeds[0], 26);
  EXPECT_FLOAT_EQ(r.DistanceTimes[1], 31 * 0.05f);
  // Rows beyond AccSteps are not looked at.
  EXPECT_EQ(ScanAccResults(rows, 20, targets).SpeedTimes[1], 0);
  // Nor beyond the rows given.
  EXPECT_FLOAT_EQ(ScanAccResults(std::span(rows).first(12), 1800, targets).SpeedTimes[0], 11 * 0.05f);
}

TEST(AccelerationResults, LabelsInKmhAndMph) {
  AccResults r;
  r.SpeedTimes = {3.5f, 12.0f, 0, 7.25f, 0};
  // Just below 14.55, so rounding once to a tenth gives 14.5. Rounding to hundredths first would
  // give 14.55 and then 14.6. Speed times keep two decimals, as 7.25s shows.
  r.DistanceTimes = {14.549999f, 25.0f};
  r.DistanceSpeeds = {40.0f, 50.0f};
  // Speeds come in as m/s and are converted for display: 62.5 * 3.6 = 225 and 40 * 3.6 = 144.
  const AccResultTexts k = AccResultLabels(r, 62.5, 700, kmh());
  EXPECT_EQ(k.Labels[0], "3.5s");
  EXPECT_EQ(k.Labels[1], "12s");
  EXPECT_EQ(k.Labels[2], "N/A");
  EXPECT_EQ(k.Labels[3], "7.25s");
  EXPECT_EQ(k.Labels[4], "N/A");
  EXPECT_EQ(k.Labels[5], "225 km/h");
  EXPECT_EQ(k.Labels[6], "14.5s");
  EXPECT_EQ(k.Labels[7], "@ 144 km/h");
  EXPECT_EQ(k.Labels[8], "25s");
  EXPECT_EQ(k.Labels[9], "@ 180 km/h");
  EXPECT_EQ(k.VMaxColour, kAccColourBlack);

  const AccResultTexts m = AccResultLabels(r, 62.5, 1800, mph());
  EXPECT_EQ(m.Labels[5], "139.8 mph");
  EXPECT_EQ(m.Labels[7], "@ 89.5 mph");
  EXPECT_EQ(m.VMaxColour, kAccColourBlue);
}

TEST(AccelerationResults, VMaxNeverShowsMinusZeroOrANegativeSpeed) {
  // -0.0049 m/s is -0.018 km/h, which would round to a minus zero, and -3 would show as -10.8.
  // Both, like NaN, have to read 0.
  for (double v : {-0.0049, -0.04, -3.0, -0.0, std::nan("")}) {
    EXPECT_EQ(AccResultLabels({}, v, 1, kmh()).Labels[5], "0 km/h") << v;
  }
}

// The stored targets are rounded m/s values, so the captions rely on rounding to get back to whole
// numbers: 13.89 * 3.6 = 50.004 gives 50 and 67.06 m/s gives 150 mph. For mph the distance
// captions are fixed names without the number.
TEST(AccelerationCaptions, KmhAndMph) {
  const AccTargetCaptions k = AccCaptions(kTargetsKmh, kmh());
  EXPECT_EQ(k.SpeedCaptions[0], "0-50 km/h:");
  EXPECT_EQ(k.SpeedCaptions[1], "0-100 km/h:");
  EXPECT_EQ(k.SpeedCaptions[4], "0-250 km/h:");
  EXPECT_EQ(k.DistanceCaptions[0], "0-500m:");
  EXPECT_EQ(k.DistanceCaptions[1], "0-1000m:");

  const AccTargetCaptions m = AccCaptions(kTargetsMph, mph());
  EXPECT_EQ(m.SpeedCaptions[0], "0-30 mph:");
  EXPECT_EQ(m.SpeedCaptions[2], "0-100 mph:");
  EXPECT_EQ(m.SpeedCaptions[4], "0-150 mph:");
  EXPECT_EQ(m.DistanceCaptions[0], "Quarter mile ET:");
  EXPECT_EQ(m.DistanceCaptions[1], "Mile ET:");
}

TEST(AccelerationCaptions, OtherUnitsAndUnknownUnit) {
  AccDisplayUnits kn;
  kn.SpeedUnit = 3;
  EXPECT_EQ(AccCaptions(kTargetsMs, kn).DistanceCaptions[0], "\u00BC nautical mile ET:");
  EXPECT_EQ(AccCaptions(kTargetsMs, kn).DistanceCaptions[1], "Nautical mile ET:");
  AccDisplayUnits ft;
  ft.SpeedUnit = 4;
  EXPECT_EQ(AccCaptions(kTargetsMs, ft).DistanceCaptions[1], "0-1000 fathoms:");
  // For an unknown unit the distance captions have no value, while the speed captions are still
  // built from the factor and suffix, here the defaults.
  AccDisplayUnits odd;
  odd.SpeedUnit = 9;
  const AccTargetCaptions c = AccCaptions(kTargetsMs, odd);
  EXPECT_FALSE(c.DistanceCaptions[0].has_value());
  EXPECT_FALSE(c.DistanceCaptions[1].has_value());
  EXPECT_EQ(c.SpeedCaptions[0], "0-15 m/s:");
}

}  // namespace
