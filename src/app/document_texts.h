#pragma once
// Program-wide texts of the settings files, the custom preset editor and the
// custom preset files. Each has an English default (set at start-up by
// SetDocumentEnglishTexts) and is replaced as a whole when a language is applied.
#include <QString>

namespace File_IO {

// Settings files (File > Open, Save, Save As).
extern QString TitleOpenSettings;
extern QString FilterSettings;
extern QString TitleSaveSettings;
extern QString MsgCarNotSupported;
extern QString MsgTryCustomPresets;

// Custom preset files.
extern QString TitleLoadPreset;
extern QString TitleSavePreset;

}  // namespace File_IO

namespace PresetTexts {

// Captions the preset editor switches between for the front tyre row.
extern QString LabelFrontWheelTyreSize;
extern QString LabelWheelTyreSize;

// The editor's check messages, in the order of its checks.
extern QString MsgNameUsed;
extern QString MsgPresetLimit;
extern QString MsgNoName;
extern QString MsgNoBaseCar;
extern QString MsgBadPower;
extern QString MsgBadPowerRPM;
extern QString MsgBadTorque;
extern QString MsgBadTorqueRPM;
extern QString MsgIdleTooLow;
extern QString MsgIdleTooHigh;
extern QString MsgNoDrivetrain;
extern QString MsgNoGears;
extern QString MsgBadMass;
extern QString MsgBadUnsprungMass;
extern QString MsgDistTooLow;
extern QString MsgDistTooHigh;
extern QString MsgBadCd;
extern QString MsgBadFTyreWidth;
extern QString MsgBadFTyreProfile;
extern QString MsgBadFRimSize;
extern QString MsgBadRTyreWidth;
extern QString MsgBadRTyreProfile;
extern QString MsgBadRRimSize;
extern QString MsgBadFTrack;
extern QString MsgBadRTrack;
extern QString MsgBadWheelbase;

extern QString MsgPresetAdded;
extern QString MsgPresetUpdated;

}  // namespace PresetTexts

// Gives every text above its English default.
void SetDocumentEnglishTexts();
