#pragma once
// The standing-start acceleration run in 0.05 s steps, its data table text,
// the 0-x times, the speed at the end of the run and the elapsed times over
// the two target distances, with the captions and result texts of the
// "Acceleration" frame.
//
// The engine, aerodynamic and tyre models are passed in as functions, so the
// run can be driven by the real models or by simple stand-ins.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GearingCalc {

// One 0.05 s step of the run (32-bit floats, in this order).
struct AccSample {
  float Distance = 0;      // m, at the end of the step
  float Speed = 0;         // m/s, at the end of the step
  float EngineRPM = 0;     // rpm the step was driven with
  float Gear = 0;          // gear the step was driven with (whole number)
  float DrivingForce = 0;  // N, tractive force after the grip limit
  float Resistance = 0;    // N, rolling resistance plus aerodynamic drag
  float NetForce = 0;      // N, DrivingForce - Resistance
  float Acceleration = 0;  // m/s^2, NetForce / Mass
  float FrontLoad = 0;     // N, front axle vertical load used in the step
  float RearLoad = 0;      // N, rear axle vertical load used in the step
};

inline constexpr int16_t kAccMaxSteps = 1800;  // last row index: 90 s
inline constexpr double kAccStepTime = 0.05;   // s

// Vertical axle loads in N.
struct AxleLoads {
  double Front = 0;
  double Rear = 0;
};

// Everything one run reads. Table cells are those of the direction in use.
struct AccInputs {
  int32_t Mass = 0;          // kg
  int Drivetrain = 0;        // 0 front-wheel, 1 rear-wheel, 2 all-wheel drive
  int Gears = 0;             // forward gears (1 to 6 are used)
  float Wheelbase = 0;       // m
  int32_t IdleRPM = 0;
  float DrivetrainEff = 0;
  float TyreGrip = 0;
  float TyreSlip = 0;
  std::array<float, 7> GearRatios{};  // index 0 reverse, 1..6 forward
  float FinalDrive = 0;
  std::array<float, 7> ShiftRPM{};
  float TargetDistance = 0;  // m, the longer target distance (AccelTargets row, item 6)

  // Engine torque in N m at an engine speed (the engine torque model).
  std::function<double(double rpm)> EngineTorque;
  // Axle loads with aerodynamic lift at a road speed in m/s, split between
  // the axles as for the gear speeds (no load transfer).
  std::function<AxleLoads(double speed)> AxleLoadsAt;
  // Rolling resistance plus aerodynamic drag in N at a road speed in m/s.
  std::function<double(double speed)> ResistanceAt;
  // Loaded radius in m of one tyre of an axle (0 front, 1 rear) under that
  // axle's vertical load in N.
  std::function<double(int axle, double axleLoad)> LoadedRadius;
};

enum class AccEnd {
  TimeLimit,      // 90 s passed
  TargetReached,  // past the longer distance with almost no net force left
  Stopped,        // the car is not moving
};

struct AccRun {
  std::vector<AccSample> Samples;  // rows 0 to AccSteps, all of this run
  int16_t AccSteps = 0;            // last row index, 1 to 1800
  double FinalSpeed = 0;           // m/s at the end of the run
  float FrontWheelForce = 0;       // N, the axle loads of the last step
  float RearWheelForce = 0;
  AccEnd End = AccEnd::Stopped;
};

// Runs the simulation from standstill. Samples always holds AccSteps + 1 rows
// and AccSteps is at least 1: a car that stops in its first step gets a copy
// of row 0 as row 1.
AccRun RunAcceleration(const AccInputs& in);

// The time to each target, 0 when the target was not passed.
struct AccResults {
  std::array<float, 5> SpeedTimes{};     // s, to target speeds 0 to 4
  std::array<float, 2> DistanceTimes{};  // s, at target distances 5 and 6
  std::array<float, 2> DistanceSpeeds{}; // m/s, speed there
};

// Scans rows 0 to accSteps (within the rows given) against one row of the
// acceleration targets: five speeds in m/s, then two distances in m.
AccResults ScanAccResults(std::span<const AccSample> samples, int16_t accSteps,
                          const std::array<float, 7>& targets);

// The display units the texts use.
struct AccDisplayUnits {
  int16_t SpeedUnit = 0;  // 0 m/s, 1 km/h, 2 mph, 3 knots, 4 ft/s
  double SpeedFactor = 1;
  int16_t SpeedDecimals = 1;
  std::string SpeedSuffix = " m/s";
  double ForceFactor = 1;
  int16_t ForceDecimals = 0;
  std::string ForceSuffix = " N";
  double AccFactor = 1;
  int16_t AccDecimals = 2;
  std::string AccSuffix = " m/s^2";
  std::string RpmSuffix = " rpm";
};

// English defaults of the table headings.
inline constexpr std::array<std::string_view, 8> kAccTableHeadsDefault = {
    "Time", "Speed", "Engine RPM", "Gear", "Driving Force", "Resistance", "Net Force", "Acceleration"};
inline constexpr std::string_view kAccTableHeadLoadsDefault = "F/R Vert. Wheel Loads";

struct AccTableHeadings {
  std::array<std::string, 8> AccTableHeads{std::string(kAccTableHeadsDefault[0]), std::string(kAccTableHeadsDefault[1]),
                                           std::string(kAccTableHeadsDefault[2]), std::string(kAccTableHeadsDefault[3]),
                                           std::string(kAccTableHeadsDefault[4]), std::string(kAccTableHeadsDefault[5]),
                                           std::string(kAccTableHeadsDefault[6]), std::string(kAccTableHeadsDefault[7])};
  std::string AccTableHeadLoads{kAccTableHeadLoadsDefault};
};

// The heading line: nine headings joined by tabs, then CR LF.
std::string AccTableHeading(const AccTableHeadings& heads = {});

// The field texts of the rows of the last table written with it: rows whose
// sample and units are the same again keep their fields.
struct AccTableRowCache {
  static constexpr std::size_t kFields = 10;
  AccDisplayUnits Units;
  std::vector<AccSample> Samples;  // the sample of each row
  std::string Fields;              // every field text of every row, one after another
  std::vector<uint32_t> Ends;      // where each field ends in Fields, kFields a row
};

// The data table of a run, written out only when asked for: the heading
// line, then one row for every second step 0, 2, 4, ... up to the run's last
// step (within the rows given). Copies share the rows.
class AccTable {
 public:
  AccTable() = default;
  AccTable(std::string heading, std::vector<AccSample> samples, int16_t accSteps, const AccDisplayUnits& units);

  // The heading line, as the text starts.
  const std::string& Heading() const { return heading_; }
  // The number of rows after the heading, each ended by CR LF.
  std::size_t Rows() const;
  // The whole text: the heading line, then the rows collected in a fresh
  // text builder, every field, every tab between them and every row's CR LF
  // appended on its own, and the builder read once. Rows of the last table
  // written with `cache` whose sample and units are the same come back from
  // it; the cache then holds this table's rows.
  std::string Text(AccTableRowCache& cache) const;

 private:
  std::span<const AccSample> samples() const;
  std::string heading_;
  std::shared_ptr<const std::vector<AccSample>> samples_;  // none in a table made empty
  int16_t accSteps_ = 0;
  AccDisplayUnits units_;
};

// Captions of the five target speeds ("0-50 km/h:") and of the two target
// distances; a distance caption without a value stays as it is.
struct AccTargetCaptions {
  std::array<std::string, 5> SpeedCaptions;
  std::array<std::optional<std::string>, 2> DistanceCaptions;
};
AccTargetCaptions AccCaptions(const std::array<float, 7>& targets, const AccDisplayUnits& units);

inline constexpr uint32_t kAccColourBlack = 0x000000;
inline constexpr uint32_t kAccColourBlue = 0xFF0000;  // 0x00BBGGRR

// The ten result texts: times to the five speeds ("N/A" when not passed), the
// speed at the end of the run, then time and speed at each distance.
struct AccResultTexts {
  std::array<std::string, 10> Labels;
  uint32_t VMaxColour = kAccColourBlack;  // blue when the run hit the time limit
};
AccResultTexts AccResultLabels(const AccResults& results, double finalSpeed, int16_t accSteps,
                               const AccDisplayUnits& units);

// Everything the "Acceleration" frame and the data table show after a run;
// the run's rows go into the table, which writes its text when asked.
struct AccTexts {
  AccTable Table;  // over the run's rows
  AccTargetCaptions Captions;
  AccResults Results;
  AccResultTexts ResultTexts;
};
AccTexts BuildAccTexts(AccRun run, const std::array<float, 7>& targets, const AccDisplayUnits& units,
                       const AccTableHeadings& heads = {});

}  // namespace GearingCalc
