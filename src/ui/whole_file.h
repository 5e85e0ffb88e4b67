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
// reason ("Permission denied", "File too large", "Not a regular file",
// "Input/output error") and the result is false. A save that is done but
// whose folder the disk failed to flush afterwards (so that the new name may
// not survive a power cut) is true, with that reason in `warning` (when
// given; empty after any other write).
//
// - Only a regular file or a new file is written. A link is written through
//   to its file; a link to a file not there yet makes that file where the
//   link leads (or says why it cannot), and the link stays. Anything else at
//   `path` (a FIFO, a device, a folder) is refused before it is opened:
//   opening a FIFO to write would wait for a reader, and a device would
//   swallow the bytes.
// - A length the process's file-size limit forbids is refused before
//   anything is written.
// - Every call of the save is made relative to the file's folder, opened
//   once: only the file's own path has to fit in the system's limit.
// - The bytes go to a temporary file beside the file, flushed to the disk.
//   A new file is then given its name straight from that file, which has no
//   name until then: a program ended during the save leaves nothing behind.
//   (Where a file comes into being at that name meanwhile, it is not replaced
//   but saved over as a replaced file is.) A new file gets read and write for
//   everybody less the user's file-creation mask.
// - A replaced file's temporary file takes the old file's owner and group,
//   every extended attribute (an ACL is one) and its whole mode, set-ID and
//   sticky bits too; it is then named (".s.rvd.XXXXXX") and renamed onto the
//   old file at once. That short window between naming and renaming remains:
//   the system has no call that links a file over another. Where the file
//   system makes no unnamed file, the temporary file has that hidden name
//   from the start. Until the rename the old file stays whole.
// - Then the folder is flushed, so that the new name survives a power cut
//   too (a folder this user may not list is not flushed; an error of the
//   flush is the warning above).
// - A file is written in place, so that every name of it keeps it and nobody
//   loses access to it, where:
//     it has more than one hard link (every name then reads the new bytes);
//     what it has cannot be kept: the user may not give it its owner or
//       group, an attribute cannot be read or set, a set-ID bit would be
//       dropped, or the old file cannot be opened to read its attributes;
//     the system says that this folder takes no new file from this user
//       (making the temporary file or its name: EACCES, a folder without
//       write permission; EPERM, a folder or file system that forbids it;
//       ENOSPC, a file system out of inodes; EDQUOT, out of quota;
//       ENAMETOOLONG, no room for the temporary name); a new file cannot be
//       made at all then;
//     the rename is not possible: EPERM or EACCES (another user's file in a
//       sticky folder), EBUSY (a file bind-mounted over another, as
//       containers hand in configuration files).
//   Every other failure (an I/O error of the disk, no memory, too many open
//   files, a full disk while writing the temporary file) is reported with
//   its reason and the old file is left whole.
// - In place, room for the new length is reserved first without changing the
//   file's length, so that a full disk refuses the write before any byte has
//   changed and, until the new bytes go in, the file reads exactly as before;
//   then the bytes go in from the start and are flushed, and the file is cut
//   to its new length last. Where the file system offers no reservation the
//   write goes ahead without one. A write in place that fails after that (an
//   I/O error of the disk, a full disk where nothing could be reserved, a
//   file system that must copy blocks to overwrite them and finds no room)
//   leaves a file that is part new, part old.
bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error = nullptr,
                    QString* warning = nullptr);

// Makes a write past the process's file-size limit fail with "File too large"
// where it is made, in the program's writers and in the toolkit's own (the
// file dialog keeps its state in a file), instead of ending the process. The
// program calls it first, before anything is written.
void IgnoreFileSizeSignal();

}  // namespace Ui
