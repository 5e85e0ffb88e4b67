#include "app/settings_files.h"

#include <string>

#include "app/calc/settings_file.h"
#include "app/document_texts.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"

namespace File_IO {

QString CurrentFile;
QString OpenFileName;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString cannotRead(const QString& path) { return QStringLiteral("The settings file could not be read:") + kCrLf + path; }

QString damaged(const QString& path) {
  return QStringLiteral("This settings file is incomplete or damaged; nothing was changed:") + kCrLf + path;
}

QString cannotWrite(const QString& path, const QString& reason) {
  QString text = QStringLiteral("The settings file could not be written:") + kCrLf + path;
  if (!reason.isEmpty()) text += kCrLf + reason;
  return text;
}

QString savedNotPermanent(const QString& path, const QString& reason) {
  return QStringLiteral("The settings file was saved, but the disk reported an error while making the save permanent:") +
         kCrLf + path + kCrLf + reason;
}

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool carKnown(const QString& name) {
  using namespace GlobalStuff;
  for (const QString& car : CarNames)
    if (car == name) return true;
  for (int slot = 0; slot < NumCustom && slot < kCustomSlots; ++slot)
    if (CustomNames[slot] == name) return true;
  return false;
}

SettingsFile::SettingsValues fromControls(const RVD* w) {
  SettingsFile::SettingsValues v;
  v.CarName = w->Select_Car->Text().toStdString();
  v.FPressure = w->Select_PressureF->Value();
  v.RPressure = w->Select_PressureR->Value();
  v.GearF = w->GearF->Text().toStdString();
  for (int g = 1; g <= 6; ++g) v.Gear[static_cast<size_t>(g - 1)] = w->Gear[g]->Text().toStdString();
  v.Final = w->B_Final->Text().toStdString();
  for (int g = 1; g <= 6; ++g) v.Speed[static_cast<size_t>(g - 1)] = w->B_Speed[g]->Text().toStdString();
  v.FWing = w->Select_FrontWingAngle->Value();
  v.RWing = w->Select_RearWingAngle->Value();
  return v;
}

// Writes the values into the controls in the order the car, the tyres and the
// gearing depend on one another. Each write raises its control's handler.
void toControls(RVD* w, const SettingsFile::SettingsValues& v) {
  GlobalStuff::SuppressCalc = true;
  // Selects the car and raises the list's Click, also when the car is already
  // selected: the car loader sets the pressure ranges of that car.
  w->Select_Car->SetText(fromUtf8(v.CarName));
  // A pressure outside the car's range goes to the nearer end of its slider.
  w->Select_PressureF->SetValue(v.FPressure);
  w->Select_PressureR->SetValue(v.RPressure);
  w->GearF->SetText(fromUtf8(v.GearF));
  for (int g = 1; g <= 6; ++g) w->Gear[g]->SetText(fromUtf8(v.Gear[static_cast<size_t>(g - 1)]));
  w->B_Final->SetText(fromUtf8(v.Final));
  for (int g = 1; g <= 6; ++g) w->B_Speed[g]->SetText(fromUtf8(v.Speed[static_cast<size_t>(g - 1)]));
  w->Select_FrontWingAngle->SetValue(v.FWing);
  w->Select_RearWingAngle->SetValue(v.RWing);
  GlobalStuff::SuppressCalc = false;
}

}  // namespace

QString SettingsCaption(const QString& path) {
  return path.isEmpty() ? QStringLiteral("KDR Ravendel") : QStringLiteral("KDR Ravendel (") + path + QLatin1Char(')');
}

bool SaveSettings() {
  const std::string text = SettingsFile::WriteSettingsText(fromControls(Forms::RVD()));
  QString reason, warning;
  if (!Ui::WriteWholeFile(CurrentFile, text, &reason, &warning)) {
    Ui::MsgBox(cannotWrite(CurrentFile, reason));
    return false;
  }
  // The file holds the new text: the save is done, and the user told.
  if (!warning.isEmpty()) Ui::MsgBox(savedNotPermanent(CurrentFile, warning));
  return true;
}

void LoadSettings() {
  RVD* w = Forms::RVD();
  // Nothing a settings file holds comes near the size limit: a longer file is
  // not one.
  const Ui::FileRead file = Ui::ReadWholeFile(OpenFileName, Ui::FileKind::Settings);
  if (file.outcome == Ui::FileRead::Outcome::TooLarge) {
    Ui::MsgBox(damaged(OpenFileName));
    return;
  }
  if (!file.ok()) {
    Ui::MsgBox(cannotRead(OpenFileName));
    return;
  }
  const QByteArray& bytes = file.bytes;
  const SettingsFile::SettingsReadResult r =
      SettingsFile::ReadSettingsText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));

  // A file written with LF line ends is one line, its car name the whole text:
  // it names no car. Any other file short of its 19 lines is damaged.
  if (!r.complete && !r.lfLineEnds) {
    Ui::MsgBox(damaged(OpenFileName));
    return;
  }
  if (!carKnown(fromUtf8(r.carName))) {
    CurrentFile.clear();
    w->setWindowTitle(SettingsCaption(CurrentFile));
    Ui::MsgBox(MsgCarNotSupported + kCrLf + MsgTryCustomPresets);
    return;
  }
  if (!r.complete) {
    Ui::MsgBox(damaged(OpenFileName));
    return;
  }

  toControls(w, r.values);
  w->setWindowTitle(SettingsCaption(OpenFileName));
  CurrentFile = OpenFileName;
}

}  // namespace File_IO
