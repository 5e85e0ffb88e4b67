#pragma once
// Whole-file reads and writes.
//
// A read takes the whole of one regular file (a link is followed to its file)
// of at most the size its kind allows, at once: a folder, a FIFO, a device or
// anything larger is refused without reading, and nothing can block.
//
// A write replaces the old file only once every byte has reached the disk;
// until then the old file stays as it was (see WriteWholeFile for the one
// case where that cannot be promised).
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

// Writes `bytes` as the whole file at `path`, or says why not and leaves the
// old file as it was. On failure `error` (when given) holds the system's
// reason ("Permission denied", "File too large", "Not a regular file") and the
// result is false.
//
// - Only a regular file (a link is written through to its file) or a new
//   file is written. Anything else at `path` (a FIFO, a device, a folder) is
//   refused before it is opened: opening a FIFO to write would wait for a
//   reader, and a device would swallow the bytes.
// - A length the process's file-size limit forbids is refused before
//   anything is written.
// - The bytes go to a temporary file beside the file, flushed to the disk,
//   and that file is renamed into place: until then the old file stays whole.
// - Where no temporary file can be made there (a folder that takes no new
//   file) or renamed onto the file (another user's file in a sticky folder),
//   a file the user may write is written in place: the new length is
//   reserved first, so that a full disk refuses the write before any byte
//   has changed; then the bytes go in from the start and are flushed, and the
//   file is cut to its new length last. A write in place that fails after
//   the reservation (an I/O error of the disk, a file system that must copy
//   blocks to overwrite them and finds no room) leaves a file that is part
//   new, part old.
bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error = nullptr);

}  // namespace Ui
