// Whole-file reads and writes: what is read, what is refused at once, and
// where a write goes when the folder takes no new file.
#include "ui/whole_file.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <QFileInfo>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/file_traps.h"
#include "ui/controls.h"

using Ui::FileKind;
using Ui::FileRead;
using Outcome = Ui::FileRead::Outcome;

namespace {

constexpr FileKind kKinds[] = {FileKind::Options,      FileKind::Settings,     FileKind::Preset,
                               FileKind::LanguageList, FileKind::LanguageFile, FileKind::Picture};

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Read: return "Read";
    case Outcome::NotAFile: return "NotAFile";
    case Outcome::TooLarge: return "TooLarge";
    case Outcome::Failed: return "Failed";
  }
  return "?";
}

// The folder of a test (under root, some tests run again in a child process
// without root's powers over permissions).
struct WholeFile : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QString at(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST_F(WholeFile, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
  struct Case {
    const char* what;
    std::function<bool(const QString& path)> make;
    Outcome outcome;
    QByteArray bytes;
  };
  const QByteArray text = "Language: 1\r\nEnglish\r\n";
  int fifoWriter = -1;
  const std::vector<Case> cases = {
      {"a regular file", [&](const QString& p) { return writeFile(p, text); }, Outcome::Read, text},
      {"an empty file", [&](const QString& p) { return writeFile(p, {}); }, Outcome::Read, {}},
      {"bytes of every value", [&](const QString& p) { return writeFile(p, QByteArray("\0\xff\r\n\x80", 5)); },
       Outcome::Read, QByteArray("\0\xff\r\n\x80", 5)},
      {"a link to a regular file",
       [&](const QString& p) { return writeFile(p + ".target", text) && QFile::link(p + ".target", p); },
       Outcome::Read, text},
      {"nothing", [](const QString&) { return true; }, Outcome::NotAFile, {}},
      {"a link to nothing", [](const QString& p) { return QFile::link(p + ".gone", p); }, Outcome::NotAFile, {}},
      {"a FIFO", [](const QString& p) { return TestSupport::MakeTrap(TestSupport::Trap::Fifo, p, 0); },
       Outcome::NotAFile, {}},
      // Opening it does not wait, but a read would: the writer never writes.
      {"a FIFO with a silent writer",
       [&](const QString& p) {
         if (!TestSupport::MakeTrap(TestSupport::Trap::Fifo, p, 0)) return false;
         const int reader = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_NONBLOCK);
         fifoWriter = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK);
         if (reader >= 0) ::close(reader);
         return fifoWriter >= 0;
       },
       Outcome::NotAFile, {}},
      {"a link to a FIFO",
       [](const QString& p) {
         return TestSupport::MakeTrap(TestSupport::Trap::Fifo, p + ".fifo", 0) && QFile::link(p + ".fifo", p);
       },
       Outcome::NotAFile, {}},
      {"a link to /dev/zero",
       [](const QString& p) { return TestSupport::MakeTrap(TestSupport::Trap::LinkToDevZero, p, 0); },
       Outcome::NotAFile, {}},
      {"a link to /dev/urandom", [](const QString& p) { return QFile::link("/dev/urandom", p); }, Outcome::NotAFile,
       {}},
      {"a folder", [](const QString& p) { return QDir().mkdir(p); }, Outcome::NotAFile, {}},
      {"a link to a folder", [&](const QString& p) { return QFile::link(dir.path(), p); }, Outcome::NotAFile, {}},
      {"a file above the limit",
       [](const QString& p) {
         return TestSupport::MakeTrap(TestSupport::Trap::Oversized, p, Ui::ReadLimit(FileKind::Options));
       },
       Outcome::TooLarge, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString path = at(QStringLiteral("case%1").arg(n++));
    ASSERT_TRUE(c.make(path)) << c.what;
    FileRead r;
    {
      const TestSupport::Watchdog watchdog(std::string("Reading ") + c.what);
      r = Ui::ReadWholeFile(path, FileKind::Options);
    }
    EXPECT_EQ(outcomeName(r.outcome), std::string(outcomeName(c.outcome))) << c.what;
    EXPECT_EQ(r.ok(), c.outcome == Outcome::Read) << c.what;
    EXPECT_EQ(r.bytes, c.bytes) << c.what;
    EXPECT_EQ(r.reason.isEmpty(), c.outcome == Outcome::Read) << c.what << ": " << r.reason.toStdString();
  }
  if (fifoWriter >= 0) ::close(fifoWriter);
  // Paths that name no file at all.
  for (const QString& path : {QString(), QStringLiteral("/dev/zero"), at(QStringLiteral("bad") + QChar(u'\0') + "x")}) {
    const TestSupport::Watchdog watchdog("Reading " + path.toStdString());
    EXPECT_EQ(Ui::ReadWholeFile(path, FileKind::Options).outcome, Outcome::NotAFile) << path.toStdString();
  }
}

// Each kind reads a file of exactly its limit whole and refuses one byte more.
TEST_F(WholeFile, EveryKindReadsUpToItsLimitAndNoFurther) {
  for (const FileKind kind : kKinds) {
    const qint64 limit = Ui::ReadLimit(kind);
    ASSERT_GT(limit, 0);
    const QString path = at(QStringLiteral("kind%1").arg(static_cast<int>(kind)));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_TRUE(f.resize(limit - 1));
      ASSERT_TRUE(f.seek(limit - 1));
      ASSERT_TRUE(f.putChar('!'));
    }
    FileRead r = Ui::ReadWholeFile(path, kind);
    ASSERT_TRUE(r.ok()) << static_cast<int>(kind) << ": " << r.reason.toStdString();
    EXPECT_EQ(r.bytes.size(), limit);
    EXPECT_EQ(r.bytes.back(), '!');
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::Append));
      ASSERT_TRUE(f.putChar('x'));
    }
    r = Ui::ReadWholeFile(path, kind);
    EXPECT_EQ(r.outcome, Outcome::TooLarge) << static_cast<int>(kind);
    EXPECT_TRUE(r.bytes.isEmpty());
    TestSupport::RemovePath(path);
  }
}

TEST_F(WholeFile, AFileThatMayNotBeReadSaysWhy) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  const QString path = at("locked");
  ASSERT_TRUE(writeFile(path, "secret"));
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
  const FileRead r = Ui::ReadWholeFile(path, FileKind::Settings);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_TRUE(r.bytes.isEmpty());
  EXPECT_EQ(r.reason, "Permission denied");
}

// Where the new bytes go, for each state of the folder and the file. The
// folder that takes no new file still has its file written in place.
TEST_F(WholeFile, AWriteReplacesTheFileOrKeepsItAsItWas) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  struct Case {
    const char* what;
    bool folderWritable, fileExists, fileWritable;
    bool written;
  };
  const Case cases[] = {
      {"a writable file in a writable folder", true, true, true, true},
      {"a new file in a writable folder", true, false, false, true},
      {"a writable file in a locked folder", false, true, true, true},
      {"a read-only file in a locked folder", false, true, false, false},
      {"a new file in a locked folder", false, false, false, false},
      {"a read-only file in a writable folder", true, true, false, false},
  };
  const QByteArray old = "the old file, longer than the new one\r\n";
  const std::string fresh = "new\r\n";
  const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  int n = 0;
  for (const Case& c : cases) {
    const QString folder = at(QStringLiteral("folder%1").arg(n++));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = folder + "/current.rvd";
    if (c.fileExists) {
      ASSERT_TRUE(writeFile(file, old));
      if (!c.fileWritable) QFile::setPermissions(file, QFileDevice::ReadOwner);
    }
    if (!c.folderWritable) QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    const bool ok = Ui::WriteWholeFile(file, fresh, &error);
    QFile::setPermissions(folder, all);
    EXPECT_EQ(ok, c.written) << c.what << ": " << error.toStdString();
    EXPECT_EQ(error.isEmpty(), c.written) << c.what << ": " << error.toStdString();
    if (c.written) {
      EXPECT_EQ(readFile(file), QByteArray::fromStdString(fresh)) << c.what;
    } else if (c.fileExists) {
      EXPECT_EQ(readFile(file), old) << c.what;
    } else {
      EXPECT_FALSE(QFile::exists(file)) << c.what;
    }
    // Nothing is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              c.fileExists || c.written ? QStringList{"current.rvd"} : QStringList{})
        << c.what;
  }
  // The message of a folder that takes no new file.
  const QString locked = at("locked");
  ASSERT_TRUE(QDir().mkdir(locked));
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QString error;
  EXPECT_FALSE(Ui::WriteWholeFile(locked + "/new.rvd", fresh, &error));
  QFile::setPermissions(locked, all);
  EXPECT_TRUE(error.contains("Permission denied")) << error.toStdString();
}

// A picture box shows a picture file read through the same reader: a trap at
// the picture's name clears the box at once.
TEST_F(WholeFile, APictureBoxLoadsOnlyAPictureFile) {
  Ui::ImageBox box(nullptr, "Picture", false);
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString picture = at("car.jpg");
  ASSERT_TRUE(red.save(picture, "JPG"));
  const QString misnamed = at("car.png");  // the content decides, not the name
  ASSERT_TRUE(QFile::copy(picture, misnamed));
  for (const QString& path : {picture, misnamed}) {
    box.ClearPicture();
    ASSERT_TRUE(box.LoadPicture(path)) << path.toStdString();
    const QImage shown = box.pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(8, 6));
    EXPECT_GT(QColor(shown.pixel(4, 3)).red(), 200);
  }
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const QString path = at(QStringLiteral("trap%1.jpg").arg(static_cast<int>(trap)));
    ASSERT_TRUE(TestSupport::MakeTrap(trap, path, Ui::ReadLimit(FileKind::Picture)));
    ASSERT_TRUE(box.LoadPicture(picture));
    const TestSupport::Watchdog watchdog(std::string("Loading a picture from ") + TestSupport::Describe(trap));
    EXPECT_FALSE(box.LoadPicture(path)) << TestSupport::Describe(trap);
    EXPECT_FALSE(box.HasPicture()) << TestSupport::Describe(trap);
  }
}

namespace {

// The names in a folder, hidden ones too.
QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

constexpr auto kOpenFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kLockedFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;

// The bytes of a settings file of `size` bytes, lines and all.
std::string textOf(size_t size, char fill) {
  std::string text;
  while (text.size() < size) text += std::string(18, fill) + "\r\n";
  text.resize(size);
  return text;
}

}  // namespace

// A FIFO, a link to a device or a folder in the file's place is refused
// before it is opened: nothing waits for a reader, nothing is "written" into
// a device, and the thing stays as it was. A folder that takes no new file
// (where a write would go in place) is no different.
TEST_F(WholeFile, AWriteOntoWhatIsNoRegularFileIsRefusedAtOnce) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  TestSupport::ForEachWriteTrap(dir.path(), "s.rvd", [](const TestSupport::WriteTrapCase& c) {
    QString error;
    EXPECT_FALSE(Ui::WriteWholeFile(c.path, "CarName: Nerra Sprint\r\n", &error)) << c.what;
    EXPECT_EQ(error, "Not a regular file") << c.what;
    EXPECT_TRUE(TestSupport::StillThere(c.trap, c.path)) << c.what;
    EXPECT_EQ(entries(QFileInfo(c.path).path()), QStringList{"s.rvd"}) << c.what;
  });
}

// The process may not write files longer than 150 bytes (and ignores the
// signal that would end it): a longer file is refused before a byte is
// written, in place or through a temporary file, and the old file of 244
// bytes stays whole; a shorter one is written and the old file's tail cut.
TEST_F(WholeFile, AFileSizeLimitRefusesTheWriteBeforeTheOldFileChanges) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  const std::string old = textOf(244, 'o');
  struct Case {
    size_t size;
    bool written;
  } const cases[] = {{245, false}, {200, false}, {151, false}, {150, true}, {100, true}};
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 150;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  int n = 0;
  for (const bool locked : {true, false}) {
    for (const Case& c : cases) {
      const std::string what = std::to_string(c.size) + " bytes" + (locked ? " in place" : " beside");
      const QString folder = at(QStringLiteral("folder%1").arg(n++));
      ASSERT_TRUE(QDir().mkdir(folder));
      const QString file = folder + "/s.rvd";
      ASSERT_TRUE(writeFile(file, QByteArray::fromStdString(old)));
      if (locked) QFile::setPermissions(folder, kLockedFolder);
      const std::string fresh = textOf(c.size, 'n');
      QString error;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      const bool written = Ui::WriteWholeFile(file, fresh, &error);
      setrlimit(RLIMIT_FSIZE, &before);
      QFile::setPermissions(folder, kOpenFolder);
      EXPECT_EQ(written, c.written) << what << ": " << error.toStdString();
      EXPECT_EQ(error, c.written ? "" : "File too large") << what;
      EXPECT_EQ(readFile(file).toStdString(), c.written ? fresh : old) << what;
      EXPECT_EQ(entries(folder), QStringList{"s.rvd"}) << what;
    }
  }
  std::signal(SIGXFSZ, oldHandler);
}

// Where no temporary file can be renamed onto the file (another user's file
// that everyone may write, in a sticky folder like /tmp), the file is
// written in place: it keeps its owner.
TEST_F(WholeFile, AnotherUsersFileInAStickyFolderIsWrittenInPlace) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  constexpr uid_t kSomeoneElse = 65534;
  const QString folder = at("shared");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString file = folder + "/s.rvd";
  ASSERT_TRUE(writeFile(file, "the old settings\r\n"));
  const QByteArray name = QFile::encodeName(file), folderName = QFile::encodeName(folder);
  ASSERT_EQ(::chmod(name.constData(), 0666), 0);
  ASSERT_EQ(::chmod(folderName.constData(), 01777), 0);
  if (::chown(name.constData(), kSomeoneElse, kSomeoneElse) != 0)
    GTEST_SKIP() << "this user cannot give a file to another user";
  ASSERT_EQ(::chown(folderName.constData(), kSomeoneElse, kSomeoneElse), 0);
  QString error;
  const bool written = Ui::WriteWholeFile(file, "new\r\n", &error);
  struct stat found {};
  const bool seen = ::stat(name.constData(), &found) == 0;
  const QStringList beside = entries(folder);
  // Both back to this user, so that the test's folder can be removed.
  (void)::chown(name.constData(), ::geteuid(), ::getegid());
  (void)::chown(folderName.constData(), ::geteuid(), ::getegid());
  EXPECT_TRUE(written) << error.toStdString();
  EXPECT_EQ(readFile(file), "new\r\n");
  ASSERT_TRUE(seen);
  EXPECT_EQ(found.st_uid, kSomeoneElse);
  EXPECT_EQ(found.st_mode & 07777, 0666u);
  EXPECT_EQ(beside, QStringList{"s.rvd"});
}

// A name as long as a file name may be (in bytes: Japanese characters take
// three each) is saved, and nothing is left beside it, whether the folder
// takes a temporary file or not.
TEST_F(WholeFile, ANameAsLongAsTheSystemAllowsIsSaved) {
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  const QString japanese = QString::fromUtf8("\xe8\xa8\xad\xe5\xae\x9a");  // two characters, six bytes
  const QString names[] = {
      QString(245, u'a') + ".rvd",                         // 249 bytes
      QString(251, u'b') + ".rvd",                         // 255 bytes
      japanese.repeated(41) + "x.rvd",                    // 252 bytes
      japanese.repeated(42) + "ab.rvd",                   // 258 bytes: too long for any file
  };
  int n = 0;
  for (const QString& base : names) {
    const bool fits = QFile::encodeName(base).size() <= 255;
    for (const bool locked : {false, true}) {
      const std::string what = std::to_string(QFile::encodeName(base).size()) + " bytes" + (locked ? ", locked" : "");
      const QString folder = at(QStringLiteral("folder%1").arg(n++));
      ASSERT_TRUE(QDir().mkdir(folder));
      const QString file = folder + "/" + base;
      if (fits) {
        ASSERT_TRUE(writeFile(file, "the old settings\r\n")) << what;
      }
      if (locked) QFile::setPermissions(folder, kLockedFolder);
      QString error;
      const bool written = Ui::WriteWholeFile(file, "new\r\n", &error);
      QFile::setPermissions(folder, kOpenFolder);
      EXPECT_EQ(written, fits) << what << ": " << error.toStdString();
      EXPECT_EQ(error, fits ? "" : "File name too long") << what;
      EXPECT_EQ(entries(folder), fits ? QStringList{base} : QStringList{}) << what;
      if (fits) {
        EXPECT_EQ(readFile(file), "new\r\n") << what;
      }
    }
  }
}

// On a full disk the old file stays whole: the temporary file cannot be
// written; where not even a temporary file can be made, the longer file is
// refused at its reservation in place, and a shorter one, which needs no new
// room, is written.
TEST_F(WholeFile, OnAFullDiskTheOldFileStaysWhole) {
  // 16 pages of 4 KiB, and room for the top folder and three files.
  if (TestSupport::SmallFileSystem().isEmpty()) return TestSupport::RunThisTestOnASmallFileSystem(64 << 10, 4);
  const QString disk = TestSupport::SmallFileSystem();
  const QString file = disk + "/s.rvd";
  const std::string old = textOf(3000, 'o');
  ASSERT_TRUE(writeFile(file, QByteArray::fromStdString(old)));
  {
    QFile filler(disk + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size() && filler.flush()) {
    }
  }
  QString error;
  // A temporary file can be made, but not written.
  EXPECT_FALSE(Ui::WriteWholeFile(file, textOf(5000, 'n'), &error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_EQ(readFile(file).toStdString(), old);
  EXPECT_EQ(entries(disk), (QStringList{"filler", "s.rvd"}));

  // Not even a temporary file can be made: the file is written in place.
  ASSERT_TRUE(writeFile(disk + "/spare", ""));
  error.clear();
  EXPECT_FALSE(Ui::WriteWholeFile(file, textOf(5000, 'n'), &error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_EQ(readFile(file).toStdString(), old);
  EXPECT_EQ(QFileInfo(file).size(), 3000);
  error.clear();
  const std::string shorter = textOf(2000, 'n');
  EXPECT_TRUE(Ui::WriteWholeFile(file, shorter, &error)) << error.toStdString();
  EXPECT_EQ(readFile(file).toStdString(), shorter);
  EXPECT_EQ(entries(disk), (QStringList{"filler", "s.rvd", "spare"}));
}

namespace {

using TestSupport::CallFault;

// What a child's calls do wrong, and what the save must then do.
struct FailingCallsCase {
  const char* what;
  std::vector<CallFault> faults;
  bool oldFile;     // a file of 3000 bytes is there to be replaced by one of 6000
  bool written;     // else refused with `reason`, the old file whole
  const char* reason;
  bool inPlace = false;     // written over the old file itself, not beside it
  const char* warning = "";  // written, and the folder's flush failed with this
  bool othersFile = false;  // the old file is another user's and holds an attribute
};

void PrintTo(const FailingCallsCase& c, std::ostream* os) { *os << c.what; }

// The bit of O_TMPFILE that no other flag has (O_TMPFILE holds O_DIRECTORY too).
constexpr unsigned long kUnnamed = 020000000;

// Making the temporary file, unnamed (O_TMPFILE) or named (O_CREAT | O_EXCL).
std::vector<CallFault> makingFails(int error) {
  return {{SYS_openat, error, 2, kUnnamed, kUnnamed}, {SYS_openat, error, 2, O_CREAT | O_EXCL, O_CREAT | O_EXCL}};
}

// The opening of a folder by itself for reading, blocking: as the writer opens
// it to flush its entries (a listing of the folder opens it non-blocking; the
// writer opens a folder it may not read as a place alone, O_PATH).
constexpr CallFault folderOpen(int error) {
  return {SYS_openat, error, 2, O_ACCMODE | O_DIRECTORY | O_NONBLOCK | O_PATH | kUnnamed, O_DIRECTORY};
}

// Every way of linking a file to a name fails with `error`.
std::vector<CallFault> linkFails(int error) {
  std::vector<CallFault> faults{{SYS_linkat, error}};
#ifdef SYS_link
  faults.push_back({SYS_link, error});
#endif
  return faults;
}

std::vector<CallFault> with(std::vector<CallFault> faults, const CallFault& more) {
  faults.push_back(more);
  return faults;
}

const FailingCallsCase kFailingCalls[] = {
    // Failures of the disk or the process are reported, never covered by a
    // write in place.
    {"the rename fails with an I/O error", TestSupport::RenameFails(EIO), true, false, "Input/output error"},
    // A new file is linked to its name straight from the unnamed file: no
    // rename, so no temporary name.
    {"a new file is never renamed", TestSupport::RenameFails(EIO), false, true, ""},
    {"a new file whose link fails", linkFails(EIO), false, false, "Input/output error"},
    {"making the temporary file fails with an I/O error", makingFails(EIO), true, false, "Input/output error"},
    {"making the temporary file finds no memory", makingFails(ENOMEM), true, false, "Cannot allocate memory"},
    {"making the temporary file finds too many files open", makingFails(EMFILE), true, false,
     "Too many open files"},
    // The folder takes no new file, or the rename is not permitted: in place.
    {"the rename is not permitted", TestSupport::RenameFails(EPERM), true, true, "", true},
    {"the folder takes no new file", makingFails(EACCES), true, true, "", true},
    // A file bind-mounted over another cannot be renamed onto.
    {"the rename finds a mount point", TestSupport::RenameFails(EBUSY), true, true, "", true},
    // No unnamed file on this file system: a named one, renamed as well.
    {"no unnamed files", {{SYS_openat, EOPNOTSUPP, 2, kUnnamed, kUnnamed}}, true, true, ""},
    // No reservation on this file system: in place without one, never
    // through a read of every block.
    {"in place where nothing can be reserved", with(makingFails(EACCES), {SYS_fallocate, EOPNOTSUPP}), true, true,
     "", true},
    // The reservation leaves the length alone: a write that fails at once
    // leaves the file exactly as it was, with no tail of zero bytes.
    {"in place where the write fails", with(makingFails(EACCES), {SYS_pwrite64, EIO}), true, false,
     "Input/output error"},
    // A folder that cannot be opened to flush it does not fail the save.
    {"the folder cannot be opened for its flush", {folderOpen(EACCES)}, true, true, ""},
    // The new file is in place when the folder's flush fails: the save is
    // done, with a warning.
    {"the folder's flush fails with an I/O error", {TestSupport::FlushFails(TestSupport::kFolderDescriptor, EIO)},
     true, true, "", false, "Input/output error"},
    {"the folder's flush finds a full disk", {TestSupport::FlushFails(TestSupport::kFolderDescriptor, ENOSPC)}, false,
     true, "", false, "No space left on device"},
    // Another user's file keeps its owner and its attribute: beside it where
    // both can be given to the new file, else in place.
    {"another user's file", {}, true, true, "", false, "", true},
    {"another user's file whose owner cannot be given", {{SYS_fchown, EPERM}}, true, true, "", true, "", true},
    {"another user's file whose attribute cannot be set", {{SYS_fsetxattr, EPERM}}, true, true, "", true, "", true},
};

struct WholeFileFailingCalls : WholeFile, ::testing::WithParamInterface<FailingCallsCase> {};

}  // namespace

// Each case runs in a child process of its own whose calls fail as the case
// says; what is in the folder afterwards is read there.
TEST_P(WholeFileFailingCalls, ASaveFallsBackInPlaceOnlyWhereTheFolderTakesNoNewFile) {
  const FailingCallsCase& c = GetParam();
  if (TestSupport::ChildFolder().isEmpty()) return TestSupport::RunThisTestWithFailingCalls(c.faults, dir.path());
  const QString folder = at("folder");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString file = folder + "/s.rvd";
  const std::string old = textOf(3000, 'o'), fresh = textOf(6000, 'n');
  const QByteArray name = QFile::encodeName(file);
  constexpr uid_t kSomeoneElse = 65534;
  struct stat before {};
  if (c.oldFile) {
    ASSERT_TRUE(writeFile(file, QByteArray::fromStdString(old)));
    if (c.othersFile) {
      ASSERT_EQ(::chown(name.constData(), kSomeoneElse, kSomeoneElse), 0);
      ASSERT_EQ(::setxattr(name.constData(), "user.note", "kept", 4, 0), 0);
    }
    ASSERT_EQ(::stat(name.constData(), &before), 0);
  }
  QString error, warning = "<unset>";
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  const bool written = Ui::WriteWholeFile(file, fresh, &error, &warning);
  EXPECT_EQ(written, c.written) << error.toStdString();
  EXPECT_EQ(error.toStdString(), c.reason);
  EXPECT_EQ(warning.toStdString(), c.warning);
  struct stat found {};
  const bool there = ::stat(name.constData(), &found) == 0;
  if (there && c.oldFile && c.written) {
    EXPECT_EQ(found.st_ino == before.st_ino, c.inPlace);
  }
  if (there && c.othersFile) {
    EXPECT_EQ(found.st_uid, kSomeoneElse);
    EXPECT_EQ(found.st_gid, kSomeoneElse);
    char note[16] = {};
    EXPECT_EQ(std::string(note, std::max<ssize_t>(::getxattr(name.constData(), "user.note", note, sizeof note), 0)),
              "kept");
  }
  EXPECT_EQ(there, c.oldFile || c.written);
  if (there) {
    EXPECT_EQ(readFile(file).toStdString(), c.written ? fresh : old);
    EXPECT_EQ(found.st_size, static_cast<off_t>(c.written ? fresh.size() : old.size()));
  }
  EXPECT_EQ(entries(folder), there ? QStringList{"s.rvd"} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileFailingCalls, ::testing::ValuesIn(kFailingCalls),
                         [](const ::testing::TestParamInfo<FailingCallsCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

namespace {

struct EndedSaveCase {
  const char* what;
  CallFault end;      // the call at which the program is ended
  bool renamed;       // the new file is in place by then
};

void PrintTo(const EndedSaveCase& c, std::ostream* os) { *os << c.what; }

const EndedSaveCase kEndedSaves[] = {
    // The temporary file's bytes are written, and it has no name yet.
    {"ended at the temporary file's flush", {SYS_fsync, 0}, false},
    // The folder is flushed once the new file is in place.
    {"ended at the folder's flush", TestSupport::FlushFails(TestSupport::kFolderDescriptor, 0), true},
};

struct WholeFileEndedSave : WholeFile, ::testing::WithParamInterface<EndedSaveCase> {};

}  // namespace

// A program ended during a save leaves the old file or the new one, and
// nothing beside it.
TEST_P(WholeFileEndedSave, LeavesOneWholeFileAndNothingBeside) {
  const EndedSaveCase& c = GetParam();
  const std::string old = textOf(3000, 'o'), fresh = textOf(6000, 'n');
  if (TestSupport::ChildFolder().isEmpty()) {
    const QString file = at("s.rvd");
    ASSERT_TRUE(writeFile(file, QByteArray::fromStdString(old)));
    TestSupport::RunThisTestWithFailingCalls({c.end}, dir.path(), true);
    EXPECT_EQ(readFile(file).toStdString(), c.renamed ? fresh : old);
    EXPECT_EQ(entries(dir.path()), QStringList{"s.rvd"});
    return;
  }
  ASSERT_TRUE(TestSupport::NextDescriptorIs(TestSupport::kFolderDescriptor));
  Ui::WriteWholeFile(TestSupport::ChildFolder() + "/s.rvd", fresh);
  ADD_FAILURE() << "the save was not ended";
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileEndedSave, ::testing::ValuesIn(kEndedSaves),
                         [](const ::testing::TestParamInfo<EndedSaveCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A link to a file that is not there yet is written through: the file is
// made where the link leads, and the link stays; where that file cannot be
// made the save says why, and the link still stays.
TEST_F(WholeFile, ALinkToAFileNotThereYetStaysALink) {
  struct Case {
    const char* what;
    QString link;    // where the link stands
    QString leadsTo; // what it holds
    QString made;    // the file made, or empty where none can be
    const char* reason;
  };
  ASSERT_TRUE(QDir().mkdir(at("elsewhere")));
  const Case cases[] = {
      {"a link beside its file", at("s.rvd"), "target.rvd", at("target.rvd"), ""},
      {"a link into another folder", at("t.rvd"), at("elsewhere/target.rvd"), at("elsewhere/target.rvd"), ""},
      {"a link relative to its own folder", at("elsewhere/u.rvd"), "../relative.rvd", at("relative.rvd"), ""},
      {"a link to a link to nothing", at("v.rvd"), "s2.rvd", at("deep.rvd"), ""},
      {"a link into a folder that is not there", at("w.rvd"), at("gone/target.rvd"), "",
       "No such file or directory"},
      {"links in a ring", at("x.rvd"), "y.rvd", "", "Too many levels of symbolic links"},
  };
  ASSERT_TRUE(QFile::link("deep.rvd", at("s2.rvd")));
  ASSERT_TRUE(QFile::link("x.rvd", at("y.rvd")));
  for (const Case& c : cases) {
    const QByteArray link = QFile::encodeName(c.link);
    ASSERT_EQ(::symlink(QFile::encodeName(c.leadsTo).constData(), link.constData()), 0) << c.what;
    QString error;
    const bool written = Ui::WriteWholeFile(c.link, "new\r\n", &error);
    EXPECT_EQ(written, !c.made.isEmpty()) << c.what << ": " << error.toStdString();
    EXPECT_EQ(error.toStdString(), c.reason) << c.what;
    struct stat found {};
    ASSERT_EQ(::lstat(link.constData(), &found), 0) << c.what;
    EXPECT_TRUE(S_ISLNK(found.st_mode)) << c.what;
    char held[4096] = {};
    EXPECT_EQ(std::string(held, std::max<ssize_t>(::readlink(link.constData(), held, sizeof held), 0)),
              QFile::encodeName(c.leadsTo).toStdString())
        << c.what;
    if (!c.made.isEmpty()) {
      EXPECT_EQ(readFile(c.made), "new\r\n") << c.what;
    }
  }
  // Nothing was made beside the links or their files.
  EXPECT_EQ(entries(dir.path()), (QStringList{"deep.rvd", "elsewhere", "relative.rvd", "s.rvd", "s2.rvd", "t.rvd",
                                              "target.rvd", "v.rvd", "w.rvd", "x.rvd", "y.rvd"}));
  EXPECT_EQ(entries(at("elsewhere")), (QStringList{"target.rvd", "u.rvd"}));
}

namespace {

// An access ACL as the system stores it in system.posix_acl_access: the
// owner, the group and `user` with read and write, nobody else.
std::string accessList(uid_t user) {
  std::string value;
  auto add32 = [&value](uint32_t v) {
    for (int i = 0; i < 4; ++i) value += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
    value += static_cast<char>(tag & 0xFF);
    value += static_cast<char>(tag >> 8);
    value += static_cast<char>(perm & 0xFF);
    value += static_cast<char>(perm >> 8);
    add32(id);
  };
  constexpr uint32_t kNoId = 0xFFFFFFFF;
  add32(2);                // version
  entry(0x01, 6, kNoId);   // owner
  entry(0x02, 6, user);    // the named user
  entry(0x04, 6, kNoId);   // group
  entry(0x10, 6, kNoId);   // mask
  entry(0x20, 0, kNoId);   // others
  return value;
}

// The extended attribute `name` of the file `path`, or "<none>".
std::string attribute(const QByteArray& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.constData(), name, value, sizeof value);
  return n < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(n));
}

constexpr uid_t kOtherUser = 65534;
constexpr uid_t kDaemon = 1;

// A group this process may give its files other than its own: any, for root.
bool anotherGroup(gid_t& group) {
  if (::geteuid() == 0) {
    group = 50;
    return true;
  }
  gid_t groups[64];
  const int n = ::getgroups(64, groups);
  for (int i = 0; i < n; ++i)
    if (groups[i] != ::getegid()) {
      group = groups[i];
      return true;
    }
  return false;
}

}  // namespace

// A replaced file keeps what the system knows of it besides its bytes: its
// group and set-group-ID bit, its extended attributes and ACL, every one of
// its names, and its owner where that is another user.
TEST_F(WholeFile, AReplacedFileKeepsItsOwnerGroupModeAttributesAndLinks) {
  struct Case {
    const char* what;
    std::function<std::string(const QByteArray& file)> make;  // "" when made, else why it cannot be here
    std::function<void(const QByteArray& file, const std::string& what)> check;
  };
  const Case cases[] = {
      {"group and set-group-ID bit",
       [](const QByteArray& f) -> std::string {
         gid_t group = 0;
         if (!anotherGroup(group)) return "this user is in no other group";
         if (::chown(f.constData(), static_cast<uid_t>(-1), group) != 0 || ::chmod(f.constData(), 02660) != 0)
           return "cannot give the file a group";
         return "";
       },
       [](const QByteArray& f, const std::string& what) {
         gid_t group = 0;
         anotherGroup(group);
         struct stat found {};
         ASSERT_EQ(::stat(f.constData(), &found), 0) << what;
         EXPECT_EQ(found.st_gid, group) << what;
         EXPECT_EQ(found.st_mode & 07777, 02660u) << what;
       }},
      {"an extended attribute and an ACL",
       [](const QByteArray& f) -> std::string {
         const std::string acl = accessList(kDaemon);
         if (::setxattr(f.constData(), "user.note", "a note", 6, 0) != 0 ||
             ::setxattr(f.constData(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
           return "the file system of " + f.toStdString() + " keeps no user attributes or ACLs";
         return "";
       },
       [](const QByteArray& f, const std::string& what) {
         EXPECT_EQ(attribute(f, "user.note"), "a note") << what;
         EXPECT_EQ(attribute(f, "system.posix_acl_access"), accessList(kDaemon)) << what;
         struct stat found {};
         ASSERT_EQ(::stat(f.constData(), &found), 0) << what;
         EXPECT_EQ(found.st_mode & 0777, 0660u) << what;
       }},
      // The folder would give a new file an ACL the old file does not have.
      {"no ACL in a folder that gives one",
       [](const QByteArray& f) -> std::string {
         const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(f)).path());
         const std::string acl = accessList(kDaemon);
         if (::setxattr(folder.constData(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
           return "the file system of " + f.toStdString() + " keeps no ACLs";
         return "";
       },
       [](const QByteArray& f, const std::string& what) {
         EXPECT_EQ(attribute(f, "system.posix_acl_access"), "<none>") << what;
         struct stat found {};
         ASSERT_EQ(::stat(f.constData(), &found), 0) << what;
         EXPECT_EQ(found.st_mode & 07777, 0660u) << what;
       }},
      {"a second hard link",
       [](const QByteArray& f) -> std::string {
         return ::link(f.constData(), (f + ".other").constData()) == 0 ? "" : "no hard links here";
       },
       [](const QByteArray& f, const std::string& what) {
         EXPECT_EQ(readFile(QFile::decodeName(f + ".other")), "new\r\n") << what;
         struct stat one {}, other {};
         ASSERT_EQ(::stat(f.constData(), &one), 0) << what;
         ASSERT_EQ(::stat((f + ".other").constData(), &other), 0) << what;
         EXPECT_EQ(one.st_ino, other.st_ino) << what;
         EXPECT_EQ(one.st_nlink, 2u) << what;
       }},
      // As root saving a user's file, or a user another's file that everyone
      // may write, in a folder everyone may write.
      {"another user's file",
       [](const QByteArray& f) -> std::string {
         const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(f)).path());
         if (::chown(f.constData(), kOtherUser, kOtherUser) != 0 || ::chmod(f.constData(), 0666) != 0 ||
             ::chmod(folder.constData(), 0777) != 0)
           return "this user cannot give a file to another user";
         return "";
       },
       [](const QByteArray& f, const std::string& what) {
         struct stat found {};
         ASSERT_EQ(::stat(f.constData(), &found), 0) << what;
         EXPECT_EQ(found.st_uid, kOtherUser) << what;
         EXPECT_EQ(found.st_gid, kOtherUser) << what;
         EXPECT_EQ(found.st_mode & 07777, 0666u) << what;
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString folder = at(QStringLiteral("folder%1").arg(n++));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString file = folder + "/s.rvd";
    ASSERT_TRUE(writeFile(file, "the old settings, longer than the new ones\r\n"));
    const QByteArray name = QFile::encodeName(file);
    ASSERT_EQ(::chmod(name.constData(), 0660), 0);
    const std::string cannot = c.make(name);
    if (!cannot.empty()) {
      std::printf("%s: not tried, %s\n", c.what, cannot.c_str());
      continue;
    }
    QString error, warning;
    EXPECT_TRUE(Ui::WriteWholeFile(file, "new\r\n", &error, &warning)) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << c.what;
    EXPECT_EQ(readFile(file), "new\r\n") << c.what;
    c.check(name, c.what);
    // Nothing beside it but what the case made.
    EXPECT_EQ(entries(folder).filter(QStringLiteral(".s.rvd")), QStringList{}) << c.what;
  }
}

// Two real users sharing a folder everyone may write: the saver may neither
// give a new file the old one's owner nor rename over a file of another user
// there, so the file is written in place and stays its owner's, with its
// mode, and nothing is left beside it.
TEST_F(WholeFile, AUserSavingAnotherUsersWritableFileLeavesItTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make the two users of this test";
  constexpr uid_t kSaver = 65533;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ExeOther));
  const QString folder = at("shared"), file = folder + "/Options.ini";
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_TRUE(writeFile(file, "the other user's options, longer than the new ones\r\n"));
  const QByteArray name = QFile::encodeName(file), folderName = QFile::encodeName(folder);
  ASSERT_EQ(::chmod(folderName.constData(), 0777), 0);
  ASSERT_EQ(::chown(name.constData(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::chmod(name.constData(), 0666), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kSaver, kSaver, kSaver) != 0 ||
        ::setresuid(kSaver, kSaver, kSaver) != 0)
      ::_exit(3);
    QString error;
    const bool written = Ui::WriteWholeFile(file, "new\r\n", &error);
    if (!written) std::fprintf(stderr, "not written: %s\n", error.toLocal8Bit().constData());
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 3) << "the child could not become another user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(file), "new\r\n");
  struct stat found {};
  ASSERT_EQ(::stat(name.constData(), &found), 0);
  EXPECT_EQ(found.st_uid, kOtherUser);
  EXPECT_EQ(found.st_gid, kOtherUser);
  EXPECT_EQ(found.st_mode & 07777, 0666u);
  EXPECT_EQ(entries(folder), QStringList{"Options.ini"});
}

// A file bind-mounted over another (as containers hand in configuration
// files) cannot be renamed onto: it is written in place, through to the file
// mounted there, and the mount stays.
TEST_F(WholeFile, AFileBindMountedOverAnotherIsWrittenInPlace) {
  // A child with a mount namespace of its own, so that the mount goes with it.
  if (TestSupport::SmallFileSystem().isEmpty()) return TestSupport::RunThisTestOnASmallFileSystem(1 << 20, 16);
  const QString disk = TestSupport::SmallFileSystem();
  const QString handedIn = disk + "/handed-in.ini", file = disk + "/Options.ini";
  ASSERT_TRUE(writeFile(handedIn, "the options handed in, longer than the new ones\r\n"));
  ASSERT_TRUE(writeFile(file, "what the mount covers\r\n"));
  const QByteArray from = QFile::encodeName(handedIn), onto = QFile::encodeName(file);
  if (::mount(from.constData(), onto.constData(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
  QString error;
  const bool written = Ui::WriteWholeFile(file, "new\r\n", &error);
  struct stat mounted {}, source {};
  const bool seen = ::stat(onto.constData(), &mounted) == 0 && ::stat(from.constData(), &source) == 0;
  const QStringList beside = entries(disk);
  const QByteArray through = readFile(file);
  ::umount(onto.constData());
  EXPECT_TRUE(written) << error.toStdString();
  EXPECT_EQ(through, "new\r\n");
  EXPECT_EQ(readFile(handedIn), "new\r\n");
  ASSERT_TRUE(seen);
  EXPECT_EQ(mounted.st_ino, source.st_ino);  // still the mount
  EXPECT_EQ(beside, (QStringList{"handed-in.ini", "Options.ini"}));
}
