#include "gearing/calc/acceleration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gearing/calc/string_concat.h"
#include "units/calc/number_text.h"

namespace GearingCalc {
namespace {

constexpr double kPi = 3.141592653589;
constexpr double kCogHeight = 0.45;  // m, fixed height of the centre of gravity
constexpr double kLaunchFactor = 2.5;  // launch rpm as a multiple of idle
constexpr double kShiftTime = 0.4;     // s without drive after an up-shift
constexpr double kStopSpeed = 0.0001;  // m/s: below it the car counts as not moving
constexpr double kTargetNetForce = 5;  // N: below it, past the distance, the run ends

double finiteOr0(double value) { return std::isfinite(value) ? value : 0.0; }

// The last row index that both the run and the rows given can provide.
int lastRow(std::span<const AccSample> samples, int16_t accSteps) {
  const int available = static_cast<int>(std::min<std::size_t>(samples.size(), kAccMaxSteps + 1)) - 1;
  return std::min<int>(accSteps, available);
}

std::string shown(double value, double factor, int decimals, const std::string& suffix) {
  return NumText::RoundedText(value * factor, decimals) + suffix;
}

}  // namespace

AccRun RunAcceleration(const AccInputs& in) {
  AccRun run;
  run.Samples.reserve(kAccMaxSteps + 1);

  const int gears = std::clamp(in.Gears, 1, 6);
  const bool rearDrive = in.Drivetrain == 1;
  const bool allWheel = in.Drivetrain == 2;
  const double mass = static_cast<double>(in.Mass);
  const double launchRpm = kLaunchFactor * static_cast<double>(in.IdleRPM);
  const double finalDrive = in.FinalDrive;

  double v = 0;
  double s = 0;
  int gear = 1;
  double rpm = launchRpm;
  float clutch = 0.5f;
  bool slipping = true;
  bool shifting = false;
  double shiftTimer = kShiftTime;
  bool havePrev = false;
  double aPrev = 0;
  int16_t steps = -1;

  for (;;) {
    if (steps == kAccMaxSteps) {
      run.End = AccEnd::TimeLimit;
      break;
    }
    ++steps;

    // Axle loads with aerodynamic lift, then the load transfer of the
    // previous step's acceleration.
    const double resistance = in.ResistanceAt ? finiteOr0(in.ResistanceAt(v)) : 0.0;
    const AxleLoads loads = in.AxleLoadsAt ? in.AxleLoadsAt(v) : AxleLoads{};
    float front = static_cast<float>(finiteOr0(loads.Front));
    float rear = static_cast<float>(finiteOr0(loads.Rear));
    if (havePrev && aPrev > 0 && in.Wheelbase > 0 && std::isfinite(in.Wheelbase)) {
      const double transfer = mass * kCogHeight * aPrev / static_cast<double>(in.Wheelbase);
      front = static_cast<float>(front - transfer);
      rear = static_cast<float>(rear + transfer);
    }

    // Engine and wheel torque.
    double torque = in.EngineTorque ? finiteOr0(in.EngineTorque(rpm)) : 0.0;
    if (slipping) torque *= clutch;
    double wheelTorque = torque * in.DrivetrainEff * in.GearRatios[gear] * finalDrive;
    if (shifting) {
      shiftTimer -= kAccStepTime;
      wheelTorque = 0;
    }

    // Loaded radius of the driven tyre; all-wheel drive uses the front one.
    const int axle = rearDrive ? 1 : 0;
    const double radius = in.LoadedRadius ? in.LoadedRadius(axle, rearDrive ? rear : front) : 0.0;
    const bool radiusOk = std::isfinite(radius) && radius > 0;

    // Tractive force, limited by grip. A lifted axle gives no grip at all.
    double drive = radiusOk ? finiteOr0(wheelTorque / radius) : 0.0;
    const double gripLoad = allWheel ? static_cast<double>(front) + rear : (rearDrive ? rear : front);
    const double gripLimit = std::max(0.0, finiteOr0(in.TyreGrip * gripLoad));
    drive = std::min(drive, gripLimit);

    const double net = drive - resistance;
    const double a = mass > 0 ? finiteOr0(net / mass) : 0.0;
    v = v + a * kAccStepTime;
    s = s + v * kAccStepTime;

    AccSample row;
    row.Distance = static_cast<float>(s);
    row.Speed = static_cast<float>(v);
    row.EngineRPM = static_cast<float>(rpm);
    row.Gear = static_cast<float>(gear);
    row.DrivingForce = static_cast<float>(drive);
    row.Resistance = static_cast<float>(resistance);
    row.NetForce = static_cast<float>(net);
    row.Acceleration = static_cast<float>(a);
    row.FrontLoad = front;
    row.RearLoad = rear;
    run.Samples.push_back(row);
    run.FrontWheelForce = front;
    run.RearWheelForce = rear;

    // New engine speed from the wheels, the launch clutch and the up-shift.
    const double wheelRpm = radiusOk ? v * 60 / (2 * kPi * radius) * (1 + static_cast<double>(in.TyreSlip)) : 0.0;
    rpm = wheelRpm * finalDrive * in.GearRatios[gear];
    if (rpm < launchRpm) {
      clutch = static_cast<float>(0.5 + rpm / launchRpm / 2);
      slipping = true;
      rpm = launchRpm;
    } else {
      slipping = false;
    }
    if (rpm > in.ShiftRPM[gear] && gear < gears) {
      ++gear;
      rpm = wheelRpm * finalDrive * in.GearRatios[gear];
      shifting = true;
      shiftTimer = kShiftTime;
    }

    if (!shifting && s > in.TargetDistance && net < kTargetNetForce) {
      run.End = AccEnd::TargetReached;
      break;
    }
    if (shiftTimer < 0.01) shifting = false;

    aPrev = a;
    havePrev = true;
    if (v < kStopSpeed) {
      run.End = AccEnd::Stopped;
      break;
    }
  }

  // The graphs divide by the number of steps: a run that ended in its first
  // step still spans one step, and row 1 repeats row 0 rather than holding
  // anything older.
  if (steps < 1) {
    steps = 1;
    run.Samples.push_back(run.Samples.front());
  }
  run.AccSteps = steps;
  run.FinalSpeed = v;
  return run;
}

AccResults ScanAccResults(std::span<const AccSample> samples, int16_t accSteps, const std::array<float, 7>& targets) {
  AccResults r;
  const int last = lastRow(samples, accSteps);
  for (int i = 0; i <= last; ++i) {
    const AccSample& row = samples[static_cast<std::size_t>(i)];
    const float time = static_cast<float>(i * kAccStepTime);
    for (int k = 0; k < 5; ++k) {
      if (r.SpeedTimes[k] == 0 && row.Speed > targets[k]) r.SpeedTimes[k] = time;
    }
    for (int k = 0; k < 2; ++k) {
      if (r.DistanceTimes[k] == 0 && row.Distance > targets[5 + k]) {
        r.DistanceTimes[k] = time;
        r.DistanceSpeeds[k] = row.Speed;
      }
    }
  }
  return r;
}

std::string AccTableHeading(const AccTableHeadings& heads) {
  std::string line;
  for (const std::string& head : heads.AccTableHeads) {
    line += head;
    line += '\t';
  }
  line += heads.AccTableHeadLoads;
  line += "\r\n";
  return line;
}

namespace {

// The sample value each field after the time shows.
constexpr float AccSample::*kFieldValue[10] = {nullptr,
                                               &AccSample::Speed,
                                               &AccSample::EngineRPM,
                                               &AccSample::Gear,
                                               &AccSample::DrivingForce,
                                               &AccSample::Resistance,
                                               &AccSample::NetForce,
                                               &AccSample::Acceleration,
                                               &AccSample::FrontLoad,
                                               &AccSample::RearLoad};

// Field f of the row of step i, appended to `fields`.
void appendAccField(std::string& fields, std::size_t f, int i, const AccSample& row, const AccDisplayUnits& units) {
  const auto number = [&](double value, int decimals, const std::string& suffix) {
    NumText::AppendRoundedText(fields, value, decimals);
    fields += suffix;
  };
  static const std::string kSeconds = "s";
  static const std::string kNone;
  switch (f) {
    case 0: return number(i * kAccStepTime, 2, kSeconds);
    case 1: return number(row.Speed * units.SpeedFactor, units.SpeedDecimals, units.SpeedSuffix);
    case 2: return number(row.EngineRPM, 0, units.RpmSuffix);
    case 3: return number(row.Gear, 0, kNone);
    case 7: return number(row.Acceleration * units.AccFactor, units.AccDecimals, units.AccSuffix);
    default: return number(row.*kFieldValue[f] * units.ForceFactor, units.ForceDecimals, units.ForceSuffix);
  }
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameUnits(const AccDisplayUnits& a, const AccDisplayUnits& b) {
  return a.SpeedUnit == b.SpeedUnit && sameBits(a.SpeedFactor, b.SpeedFactor) && a.SpeedDecimals == b.SpeedDecimals &&
         a.SpeedSuffix == b.SpeedSuffix && sameBits(a.ForceFactor, b.ForceFactor) &&
         a.ForceDecimals == b.ForceDecimals && a.ForceSuffix == b.ForceSuffix && sameBits(a.AccFactor, b.AccFactor) &&
         a.AccDecimals == b.AccDecimals && a.AccSuffix == b.AccSuffix && a.RpmSuffix == b.RpmSuffix;
}

// The number of rows appendRows appends for these samples.
std::size_t rowCount(std::span<const AccSample> samples, int16_t accSteps) {
  const int last = lastRow(samples, accSteps);
  return last < 0 ? 0 : static_cast<std::size_t>(last / 2 + 1);
}

// Appends the rows of every second step to `text`: ten fields each, every
// field, every tab between them and every row's CR LF appended on its own.
// Uses and renews `cache`.
void appendRows(StringConcat& text, std::span<const AccSample> samples, int16_t accSteps,
                const AccDisplayUnits& units, AccTableRowCache& cache) {
  constexpr std::size_t kFields = AccTableRowCache::kFields;
  // A row has the same fields whenever its step and every bit of its sample
  // and of the units are the same.
  const bool reuse = sameUnits(cache.Units, units) && cache.Ends.size() == cache.Samples.size() * kFields;
  const std::size_t kept = reuse ? cache.Samples.size() : 0;
  std::string fields;
  fields.reserve(cache.Fields.size() + 256);
  std::vector<uint32_t> ends;
  std::vector<AccSample> rows;
  const std::size_t count = rowCount(samples, accSteps);
  ends.reserve(count * kFields);
  rows.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    const int i = static_cast<int>(2 * k);
    const AccSample& row = samples[static_cast<std::size_t>(i)];
    const std::size_t start = fields.size();
    const AccSample* before = k < kept ? &cache.Samples[k] : nullptr;
    if (before && std::memcmp(before, &row, sizeof row) == 0) {
      // The whole row as it was.
      const std::size_t from = k == 0 ? 0 : cache.Ends[k * kFields - 1];
      fields.append(cache.Fields, from, cache.Ends[k * kFields + kFields - 1] - from);
      for (std::size_t f = 0; f < kFields; ++f)
        ends.push_back(static_cast<uint32_t>(start + cache.Ends[k * kFields + f] - from));
    } else {
      // A field whose value has the same bits as in the last table is the
      // same text; the time depends on the step alone.
      for (std::size_t f = 0; f < kFields; ++f) {
        if (before && (f == 0 || sameBits(before->*kFieldValue[f], row.*kFieldValue[f]))) {
          const std::size_t at = k * kFields + f;
          const std::size_t from = at == 0 ? 0 : cache.Ends[at - 1];
          fields.append(cache.Fields, from, cache.Ends[at] - from);
        } else {
          appendAccField(fields, f, i, row, units);
        }
        ends.push_back(static_cast<uint32_t>(fields.size()));
      }
    }
    rows.push_back(row);
    // Every field, every tab and the line end, each a piece of its own.
    const std::string_view all(fields);
    const uint32_t* end = &ends[k * kFields];
    std::size_t from = start;
    for (std::size_t f = 0; f + 1 < kFields; ++f) {
      text.Add(all.substr(from, end[f] - from));
      text.Add("\t");
      from = end[f];
    }
    text.Add(all.substr(from, end[kFields - 1] - from));
    text.Add("\r\n");
  }
  cache.Units = units;
  cache.Samples = std::move(rows);
  cache.Fields = std::move(fields);
  cache.Ends = std::move(ends);
}

}  // namespace

AccTable::AccTable(std::string heading, std::vector<AccSample> samples, int16_t accSteps,
                   const AccDisplayUnits& units)
    : heading_(std::move(heading)),
      samples_(std::make_shared<const std::vector<AccSample>>(std::move(samples))),
      accSteps_(accSteps),
      units_(units) {}

std::span<const AccSample> AccTable::samples() const {
  return samples_ ? std::span<const AccSample>(*samples_) : std::span<const AccSample>();
}

std::size_t AccTable::Rows() const { return rowCount(samples(), accSteps_); }

std::string AccTable::Text(AccTableRowCache& cache) const {
  StringConcat rows;
  appendRows(rows, samples(), accSteps_, units_, cache);
  return heading_ + rows.GetStr();
}

AccTargetCaptions AccCaptions(const std::array<float, 7>& targets, const AccDisplayUnits& units) {
  AccTargetCaptions c;
  for (int k = 0; k < 5; ++k) {
    c.SpeedCaptions[k] = "0-" + shown(targets[k], units.SpeedFactor, units.SpeedDecimals, units.SpeedSuffix) + ":";
  }
  switch (units.SpeedUnit) {
    case 0:
    case 1:
      c.DistanceCaptions[0] = "0-" + NumText::RoundedText(targets[5], 0) + "m:";
      c.DistanceCaptions[1] = "0-" + NumText::RoundedText(targets[6], 0) + "m:";
      break;
    case 2:
      c.DistanceCaptions[0] = "Quarter mile ET:";
      c.DistanceCaptions[1] = "Mile ET:";
      break;
    case 3:
      c.DistanceCaptions[0] = "\u00BC nautical mile ET:";
      c.DistanceCaptions[1] = "Nautical mile ET:";
      break;
    case 4:
      c.DistanceCaptions[0] = "0-1000 feet:";
      c.DistanceCaptions[1] = "0-1000 fathoms:";
      break;
    default:
      break;
  }
  return c;
}

AccResultTexts AccResultLabels(const AccResults& results, double finalSpeed, int16_t accSteps,
                               const AccDisplayUnits& units) {
  AccResultTexts t;
  const auto speed = [&](double value) {
    return shown(value, units.SpeedFactor, units.SpeedDecimals, units.SpeedSuffix);
  };
  for (int k = 0; k < 5; ++k) {
    t.Labels[k] = results.SpeedTimes[k] == 0 ? "N/A" : NumText::RoundedText(results.SpeedTimes[k], 2) + "s";
  }
  // A car that rolled back a little while standing still shows 0, not a
  // negative speed.
  t.Labels[5] = speed(std::isfinite(finalSpeed) ? std::max(0.0, finalSpeed) : 0.0);
  t.VMaxColour = accSteps == kAccMaxSteps ? kAccColourBlue : kAccColourBlack;
  for (int k = 0; k < 2; ++k) {
    t.Labels[6 + 2 * k] = NumText::RoundedText(results.DistanceTimes[k], 1) + "s";
    t.Labels[7 + 2 * k] = "@ " + speed(results.DistanceSpeeds[k]);
  }
  return t;
}

AccTexts BuildAccTexts(AccRun run, const std::array<float, 7>& targets, const AccDisplayUnits& units,
                       const AccTableHeadings& heads) {
  AccTexts t;
  t.Captions = AccCaptions(targets, units);
  t.Results = ScanAccResults(run.Samples, run.AccSteps, targets);
  t.ResultTexts = AccResultLabels(t.Results, run.FinalSpeed, run.AccSteps, units);
  t.Table = AccTable(AccTableHeading(heads), std::move(run.Samples), run.AccSteps, units);
  return t;
}

}  // namespace GearingCalc
