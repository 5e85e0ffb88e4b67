#include "ui/whole_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The folder of the file, opened once: every call of a save is made relative
// to it, so that only the file's own name has to fit in a path, and the save
// sees one folder from start to end.
struct Folder {
  int fd = -1;
  bool flushable = false;  // opened for reading: its entries can be flushed
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  Folder() = default;
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the folder `name` for a save; 0, or the reason. A folder this user may
// not list is still opened, as a place to make files in; its entries are then
// not flushed.
int openFolder(const std::string& name, Folder& folder) {
  folder.fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folder.flushable = folder.fd >= 0;
  if (folder.fd < 0) folder.fd = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return folder.fd >= 0 ? 0 : errno;
}

// A name for the temporary file beside `base` in `folder`: a dot, the file's
// own name and a random ending (the six X, replaced each time a name is
// given), the name shortened (at a whole character) where both would not fit
// in one file name.
std::string temporaryPattern(const Folder& folder, const std::string& base) {
  constexpr size_t kEnding = 7;  // ".XXXXXX"
  const long longest = ::fpathconf(folder.fd, _PC_NAME_MAX);
  const size_t room = (longest > 0 ? static_cast<size_t>(longest) : 255) - kEnding - 1;
  size_t keep = std::min(base.size(), room);
  // Never cut a UTF-8 character in two.
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return "." + base.substr(0, keep) + ".XXXXXX";
}

// Gives `temporary` a new random ending.
void newEnding(std::string& temporary) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t i = temporary.size() - 6; i < temporary.size(); ++i)
    temporary[i] = kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kLetters - 1))];
}

constexpr int kNameTries = 100;

// A new file at a free name of the pattern `temporary` (which then holds
// that name) in `folder`, made with `mode` less the user's file-creation
// mask; -1 with errno when none can be made.
int openNamed(const Folder& folder, std::string& temporary, mode_t mode) {
  for (int i = 0; i < kNameTries; ++i) {
    newEnding(temporary);
    const int fd = ::openat(folder.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The unnamed file `fd`, as a path the system can link from.
std::string selfPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives the unnamed file `fd` the name `name` in `folder`; 0, or the reason
// (EEXIST where a file has that name: it is never replaced).
int linkUnnamed(int fd, const Folder& folder, const std::string& name) {
  return ::linkat(AT_FDCWD, selfPath(fd).c_str(), folder.fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Gives the unnamed file `fd` a free name of the pattern `temporary` (which
// then holds that name); 0, or the reason.
int nameUnnamed(int fd, const Folder& folder, std::string& temporary) {
  for (int i = 0; i < kNameTries; ++i) {
    newEnding(temporary);
    const int error = linkUnnamed(fd, folder, temporary);
    if (error != EEXIST) return error;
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

// The failures of the rename that say it cannot be done here: another
// user's file in a sticky folder (EPERM, or EACCES on some file systems), a
// folder without write permission, a file that is a mount point (EBUSY: a
// file bind-mounted over another).
bool renameNotPossible(int error) { return error == EPERM || error == EACCES || error == EBUSY; }

// The value of the extended attribute `name` of `fd`; false with errno where
// it cannot be read.
bool attributeOf(int fd, const char* name, std::string& value) {
  for (int tries = 0; tries < 10; ++tries) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return false;
    value.assign(static_cast<size_t>(size), '\0');
    const ssize_t n = ::fgetxattr(fd, name, value.data(), value.size());
    if (n >= 0) {
      value.resize(static_cast<size_t>(n));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew meanwhile
  }
  return false;
}

// The names of the extended attributes of `fd`, each ended by a zero byte;
// false where they cannot be listed. A file system without them has none.
bool attributeNames(int fd, std::string& names) {
  for (int tries = 0; tries < 10; ++tries) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      names.clear();
      return errno == ENOTSUP;
    }
    names.assign(static_cast<size_t>(size), '\0');
    const ssize_t n = ::flistxattr(fd, names.data(), names.size());
    if (n >= 0) {
      names.resize(static_cast<size_t>(n));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

constexpr const char* kAccessList = "system.posix_acl_access";

// Gives the new file `to` every extended attribute of the old file `from` (an
// ACL is one), except one it holds already with the same value (a security
// label the folder gave it); an ACL the folder gave it that the old file
// does not have goes. False where any of this cannot be done.
bool copyAttributes(int from, int to) {
  std::string names;
  if (!attributeNames(from, names)) return false;
  bool accessList = false;
  std::string value, held;
  for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
    const char* name = names.c_str() + at;
    if (*name == '\0') continue;
    if (std::strcmp(name, kAccessList) == 0) accessList = true;
    if (!attributeOf(from, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (attributeOf(to, name, held) && held == value) continue;
    if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  if (!accessList && attributeOf(to, kAccessList, held) && ::fremovexattr(to, kAccessList) != 0) return false;
  return true;
}

// Gives the new file `to` what the system keeps of the old file `from`
// (`old`): its owner and group, its extended attributes, and its whole mode,
// set-ID and sticky bits too (last: a change of owner or ACL clears the
// set-ID bits). False where any of it cannot be kept.
bool keepWhatTheFileHas(int from, const struct stat& old, int to) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(to, old.st_uid, old.st_gid) != 0)
    return false;
  if (!copyAttributes(from, to)) return false;
  const mode_t mode = old.st_mode & 07777;
  // The system may drop a set-group-ID bit without a word: the mode is read
  // back.
  return ::fchmod(to, mode) == 0 && ::fstat(to, &now) == 0 && (now.st_mode & 07777) == mode;
}

// What came of writing beside the file.
enum class Beside {
  Written,     // the new file stands at the name; `flushError`: 0, or why the folder's flush failed
  Failed,      // `error` says why; the file is untouched
  InPlace,     // the file is to be written in place (see the header); nothing left behind
  NoNewFile,   // there is no file, and the folder takes none (`error` says why)
  Appeared,    // there was no file, and one came meanwhile: try again, as for that file
  NoUnnamed,   // no unnamed file can be made or named here: try a named one
};

// Writes a temporary file in `folder` and puts it at `base`: a new file is
// linked to its name straight from the unnamed file (never replacing one that
// came meanwhile); an existing one takes the old file's owner, group, mode and
// attributes, gets a temporary name and is renamed onto the old one. Then
// the folder is flushed. Whatever fails leaves nothing behind.
Beside writeBeside(const Folder& folder, const std::string& base, std::string_view bytes, bool unnamed, int& error,
                   int& flushError) {
  struct stat old {};
  const bool exists = ::fstatat(folder.fd, base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return error = errno, Beside::Failed;
  if (exists && !S_ISREG(old.st_mode)) return error = kNotRegular, Beside::Failed;
  if (exists && ::faccessat(folder.fd, base.c_str(), W_OK, AT_EACCESS) != 0) return error = errno, Beside::Failed;
  // Every name of a file with more than one keeps it only when it is written
  // in place.
  if (exists && old.st_nlink > 1) return Beside::InPlace;
  // The old file's attributes are read through a descriptor of its own.
  const Descriptor oldFile{exists ? ::openat(folder.fd, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                                                                          O_CLOEXEC)
                                  : -1};
  if (exists && (oldFile.fd < 0 || ::fstat(oldFile.fd, &old) != 0))
    return errno == EACCES || errno == EPERM ? Beside::InPlace : (error = errno, Beside::Failed);
  if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return Beside::InPlace;

  std::string temporary = temporaryPattern(folder, base);
  // A new file gets read and write for everybody less the file-creation mask.
  const mode_t mode = exists ? (old.st_mode & 0777) : 0666;
  const int fd = unnamed ? ::openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                         : openNamed(folder, temporary, mode);
  if (fd < 0) {
    error = errno;
    // EISDIR: a kernel older than unnamed files.
    if (unnamed && (error == EOPNOTSUPP || error == EISDIR)) return Beside::NoUnnamed;
    if (!takesNoNewFile(error)) return Beside::Failed;
    return exists ? Beside::InPlace : Beside::NoNewFile;
  }
  bool named = !unnamed;
  Descriptor file{fd};
  auto drop = [&](Beside outcome) {
    if (named) ::unlinkat(folder.fd, temporary.c_str(), 0);
    return outcome;
  };
  // The bytes first: a write clears set-ID bits.
  if ((error = writeAll(fd, bytes)) != 0) return drop(Beside::Failed);
  if (exists && !keepWhatTheFileHas(oldFile.fd, old, fd)) return drop(Beside::InPlace);
  if (::fsync(fd) != 0) return error = errno, drop(Beside::Failed);

  if (unnamed) {
    // A new file is named with its own name at once; a replaced one gets a
    // temporary name, then the rename puts it in the old one's place.
    error = exists ? nameUnnamed(fd, folder, temporary) : linkUnnamed(fd, folder, base);
    if (error == ENOENT) return Beside::NoUnnamed;  // no /proc to name it through
    if (!exists && error == EEXIST) return Beside::Appeared;
    if (error != 0) {
      if (!takesNoNewFile(error)) return Beside::Failed;
      return exists ? Beside::InPlace : Beside::NoNewFile;
    }
    named = exists;
  }
  file.fd = -1;
  // A new file given its name already is saved, its bytes flushed: what the
  // close says then changes nothing.
  if ((error = closeFile(fd)) != 0 && named) return drop(Beside::Failed);
  if (named) {
    if (::renameat(folder.fd, temporary.c_str(), folder.fd, base.c_str()) != 0) {
      error = errno;
      return drop(exists && renameNotPossible(error) ? Beside::InPlace : Beside::Failed);
    }
  }
  // The folder is flushed so that the new name survives a power cut too. A
  // folder that cannot be flushed (one this user may not list, a file system
  // that flushes no folders) is no failure; an error of the flush is.
  flushError = 0;
  if (folder.flushable && ::fsync(folder.fd) != 0 && errno != EINVAL && errno != EROFS) flushError = errno;
  return Beside::Written;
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

// Writes over the file `base` of `folder` itself: room for the new length
// reserved first (a full disk refuses it here, before a byte has changed),
// then the bytes from the start, flushed, and only then the file cut to the
// new length.
int writeInPlace(const Folder& folder, const std::string& base, std::string_view bytes) {
  const int fd = ::openat(folder.fd, base.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error, QString* warning) {
  if (warning) warning->clear();
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  auto failBecause = [&fail](int reason) { return fail(reason == kNotRegular ? kNotARegularFile : because(reason)); };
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
  const auto [folderName, base] = splitName(target);
  Folder folder;
  if (const int failed = openFolder(folderName, folder)) return fail(because(failed));

  int reason = 0, flushError = 0;
  bool unnamed = true;
  // A new file that another comes to stand in the place of is written as
  // that file; a few rounds at most.
  for (int round = 0; round < 4; ++round) {
    switch (writeBeside(folder, base, bytes, unnamed, reason, flushError)) {
      case Beside::Written:
        if (warning && flushError != 0) *warning = because(flushError);
        return true;
      case Beside::Failed: return failBecause(reason);
      case Beside::NoNewFile: return fail(because(reason));
      case Beside::NoUnnamed: unnamed = false; continue;
      case Beside::Appeared: continue;
      case Beside::InPlace:
        if (const int failed = writeInPlace(folder, base, bytes)) return failBecause(failed);
        return true;
    }
  }
  return fail(because(EEXIST));
}

}  // namespace Ui
