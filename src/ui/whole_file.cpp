#include "ui/whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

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

const QString kNotARegularFile = QStringLiteral("Not a regular file");

// What writeInPlace() returns when the file it opened is no regular file: no
// errno value of the system's is negative.
constexpr int kNotRegular = -1;

FileRead notARegularFile() { return refused(FileRead::Outcome::NotAFile, kNotARegularFile); }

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

namespace {

// The reason for a failed write, in the system's words.
QString because(int error) { return qt_error_string(error); }

// Closes `fd`; 0, or the reason the close reported. On Linux the descriptor is
// gone whatever close() says, so it is never tried twice.
int closeFile(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

// Writes all of `bytes` at `fd` from its start; 0, or the reason it stopped.
int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Refuses a length the process may not write at all (a file-size limit), so
// that no write is cut short by it.
int allowedLength(qint64 size) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<unsigned long long>(size) > static_cast<unsigned long long>(limit.rlim_cur))
    return EFBIG;
  return 0;
}

// The folder part and the name part of `name`.
std::pair<std::string, std::string> splitName(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {".", name};
  return {slash == 0 ? std::string("/") : name.substr(0, slash), name.substr(slash + 1)};
}

// A name for the temporary file beside `name`: the file's own name and a
// random ending, the name shortened (at a whole character) where both would
// not fit in one file name.
std::string temporaryPattern(const std::string& name) {
  const auto [folder, base] = splitName(name);
  constexpr size_t kEnding = 7;  // ".XXXXXX"
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t room = (longest > 0 ? static_cast<size_t>(longest) : 255) - kEnding - 1;
  size_t keep = std::min(base.size(), room);
  // Never cut a UTF-8 character in two.
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return (folder == "/" ? std::string() : folder) + "/." + base.substr(0, keep) + ".XXXXXX";
}

// The mode a new file gets: what the user's file-creation mask leaves of
// read and write for everybody.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

enum class Atomic { Written, Failed, Impossible };

// Writes a temporary file beside `name` and renames it onto `name`.
// Impossible: the temporary file could not be made or not be renamed into
// place (a folder that takes no new file, a sticky folder, a name too long);
// nothing is left behind and `name` is untouched either way.
Atomic writeByRename(const std::string& name, const struct stat* old, std::string_view bytes, int& error) {
  std::string temporary = temporaryPattern(name);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return Atomic::Impossible;
  }
  // The new file keeps the old one's permissions, as far as this user may
  // give them; a new one gets the usual ones.
  (void)::fchmod(fd, old ? (old->st_mode & 0777) : newFileMode());
  error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  const int closed = closeFile(fd);
  if (error == 0) error = closed;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Atomic::Failed;
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return Atomic::Impossible;
  }
  return Atomic::Written;
}

// Writes over the file `name` itself: the new length reserved first (a full
// disk refuses it here, before a byte has changed), then the bytes from the
// start, flushed, and only then the file cut to the new length.
int writeInPlace(const std::string& name, std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const Descriptor file{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return errno;
  // Something else may have taken the file's place since it was looked at.
  if (!S_ISREG(opened.st_mode)) return kNotRegular;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > opened.st_size) {
    const int reserved = ::posix_fallocate(fd, 0, size);
    if (reserved != 0) {
      // A reservation that failed part-way may have made the file longer.
      struct stat now {};
      if (::fstat(fd, &now) == 0 && now.st_size != opened.st_size) (void)::ftruncate(fd, opened.st_size);
      return reserved;
    }
  }
  if (const int failed = writeAll(fd, bytes)) return failed;
  if (::fsync(fd) != 0) return errno;
  if (size < opened.st_size && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)) return errno;
  return 0;
}

}  // namespace

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (path.isEmpty() || path.contains(QChar(u'\0'))) return fail(because(ENOENT));
  const std::string name = QFile::encodeName(path).toStdString();
  const auto size = static_cast<qint64>(bytes.size());
  if (const int refused = allowedLength(size)) return fail(because(refused));

  // What stands at the name, links followed, is looked at before anything is
  // opened: opening a FIFO to write waits for a reader, and a device takes
  // what is written without keeping it.
  struct stat found {};
  const bool exists = ::stat(name.c_str(), &found) == 0;
  if (!exists && errno != ENOENT) return fail(because(errno));
  if (exists && !S_ISREG(found.st_mode)) return fail(kNotARegularFile);
  if (exists && ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return fail(because(errno));

  // A link is written through: the file it leads to is replaced, the link stays.
  std::string target = name;
  if (exists) {
    if (char* real = ::realpath(name.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }

  int reason = 0;
  switch (writeByRename(target, exists ? &found : nullptr, bytes, reason)) {
    case Atomic::Written: return true;
    case Atomic::Failed: return fail(because(reason));
    case Atomic::Impossible: break;
  }
  // A new file can only come into being through the temporary file.
  if (!exists) return fail(because(reason));
  const int inPlace = writeInPlace(target, bytes);
  if (inPlace == kNotRegular) return fail(kNotARegularFile);
  if (inPlace != 0) return fail(because(inPlace));
  return true;
}

}  // namespace Ui
