#include "ui/whole_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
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

// Where the links at `name` lead when the file at their end does not exist
// yet: `name` becomes the path of that file (it is `name` itself when that is
// no link). 0, or the reason: ELOOP for links that lead round in a ring.
int followToMissingFile(std::string& name) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat found {};
    if (::lstat(name.c_str(), &found) != 0) return errno == ENOENT ? 0 : errno;
    // Something came into being at the end since it was looked at: the
    // write is refused rather than replacing what it has not seen.
    if (!S_ISLNK(found.st_mode)) return EEXIST;
    std::string to(static_cast<size_t>(std::max<off_t>(found.st_size, 0)) + 256, '\0');
    const ssize_t n = ::readlink(name.c_str(), to.data(), to.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) == to.size()) return ENAMETOOLONG;  // it grew meanwhile
    to.resize(static_cast<size_t>(n));
    if (to.empty()) return ENOENT;
    if (to.front() != '/') {
      const std::string folder = splitName(name).first;
      to = (folder == "/" ? std::string() : folder) + "/" + to;
    }
    name = std::move(to);
  }
  return ELOOP;
}

// A name for the temporary file beside `name`: the file's own name and a
// random ending (the six X, replaced each time a name is given), the name
// shortened (at a whole character) where both would not fit in one file name.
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

// Gives `temporary` a new random ending.
void newEnding(std::string& temporary) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t i = temporary.size() - 6; i < temporary.size(); ++i)
    temporary[i] = kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kLetters - 1))];
}

constexpr int kNameTries = 100;

// A new file at a free name of the pattern `temporary` (which then holds
// that name), made with `mode` less the user's file-creation mask; -1 with
// errno when none can be made.
int openNamed(std::string& temporary, mode_t mode) {
  for (int i = 0; i < kNameTries; ++i) {
    newEnding(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the unnamed file `fd` a free name of the pattern `temporary` (which
// then holds that name); 0, or the reason.
int nameUnnamed(int fd, std::string& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int i = 0; i < kNameTries; ++i) {
    newEnding(temporary);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The failures of making a new file (or a name for it) that say this folder
// takes no new file from this user, so that an existing file is written in
// place: a folder without write permission (EACCES), a folder or file system
// that forbids it (EPERM), a file system out of inodes (ENOSPC: an empty
// file needs no room for data) or out of the user's quota (EDQUOT), a name
// that leaves no room for the temporary name (ENAMETOOLONG).
bool takesNoNewFile(int error) {
  return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT || error == ENAMETOOLONG;
}

// The failures of the rename that say it is not permitted: another user's
// file in a sticky folder (EPERM, or EACCES on some file systems), a folder
// without write permission.
bool renameNotPermitted(int error) { return error == EPERM || error == EACCES; }

// The temporary file made: its bytes on the disk and a name beside the file.
struct Temporary {
  int error = 0;             // 0, or why it could not be made
  bool making = false;       // the failure was in making the file or its name, not in writing it
  bool noUnnamedFile = false;  // this file system makes no unnamed file: try a named one
};

// Makes the temporary file for `name`, named after the pattern `temporary`.
// An unnamed one (`unnamed`) gets its name only once its bytes are on the
// disk, so that a program ended half-way leaves nothing behind; a named one
// is removed again when it fails. Either way, what fails leaves nothing.
Temporary makeTemporary(bool unnamed, const std::string& folder, std::string& temporary, mode_t mode,
                        bool keepMode, std::string_view bytes) {
  const int fd = unnamed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                         : openNamed(temporary, mode);
  if (fd < 0) {
    const int error = errno;
    // EISDIR: a kernel older than unnamed files.
    return {error, true, unnamed && (error == EOPNOTSUPP || error == EISDIR)};
  }
  bool named = !unnamed;
  // The new file keeps the old one's permissions, as far as this user may
  // give them; a new one has the usual ones, the mask applied by the system.
  if (keepMode) (void)::fchmod(fd, mode);
  Temporary t;
  t.error = writeAll(fd, bytes);
  if (t.error == 0 && ::fsync(fd) != 0) t.error = errno;
  if (t.error == 0 && unnamed) {
    t.error = nameUnnamed(fd, temporary);
    named = t.error == 0;
    t.making = !named;
    t.noUnnamedFile = t.error == ENOENT;  // no /proc to name it through
  }
  const int closed = closeFile(fd);
  if (t.error == 0) t.error = closed;
  if (t.error != 0 && named) ::unlink(temporary.c_str());
  return t;
}

// Flushes the folder's entries to the disk, so that a new name is kept. A
// folder that cannot be opened for it, or whose file system flushes no
// folders, is no failure; an error of the flush itself is.
int syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (error == EINVAL || error == EROFS) error = 0;
  ::close(fd);
  return error;
}

enum class Atomic { Written, Failed, Impossible };

// Writes a temporary file beside `name` and renames it onto `name`, then
// flushes the folder. Impossible: the folder takes no new file, or the
// rename is not permitted (see takesNoNewFile and renameNotPermitted);
// nothing is left behind and `name` is untouched. Failed: any other reason;
// `name` is untouched unless the failure was the flush of the folder, after
// the rename.
Atomic writeByRename(const std::string& name, const struct stat* old, std::string_view bytes, int& error) {
  const std::string folder = splitName(name).first;
  std::string temporary = temporaryPattern(name);
  const mode_t mode = old ? (old->st_mode & 0777) : 0666;
  Temporary t = makeTemporary(true, folder, temporary, mode, old != nullptr, bytes);
  if (t.noUnnamedFile) t = makeTemporary(false, folder, temporary, mode, old != nullptr, bytes);
  if (t.error != 0) {
    error = t.error;
    return t.making && takesNoNewFile(error) ? Atomic::Impossible : Atomic::Failed;
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return renameNotPermitted(error) ? Atomic::Impossible : Atomic::Failed;
  }
  error = syncFolder(folder);
  return error == 0 ? Atomic::Written : Atomic::Failed;
}

// Reserves room for the bytes [0, size) of `fd` without changing its length,
// so that until the new bytes go in the file reads as it did; 0, or the
// reason. A file system without reservations is no failure: the write then
// goes ahead unreserved.
int reserve(int fd, off_t size) {
  for (;;) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
    if (errno == EINTR) continue;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
  }
}

// Writes over the file `name` itself: room for the new length reserved first
// (a full disk refuses it here, before a byte has changed), then the bytes
// from the start, flushed, and only then the file cut to the new length.
int writeInPlace(const std::string& name, std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const Descriptor file{fd};
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return errno;
  // Something else may have taken the file's place since it was looked at.
  if (!S_ISREG(opened.st_mode)) return kNotRegular;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > opened.st_size)
    if (const int refused = reserve(fd, size)) return refused;
  if (const int failed = writeAll(fd, bytes)) return failed;
  if (::fsync(fd) != 0) return errno;
  if (size < opened.st_size && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)) return errno;
  return 0;
}

}  // namespace

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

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

  // A link is written through: the file it leads to is replaced, or made
  // where it leads when it is not there yet; the link stays.
  std::string target = name;
  if (exists) {
    if (char* real = ::realpath(name.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  } else if (const int failed = followToMissingFile(target)) {
    return fail(because(failed));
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
