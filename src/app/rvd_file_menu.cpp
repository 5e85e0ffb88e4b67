// The File menu's settings-file items: Open, Save, Save As and Close.
#include "app/document_texts.h"
#include "app/rvd.h"
#include "app/settings_files.h"
#include "gearing/gearing_stuff.h"
#include "model/aero_stuff.h"
#include "model/info_stuff.h"
#include "ui/dialogs.h"

namespace {

// The dialogs' file name at the start; given back unchanged on a cancel.
const QString kWildcard = QStringLiteral("*.rvd");

}  // namespace

void RVD::FileOpen_Click() {
  Ui::FileDialogRequest request;
  request.save = false;
  request.title = File_IO::TitleOpenSettings;
  request.filter = File_IO::FilterSettings;
  request.fileName = kWildcard;
  File_IO::OpenFileName = Ui::ShowFileDialog(request);
  if (File_IO::OpenFileName == kWildcard) return;

  File_IO::LoadSettings();

  // Every page, whether the file was applied or not; the aerodynamic model
  // follows the wing angles now on the sliders before the gearing reads it.
  InfoStuff::FillInfoPage();
  InfoStuff::LoadCarPicture();
  InfoStuff::DrawTorquePowerPlot();
  AeroStuff::UpdateAero();
  AeroStuff::ShowAero();
  GearingStuff::CheckCurrentDirection();
}

void RVD::FileSave_Click() {
  if (File_IO::CurrentFile.isEmpty()) {
    FileSaveAs_Click();
  } else {
    File_IO::SaveSettings();
  }
}

void RVD::FileSaveAs_Click() {
  Ui::FileDialogRequest request;
  request.save = true;
  request.title = File_IO::TitleSaveSettings;
  request.filter = File_IO::FilterSettings;
  request.defaultExt = QStringLiteral("rvd");
  request.fileName = kWildcard;
  const QString chosen = Ui::ShowFileDialog(request);
  if (chosen == kWildcard) return;

  // The new name becomes current only once its file is written.
  const QString previous = File_IO::CurrentFile;
  File_IO::CurrentFile = chosen;
  setWindowTitle(File_IO::SettingsCaption(File_IO::CurrentFile));
  if (!File_IO::SaveSettings()) {
    File_IO::CurrentFile = previous;
    setWindowTitle(File_IO::SettingsCaption(File_IO::CurrentFile));
  }
}

void RVD::FileClose_Click() {
  File_IO::CurrentFile.clear();
  setWindowTitle(File_IO::SettingsCaption(File_IO::CurrentFile));
}
