#include "ui/whole_file.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Ui {
namespace {

// Closes a file descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

FileRead refused(FileRead::Outcome outcome, const QString& reason) {
  FileRead r;
  r.outcome = outcome;
  r.reason = reason;
  return r;
}

FileRead notARegularFile() { return refused(FileRead::Outcome::NotAFile, QStringLiteral("Not a regular file")); }

FileRead tooLarge(qint64 limit) {
  return refused(FileRead::Outcome::TooLarge, QStringLiteral("Larger than %1 bytes").arg(limit));
}

}  // namespace

qint64 ReadLimit(FileKind kind) {
  switch (kind) {
    case FileKind::Options: return qint64(64) << 10;       // 31 short lines
    case FileKind::Settings: return qint64(1) << 20;       // 19 lines, one of them a car name
    case FileKind::Preset: return qint64(64) << 10;        // 29 short lines
    case FileKind::LanguageList: return qint64(64) << 10;  // a line per language
    case FileKind::LanguageFile: return qint64(1) << 20;   // 339 texts, some 8 KB in English
    case FileKind::Picture: return qint64(32) << 20;       // a photograph
  }
  return 0;
}

FileRead ReadWholeFile(const QString& path, FileKind kind) {
  const qint64 limit = ReadLimit(kind);
  if (path.isEmpty() || path.contains(QChar(u'\0')))
    return refused(FileRead::Outcome::NotAFile, qt_error_string(ENOENT));
  const QByteArray name = QFile::encodeName(path);

  // The type first, before anything is opened: opening a FIFO can wait for a
  // writer, and a device may read without end or act on being opened.
  struct stat found {};
  if (::stat(name.constData(), &found) != 0) return refused(FileRead::Outcome::NotAFile, qt_error_string(errno));
  if (!S_ISREG(found.st_mode)) return notARegularFile();
  if (found.st_size > limit) return tooLarge(limit);

  // Should something else take the file's place after the check, opening it
  // still returns at once, and the check of what was opened refuses it.
  const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return refused(FileRead::Outcome::Failed, qt_error_string(errno));
  struct stat opened {};
  if (::fstat(file.fd, &opened) != 0) return refused(FileRead::Outcome::Failed, qt_error_string(errno));
  if (!S_ISREG(opened.st_mode)) return notARegularFile();

  // At most one byte past the limit: a file that grew since the check is
  // refused as well.
  FileRead r;
  r.bytes.reserve(static_cast<qsizetype>(std::min<qint64>(opened.st_size, limit) + 1));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(FileRead::Outcome::Failed, qt_error_string(errno));
    if (n == 0) break;
    r.bytes.append(chunk, static_cast<qsizetype>(n));
    if (r.bytes.size() > limit) return tooLarge(limit);
  }
  r.outcome = FileRead::Outcome::Read;
  return r;
}

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error) {
  QSaveFile file(path);
  // A file the user may write in a folder that takes no new file (a shared
  // file in someone else's folder) is written in place.
  file.setDirectWriteFallback(true);
  const auto size = static_cast<qint64>(bytes.size());
  // The explicit flush matters: a write that stops short (a full disk, a size
  // limit) shows only there, and commit() closes the file without looking at
  // the flush's result.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.flush() && file.commit()) {
    return true;
  }
  if (error) *error = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace Ui
