#pragma once
// Files that are no files to read or write, a watchdog for reads and writes
// that must not block, a way to run a test as an ordinary user when the tests
// run as root, and one to run a test on a small file system.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// What a reader must refuse at once instead of reading.
enum class Trap {
  Fifo,           // a FIFO that nobody writes: opening it to read waits for a writer
  LinkToDevZero,  // a link to /dev/zero: it reads without end
  Folder,         // a folder
  Oversized,      // a regular file one byte above the reader's limit
};
inline constexpr Trap kTraps[] = {Trap::Fifo, Trap::LinkToDevZero, Trap::Folder, Trap::Oversized};

const char* Describe(Trap trap);

// Puts a trap at `path` (which must not exist yet); an oversized file holds
// `limit` + 1 bytes (a sparse file: nothing is written). False when it fails.
bool MakeTrap(Trap trap, const QString& path, long long limit);

// What a writer must refuse at once instead of writing.
enum class WriteTrap {
  FifoWithoutReader,  // opening it to write waits for a reader
  LinkToDevNull,      // a link to a null device: it takes every byte and keeps none
  Folder,
};
inline constexpr WriteTrap kWriteTraps[] = {WriteTrap::FifoWithoutReader, WriteTrap::LinkToDevNull,
                                            WriteTrap::Folder};

const char* Describe(WriteTrap trap);

// Puts a trap at `path` (which must not exist yet). False when it fails.
bool MakeTrap(WriteTrap trap, const QString& path);

// True when the trap still stands at `path` as it was made: a FIFO, the same
// link, an empty folder.
bool StillThere(WriteTrap trap, const QString& path);

// One place a write must refuse at once: `trap` at `path`, in a folder that
// takes new files or, `locked`, in one that takes none (where a write would
// go in place).
struct WriteTrapCase {
  WriteTrap trap;
  bool locked;
  QString path;
  std::string what;  // the case in words, for failure messages
};

// Runs `attempt` for each write trap, in a folder that takes new files and in
// a locked one: each time in a new folder of `parent` with the trap at `name`
// in it, under the watchdog, and with the folder opened again afterwards.
void ForEachWriteTrap(const QString& parent, const QString& name,
                      const std::function<void(const WriteTrapCase&)>& attempt);

// Makes folders in `parent`, one in the other, so that the innermost one's
// path is `bytes` bytes long; returns that path, or empty where it fails.
QString MakeFolderOfLength(const QString& parent, int bytes);

// Removes whatever stands at `path`: file, link, FIFO or folder.
void RemovePath(const QString& path);

// Ends the test process with a message when it is not destroyed within
// `limit`: a read that blocks fails its test instead of hanging the run.
class Watchdog {
 public:
  explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(10));
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// True when this process runs as root with its power to pass over file and
// folder permissions.
bool RunsAsSuperuser();

// Runs the current test once more in a child process (this test binary,
// started with a filter of this test alone) that has given up root's powers
// over permissions, so that files and folders stop it as they stop an
// ordinary user, their owner; fails the current test unless the child's run
// passes. The child's test runs from its SetUp, in folders of its own.
void RunThisTestAsOrdinaryUser();

// Runs the current test once more in a child process that has a file system
// of its own, of `bytes` bytes and room for `entries` files and folders (its
// top folder among them), at SmallFileSystem(); fails the current test
// unless the child's run passes, and skips it on a machine where no process
// may mount a file system.
void RunThisTestOnASmallFileSystem(long long bytes, int entries);

// In such a child: the folder of its small file system. Elsewhere empty.
QString SmallFileSystem();

// A system call made to fail in a child run (a seccomp filter).
struct CallFault {
  long call;               // the call's number (SYS_renameat2, ...)
  int error;               // the errno it fails with; 0: the process ends there, by SIGSYS
  int argument = -1;       // >= 0: only calls whose argument of this index, in its low 32 bits,
  unsigned long mask = 0;  // has (argument & mask) == value
  unsigned long value = 0;
};

// Every way of renaming a file fails with `error`.
std::vector<CallFault> RenameFails(int error);

// The descriptor a save gets for its folder in a child run that called
// NextDescriptorIs(kFolderDescriptor) just before it: the save opens its
// folder first.
inline constexpr int kFolderDescriptor = 64;

// The flush (fsync) of the descriptor `fd` fails with `error`; 0: the process
// ends there.
CallFault FlushFails(int fd, int error);

// Takes every free descriptor below `fd` for the rest of the process, so that
// the next file opened gets `fd`; false where `fd` is taken already.
bool NextDescriptorIs(int fd);

// Runs the current test once more in a child process whose calls in `faults`
// fail as given from its start, with every signal at its default action and
// `folder` as ChildFolder(); fails the current test unless the child's run
// passes, or, `endedByACall`, unless a call of `faults` ends it. Skips the
// test where no process may filter its calls.
void RunThisTestWithFailingCalls(const std::vector<CallFault>& faults, const QString& folder,
                                 bool endedByACall = false);

// In such a child: the folder it was given. Elsewhere empty.
QString ChildFolder();

}  // namespace TestSupport
