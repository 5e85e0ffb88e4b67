#include "units/file_io.h"

#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "model/tyre_stuff.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"
#include "units/calc/options_file.h"
#include "units/options_stuff.h"

namespace File_IO {

QString MsgNoOptionsFile;

namespace {

QString optionsPath() { return GlobalStuff::StartFolder + QStringLiteral("Options.ini"); }

OptionsFile::OptionsValues currentOptions() {
  using namespace OptionsStuff;
  OptionsFile::OptionsValues v;
  for (Units::DisplayQuantity q : Units::kAllQuantities) v.Unit(q) = Block(q).Unit;
  v.XScale_SpeedPlot = XScale_SpeedPlot;
  v.YScale_SpeedPlot = YScale_SpeedPlot;
  v.XScale_TorquePlot = XScale_TorquePlot;
  v.YScale_TorquePlot = YScale_TorquePlot;
  v.XScale_TEPlot = XScale_TEPlot;
  v.YScale_TEPlot = YScale_TEPlot;
  v.XScale_SpeedTimeGraph = XScale_SpeedTimeGraph;
  v.YScale_SpeedTimeGraph = YScale_SpeedTimeGraph;
  v.PowerLine = PowerLine;
  v.TorqueLine = TorqueLine;
  v.Redline = Redline;
  v.AltGraphStyle = AltGraphStyle;
  v.EngineTorque = EngineTorque;
  v.VLoads = VLoads;
  v.RevsMax = RevsMax;
  v.RevLimit = RevLimit;
  v.AutoRevs = AutoRevs;
  v.CustomRevs = CustomRevs;
  v.AccTesting = AccTesting;
  return v;
}

void setOptions(const OptionsFile::OptionsValues& v) {
  using namespace OptionsStuff;
  for (Units::DisplayQuantity q : Units::kAllQuantities) Block(q).Unit = v.Unit(q);
  XScale_SpeedPlot = v.XScale_SpeedPlot;
  YScale_SpeedPlot = v.YScale_SpeedPlot;
  XScale_TorquePlot = v.XScale_TorquePlot;
  YScale_TorquePlot = v.YScale_TorquePlot;
  XScale_TEPlot = v.XScale_TEPlot;
  YScale_TEPlot = v.YScale_TEPlot;
  XScale_SpeedTimeGraph = v.XScale_SpeedTimeGraph;
  YScale_SpeedTimeGraph = v.YScale_SpeedTimeGraph;
  PowerLine = v.PowerLine;
  TorqueLine = v.TorqueLine;
  Redline = v.Redline;
  AltGraphStyle = v.AltGraphStyle;
  EngineTorque = v.EngineTorque;
  VLoads = v.VLoads;
  RevsMax = v.RevsMax;
  RevLimit = v.RevLimit;
  AutoRevs = v.AutoRevs;
  CustomRevs = v.CustomRevs;
  AccTesting = v.AccTesting;
}

}  // namespace

void SaveOptions() {
  const std::string text = OptionsFile::WriteOptionsText(currentOptions());
  QString reason;
  if (!Ui::WriteWholeFile(optionsPath(), text, &reason)) {
    Ui::MsgBox(QStringLiteral("Options.ini could not be written: ") + reason);
  }
}

void LoadOptions() {
  if (GlobalStuff::FileExists(optionsPath()) != 1) {
    Ui::MsgBox(MsgNoOptionsFile);
  } else {
    const Ui::FileRead file = Ui::ReadWholeFile(optionsPath(), Ui::FileKind::Options);
    if (file.ok()) {
      const QByteArray& bytes = file.bytes;
      setOptions(OptionsFile::ReadOptionsText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                              currentOptions())
                     .values);
    } else {
      Ui::MsgBox(MsgNoOptionsFile);
    }
  }
  OptionsStuff::ApplyOptionsToPanel();
  InfoStuff::FillInfoPage();
  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

}  // namespace File_IO
