/*
 * Connects the gearing panels and the program's global state to the calculations in GearingCalc. A
 * check function reads the typed boxes, stores the tables it gets back, and then either prints an
 * error report or starts the calculation of its direction. That calculation gathers its inputs
 * from the globals, stores the new tables and loads, writes the labels, runs the acceleration test
 * if enabled and redraws the graphs. The order matters, because the test and the graphs read their
 * inputs from the globals that the earlier steps have just stored.
 */
#include "gearing/gearing_stuff.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "gearing/calc/gearing_checks.h"
#include "gearing/calc/gearing_graphs.h"
#include "gearing/calc/ratios_from_speeds.h"
#include "gearing/calc/speeds_from_ratios.h"
#include "model/aero_stuff.h"
#include "model/calc/aero_model.h"
#include "model/calc/tyre_model.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/calc/draw_command.h"
#include "ui/draw_replay.h"
#include "units/options_stuff.h"

namespace GearingStuff {

bool RatiosToSpeeds = true;
QString GraphNames[3];

// Results are assigned to this object as a whole. The assignment overwrites its contents in place,
// so the references below keep showing the current tables and must never be given storage of their
// own.
GearingCalc::GearingState Tables;
GearingCalc::GearTable& GearRatios = Tables.GearRatios;
GearingCalc::FinalDriveTable& FinalDrive = Tables.FinalDrive;
GearingCalc::GearTable& GearSpeeds = Tables.GearSpeeds;
GearingCalc::GearTable& ShiftRPM = Tables.ShiftRPM;
GearingCalc::RevsTable& RevsAfterChange = Tables.RevsAfterChange;
GearingCalc::GearTable& WheelTorque = Tables.WheelTorque;

QString MsgGearing[7];
QString MsgSpeedOrder;
QString GearNames[7];
QString RpmSuffix;
QString AccTableHeads[8];
QString AccTableHeadLoads;

// Sized for the longest run. A shorter run overwrites only its own rows, so readers have to stop
// at AccSteps.
std::array<GearingCalc::AccSample, kAccRows> AccData{};
int16_t AccSteps = 0;

namespace {

namespace G = GlobalStuff;

// Both conversions go through UTF-8, so translated texts with accented letters survive the trip to
// the calculations and back.
std::string str(const QString& text) { return text.toStdString(); }
QString qstr(const std::string& text) { return QString::fromStdString(text); }

// Row of the two-row tables that belongs to the current direction: 0 for the ratios panel, 1 for
// the speeds panel.
int direction() { return RatiosToSpeeds ? 0 : 1; }

// ---- the models the calculations lean on, over the current car and the
// aerodynamic and tyre state

// Axle loads with the lift at a gear's speed, and the loaded driven tyre's
// road speed per wheel rpm under such loads.
GearingCalc::GearingModel gearingModel() {
  GearingCalc::GearingModel m;
  // The car and device data are captured as values when the model is built. A model therefore does
  // not follow later changes of the state, and the calculations here build a new one for every
  // call.
  m.AxleLoadsAtSpeed = [car = AeroStuff::CurrentCar(), dev = AeroStuff::CurrentDevices()](float speed) {
    const std::array<float, 2> loads = AeroModel::AxleLoadsAtSpeed(car, dev, speed);
    return GearingCalc::AxlePair{loads[0], loads[1]};
  };
  m.WheelSpeedFactor = [drivetrain = G::Drivetrain, front = TyreStuff::FrontGeometry(), rear = TyreStuff::RearGeometry(),
                        fStiff = TyreStuff::FTyreStiffness, rStiff = static_cast<double>(TyreStuff::RTyreStiffness),
                        slip = TyreStuff::TyreSlip](const GearingCalc::AxlePair& loads) {
    // The tyre function works on a whole table of loads, while one pair is wanted here. The pair
    // goes into row 0 and only factor 0 is read back; the results for the other rows are dropped.
    AeroModel::AxleLoadTable table{};
    table[0] = loads;
    return TyreModel::CalcWheelSpeedFactors(drivetrain, table, front, fStiff, rear, rStiff, slip).factor[0];
  };
  return m;
}

GearingCalc::GearingCar gearingCar() {
  GearingCalc::GearingCar c;
  c.PowerRPM = G::PowerRPM;
  c.Torque = G::Torque;
  c.TorqueRPM = G::TorqueRPM;
  c.DrivetrainEff = G::DrivetrainEff;
  c.Drivetrain = G::Drivetrain;
  c.Gears = G::Gears;
  c.FTyreRadius = G::FTyreRadius;
  c.RTyreRadius = G::RTyreRadius;
  c.TyreSlip = TyreStuff::TyreSlip;
  c.TopSpeed = AeroStuff::TopSpeed;
  return c;
}

GearingCalc::RevOptions revOptions() {
  // Filled by position, so this order must match the fields of RevOptions. Three of the values are
  // flags, and swapping two of them would still compile.
  return {OptionsStuff::AutoRevs, OptionsStuff::RevLimit, OptionsStuff::RevsMax, OptionsStuff::CustomRevs};
}

GearingCalc::CaptionFormats captionFormats() {
  GearingCalc::CaptionFormats f;
  // Also filled by position: suffix, decimals, factor. The factor and decimals travel with the
  // suffix so that a figure and its unit come from the same setting.
  f.Speed = {str(OptionsStuff::Speed.Suffix), OptionsStuff::Speed.Decimals, OptionsStuff::Speed.Factor};
  f.Torque = {str(OptionsStuff::Torque.Suffix), OptionsStuff::Torque.Decimals, OptionsStuff::Torque.Factor};
  f.RpmSuffix = str(RpmSuffix);
  return f;
}

GearingCalc::GearingTexts gearingTexts() {
  GearingCalc::GearingTexts t;
  for (int i = 0; i < 7; ++i) t.MsgGearing[i] = str(MsgGearing[i]);
  t.MsgSpeedOrder = str(MsgSpeedOrder);
  // Starts at 1 because gear names are indexed by gear number; element 0 stays empty.
  for (int g = 1; g <= 6; ++g) t.GearNames[g] = str(GearNames[g]);
  return t;
}

// The axle loads and wheel speed factors as the aerodynamics and the tyre
// model hold them, and back.
GearingCalc::TyreLoadState loadState() {
  // Taken afresh for each calculation, since storeLoads and the tyre model change these globals
  // between calls.
  GearingCalc::TyreLoadState s;
  s.AxleLoads = AeroStuff::AxleLoads;
  s.WheelSpeedFactor = TyreStuff::WheelSpeedFactor;
  return s;
}

void storeLoads(const GearingCalc::TyreLoadState& s) {
  // Must come before the call below, which works from the loads held here. The factors in s are
  // not copied; they are derived again instead.
  AeroStuff::AxleLoads = s.AxleLoads;
  // The tyre model derives the same factors from these loads and also leaves
  // the driven tyre's deflection, as every computation of the loads does.
  TyreStuff::CalcWheelSpeedFactors();
}

void show(Ui::Label* label, const GearingCalc::Caption& c) {
  // A caption without a colour leaves the label in the colour it already has, so a caller that
  // needs a reset has to supply one.
  if (c.Colour) label->SetForeColor(*c.Colour);
  label->SetCaption(qstr(c.Text));
}

// The red error report, one print per block, then the graph pair that shows it.
void printReport(RVD* w, const std::vector<std::string>& blocks) {
  // The clear comes first so that an older report or graph does not remain under the new text, and
  // red is set before the first block is printed.
  std::vector<Drawing::DrawCommand> report{Drawing::DrawCommand::Clear(), Drawing::DrawCommand::Fore(Drawing::kRed)};
  for (const std::string& block : blocks) report.push_back(Drawing::DrawCommand::Print(block));
  report.push_back(Drawing::DrawCommand::Fore(Drawing::kBlack));
  Ui::Replay(w->TorquePlot, report);
  // The selector is written only when it names something else, so repeated errors do not set the
  // same text again.
  if (w->Select_Graphs->Text() != GraphNames[0]) w->Select_Graphs->SetText(GraphNames[0]);
}

// The row of acceleration targets of the selected speed unit.
std::array<float, 7> accelTargets() {
  int unit = OptionsStuff::Speed.Unit;
  // A unit outside 0 to 4 would index past the target table, so it falls back to row 0; a unit of
  // 7, for example, reads the same targets as unit 0.
  if (unit < 0 || unit > 4) unit = 0;
  std::array<float, 7> row{};
  // Copies without a bounds check: a row of G::AccelTargets may hold at most the seven values that
  // fit here. Element 6 is later used as the target distance.
  std::copy(std::begin(G::AccelTargets[unit]), std::end(G::AccelTargets[unit]), row.begin());
  return row;
}

GearingCalc::AccDisplayUnits accUnits() {
  GearingCalc::AccDisplayUnits u;
  u.SpeedUnit = OptionsStuff::Speed.Unit;
  u.SpeedFactor = OptionsStuff::Speed.Factor;
  u.SpeedDecimals = OptionsStuff::Speed.Decimals;
  u.SpeedSuffix = str(OptionsStuff::Speed.Suffix);
  u.ForceFactor = OptionsStuff::Force.Factor;
  u.ForceDecimals = OptionsStuff::Force.Decimals;
  u.ForceSuffix = str(OptionsStuff::Force.Suffix);
  u.AccFactor = OptionsStuff::Acc.Factor;
  u.AccDecimals = OptionsStuff::Acc.Decimals;
  u.AccSuffix = str(OptionsStuff::Acc.Suffix);
  u.RpmSuffix = str(RpmSuffix);
  return u;
}

}  // namespace

// The text globals start out empty, so this or a language load has to run before captions and
// reports are built. GearNames[0] is left alone.
void SetEnglishTexts() {
  for (int k = 0; k < 8; ++k) AccTableHeads[k] = QString::fromUtf8(GearingCalc::kAccTableHeadsDefault[k]);
  AccTableHeadLoads = QString::fromUtf8(GearingCalc::kAccTableHeadLoadsDefault);
  for (int g = 1; g <= 6; ++g) GearNames[g] = QString::fromUtf8(GearingCalc::DefaultGearNames[g]);
  for (int i = 0; i < 7; ++i) MsgGearing[i] = QString::fromUtf8(GearingCalc::DefaultMsgGearing[i]);
  MsgSpeedOrder = QString::fromUtf8(GearingCalc::DefaultMsgSpeedOrder);
  RpmSuffix = QStringLiteral(" rpm");
}

// ---------------------------------------------------------------------------
void CheckRatioInputs() {
  RVD* w = Forms::RVD();
  std::array<std::string, 6> ratios;
  // The boxes are numbered by gear from 1, the array from 0: Gear[1] goes to ratios[0] and Gear[6]
  // to ratios[5].
  for (int g = 1; g <= 6; ++g) ratios[g - 1] = str(w->Gear[g]->Text());
  const GearingCalc::InputCheck check =
      GearingCalc::checkRatioInputs(Tables, ratios, str(w->GearF->Text()), G::Gears, G::ReverseRatio, gearingTexts());
  // Stored before the outcome is looked at, so the tables returned by the check become the current
  // state even when a report follows or nothing is calculated.
  Tables = check.Tables;
  if (!check.ReportBlocks.empty()) {
    printReport(w, check.ReportBlocks);
    return;
  }
  // Neither a report nor a calculation: the input is not usable yet. Going on would let the
  // calculation divide by a ratio or final drive that may be 0.
  if (!check.Calculate) return;
  CalcSpeedsFromRatios();
}

void CheckSpeedInputs() {
  RVD* w = Forms::RVD();
  std::array<std::string, 6> speeds;
  // Shifted by one as for the ratios: B_Speed[1] goes to speeds[0].
  for (int g = 1; g <= 6; ++g) speeds[g - 1] = str(w->B_Speed[g]->Text());
  const GearingCalc::SpeedInputCheck check =
      GearingCalc::checkSpeedInputs(Tables, speeds, str(w->B_Final->Text()), OptionsStuff::Speed.Factor,
                                    AeroStuff::TopSpeed, G::Gears, gearingTexts());
  Tables = check.Tables;
  // Done ahead of both early returns, so the boxes are coloured to match the latest input whether
  // it is reported, ignored or calculated.
  for (int g = 1; g <= 6; ++g) w->B_Speed[g]->SetForeColor(check.SpeedBoxColour[g]);
  if (!check.ReportBlocks.empty()) {
    printReport(w, check.ReportBlocks);
    return;
  }
  if (!check.Calculate) return;
  CalcRatiosFromSpeeds();
}

// ---------------------------------------------------------------------------
void CheckCurrentDirection() {
  if (RatiosToSpeeds) {
    CheckRatioInputs();
  } else {
    CheckSpeedInputs();
  }
}

void CalcSpeedsFromRatios() {
  RVD* w = Forms::RVD();
  const GearingCalc::SpeedsFromRatiosResult r =
      GearingCalc::calcSpeedsFromRatios(Tables, loadState(), gearingCar(), revOptions(), RatiosToSpeeds,
                                        gearingModel(), captionFormats());
  // Tables and loads are stored before anything is drawn, because the acceleration test and the
  // graphs read the globals and not r.
  Tables = r.Tables;
  storeLoads(r.Loads);

  // Dereferenced without a test, which holds because the calculation gives gears 1 to 5 a colour.
  // Gear 6 has none, so extending these two loops to 6 would read an empty value.
  for (int g = 1; g <= 5; ++g) w->RPM[g]->SetForeColor(*r.RPM[g].Colour);
  for (int g = 1; g <= 5; ++g) w->RAC[g]->SetForeColor(*r.RAC[g].Colour);
  for (int g = 1; g <= 6; ++g) w->RPM[g]->SetCaption(qstr(r.RPM[g].Text));
  // Index 0 is the reverse gear. Its rpm and speed appear in two places each, and the other
  // direction writes the same four labels; only the reverse torque has a label per direction.
  w->RPMR->SetCaption(qstr(r.RPM[0].Text));
  w->RPMR2->SetCaption(qstr(r.RPM[0].Text));
  for (int g = 1; g <= 5; ++g) w->RAC[g]->SetCaption(qstr(r.RAC[g].Text));
  w->SpeedR->SetForeColor(*r.Speed[0].Colour);
  w->SpeedR2->SetForeColor(*r.Speed[0].Colour);
  for (int g = 1; g <= 6; ++g) w->Speed[g]->SetForeColor(*r.Speed[g].Colour);
  for (int g = 1; g <= 6; ++g) w->Speed[g]->SetCaption(qstr(r.Speed[g].Text));
  w->SpeedR->SetCaption(qstr(r.Speed[0].Text));
  w->SpeedR2->SetCaption(qstr(r.Speed[0].Text));
  for (int g = 1; g <= 6; ++g) w->Torque[g]->SetCaption(qstr(r.Torque[g].Text));
  w->TorqueR->SetCaption(qstr(r.Torque[0].Text));

  // The test goes first because the graphs plot the samples and wheel forces it leaves behind.
  if (OptionsStuff::AccTesting) RunAccelerationTest();
  DrawGraphs();
}

void CalcRatiosFromSpeeds() {
  RVD* w = Forms::RVD();
  const GearingCalc::RatioSolution solution = GearingCalc::solveRatiosFromSpeeds(
      Tables, loadState(), gearingCar(), revOptions(), RatiosToSpeeds, gearingModel());
  // The solution has to be stored before the box is changed below. If the change handler runs this
  // function again, storing afterwards would overwrite the newer result with the older one.
  Tables = solution.Tables;
  storeLoads(solution.Loads);
  // The box shows the final drive the ratios belong to. Its change handler may
  // run this whole direction once more; the rest works on what that left.
  if (solution.FinalDriveRaised) w->B_Final->SetText(qstr(solution.FinalDriveText));

  // Takes Tables and loadState() again instead of the solution, because a nested run may have
  // replaced both since they were stored.
  const GearingCalc::RatiosFromSpeedsResult r = GearingCalc::finishRatiosFromSpeeds(
      Tables, loadState(), gearingCar(), revOptions(), RatiosToSpeeds, gearingModel(), captionFormats());
  Tables = r.Tables;
  storeLoads(r.Loads);

  // Needs a colour in the result for each of gears 1 to 5. The ratio and reverse speed captions go
  // through show instead, which accepts a missing colour.
  for (int g = 1; g <= 5; ++g) w->B_RPM[g]->SetForeColor(*r.RPM[g].Colour);
  for (int g = 1; g <= 5; ++g) w->B_RAC[g]->SetForeColor(*r.RAC[g].Colour);
  for (int g = 1; g <= 6; ++g) show(w->B_Gear[g], r.Gear[g]);
  show(w->SpeedR, r.SpeedR);
  show(w->SpeedR2, r.SpeedR);
  for (int g = 1; g <= 6; ++g) w->B_RPM[g]->SetCaption(qstr(r.RPM[g].Text));
  w->RPMR->SetCaption(qstr(r.RPM[0].Text));
  w->RPMR2->SetCaption(qstr(r.RPM[0].Text));
  for (int g = 1; g <= 5; ++g) w->B_RAC[g]->SetCaption(qstr(r.RAC[g].Text));
  for (int g = 1; g <= 6; ++g) w->B_Torque[g]->SetCaption(qstr(r.Torque[g].Text));
  w->B_TorqueR->SetCaption(qstr(r.Torque[0].Text));

  if (OptionsStuff::AccTesting) RunAccelerationTest();
  DrawGraphs();
}

void CalcReverseGear() {
  // The SpeedComputed flag is not looked at: when it is false, the returned tables still carry the
  // new reverse rpm beside the previous speed, and both are stored.
  const GearingCalc::ReverseGearResult r = GearingCalc::calcReverseGear(
      Tables, loadState(), gearingCar(), OptionsStuff::RevsMax, RatiosToSpeeds, gearingModel());
  Tables = r.Tables;
  storeLoads(r.Loads);
}

// ---------------------------------------------------------------------------
void RunAccelerationTest() {
  RVD* w = Forms::RVD();
  const int d = direction();

  // The run gets everything through this structure. Ratios, final drive and shift rpm must come
  // from the same row d, or the run would mix the gearing of the two panels.
  GearingCalc::AccInputs in;
  in.Mass = G::Mass;
  in.Drivetrain = G::Drivetrain;
  in.Gears = G::Gears;
  in.Wheelbase = G::Wheelbase;
  in.IdleRPM = G::IdleRPM;
  in.DrivetrainEff = G::DrivetrainEff;
  in.TyreGrip = TyreStuff::TyreGrip;
  in.TyreSlip = TyreStuff::TyreSlip;
  in.GearRatios = Tables.GearRatios[d];
  in.FinalDrive = Tables.FinalDrive[d];
  in.ShiftRPM = Tables.ShiftRPM[d];
  const std::array<float, 7> targets = accelTargets();
  // The last entry of the target row is the distance; the whole row is passed on again when the
  // captions are built.
  in.TargetDistance = targets[6];
  // Captures nothing and asks the engine model at the time of the call, unlike the callbacks
  // below, which work on copies taken here.
  in.EngineTorque = [](double rpm) { return InfoStuff::EngineTorque(rpm); };
  in.AxleLoadsAt = [car = AeroStuff::CurrentCar(), dev = AeroStuff::CurrentDevices()](double speed) {
    const std::array<float, 2> loads = AeroModel::AxleLoadsAtSpeed(car, dev, speed);
    return GearingCalc::AxleLoads{loads[0], loads[1]};
  };
  in.ResistanceAt = [car = AeroStuff::CurrentCar(), dev = AeroStuff::CurrentDevices()](double speed) {
    return static_cast<double>(AeroModel::ForcesAtSpeed(car, dev, speed).totalFriction);
  };
  // Loaded radius is unloaded radius minus deflection: 300 with a deflection of 12 gives 288. Axle
  // 1 is the rear and any other value means the front. The rear load is narrowed to float before
  // the deflection is worked out, the front load is not.
  in.LoadedRadius = [front = TyreStuff::FrontGeometry(), rear = TyreStuff::RearGeometry(), fStiff = TyreStuff::FTyreStiffness,
                     rStiff = TyreStuff::RTyreStiffness](int axle, double load) {
    if (axle == 1)
      return static_cast<double>(rear.unloadedRadius) -
             TyreModel::RearDeflection(static_cast<float>(load), rStiff, static_cast<float>(rear.sidewall));
    return front.unloadedRadius - TyreModel::FrontDeflection(load, fStiff, front.sidewall);
  };

  GearingCalc::AccRun run = GearingCalc::RunAcceleration(in);
  // Samples, step count and wheel forces have to be copied out here, because run is moved from
  // when the texts are built. The copy is unchecked, so a run must not hold more than kAccRows
  // samples.
  std::copy(run.Samples.begin(), run.Samples.end(), AccData.begin());
  AccSteps = run.AccSteps;
  AeroStuff::FrontWheelForce = run.FrontWheelForce;
  AeroStuff::RearWheelForce = run.RearWheelForce;

  GearingCalc::AccTableHeadings heads;
  for (int k = 0; k < 8; ++k) heads.AccTableHeads[k] = str(AccTableHeads[k]);
  heads.AccTableHeadLoads = str(AccTableHeadLoads);
  const GearingCalc::AccTexts texts = GearingCalc::BuildAccTexts(std::move(run), targets, accUnits(), heads);

  // The table, written out when it is first read (shown or not), and the
  // caret put back where the user left it: a table nobody looks at is never
  // written, wherever the caret stands. A slider step changes the rows from
  // some point of the run on; the fields of the rows before it are the same
  // texts as last time.
  Ui::TableBox* table = w->AccelerationData;
  // The line count is worked out without writing the table: a heading of 2 lines and 101 rows make
  // 103. It has to agree with what Text later produces.
  const int lines =
      Ui::TextLines::CountLines(qstr(texts.Table.Heading())) + static_cast<int>(texts.Table.Rows());
  // The text is made after this call may have returned, so the lambda keeps its own copy of the
  // table. The static cache outlives each lambda, which lets the next run reuse the fields of
  // unchanged rows.
  table->SetText(lines, [rows = texts.Table] {
    static GearingCalc::AccTableRowCache rowFields;
    return qstr(rows.Text(rowFields));
  });
  table->PutCaretBack();

  // Label numbers are fixed positions: 30 to 34 take the speed captions, 36 and 37 the distance
  // captions. Label 35 is not written here.
  for (int k = 0; k < 5; ++k) w->GearingLabel[30 + k]->SetCaption(qstr(texts.Captions.SpeedCaptions[k]));
  for (int k = 0; k < 2; ++k)
    if (texts.Captions.DistanceCaptions[k]) w->GearingLabel[36 + k]->SetCaption(qstr(*texts.Captions.DistanceCaptions[k]));
  for (int k = 0; k < 10; ++k) w->AccDataLabel[k]->SetCaption(qstr(texts.ResultTexts.Labels[k]));
  // Must stay on the label that shows the maximum speed; the other nine result labels keep their
  // colour.
  w->AccDataLabel[5]->SetForeColor(texts.ResultTexts.VMaxColour);
}

// ---------------------------------------------------------------------------
GearingCalc::GearingGraphs GraphDrawings() {
  // Only reads the state, so it can be called at any time to get the drawings without touching a
  // surface. As in the acceleration test, d picks one row for all the tables.
  const int d = direction();

  GearingCalc::GraphInputs in;
  in.GearRatios = Tables.GearRatios[d];
  in.FinalDrive = Tables.FinalDrive[d];
  in.GearSpeeds = Tables.GearSpeeds[d];
  in.ShiftRPM = Tables.ShiftRPM[d];
  in.RevsAfterChange = Tables.RevsAfterChange[d];
  in.Gears = G::Gears;
  in.PowerRPM = G::PowerRPM;
  in.TorqueRPM = G::TorqueRPM;
  in.IdleRPM = G::IdleRPM;
  in.Torque = G::Torque;
  in.DrivetrainEff = G::DrivetrainEff;
  in.Drivetrain = G::Drivetrain;
  in.FTyreRadius = G::FTyreRadius;
  in.RTyreRadius = G::RTyreRadius;
  // RunAccelerationTest stores these two, which is one reason it has to run before the graphs.
  in.FrontWheelForce = AeroStuff::FrontWheelForce;
  in.RearWheelForce = AeroStuff::RearWheelForce;
  in.EngineTorque = [](double rpm) { return InfoStuff::EngineTorque(rpm); };
  in.TqFitFailed = InfoStuff::TqFitFailed;
  in.AccData = AccData;
  // Has to go along with the samples, since rows above this count may belong to an earlier run.
  in.AccSteps = AccSteps;
  in.SpeedFactor = OptionsStuff::Speed.Factor;
  in.TorqueFactor = OptionsStuff::Torque.Factor;
  in.ForceFactor = OptionsStuff::Force.Factor;
  // A reference into in, so the assignments below fill the inputs directly and must be finished
  // before the drawing call.
  GearingCalc::GraphOptions& o = in.Options;
  o.PowerLine = OptionsStuff::PowerLine;
  o.TorqueLine = OptionsStuff::TorqueLine;
  o.Redline = OptionsStuff::Redline;
  o.AltGraphStyle = OptionsStuff::AltGraphStyle;
  o.EngineTorque = OptionsStuff::EngineTorque;
  o.AccTesting = OptionsStuff::AccTesting;
  o.VLoads = OptionsStuff::VLoads;
  o.XScale_SpeedPlot = OptionsStuff::XScale_SpeedPlot;
  o.YScale_SpeedPlot = OptionsStuff::YScale_SpeedPlot;
  o.XScale_TorquePlot = OptionsStuff::XScale_TorquePlot;
  o.YScale_TorquePlot = OptionsStuff::YScale_TorquePlot;
  o.XScale_TEPlot = OptionsStuff::XScale_TEPlot;
  o.YScale_TEPlot = OptionsStuff::YScale_TEPlot;
  o.XScale_SpeedTimeGraph = OptionsStuff::XScale_SpeedTimeGraph;
  o.YScale_SpeedTimeGraph = OptionsStuff::YScale_SpeedTimeGraph;

  return GearingCalc::DrawGearingGraphs(in);
}

void DrawGraphs() {
  RVD* w = Forms::RVD();
  // All four drawings are worked out before the first surface is cleared. The pairs below point
  // into this object, so it has to live until the last replay.
  const GearingCalc::GearingGraphs graphs = GraphDrawings();
  const std::pair<Ui::DrawingSurface*, const GearingCalc::GraphDrawing*> pictures[4] = {
      {w->SpeedPlot, &graphs.SpeedPlot},
      {w->TorquePlot, &graphs.TorquePlot},
      {w->TractiveEffortPlot, &graphs.TractiveEffortPlot},
      {w->SpeedTimeGraph, &graphs.SpeedTimeGraph},
  };
  const std::vector<Drawing::DrawCommand> blank{Drawing::DrawCommand::Hide(), Drawing::DrawCommand::Clear()};
  // All surfaces are hidden and cleared before the first one is drawn, so no old graph stays
  // visible beside a new one. Merging the two loops would lose that.
  for (const auto& [surface, drawing] : pictures) Ui::Replay(surface, blank);
  for (const auto& [surface, drawing] : pictures) Ui::Replay(surface, *drawing);

  // The selector holds translated text, so it is compared with the current names and not with the
  // English defaults.
  const std::array<std::string, 3> names = {str(GraphNames[0]), str(GraphNames[1]), str(GraphNames[2])};
  switch (GearingCalc::SelectedGraphPair(str(w->Select_Graphs->Text()), names)) {
    case GearingCalc::GraphPair::SpeedAndTorque:
      w->SpeedPlot->show();
      w->TorquePlot->show();
      break;
    case GearingCalc::GraphPair::TimeGraphs:
      w->SpeedTimeGraph->show();
      w->TractiveEffortPlot->show();
      break;
    // Nothing to do: the four surfaces were hidden above and simply stay so.
    case GearingCalc::GraphPair::None:
      break;
  }
}

}  // namespace GearingStuff
