/*
 * Moves one custom preset between the program and a text file, with the path taken from the preset
 * editor's dialog. Saving copies one slot of CustomData into a record and writes it as text.
 * Loading parses the whole file first, then fills the boxes of the Add frame, and picks the base
 * car last, under LoadingPreset.
 */
#include "app/preset_files.h"

#include "app/calc/preset_file.h"
#include "app/custom_presets.h"
#include "app/forms.h"
#include "model/global_stuff.h"
#include "model/info_stuff.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"

namespace File_IO {

bool LoadingPreset = false;

namespace {

// Clears LoadingPreset however the base-car selection ends.
struct LoadingPresetScope {
  LoadingPresetScope() { LoadingPreset = true; }
  ~LoadingPresetScope() { LoadingPreset = false; }
};

}  // namespace

void SaveCustomPreset() {
  using namespace GlobalStuff;
  ::CustomPresets* w = Forms::CustomPresets();
  const QString path = w->cdlCustomPreset.fileName;

  // When names repeat, the first matching slot wins. The search stops at NumCustom or
  // kCustomSlots, whichever is smaller.
  int slot = 0;
  for (int s = 0; s < NumCustom && s < kCustomSlots; ++s) {
    if (CustomNames[s] == w->EditName->Text()) {
      slot = s;
      break;
    }
  }
  CarTable::CarPreset record{};
  for (int f = 0; f < kCarFields; ++f) record[f] = CustomData[slot][f];
  const std::string text = PresetFile::WritePresetText(CustomNames[slot].toStdString(), record);

  QString reason, warning;
  // A write can succeed and still carry a warning, so failure and warning get separate messages.
  if (!Ui::WriteWholeFile(path, text, &reason, &warning)) {
    Ui::MsgBox(QStringLiteral("The custom preset could not be saved to ") + path + QStringLiteral(": ") +
               reason);
  } else if (!warning.isEmpty()) {
    Ui::MsgBox(QStringLiteral("The custom preset was saved to ") + path +
               QStringLiteral(", but the disk reported an error while making the save permanent: ") + warning);
  }
}

void LoadCustomPreset() {
  using namespace PresetEdit;
  ::CustomPresets* w = Forms::CustomPresets();
  const QString path = w->cdlCustomPreset.fileName;

  const Ui::FileRead file = Ui::ReadWholeFile(path, Ui::FileKind::Preset);
  if (!file.ok()) {
    Ui::MsgBox(QStringLiteral("The custom preset file could not be read: ") + path +
               QStringLiteral(" (") + file.reason + QLatin1Char(')'));
    return;
  }
  const QByteArray& bytes = file.bytes;
  const PresetFile::PresetReadResult read =
      PresetFile::ReadPresetText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  // Checked before the first SetText, so a refused file leaves the boxes as they were.
  if (!read.contents) {
    Ui::MsgBox(QStringLiteral("This is not a complete custom preset file: ") + path +
               QStringLiteral("\r\nIt holds %1 of the %2 lines (ended by CR LF) that a preset file has; nothing was read.")
                   .arg(read.linesFound)
                   .arg(PresetFile::kLineCount));
    return;
  }
  const PresetFile::PresetFileContents& c = *read.contents;
  auto box = [&](Field f) { return QString::fromStdString(c.boxes[static_cast<size_t>(f)]); };

  w->NewName->SetText(QString::fromStdString(c.name));
  for (Field f : {P_Power, P_PowerRPM, P_Torque, P_TorqueRPM, P_IdleRPM}) w->AddBox(f)->SetText(box(f));
  // Codes 0, 1 and 2 mean front, rear and all wheel drive; with another code the box keeps its
  // text.
  if (c.drivetrainCode == 0) w->NewDrivetrain->SetText(InfoStuff::TextFWD);
  if (c.drivetrainCode == 1) w->NewDrivetrain->SetText(InfoStuff::TextRWD);
  if (c.drivetrainCode == 2) w->NewDrivetrain->SetText(InfoStuff::TextAWD);
  // A gear count of 0 leaves the box unchanged.
  if (c.gears != 0) w->NewGears->SetText(QString::number(c.gears));
  for (Field f : {P_Mass, P_WeightDist, P_Cd, P_FTW, P_FTP, P_FWS, P_FTrack, P_RTW, P_RTP, P_RWS, P_RTrack,
                  P_Wheelbase, P_UnsprungMass, P_Efficiency, P_FrontalArea})
    w->AddBox(f)->SetText(box(f));

  // Raised only once the boxes are filled, and lowered when the function returns. A baseCar
  // outside 0 to kBuiltInCars - 1, such as -1, selects nothing.
  const LoadingPresetScope loading;
  if (c.baseCar >= 0 && c.baseCar < GlobalStuff::kBuiltInCars) w->NewCar->SetText(GlobalStuff::CarNames[c.baseCar]);
}

}  // namespace File_IO
