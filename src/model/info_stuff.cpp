/*
 * Fits a torque curve to the current car, plots torque and power from it, and fills the labels and
 * picture that describe the car. Data goes from the GlobalStuff globals into plain structs,
 * through the EngineModel, TorquePlot and InfoText calculations, and out to namespace variables
 * and the main form's controls. The four cubic coefficients are shared state: both fitting
 * functions write them and EngineTorque reads them, so a change of car needs a new fit before
 * torque is asked for. Picture loading is separate from this and keeps its own store of decoded
 * files.
 */
#include "model/info_stuff.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "model/calc/engine_model.h"
#include "model/calc/info_text.h"
#include "model/calc/torque_plot.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"
#include "ui/draw_replay.h"
#include "ui/whole_file.h"
#include "units/options_stuff.h"

namespace InfoStuff {

// All four coefficients are zero until the first fit. D is held in single precision, unlike the
// other three, and EngineTorque calculates with that float.
double TqCoefA = 0, TqCoefB = 0, TqCoefC = 0;
float TqCoefD = 0;
bool TqFitFailed = false;
double TqFitSlopeMul = EngineModel::kStartSlopeMul;
double TqFitRpmMul = EngineModel::kFitRpmMul;
float TqFitPowerMul = EngineModel::kFitPowerMul;
int32_t TorquePowerConst = EngineModel::kTorquePowerConst;
float TqPlotX[18] = {}, TqPlotY[18] = {};
float PwPlotX[34] = {}, PwPlotY[34] = {};
QString TextFront, TextRear;
QString TextFWD, TextRWD, TextAWD;

namespace {

// Takes a fresh snapshot of the globals on each call. The values are matched by position, so a
// swap of two floats such as Power and Torque would still compile.
EngineModel::EngineFigures currentEngine() {
  return EngineModel::EngineFigures{GlobalStuff::Power, GlobalStuff::PowerRPM, GlobalStuff::Torque,
                                    GlobalStuff::TorqueRPM, GlobalStuff::IdleRPM};
}

void storeCubic(const EngineModel::TorqueCubic& c) {
  TqCoefA = c.A;
  TqCoefB = c.B;
  TqCoefC = c.C;
  TqCoefD = c.D;
}

// Turns the Qt text of a display unit into a std::string, the string type InfoText works with.
InfoText::UnitBlock infoBlock(Units::DisplayQuantity q) {
  const OptionsStuff::UnitBlock& b = OptionsStuff::Block(q);
  return InfoText::UnitBlock{b.Suffix.toStdString(), b.Decimals, b.Factor, b.Unit};
}

InfoText::InfoCar currentCar() {
  using namespace GlobalStuff;
  InfoText::InfoCar c;
  c.Power = Power;
  c.PowerRPM = PowerRPM;
  c.Torque = Torque;
  c.TorqueRPM = TorqueRPM;
  c.Drivetrain = Drivetrain;
  c.Gears = Gears;
  c.Mass = Mass;
  c.Dist = Dist;
  c.FTyreWidth = FTyreWidth;
  c.RTyreWidth = RTyreWidth;
  c.FTyreProfile = FTyreProfile;
  c.RTyreProfile = RTyreProfile;
  c.FWheelSize = FWheelSize;
  c.RWheelSize = RWheelSize;
  c.FTyreRadius = FTyreRadius;
  c.RTyreRadius = RTyreRadius;
  c.FTrack = FTrack;
  c.RTrack = RTrack;
  c.Wheelbase = Wheelbase;
  c.FPressureMin = FPressureMin;
  c.FPressureMax = FPressureMax;
  c.RPressureMin = RPressureMin;
  c.RPressureMax = RPressureMax;
  c.DrivetrainEff = DrivetrainEff;
  return c;
}

void setCaption(Ui::Label* label, const std::string& text) { label->SetCaption(QString::fromStdString(text)); }

// An empty optional leaves the label as it was, so a caption written for an earlier car can
// remain.
void setCaption(Ui::Label* label, const std::optional<std::string>& text) {
  if (text) setCaption(label, *text);
}

}  // namespace

double EngineTorque(double rpm) {
  return EngineModel::TorqueAt(currentEngine(), EngineModel::TorqueCubic{TqCoefA, TqCoefB, TqCoefC, TqCoefD}, rpm);
}

// Uses the three fit parameters without changing them, and leaves TqFitFailed alone even when it
// falls back to SafeCubic.
void FitTorqueCubic() {
  const EngineModel::EngineFigures engine = currentEngine();
  const EngineModel::CubicSolution pass =
      EngineModel::FitTorqueCubic(engine, TqFitSlopeMul, TqFitRpmMul, TqFitPowerMul);
  storeCubic(pass.Solved ? pass.Cubic : EngineModel::SafeCubic(engine));
}

void DrawTorquePowerPlot() {
  RVD* w = Forms::RVD();
  // Back to the start values, so that a later FitTorqueCubic does not inherit changed settings.
  // FitTorqueModel is handed only the engine figures, and the slope multiplier it arrives at
  // replaces the start value below.
  TorquePowerConst = EngineModel::kTorquePowerConst;
  TqFitSlopeMul = EngineModel::kStartSlopeMul;
  TqFitRpmMul = EngineModel::kFitRpmMul;
  TqFitPowerMul = EngineModel::kFitPowerMul;

  // The fit loop tunes the slope multiplier pass by pass; a record the cubic
  // cannot be solved for ends as a failed fit with a flat curve.
  const EngineModel::EngineFigures engine = currentEngine();
  const EngineModel::TorqueFit fit = EngineModel::FitTorqueModel(engine);
  storeCubic(fit.Cubic);
  TqFitFailed = fit.Failed;
  TqFitSlopeMul = fit.SlopeMul;

  const TorquePlot::PlotOptions options{OptionsStuff::Power.Factor, OptionsStuff::Torque.Factor};
  const TorquePlot::PlotSurface surface{w->TorquePowerPlot->ScaleWidth(), w->TorquePowerPlot->ScaleHeight()};
  const TorquePlot::PlotResult plot = TorquePlot::BuildTorquePowerPlot(engine, fit, options, surface);
  // The copies are bounded by their source, so the plot must not return more than 18 torque points
  // or 34 power points per axis.
  std::copy(plot.TqPlotX.begin(), plot.TqPlotX.end(), TqPlotX);
  std::copy(plot.TqPlotY.begin(), plot.TqPlotY.end(), TqPlotY);
  std::copy(plot.PwPlotX.begin(), plot.PwPlotX.end(), PwPlotX);
  std::copy(plot.PwPlotY.begin(), plot.PwPlotY.end(), PwPlotY);
  Ui::Replay(w->TorquePowerPlot, plot.Commands);
}

void FillInfoPage() {
  RVD* w = Forms::RVD();
  using Units::DisplayQuantity;
  InfoText::InfoUnits units;
  units.Distance = infoBlock(DisplayQuantity::Distance);
  units.Pressure = infoBlock(DisplayQuantity::Pressure);
  units.Mass = infoBlock(DisplayQuantity::Mass);
  units.Force = infoBlock(DisplayQuantity::Force);
  units.Power = infoBlock(DisplayQuantity::Power);
  units.Torque = infoBlock(DisplayQuantity::Torque);
  units.P2W = infoBlock(DisplayQuantity::P2W);
  units.T2W = infoBlock(DisplayQuantity::T2W);
  const InfoText::InfoTexts texts{TextFront.toStdString(), TextRear.toStdString(), TextFWD.toStdString(),
                                  TextRWD.toStdString(), TextAWD.toStdString()};

  // The whole page is composed from one snapshot before the first label changes.
  const InfoText::InfoPage page = InfoText::ComposeInfoPage(currentCar(), units, texts);
  setCaption(w->Info_Power, page.Info_Power);
  setCaption(w->Info_Torque, page.Info_Torque);
  setCaption(w->Info_DT, page.Info_DT);
  setCaption(w->Info_Gears, page.Info_Gears);
  setCaption(w->Info_Mass, page.Info_Mass);
  setCaption(w->Info_Weight, page.Info_Weight);
  setCaption(w->Info_WD, page.Info_WD);
  setCaption(w->Info_P2W, page.Info_P2W);
  setCaption(w->Info_T2W, page.Info_T2W);
  setCaption(w->Info_TPF, page.Info_TPF);
  setCaption(w->Info_TPR, page.Info_TPR);
  setCaption(w->Info_THF, page.Info_THF);
  setCaption(w->Info_TWF, page.Info_TWF);
  setCaption(w->Info_RimF, page.Info_RimF);
  setCaption(w->Info_THR, page.Info_THR);
  setCaption(w->Info_TWR, page.Info_TWR);
  setCaption(w->Info_RimR, page.Info_RimR);
  setCaption(w->Info_TrackF, page.Info_TrackF);
  setCaption(w->Info_TrackR, page.Info_TrackR);
  setCaption(w->Info_WB, page.Info_WB);
  setCaption(w->Info_PRF, page.Info_PRF);
  setCaption(w->Info_PRR, page.Info_PRR);
  setCaption(w->Info_Efficiency, page.Info_Efficiency);
}

namespace {

// Pictures already decoded, by file, with the file's bytes they came from: a
// file whose bytes are still the same shows the same picture without being
// decoded again, any other is read and decoded anew.
struct DecodedPicture {
  // The full contents are kept for comparison, so a file replaced by another of the same size and
  // time is still noticed.
  QByteArray bytes;
  QPixmap picture;
};

// The store lives until the program ends and has no lock; since QPixmap belongs to the GUI thread,
// call this from there only. An empty result means the file could not be read or decoded, and its
// stored entry is then dropped too.
std::optional<QPixmap> decodedPicture(const QString& path) {
  static QHash<QString, DecodedPicture> decoded;
  const Ui::FileRead file = Ui::ReadWholeFile(path, Ui::FileKind::Picture);
  if (!file.ok()) {
    decoded.remove(path);
    return std::nullopt;
  }
  const QByteArray& bytes = file.bytes;
  const auto found = decoded.constFind(path);
  // The iterator is used before anything modifies the hash, which could invalidate it. Returning
  // the pixmap is cheap, as Qt shares its data between copies.
  if (found != decoded.cend() && !bytes.isEmpty() && found->bytes == bytes) return found->picture;
  // Decoded from the bytes just read: the file is opened once only.
  const QImage picture = QImage::fromData(bytes);
  if (picture.isNull()) {
    decoded.remove(path);
    return std::nullopt;
  }
  // The store is emptied as a whole, not entry by entry: with 32 pictures held, the next one
  // decoded leaves just itself. A changed file that is already stored triggers this as well.
  if (decoded.size() >= 32) decoded.clear();  // a bound on what is kept
  DecodedPicture entry{bytes, QPixmap::fromImage(picture)};
  decoded.insert(path, entry);
  return entry.picture;
}

}  // namespace

void LoadCarPicture() {
  RVD* w = Forms::RVD();
  // The car's own picture, then the fallback; a name that cannot be part of a
  // file name only gets the fallback. A file counts when it holds something
  // and decodes as a picture.
  const std::vector<std::string> candidates =
      InfoText::CarPictureCandidates(GlobalStuff::StartFolder.toStdString(), w->Select_Car->Text().toStdString());
  for (const std::string& candidate : candidates) {
    const QString path = QString::fromStdString(candidate);
    // Only 1 means a file with contents; 0 (empty) and -1 (missing or unusable) both move on to
    // the next candidate.
    if (GlobalStuff::FileExists(path) != 1) continue;
    const std::optional<QPixmap> picture = decodedPicture(path);
    if (!picture) continue;
    // The first candidate that decodes wins, so the order of the list decides between the car's
    // own picture and the fallback.
    w->Info_CarPic->SetPicture(*picture);
    return;
  }
  // Reached only when no candidate could be shown. The length is passed explicitly, so the text
  // need not be zero-terminated.
  Ui::MsgBox(QString::fromUtf8(InfoText::kMissingPictureMessage.data(),
                               static_cast<qsizetype>(InfoText::kMissingPictureMessage.size())));
}

}  // namespace InfoStuff
