#pragma once
// Settings files (".rvd"): one gearing set-up of one car, read into and
// written from the main window's controls.
#include <QString>

namespace File_IO {

// The settings file that File > Save writes; "" when there is none.
extern QString CurrentFile;
// The path the last File > Open dialog gave ("*.rvd" after a cancel).
extern QString OpenFileName;

// The main window's caption for a current file ("" for none).
QString SettingsCaption(const QString& path);

// Writes the 19 lines taken from the main window's controls to CurrentFile.
// The previous file is replaced only once the new one is complete. A failed
// write says so, with the path, and returns false.
bool SaveSettings();

// Reads OpenFileName into the main window's controls as if the user had set
// them, then makes it the current file. A file naming a car of neither table
// forgets the current file and says so; a file that cannot be read, or is
// short or damaged, changes nothing and says so.
void LoadSettings();

}  // namespace File_IO
