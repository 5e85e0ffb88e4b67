#pragma once
// Custom preset files: the Edit frame's preset written to a ".cup" file, and a
// ".cup" file read into the Add frame with its base car inferred.
namespace File_IO {

// True only while LoadCustomPreset selects the inferred base car, so that the
// base-car handler keeps the values just read.
extern bool LoadingPreset;

// Writes the preset EditName names (slot 0 when none) to the preset editor's
// dialog file. The previous file is replaced only once the new one is
// complete; a failed write says so.
void SaveCustomPreset();

// Reads the preset editor's dialog file into the Add frame and selects the
// inferred base car. A missing, unreadable or short file changes nothing and
// says so. Nothing is added to the preset table.
void LoadCustomPreset();

}  // namespace File_IO
