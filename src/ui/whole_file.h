#pragma once
// Whole-file reads and writes.
//
// A read takes the whole of one regular file (a link is followed to its file)
// of at most the size its kind allows, at once: a folder, a FIFO, a device or
// anything larger is refused without reading, and nothing can block.
//
// A write replaces the old file only once every byte has reached the disk;
// until then the old file stays as it was.
#include <QByteArray>
#include <QString>

#include <string_view>

namespace Ui {

// The kinds of file the program reads, each with its own size limit.
enum class FileKind {
  Options,       // Options.ini
  Settings,      // a settings file (.rvd)
  Preset,        // a custom preset file (.cup)
  LanguageList,  // languages.lst
  LanguageFile,  // language_<name>.txt
  Picture,       // a car picture
};

// The most bytes a file of `kind` may hold: far above what such a file holds.
qint64 ReadLimit(FileKind kind);

struct FileRead {
  enum class Outcome {
    Read,      // `bytes` holds the whole file
    NotAFile,  // nothing there, or a folder, FIFO, device or socket
    TooLarge,  // a regular file above the kind's limit
    Failed,    // a regular file that could not be opened or read
  };
  Outcome outcome = Outcome::Failed;
  QByteArray bytes;
  QString reason;  // why not, in words ("Permission denied"), when not read
  bool ok() const { return outcome == Outcome::Read; }
};

// Reads the whole file at `path` as one of `kind`.
FileRead ReadWholeFile(const QString& path, FileKind kind);

// Writes `bytes` to a temporary file beside `path` and renames it into place.
// When the folder takes no new file but `path` itself may be written, the
// file is written in place instead. On failure `error` (when given) says why
// and the result is false; the old file is untouched unless it was being
// written in place.
bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error = nullptr);

}  // namespace Ui
