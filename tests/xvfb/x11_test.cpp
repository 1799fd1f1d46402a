// Under a real X server (Xvfb, started by tools/run-xvfb-tests): signals that
// end the program, and X protocol errors that must not. Skipped elsewhere.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/zasoby.h"
#include "core/dokument.h"
#include "core/konfiguracja.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/platform_linux.h"
#include "toolkit/gui/app/window.h"
#include "ui/glowne_okno.h"
#include "ui/uruchomienie.h"

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool podXvfb() {
  const char* x = std::getenv("VELMORA_XVFB");
  const char* d = std::getenv("DISPLAY");
  return x && std::strcmp(x, "1") == 0 && d && *d;
}

#define WYMAGA_XVFB()                                                      \
  do {                                                                     \
    if (!podXvfb()) GTEST_SKIP() << "runs under tools/run-xvfb-tests only"; \
  } while (0)

class FolderTestu {
 public:
  FolderTestu() {
    sciezka_ = fs::temp_directory_path() / ("velmora-xvfb-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(licznik_++));
    fs::remove_all(sciezka_);
    fs::create_directories(sciezka_);
  }
  ~FolderTestu() {
    std::error_code ec;
    fs::remove_all(sciezka_, ec);
  }
  const fs::path& sciezka() const { return sciezka_; }

 private:
  static inline int licznik_ = 0;
  fs::path sciezka_;
};

// ---- X protocol errors

// Xlib's functions from the copy SDL loaded.
template <typename F>
F xlib(const char* nazwa) {
  void* h = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!h) return nullptr;
  F f = reinterpret_cast<F>(::dlsym(h, nazwa));
  ::dlclose(h);
  return f;
}

TEST(X11Bledy, BladProtokoluLogowanyProgramDzialaDalej) {
  WYMAGA_XVFB();
  tk::Application app;
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  tk::Window* okno = tk::Window::create(U"okno", nullptr, tk::kWindowResizable, 200, 100);
  okno->show();
  app.processEvents();
  // A request on a window that does not exist: BadWindow, which Xlib's own
  // handler would end the process for.
  using Otworz = void* (*)(const char*);
  using Zniszcz = int (*)(void*, unsigned long);
  using Synchronizuj = int (*)(void*, int);
  using Zamknij = int (*)(void*);
  auto otworz = xlib<Otworz>("XOpenDisplay");
  auto zniszcz = xlib<Zniszcz>("XDestroyWindow");
  auto synchronizuj = xlib<Synchronizuj>("XSync");
  auto zamknij = xlib<Zamknij>("XCloseDisplay");
  ASSERT_TRUE(otworz && zniszcz && synchronizuj && zamknij);
  void* polaczenie = otworz(nullptr);
  ASSERT_NE(polaczenie, nullptr);
  const std::uint64_t przed = tk::xErrorsIgnored();
  testing::internal::CaptureStderr();
  zniszcz(polaczenie, 0x3fffffffUL);
  synchronizuj(polaczenie, 0);
  const std::string log = testing::internal::GetCapturedStderr();
  zamknij(polaczenie);
  EXPECT_EQ(tk::xErrorsIgnored(), przed + 1);
  EXPECT_NE(log.find("X protocol error ignored: error 3, request 4"), std::string::npos) << log;
  // The windows go on working.
  okno->requestRedraw();
  app.processEvents();
  EXPECT_TRUE(okno->isOpen());
  okno->close();
  app.processEvents();
}

TEST(X11Bledy, TysiacOknaModalnegoGdyInnyWatekWysylaZdarzenia) {
  WYMAGA_XVFB();
  tk::Application app;
  tk::Window* glowne = tk::Window::create(U"glowne", nullptr, tk::kWindowResizable, 300, 200);
  glowne->show();
  app.processEvents();
  std::atomic<bool> koniec{false};
  std::atomic<int> wyslane{0};
  std::thread nadawca([&] {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    while (!koniec) {
      if (tk::Application::postEvent(e)) ++wyslane;
      std::this_thread::sleep_for(50us);
    }
  });
  const auto poczatek = std::chrono::steady_clock::now();
  int cykle = 0;
  for (; cykle < 1000; ++cykle) {
    tk::Window* dialog = tk::Window::create(U"dialog", glowne, tk::kWindowModal, 160, 80);
    dialog->show();
    app.processEvents();
    dialog->close();
    app.processEvents();
    if (std::chrono::steady_clock::now() - poczatek > 240s) break;
  }
  koniec = true;
  nadawca.join();
  app.processEvents();
  EXPECT_EQ(cykle, 1000);
  EXPECT_TRUE(glowne->isOpen());
  EXPECT_EQ(app.topModal(), nullptr);
  EXPECT_GT(wyslane.load(), 0);
  std::printf("1000 modal open/close cycles in %.1f s, %d events posted meanwhile, %llu X errors passed over\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - poczatek).count(), wyslane.load(),
              static_cast<unsigned long long>(tk::xErrorsIgnored()));
  glowne->close();
  app.processEvents();
}

// ---- signals

bool lapie(pid_t pid, int sygnal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string linia;
  while (std::getline(status, linia)) {
    if (linia.rfind("SigCgt:", 0) == 0) {
      const unsigned long long maska = std::stoull(linia.substr(7), nullptr, 16);
      return (maska >> (sygnal - 1)) & 1u;
    }
  }
  return false;
}

// Waits for the child at most `limit`; -1 when it did not end (it is then killed).
int czekajNaKoniec(pid_t pid, std::chrono::seconds limit, int& status) {
  const auto koniec = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < koniec) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return 0;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

TEST(X11Sygnaly, NiezmienionyProjektKonczySieZeStatusemZeroIZapisujeKonfiguracje) {
  WYMAGA_XVFB();
  const char* program = std::getenv("VELMORA_PROGRAM");
  ASSERT_TRUE(program && *program);
  for (const int sygnal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sygnal));
    FolderTestu folder;
    const std::string dane = "XDG_DATA_HOME=" + folder.sciezka().string();
    std::vector<std::string> srodowisko = {dane};
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) srodowisko.emplace_back(*e);
    }
    std::vector<char*> env;
    for (auto& s : srodowisko) env.push_back(s.data());
    env.push_back(nullptr);
    std::string sciezkaProgramu = program;
    char* argv[] = {sciezkaProgramu.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program, nullptr, nullptr, argv, env.data()), 0);
    // Ready once the handler is in place and the window had time to show.
    const auto poczatek = std::chrono::steady_clock::now();
    while (!lapie(pid, sygnal) && std::chrono::steady_clock::now() - poczatek < 20s)
      std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(lapie(pid, sygnal));
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(::kill(pid, sygnal), 0);
    int status = 0;
    ASSERT_EQ(czekajNaKoniec(pid, 20s, status), 0) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(folder.sciezka() / "tusnelvor" / "velmora" / "velmora.conf"));
  }
}

TEST(X11Sygnaly, ZmienionyProjektNajpierwPyta) {
  WYMAGA_XVFB();
  FolderTestu folder;
  ::setenv("XDG_DATA_HOME", folder.sciezka().c_str(), 1);
  tk::setFatalErrorBoxEnabled(false);
  tk::Application app;
  tk::TerminationSignals sygnaly;
  zarejestrujZasoby(zasobyWbudowane());
  tk::Translator::instance().setLanguage("en");
  Konfiguracja konf;
  ustawKonfiguracje(&konf);
  {
    GlowneOkno glowne(1000, 600, {"velmora"});
    glowne.pokaz();
    app.processEvents();
    glowne.dokument().ustawNazwe(U"Zmieniona");
    glowne.dokument().oznaczZmodyfikowany();
    auto pytania = [&] {
      int n = 0;
      for (const auto& w : app.windows()) n += w->isOpen() && w->isModal();
      return n;
    };
    for (int i = 0; i < 2; ++i) {
      ::kill(::getpid(), SIGTERM);
      const auto poczatek = std::chrono::steady_clock::now();
      while (pytania() == 0 && std::chrono::steady_clock::now() - poczatek < 5s) {
        app.processEvents();
        std::this_thread::sleep_for(10ms);
      }
      // A second signal while the question is up asks nothing more.
      EXPECT_EQ(pytania(), 1);
      ASSERT_NE(glowne.okno(), nullptr);
      EXPECT_TRUE(glowne.okno()->isOpen());
    }
  }
  app.processEvents();
  ustawKonfiguracje(nullptr);
}

}  // namespace
}  // namespace velmora
