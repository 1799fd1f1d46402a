#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "toolkit/base/platform.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/platform_linux.h"

namespace tk {
namespace {

std::vector<std::string> seenArgs;
bool sawApplication = false;

int recordingEntry(const std::vector<std::string>& args) {
  seenArgs = args;
  sawApplication = Application::current() != nullptr;
  return 7;
}

[[gnu::noinline]] void throwDeepDown() { throw std::runtime_error("the board fell over"); }

int throwingEntry(const std::vector<std::string>&) {
  throwDeepDown();
  return 0;
}

// Destructors on the way out that throw and catch their own errors.
int throwingEntryWithNoisyCleanup(const std::vector<std::string>&) {
  struct Noisy {
    ~Noisy() {
      try {
        throw std::logic_error("caught inside");
      } catch (const std::exception&) {
      }
    }
  } noisy;
  throwDeepDown();
  return 0;
}

TEST(ProgramEntry, CalledOnceWithTheExecutableFirstAndItsResultIsTheExitCode) {
  setFatalErrorBoxEnabled(false);
  char a0[] = "/opt/velmora/velmora";
  char a1[] = "board.velm";
  char* argv[] = {a0, a1, nullptr};
  EXPECT_EQ(runProgram(2, argv, &recordingEntry), 7);
  EXPECT_EQ(seenArgs, (std::vector<std::string>{"/opt/velmora/velmora", "board.velm"}));
  EXPECT_TRUE(sawApplication);
  EXPECT_EQ(Application::current(), nullptr);
}

TEST(ProgramEntry, AnEscapingExceptionIsReportedAndGivesExitCodeOne) {
  setFatalErrorBoxEnabled(false);
  char a0[] = "velmora";
  char* argv[] = {a0, nullptr};
  testing::internal::CaptureStderr();
  const int rc = runProgram(1, argv, &throwingEntry);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("the board fell over"), std::string::npos);
}

// The message, "Stack trace:" on a line of its own, then the frames of the
// throw (the box gets the same text as standard error).
TEST(ProgramEntry, TheReportCarriesTheStackOfTheThrow) {
  setFatalErrorBoxEnabled(false);
  char a0[] = "velmora";
  char* argv[] = {a0, nullptr};
  for (ProgramEntry entry : {&throwingEntry, &throwingEntryWithNoisyCleanup}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(1, argv, entry), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string head = "Error: the board fell over\nStack trace:\n";
    ASSERT_EQ(err.substr(0, head.size()), head) << err;
    const std::string stack = err.substr(head.size());
    EXPECT_GE(std::count(stack.begin(), stack.end(), '\n'), 3) << err;
    // The frames are those of the throw: the test binary's own, deep below the entry.
    EXPECT_NE(stack.find("test_toolkit"), std::string::npos) << err;
    // Not the stack of the throw inside a destructor, which runs under the unwinder.
    EXPECT_EQ(stack.find("libgcc_s"), std::string::npos) << err;
  }
}

// Writes past a lowered file-size limit; 0 when the write failed with EFBIG
// and the program went on.
int writesPastTheFileSizeLimit(const std::vector<std::string>&) {
  const std::string path = std::filesystem::temp_directory_path() / ("tk-fsize-" + std::to_string(getpid()));
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit low = before;
  low.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &low);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string bytes(8192, 'x');
  const ssize_t first = ::write(fd, bytes.data(), bytes.size());
  const ssize_t second = ::write(fd, bytes.data(), bytes.size());
  const int error = errno;
  ::close(fd);
  ::unlink(path.c_str());
  setrlimit(RLIMIT_FSIZE, &before);
  return first == 4096 && second < 0 && error == EFBIG ? 0 : 5;
}

TEST(ProgramEntry, AWriteOverTheFileSizeLimitFailsAndTheProgramGoesOn) {
  setFatalErrorBoxEnabled(false);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  char a0[] = "velmora";
  char* argv[] = {a0, nullptr};
  // In a child of its own: without the fix the signal ends the process.
  EXPECT_EXIT(std::exit(runProgram(1, argv, &writesPastTheFileSizeLimit)), testing::ExitedWithCode(0), "");
  // The signal's own disposition is back once the program is over.
  EXPECT_EQ(runProgram(1, argv, &recordingEntry), 7);
  struct sigaction now {};
  sigaction(SIGXFSZ, nullptr, &now);
  EXPECT_NE(now.sa_handler, SIG_IGN);
}

void sizeSignalSeen(int, siginfo_t*, void*) {}

// The caller's own action, with its flags and mask, is what it finds again.
TEST(ProgramEntry, TheCallersSizeSignalActionComesBackWhole) {
  setFatalErrorBoxEnabled(false);
  struct sigaction mine {};
  mine.sa_sigaction = &sizeSignalSeen;
  mine.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&mine.sa_mask);
  sigaddset(&mine.sa_mask, SIGUSR2);
  sigaddset(&mine.sa_mask, SIGALRM);
  struct sigaction outside {};
  ASSERT_EQ(sigaction(SIGXFSZ, &mine, &outside), 0);
  struct sigaction before {};
  sigaction(SIGXFSZ, nullptr, &before);
  char a0[] = "velmora";
  char* argv[] = {a0, nullptr};
  EXPECT_EQ(runProgram(1, argv, &recordingEntry), 7);
  struct sigaction after {};
  sigaction(SIGXFSZ, nullptr, &after);
  sigaction(SIGXFSZ, &outside, nullptr);
  EXPECT_EQ(after.sa_sigaction, &sizeSignalSeen);
  EXPECT_EQ(after.sa_flags, before.sa_flags);
  EXPECT_TRUE(after.sa_flags & SA_SIGINFO);
  for (int s = 1; s < NSIG; ++s) EXPECT_EQ(sigismember(&after.sa_mask, s), sigismember(&before.sa_mask, s)) << s;
}

TEST(ProgramEntry, RegisteredEntry) {
  ProgramEntry before = registeredProgramEntry();
  registerProgramEntry(&recordingEntry);
  EXPECT_EQ(registeredProgramEntry(), &recordingEntry);
  registerProgramEntry(before);
}

// A stub xdg-open on PATH that writes its arguments, one per line.
class OpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tk-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    log_ = dir_ / "args.txt";
    const auto stub = dir_ / "xdg-open";
    std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_.string() << "'; done\n";
    ::chmod(stub.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::string waitForLog() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(log_);
      std::stringstream ss;
      ss << in.rdbuf();
      if (!ss.str().empty()) return ss.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  std::filesystem::path dir_, log_;
  std::string oldPath_;
};

TEST_F(OpenerTest, PassesTheTargetAsOneArgumentWithoutAShell) {
  LinuxPlatform p;
  const std::string target = "/tmp/a file; rm -rf $HOME `x`.odt";
  EXPECT_TRUE(p.openWithDefaultProgram(target));
  EXPECT_EQ(waitForLog(), target + "\n");
}

TEST_F(OpenerTest, RefusesOptionLikeTargets) {
  LinuxPlatform p;
  for (const std::string t : {"-h", "--version", ""}) EXPECT_FALSE(p.openWithDefaultProgram(t)) << t;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(log_));
}

// The value of a "Sig...:" line of /proc/<pid>/status as the stub wrote it.
std::uint64_t statusMask(const std::string& status, const std::string& name) {
  const std::size_t at = status.find(name + ":");
  if (at == std::string::npos) return ~std::uint64_t(0);
  return std::stoull(status.substr(at + name.size() + 1), nullptr, 16);
}

std::uint64_t bit(int signal) { return std::uint64_t(1) << (signal - 1); }

// The opener starts as a fresh program would: what this program ignores or
// blocks for itself is not passed on to xdg-open and what it starts; an
// ignore it was started with (SIGPIPE here) is.
TEST_F(OpenerTest, TheOpenerStartsWithDefaultSignalsAndNoneBlocked) {
  // grep reads its own state, in one write once it ends (a shell may block
  // or ignore signals of its own while it waits).
  std::ofstream(dir_ / "xdg-open") << "#!/bin/bash\nexec grep -E '^Sig(Ign|Blk):' /proc/self/status > '"
                                   << log_.string() << "'\n";
  const int ignored[] = {SIGXFSZ, SIGHUP, SIGPIPE};
  const int blocked[] = {SIGUSR1, SIGTERM};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous[std::size(ignored)];
  for (std::size_t i = 0; i < std::size(ignored); ++i) sigaction(ignored[i], &ignore, &previous[i]);
  sigset_t block, oldMask;
  sigemptyset(&block);
  for (const int s : blocked) sigaddset(&block, s);
  pthread_sigmask(SIG_BLOCK, &block, &oldMask);
  LinuxPlatform p;
  const bool started = p.openWithDefaultProgram("/tmp/board.velm");
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  for (std::size_t i = 0; i < std::size(ignored); ++i) sigaction(ignored[i], &previous[i], nullptr);
  ASSERT_TRUE(started);
  const std::string status = waitForLog();
  ASSERT_NE(status, "");
  for (const int s : {SIGXFSZ, SIGHUP}) {
    EXPECT_EQ(statusMask(status, "SigIgn") & bit(s), 0u) << strsignal(s) << "\n" << status;
  }
  EXPECT_NE(statusMask(status, "SigIgn") & bit(SIGPIPE), 0u) << status;
  EXPECT_EQ(statusMask(status, "SigBlk"), 0u) << status;
}

TEST(Platform, ApplicationInstallsItsServices) {
  setFatalErrorBoxEnabled(false);
  // Never the real home folder.
  const auto data = std::filesystem::temp_directory_path() / ("tk-xdg-" + std::to_string(getpid()));
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  {
    Application app;
    EXPECT_EQ(&platform(), &app.platformServices());
    const std::string folder = platform().userDataFolder("velmora-test", "app");
    EXPECT_EQ(folder, (data / "velmora-test" / "app").string() + "/");
    app.setClipboardText(U"zażółć");
    EXPECT_EQ(app.clipboardText(), U"zażółć");
  }
  EXPECT_EQ(platform().userDataFolder("velmora-test", "app"), "");
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace tk
