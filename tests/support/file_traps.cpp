#include "support/file_traps.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

void RunThisTestAsOrdinaryUser() {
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
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    // Root keeps its user but gives up, for itself and every program it
    // starts, the powers that let it pass over permissions: reading, writing
    // and searching what its mode bits forbid, and acting as any file's
    // owner. Files and folders then stop it as they stop their owner.
    for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0) ::_exit(121);
    if (::chdir(kStartFolder.c_str()) != 0) ::_exit(124);
    ::execv(program.c_str(), argv);
    ::_exit(123);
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

  EXPECT_FALSE(timedOut) << test << " without root's powers did not end within " << kSeconds << " s:\n" << output;
  ASSERT_TRUE(WIFEXITED(status)) << test << " without root's powers ended by a signal:\n" << output;
  ASSERT_NE(WEXITSTATUS(status), 121) << "root's powers over permissions could not be given up";
  ASSERT_NE(WEXITSTATUS(status), 123) << program << " could not be started again";
  ASSERT_NE(WEXITSTATUS(status), 124) << "the child could not enter " << kStartFolder;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  // Passed, and not skipped: gtest marks a pass "[       OK ] Suite.Name (n ms)".
  EXPECT_NE(output.find("[       OK ] " + test + " ("), std::string::npos) << output;
}

}  // namespace TestSupport
