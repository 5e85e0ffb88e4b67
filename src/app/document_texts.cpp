/*
 * Holds the one definition of each shared text that the settings files and the preset editor show,
 * and fills them with English wording. The strings start out null at program load and get their
 * content when SetDocumentEnglishTexts assigns them. They are plain mutable globals, so whoever
 * reads one sees the wording stored last, and a copy taken earlier does not follow a later change.
 */
#include "app/document_texts.h"

namespace File_IO {

// A new text needs its extern declaration, a definition in the same namespace and an English
// default; without the default it stays null and shows as blank, with no build error.
QString TitleOpenSettings;
QString FilterSettings;
QString TitleSaveSettings;
QString MsgCarNotSupported;
QString MsgTryCustomPresets;
QString TitleLoadPreset;
QString TitleSavePreset;

}  // namespace File_IO

namespace PresetTexts {

QString LabelFrontWheelTyreSize;
QString LabelWheelTyreSize;
QString MsgNameUsed;
QString MsgPresetLimit;
QString MsgNoName;
QString MsgNoBaseCar;
QString MsgBadPower;
QString MsgBadPowerRPM;
QString MsgBadTorque;
QString MsgBadTorqueRPM;
QString MsgIdleTooLow;
QString MsgIdleTooHigh;
QString MsgNoDrivetrain;
QString MsgNoGears;
QString MsgBadMass;
QString MsgBadUnsprungMass;
QString MsgDistTooLow;
QString MsgDistTooHigh;
QString MsgBadCd;
QString MsgBadFTyreWidth;
QString MsgBadFTyreProfile;
QString MsgBadFRimSize;
QString MsgBadRTyreWidth;
QString MsgBadRTyreProfile;
QString MsgBadRRimSize;
QString MsgBadFTrack;
QString MsgBadRTrack;
QString MsgBadWheelbase;
QString MsgPresetAdded;
QString MsgPresetUpdated;

}  // namespace PresetTexts

// Overwrites every text unconditionally, so a call after a language has been applied brings the
// English back; apply the language afterwards.
void SetDocumentEnglishTexts() {
  using namespace PresetTexts;
  File_IO::TitleOpenSettings = QStringLiteral("Open settings file...");
  // The pattern in parentheses follows Qt's file filter form, so a replacement text has to keep
  // (*.rvd) and change only the description.
  File_IO::FilterSettings = QStringLiteral("RVD Settings File (*.rvd)");
  File_IO::TitleSaveSettings = QStringLiteral("Save settings file as...");
  File_IO::MsgCarNotSupported = QStringLiteral("That car is not supported by KDR RVD.");
  File_IO::MsgTryCustomPresets = QStringLiteral("Try adding it from the Custom Presets panel.");
  File_IO::TitleLoadPreset = QStringLiteral("Load custom preset...");
  File_IO::TitleSavePreset = QStringLiteral("Save custom preset as...");

  LabelFrontWheelTyreSize = QStringLiteral("Front Wheel/Tyre Size:");
  LabelWheelTyreSize = QStringLiteral("Wheel/Tyre Size:");
  MsgNameUsed = QStringLiteral("You cannot give your preset a name that has already been used.");
  // The 10 is part of the wording and is not derived from a constant, so a change to the preset
  // limit must be repeated here.
  MsgPresetLimit = QStringLiteral("You can only add up to 10 custom presets.");
  MsgNoName = QStringLiteral("You must enter a name for your preset.");
  MsgNoBaseCar = QStringLiteral("You must select a car for the preset to be based upon.");
  // The minimum figures and units in these messages are fixed text too and have to agree with the
  // editor's checks.
  MsgBadPower = QStringLiteral("You did not enter a valid power figure. It must be at least 1kW.");
  MsgBadPowerRPM = QStringLiteral("You did not enter a valid engine speed for peak power. It must be at least 100rpm.");
  MsgBadTorque = QStringLiteral("You did not enter a valid torque figure. It must be at least 1Nm.");
  MsgBadTorqueRPM = QStringLiteral("You did not enter a valid engine speed for peak torque. It must be at least 100rpm.");
  MsgIdleTooLow = QStringLiteral("The engine idle speed must be at least 100rpm.");
  // The bound depends on another entry: by this wording, peak power at 6000rpm allows an idle
  // speed of up to 2000rpm.
  MsgIdleTooHigh = QStringLiteral("The engine idle speed cannot be more than one third of the engine speed for peak power.");
  MsgNoDrivetrain = QStringLiteral("You must select a drivetrain.");
  MsgNoGears = QStringLiteral("You must select the number of gears.");
  MsgBadMass = QStringLiteral("You did not enter a valid mass. It must be at least 1kg.");
  MsgBadUnsprungMass = QStringLiteral("You did not enter a valid unsprung mass. It must be at least 1kg.");
  // Weight distribution is bounded on both sides, 5% to 95%, hence a message for each end.
  MsgDistTooLow = QStringLiteral("You did not enter a valid weight distribution. It must be at least 5%.");
  MsgDistTooHigh = QStringLiteral("You did not enter a valid weight distribution. It must be not be more than 95%");
  MsgBadCd = QStringLiteral("You did not enter a coefficient of drag. It must be positive.");
  MsgBadFTyreWidth = QStringLiteral("You did not enter a valid front tyre width. It must be at least 1mm.");
  MsgBadFTyreProfile = QStringLiteral("You did not enter a valid front tyre profile. It must be at least 1%.");
  MsgBadFRimSize = QStringLiteral("You did not enter a valid front rim size. It must be at least 1 inch.");
  MsgBadRTyreWidth = QStringLiteral("You did not enter a valid rear tyre width. It must be at least 1mm.");
  MsgBadRTyreProfile = QStringLiteral("You did not enter a valid rear tyre profile. It must be at least 1%.");
  MsgBadRRimSize = QStringLiteral("You did not enter a valid rear rim size. It must be at least 1 inch.");
  MsgBadFTrack = QStringLiteral("You did not enter a valid front track width. It must be at least 0.5m.");
  MsgBadRTrack = QStringLiteral("You did not enter a valid rear track width. It must be at least 0.5m.");
  MsgBadWheelbase = QStringLiteral("You did not enter a valid wheelbase. It must be at least 0.5m.");
  // Ends in a colon without a space, so code that appends a name must supply the separator.
  MsgPresetAdded = QStringLiteral("Added custom preset:");
  MsgPresetUpdated = QStringLiteral("Updated custom preset:");
}
