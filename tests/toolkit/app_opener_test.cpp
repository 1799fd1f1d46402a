// Opening with the default program: a run that fails, or an opener that cannot
// be started, ends in an error box naming the target and the reason.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/platform_linux.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/label.h"

namespace tk {
namespace {
using velmora::test::ToolkitFixture;
}  // namespace
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder as the whole PATH, with a stub xdg-open in it or none at all.
class OpenerFailureTest : public ToolkitFixture {
 protected:
  // Points PATH at a fresh folder named after the process id, so the only xdg-open the opener can
  // find is the stub written there, or none. The owner window is shown before any case because
  // each error box must come up with it as its parent.
  void SetUp() override {
    ToolkitFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("tk-opener-fail-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    // An unset PATH is saved as an empty string, so TearDown then sets PATH to empty rather than
    // unsetting it.
    oldPath_ = path ? path : "";
    ::setenv("PATH", dir_.c_str(), 1);
    owner_ = Window::create(U"owner", nullptr, 0, 300, 200);
    owner_->show();
    idle();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ToolkitFixture::TearDown();
    fs::remove_all(dir_);
  }

  // The stub's body runs under /bin/sh and then leaves a mark that it ran.
  void stub(const std::string& body) {
    const fs::path file = dir_ / "xdg-open";
    // The mark is written before the body runs, so it appears even when the body then fails or is
    // killed; the later tests poll for it to know the stub has started.
    std::ofstream(file) << "#!/bin/sh\nprintf x > '" << (dir_ / "ran").string() << "'\n" << body << "\n";
    ::chmod(file.c_str(), 0755);
  }

  // The error box once it is up (null after 5 s).
  Window* waitForBox() {
    // Polls for at most 5 s: each round processes pending events, looks for any open window
    // captioned Cannot open, then sleeps 10 ms.
    for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
      idle();
      for (const auto& w : app().windows()) {
        if (w->isOpen() && w->caption() == U"Cannot open") return w.get();
      }
      std::this_thread::sleep_for(10ms);
    }
    return nullptr;
  }

  static std::u32string boxText(Window* box) {
    auto* label = box->mainWidget()->findById<MultiLineLabel>("_messageText");
    // An empty text when the label is missing, so a wrong box fails the comparison instead of
    // dereferencing null.
    return label ? label->text() : U"";
  }

  fs::path dir_;
  std::string oldPath_;
  Window* owner_ = nullptr;
};

// The space, semicolon, $(...) and backticks would split the name or run touch if a shell read the
// target; the last checks of the first test require that no file x appears.
constexpr const char* kTarget = "/tmp/a report; $(touch x) `y`.pdf";

TEST_F(OpenerFailureTest, AFailedRunShowsTheTargetAndTheOpenersMessage) {
  struct Case {
    const char* name;
    const char* body;  // empty: no opener on PATH at all
    std::u32string reason;
  } cases[] = {
      {"message and status", "printf 'xdg-open: no method available for opening %s\\n' \"$1\" >&2\nexit 3",
       U"xdg-open: no method available for opening " + fromUtf8(kTarget)},
      {"browsers tried first",
       "echo 'xdg-open: 882: firefox: not found' >&2\necho 'xdg-open: 882: w3m: not found' >&2\n"
       "echo '  xdg-open: no method available  ' >&2\necho >&2\nexit 3",
       U"xdg-open: no method available"},
      {"status only", "exit 4", U"xdg-open ended with status 4."},
      {"killed", "kill -9 $$", U"xdg-open was ended by signal 9."},
      {"no opener", "",
       U"The program xdg-open, which opens files and addresses, could not be started: No such file or directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "xdg-open");
    if (*c.body) stub(c.body);
    // Every case, including the one where nothing can be started, must end in a box; only the
    // return value tells a failed start from a failed run.
    const bool started = app().openWithDefaultProgram(kTarget);
    EXPECT_EQ(started, *c.body != '\0');
    Window* box = waitForBox();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(boxText(box), U"The system could not open " + fromUtf8(kTarget) + U".\n\n" + c.reason);
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->parent(), owner_);
    // Return closes the box; it must be gone before the next case, since waitForBox accepts any
    // open box with that caption.
    key(box, SDLK_RETURN);
    EXPECT_FALSE(isOpenWindow(box));
  }
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(OpenerFailureTest, ASuccessfulRunShowsNothingEvenWhenItWritesToStandardError) {
  stub("echo 'gio: some warning' >&2\nexit 0");
  EXPECT_TRUE(app().openWithDefaultProgram(kTarget));
  // Waits up to 1 s for the stub to start, then runs the loop for about 300 ms so that a result,
  // had one been sent, would have been shown.
  for (int i = 0; i < 100 && !fs::exists(dir_ / "ran"); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(fs::exists(dir_ / "ran"));
  for (int i = 0; i < 30; ++i) {
    idle();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(app().windows().size(), 1u);
  EXPECT_EQ(app().topModal(), nullptr);
}

TEST_F(OpenerFailureTest, TheReasonIsInTheCurrentLanguage) {
  stub("exit 2");
  Translator::instance().setLanguage("pl");
  app().openWithDefaultProgram(kTarget);
  Window* box = nullptr;
  // Looks for any open modal window rather than the caption, because the caption is translated in
  // this test.
  for (int i = 0; i < 500 && !box; ++i) {
    idle();
    for (const auto& w : app().windows()) {
      if (w->isOpen() && w->isModal()) box = w.get();
    }
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->caption(), U"Nie można otworzyć");
  EXPECT_EQ(boxText(box),
            U"System nie mógł otworzyć " + fromUtf8(kTarget) + U".\n\nxdg-open zakończył działanie ze statusem 2.");
  Translator::instance().setLanguage("en");
}

// A failure that comes back after its application has gone shows nothing.
TEST_F(OpenerFailureTest, AFailureOfAPlatformThatIsGoneIsDropped) {
  // The stub sleeps 0.3 s before failing, so its result arrives after alone has been destroyed at
  // the end of the block below; the 600 ms wait covers that.
  stub("/bin/sleep 0.3\nexit 1");
  int shown = 0;
  {
    LinuxPlatform alone;
    alone.setOpenFailureHandler([&](const OpenFailure&) { ++shown; });
    EXPECT_TRUE(alone.openWithDefaultProgram(kTarget));
    for (int i = 0; i < 100 && !fs::exists(dir_ / "ran"); ++i) std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(600ms);
  idle();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(app().windows().size(), 1u);
}

}  // namespace
}  // namespace tk
