#pragma once
// Whole-file writes: the new bytes replace the old file only once every byte
// has reached the disk; until then the old file stays as it was.
#include <QString>

#include <string_view>

namespace Ui {

// Writes `bytes` to a temporary file beside `path` and renames it into place.
// On failure the old file is untouched, `error` (when given) says why, and the
// result is false.
bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error = nullptr);

}  // namespace Ui
