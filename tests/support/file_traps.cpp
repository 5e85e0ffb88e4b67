#include "support/file_traps.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {
namespace {

// The folder the test process started in (fixtures change the current folder
// to folders of their own); a child run starts there as well.
const std::string kStartFolder = [] {
  std::error_code failed;
  return std::filesystem::current_path(failed).string();
}();

}  // namespace

const char* Describe(Trap trap) {
  switch (trap) {
    case Trap::Fifo: return "a FIFO";
    case Trap::LinkToDevZero: return "a link to /dev/zero";
    case Trap::Folder: return "a folder";
    case Trap::Oversized: return "a file above the size limit";
  }
  return "?";
}

bool MakeTrap(Trap trap, const QString& path, long long limit) {
  const QByteArray name = QFile::encodeName(path);
  switch (trap) {
    case Trap::Fifo: return ::mkfifo(name.constData(), 0644) == 0;
    case Trap::LinkToDevZero: return ::symlink("/dev/zero", name.constData()) == 0;
    case Trap::Folder: return QDir().mkdir(path);
    case Trap::Oversized: {
      QFile file(path);
      return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    }
  }
  return false;
}

void ForEachWriteTrap(const QString& parent, const QString& name,
                      const std::function<void(const WriteTrapCase&)>& attempt) {
  int n = 0;
  for (const bool locked : {false, true}) {
    for (const WriteTrap trap : kWriteTraps) {
      const WriteTrapCase c{trap, locked, QString(), std::string(Describe(trap)) + (locked ? ", locked folder" : "")};
      const QString folder = QDir(parent).filePath(QStringLiteral("traps%1").arg(n++));
      ASSERT_TRUE(QDir().mkdir(folder)) << c.what;
      WriteTrapCase at = c;
      at.path = folder + QLatin1Char('/') + name;
      ASSERT_TRUE(MakeTrap(trap, at.path)) << at.what;
      if (locked) QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      {
        const Watchdog watchdog("Writing onto " + at.what);
        attempt(at);
      }
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
  }
}

QString MakeFolderOfLength(const QString& parent, int bytes) {
  std::string path = QFile::encodeName(parent).toStdString();
  while (static_cast<int>(path.size()) < bytes) {
    const int left = bytes - static_cast<int>(path.size()) - 1;  // after the slash
    if (left < 1) return QString();
    // At most 200 bytes a step, and never a last step of nothing.
    const int step = left <= 200 ? left : (left - 200 < 2 ? 150 : 200);
    path += "/" + std::string(static_cast<size_t>(step), 'd');
    if (::mkdir(path.c_str(), 0700) != 0) return QString();
  }
  return static_cast<int>(path.size()) == bytes ? QFile::decodeName(path.c_str()) : QString();
}

void RemovePath(const QString& path) {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), ignored);
}

Watchdog::Watchdog(std::string what, std::chrono::seconds limit) {
  thread_ = std::thread([this, what = std::move(what), limit] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_.wait_for(lock, limit, [this] { return finished_; })) return;
    std::fprintf(stderr, "\n%s has not finished after %lld s: it blocks. The test fails.\n", what.c_str(),
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(70);
  });
}

Watchdog::~Watchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  done_.notify_one();
  thread_.join();
}

bool RunsAsSuperuser() { return ::geteuid() == 0 && ::prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE, 0, 0, 0) == 1; }

namespace {

// What a child run does before it starts the test binary again; it returns 0,
// or the exit code that tells the parent what failed. It runs between fork
// and exec, so it may only make system calls.
using Preparation = int (*)(const char* argument);

// Exit codes of a child that could not start its run.
constexpr int kCannotPrepare = 121, kCannotStart = 123, kCannotEnter = 124, kNotHere = 125;

// Runs the current test once more in a child process (this test binary,
// started with a filter of this test alone, `variable` set in its
// environment), prepared by `prepare`; fails the current test unless the
// child's run passes (or, with `endingSignal`, unless that signal ends it),
// and skips it when the preparation is not possible here.
void runThisTestInAChild(const char* how, Preparation prepare, const std::string& argument,
                         const std::string& variable, int endingSignal = 0) {
  constexpr int kSeconds = 120;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  ASSERT_NE(info, nullptr);
  const std::string test = std::string(info->test_suite_name()) + "." + info->name();

  // Everything the child needs is made before it starts: between fork and
  // exec it may only call what is safe in a copy of a threaded process.
  std::error_code failed;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", failed).string();
  ASSERT_FALSE(failed) << failed.message();
  const std::string filter = "--gtest_filter=" + test;
  const std::string colour = "--gtest_color=no";
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()),
                        const_cast<char*>(colour.c_str()), nullptr};
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    if (const int code = prepare(argument.c_str())) ::_exit(code);
    if (::chdir(kStartFolder.c_str()) != 0) ::_exit(kCannotEnter);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(kCannotStart);
  }
  ::close(out[1]);

  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
  bool timedOut = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(out[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(chunk, static_cast<size_t>(n));
  }
  ::close(out[0]);
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  EXPECT_FALSE(timedOut) << test << " " << how << " did not end within " << kSeconds << " s:\n" << output;
  if (endingSignal != 0 && WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), endingSignal) << test << " " << how << " ended by another signal:\n" << output;
    return;
  }
  ASSERT_TRUE(WIFEXITED(status)) << test << " " << how << " ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ":\n" << output;
  if (WEXITSTATUS(status) == kNotHere) GTEST_SKIP() << "this machine cannot run " << test << " " << how;
  ASSERT_NE(WEXITSTATUS(status), kCannotPrepare) << "the child could not be prepared to run " << how;
  ASSERT_NE(WEXITSTATUS(status), kCannotStart) << program << " could not be started again";
  ASSERT_NE(WEXITSTATUS(status), kCannotEnter) << "the child could not enter " << kStartFolder;
  ASSERT_EQ(endingSignal, 0) << test << " " << how << " was not ended by signal " << endingSignal << ":\n"
                             << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  // Passed, and not skipped: gtest marks a pass "[       OK ] Suite.Name (n ms)".
  EXPECT_NE(output.find("[       OK ] " + test + " ("), std::string::npos) << output;
}

// Root keeps its user but gives up, for itself and every program it starts,
// the powers that let it pass over permissions: reading, writing and
// searching what its mode bits forbid, and acting as any file's owner. Files
// and folders then stop it as they stop their owner.
int giveUpPowersOverPermissions(const char*) {
  for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) return kCannotPrepare;
  return 0;
}

// Writes `text` into the file `path` (a /proc file of this process).
bool writeProcFile(const char* path, const char* text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const size_t length = std::strlen(text);
  const bool written = ::write(fd, text, length) == static_cast<ssize_t>(length);
  ::close(fd);
  return written;
}

// The mount options of the small file system, and its folder after them.
// A mount namespace of its own (with a user namespace where this user may
// make no mount namespace otherwise), so the file system goes with the child.
int mountSmallFileSystem(const char* optionsAndFolder) {
  const char* folder = optionsAndFolder + std::strlen(optionsAndFolder) + 1;
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kNotHere;
    char map[64];
    std::snprintf(map, sizeof map, "%u %u 1", static_cast<unsigned>(user), static_cast<unsigned>(user));
    if (!writeProcFile("/proc/self/uid_map", map) || !writeProcFile("/proc/self/setgroups", "deny"))
      return kNotHere;
    std::snprintf(map, sizeof map, "%u %u 1", static_cast<unsigned>(group), static_cast<unsigned>(group));
    if (!writeProcFile("/proc/self/gid_map", map)) return kNotHere;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNotHere;
  if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, optionsAndFolder) != 0) return kNotHere;
  return 0;
}

constexpr const char* kSmallFileSystemVariable = "RVD_SMALL_FILE_SYSTEM";

}  // namespace

void RunThisTestAsOrdinaryUser() {
  runThisTestInAChild("without root's powers", giveUpPowersOverPermissions, "", "RVD_ORDINARY_USER=1");
}

void RunThisTestOnASmallFileSystem(long long bytes, int entries) {
  char pattern[] = "/tmp/rvd-small-fs-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  // "options\0folder": both reach the child in one string.
  std::string argument = "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(entries) + ",mode=0755";
  argument += '\0';
  argument += folder;
  runThisTestInAChild("on a small file system", mountSmallFileSystem, argument,
                      std::string(kSmallFileSystemVariable) + "=" + folder);
  ::rmdir(folder.c_str());
}

namespace {

constexpr const char* kChildFolderVariable = "RVD_CHILD_FOLDER";

// The filter a child with failing calls installs: made before the fork, since
// between fork and exec nothing may be allocated.
std::vector<sock_filter> filterCode;
sock_fprog filter{};

// Appends the filter's part for one fault: the call's number, then the
// argument's test, then the action.
void addFault(std::vector<sock_filter>& code, const CallFault& f) {
  const uint32_t action = f.error == 0 ?
#ifdef SECCOMP_RET_KILL_PROCESS
                                       SECCOMP_RET_KILL_PROCESS
#else
                                       SECCOMP_RET_KILL
#endif
                                       : SECCOMP_RET_ERRNO | (static_cast<uint32_t>(f.error) & SECCOMP_RET_DATA);
  code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  if (f.argument < 0) {
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(f.call), 0, 1));
  } else {
    // The low 32 bits of the argument.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const uint32_t low = offsetof(seccomp_data, args) + 8 * static_cast<uint32_t>(f.argument);
#else
    const uint32_t low = offsetof(seccomp_data, args) + 8 * static_cast<uint32_t>(f.argument) + 4;
#endif
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(f.call), 0, 4));
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, low));
    code.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, static_cast<uint32_t>(f.mask)));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(f.value), 0, 1));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
}

// The calls of this machine's architecture only; a call made another way
// (another ABI) is let through.
bool makeFilter(const std::vector<CallFault>& faults) {
#if defined(__x86_64__)
  constexpr uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  filterCode.clear();
  filterCode.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  filterCode.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0));
  filterCode.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  for (const CallFault& f : faults) addFault(filterCode, f);
  filterCode.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.len = static_cast<unsigned short>(filterCode.size());
  filter.filter = filterCode.data();
  return true;
}

// Every signal a test may change back at its default, then the filter.
int installFilter(const char* filterMade) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  if (::sigaction(SIGXFSZ, &standard, nullptr) != 0) return kCannotPrepare;
  if (filterMade[0] != '1') return kNotHere;
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return kNotHere;
  if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) return kNotHere;
  return 0;
}

}  // namespace

std::vector<CallFault> RenameFails(int error) {
  std::vector<CallFault> faults;
#ifdef SYS_rename
  faults.push_back({SYS_rename, error});
#endif
  faults.push_back({SYS_renameat, error});
  faults.push_back({SYS_renameat2, error});
  return faults;
}

CallFault FlushFails(int fd, int error) { return {SYS_fsync, error, 0, 0xffffffffUL, static_cast<unsigned long>(fd)}; }

bool NextDescriptorIs(int fd) {
  if (::fcntl(fd, F_GETFD) != -1) return false;
  for (;;) {
    const int taken = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (taken < 0) return false;
    if (taken == fd) {
      ::close(taken);
      return true;
    }
    if (taken > fd) return false;
  }
}

void RunThisTestWithFailingCalls(const std::vector<CallFault>& faults, const QString& folder, bool endedByACall) {
  const std::string made = makeFilter(faults) ? "1" : "0";
  runThisTestInAChild(endedByACall ? "ended at a call" : "with failing calls", installFilter, made,
                      std::string(kChildFolderVariable) + "=" + QFile::encodeName(folder).toStdString(),
                      endedByACall ? SIGSYS : 0);
}

QString ChildFolder() {
  const char* folder = std::getenv(kChildFolderVariable);
  return folder ? QFile::decodeName(folder) : QString();
}

QString SmallFileSystem() {
  const char* folder = std::getenv(kSmallFileSystemVariable);
  return folder ? QString::fromLocal8Bit(folder) : QString();
}

namespace {

// A null device of the tests' own where they may make one (as root), else
// the system's: a writer that wrongly replaced what a link leads to would
// replace this one, never /dev/null itself.
const std::string& nullDevice() {
  struct Made {
    std::string folder, node = "/dev/null";
    Made() {
      char pattern[] = "/tmp/rvd-null-XXXXXX";
      if (!::mkdtemp(pattern)) return;
      folder = pattern;
      const std::string own = folder + "/null";
      if (::mknod(own.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) node = own;
    }
    ~Made() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  };
  static const Made made;
  return made.node;
}

}  // namespace

const char* Describe(WriteTrap trap) {
  switch (trap) {
    case WriteTrap::FifoWithoutReader: return "a FIFO nobody reads";
    case WriteTrap::LinkToDevNull: return "a link to /dev/null";
    case WriteTrap::Folder: return "a folder";
  }
  return "?";
}

bool MakeTrap(WriteTrap trap, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  switch (trap) {
    case WriteTrap::FifoWithoutReader: return ::mkfifo(name.constData(), 0666) == 0;
    case WriteTrap::LinkToDevNull: return ::symlink(nullDevice().c_str(), name.constData()) == 0;
    case WriteTrap::Folder: return QDir().mkdir(path);
  }
  return false;
}

bool StillThere(WriteTrap trap, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat found {};
  if (::lstat(name.constData(), &found) != 0) return false;
  switch (trap) {
    case WriteTrap::FifoWithoutReader: return S_ISFIFO(found.st_mode);
    case WriteTrap::LinkToDevNull: {
      std::error_code failed;
      const std::filesystem::path target = std::filesystem::read_symlink(name.constData(), failed);
      struct stat device {};
      return S_ISLNK(found.st_mode) && !failed && target == nullDevice() &&
             ::stat(nullDevice().c_str(), &device) == 0 && S_ISCHR(device.st_mode);
    }
    case WriteTrap::Folder:
      return S_ISDIR(found.st_mode) && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  return false;
}

}  // namespace TestSupport
