#pragma once
// The options file "Options.ini" in the start-up folder.
#include <QString>

namespace File_IO {

// Shown when the options file is missing or empty; a language replaces it.
extern QString MsgNoOptionsFile;

// Writes the current options to StartFolder + "Options.ini". The previous file
// is replaced only once the new one is complete.
void SaveOptions();

// Reads the options file when it is there (otherwise says so and keeps the
// options), then shows the options in the options window and refreshes every page.
void LoadOptions();

}  // namespace File_IO
