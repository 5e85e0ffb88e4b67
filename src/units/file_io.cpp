/*
 * Carries the program's options between the program-wide variables and Options.ini, with an
 * OptionsValues record as the halfway stage. Saving copies the variables into the record and
 * writes its text; loading parses the file into a record, copies that back to the variables and
 * then refreshes the window and the pages. Problems are shown in message boxes, and neither public
 * function returns a status to its caller.
 */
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

// Calls visit(field, variable) for every value the options file keeps: its
// field of the record and the program-wide variable that holds it. The record
// is filled from the variables and applied to them through this one list; the
// visitors take both as one T, so a field and its variable keep one type.
template <typename Values, typename Visit>
void eachOption(Values& v, Visit visit) {
  using namespace OptionsStuff;
  // The quantity's enum value is the slot in UnitIndices, so reordering the enum changes which
  // slot holds which unit.
  for (Units::DisplayQuantity q : Units::kAllQuantities) visit(v.UnitIndices[static_cast<size_t>(q)], Block(q).Unit);
  visit(v.XScale_SpeedPlot, XScale_SpeedPlot);
  visit(v.YScale_SpeedPlot, YScale_SpeedPlot);
  visit(v.XScale_TorquePlot, XScale_TorquePlot);
  visit(v.YScale_TorquePlot, YScale_TorquePlot);
  visit(v.XScale_TEPlot, XScale_TEPlot);
  visit(v.YScale_TEPlot, YScale_TEPlot);
  visit(v.XScale_SpeedTimeGraph, XScale_SpeedTimeGraph);
  visit(v.YScale_SpeedTimeGraph, YScale_SpeedTimeGraph);
  visit(v.PowerLine, PowerLine);
  visit(v.TorqueLine, TorqueLine);
  visit(v.Redline, Redline);
  visit(v.AltGraphStyle, AltGraphStyle);
  visit(v.EngineTorque, EngineTorque);
  visit(v.VLoads, VLoads);
  visit(v.RevsMax, RevsMax);
  visit(v.RevLimit, RevLimit);
  visit(v.AutoRevs, AutoRevs);
  visit(v.CustomRevs, CustomRevs);
  visit(v.AccTesting, AccTesting);
}

OptionsFile::OptionsValues currentOptions() {
  OptionsFile::OptionsValues v;
  eachOption(v, []<typename T>(T& field, const T& variable) { field = variable; });
  return v;
}

void setOptions(const OptionsFile::OptionsValues& v) {
  eachOption(v, []<typename T>(const T& field, T& variable) { variable = field; });
}

}  // namespace

void SaveOptions() {
  const std::string text = OptionsFile::WriteOptionsText(currentOptions());
  QString reason, warning;
  // A false return means the save failed and reason says why. A warning can come only with a true
  // return, when the new file is already in place.
  if (!Ui::WriteWholeFile(optionsPath(), text, &reason, &warning)) {
    Ui::MsgBox(QStringLiteral("Options.ini could not be written: ") + reason);
  } else if (!warning.isEmpty()) {
    Ui::MsgBox(QStringLiteral("Options.ini was saved, but the disk reported an error while making the save permanent: ") +
               warning);
  }
}

void LoadOptions() {
  if (GlobalStuff::FileExists(optionsPath()) != 1) {
    Ui::MsgBox(MsgNoOptionsFile);
  } else {
    const Ui::FileRead file = Ui::ReadWholeFile(optionsPath(), Ui::FileKind::Options);
    if (file.ok()) {
      const QByteArray& bytes = file.bytes;
      // The view borrows the bytes owned by file, which therefore has to live until the parse is
      // done. The length is passed explicitly, so no terminating zero is relied on.
      setOptions(OptionsFile::ReadOptionsText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                              currentOptions())
                     .values);
    } else {
      // The file exists but could not be read: the variables stay as they were.
      Ui::MsgBox(MsgNoOptionsFile);
    }
  }
  // Runs whether or not a file was read. It goes first because it replaces unit indices outside
  // their tables before the page refreshes below run.
  OptionsStuff::ApplyOptionsToPanel();
  InfoStuff::FillInfoPage();
  AeroStuff::ShowAero();
  TyreStuff::AnalyseTyres();
  GearingStuff::CheckCurrentDirection();
}

}  // namespace File_IO
