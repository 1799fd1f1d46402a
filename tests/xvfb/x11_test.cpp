// Under a real X server (Xvfb, started by tools/run-xvfb-tests): signals that
// end the program, and X protocol errors that must not. Skipped elsewhere.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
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
#include "toolkit/gui/widgets/buttons.h"
#include "ui/glowne_okno.h"
#include "ui/okno_konfiguracja.h"
#include "ui/uruchomienie.h"
#include "x11_support.h"

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FolderTestu {
 public:
  FolderTestu() {
    sciezka_ =
        fs::temp_directory_path() / ("velmora-xvfb-" + std::to_string(::getpid()) + "-" + std::to_string(licznik_++));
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

// One error on its way when the application ends, after the given number of
// applications came and went in the process: SDL_Quit closes the connection
// and so reads it. Xlib's own handler would end the process with status 1.
// The child reports the errors it passed over, during the run and after.
void bladPrzyKoncu(int poprzednie) {
  auto otworzIZamknij = [](tk::Application& app) {
    tk::Window* okno = tk::Window::create(U"okno", nullptr, tk::kWindowResizable, 200, 100);
    okno->show();
    app.processEvents();
    void* polaczenie = test::polaczenieSdl(okno->sdlWindow());
    okno->close();
    app.processEvents();
    return polaczenie;
  };
  // A busy X server may turn a connection away, and SDL then falls back to
  // its off-screen driver: that start-up is tried again, as a user would.
  auto naX11 = [] {
    for (int proba = 0;; ++proba) {
      auto app = std::make_unique<tk::Application>();
      const char* sterownik = SDL_GetCurrentVideoDriver();
      if ((sterownik && std::strcmp(sterownik, "x11") == 0) || proba == 50) return app;
      app.reset();
      std::this_thread::sleep_for(20ms);
    }
  };
  for (int i = 0; i < poprzednie; ++i) {
    auto app = naX11();
    otworzIZamknij(*app);
  }
  const std::uint64_t przed = tk::xErrorsIgnored();
  std::uint64_t wTrakcie = 0;
  {
    auto wskaznik = naX11();
    tk::Application& app = *wskaznik;
    void* polaczenie = otworzIZamknij(app);
    if (!test::wyslijDoNieistniejacegoOkna(polaczenie, true)) {
      std::fprintf(stderr, "no request sent: %s\n", SDL_GetError());
      std::_Exit(2);
    }
    wTrakcie = tk::xErrorsIgnored() - przed;
    // Nothing reads the connection before SDL_Quit: no window is left.
    test::wyslijDoNieistniejacegoOkna(polaczenie, false);
  }
  std::fprintf(stderr, "passed over: %llu during the run, %llu at the end\n", static_cast<unsigned long long>(wTrakcie),
               static_cast<unsigned long long>(tk::xErrorsIgnored() - przed - wTrakcie));
  std::_Exit(0);
}

TEST(X11Bledy, BladWDrodzePrzyKoncuAplikacjiNieKonczyProcesu) {
  WYMAGA_XVFB();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int poprzednie : {0, 1, 2}) {
    SCOPED_TRACE("applications before: " + std::to_string(poprzednie));
    EXPECT_EXIT(bladPrzyKoncu(poprzednie), testing::ExitedWithCode(0),
                "X protocol error ignored: error 3, request 25\\..*"
                "passed over: 1 during the run, 1 at the end");
  }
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

// This process's environment with the given "NAME=value" entries in place of
// their namesakes.
std::vector<std::string> srodowiskoZ(const std::vector<std::string>& zmiany) {
  std::vector<std::string> wynik = zmiany;
  for (char** e = environ; *e; ++e) {
    const std::string_view wpis = *e;
    bool zastapiony = false;
    for (const std::string& z : zmiany)
      zastapiony = zastapiony || wpis.substr(0, z.find('=') + 1) == z.substr(0, z.find('=') + 1);
    if (!zastapiony) wynik.emplace_back(wpis);
  }
  return wynik;
}

std::vector<char*> wskazniki(std::vector<std::string>& teksty) {
  std::vector<char*> w;
  for (auto& t : teksty) w.push_back(t.data());
  w.push_back(nullptr);
  return w;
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
    std::vector<std::string> srodowisko = srodowiskoZ({"XDG_DATA_HOME=" + folder.sciezka().string()});
    std::vector<char*> env = wskazniki(srodowisko);
    std::string sciezkaProgramu = program;
    char* argv[] = {sciezkaProgramu.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program, nullptr, nullptr, argv, env.data()), 0);
    // Ready once the handler is in place and the window had time to show.
    const auto poczatek = std::chrono::steady_clock::now();
    while (!lapie(pid, sygnal) && std::chrono::steady_clock::now() - poczatek < 20s) std::this_thread::sleep_for(20ms);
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

// ---- start-up time

#if defined(__SANITIZE_ADDRESS__)
constexpr double kLimitPierwszejKlatkiMs = 4000;
#else
constexpr double kLimitPierwszejKlatkiMs = 1000;
#endif

// Starts the program with the frame timer of tools/first-frame-time and
// gives the time of its first frame on screen (ms from the launch), or -1
// when none came within 20 s. The program is ended by SIGTERM afterwards.
double pierwszaKlatka(const std::vector<std::string>& argumenty, const fs::path& dane) {
  const char* program = std::getenv("VELMORA_PROGRAM");
  const char* podkladka = std::getenv("VELMORA_FRAME_SHIM");
  if (!program || !podkladka) return -1;
  timespec teraz{};
  ::clock_gettime(CLOCK_REALTIME, &teraz);
  const long long t0 = static_cast<long long>(teraz.tv_sec) * 1000000000LL + teraz.tv_nsec;
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The preloaded timer comes before the sanitizer's runtime in a sanitizer build.
  std::vector<std::string> srodowisko = srodowiskoZ(
      {"XDG_DATA_HOME=" + dane.string(), "LD_PRELOAD=" + std::string(podkladka), "FIRST_FRAME_T0=" + std::to_string(t0),
       "ASAN_OPTIONS=" + std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0"});
  std::vector<char*> env = wskazniki(srodowisko);
  std::vector<std::string> arg = {program};
  arg.insert(arg.end(), argumenty.begin(), argumenty.end());
  std::vector<char*> argv = wskazniki(arg);
  int rura[2];
  if (::pipe(rura) != 0) return -1;
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_adddup2(&akcje, rura[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&akcje, rura[0]);
  pid_t pid = 0;
  const int blad = ::posix_spawn(&pid, program, &akcje, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&akcje);
  ::close(rura[1]);
  if (blad != 0) {
    ::close(rura[0]);
    return -1;
  }
  std::string wyjscie;
  double ms = -1;
  const auto koniec = std::chrono::steady_clock::now() + 20s;
  while (ms < 0 && std::chrono::steady_clock::now() < koniec) {
    pollfd p{rura[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char bufor[512];
    const ssize_t n = ::read(rura[0], bufor, sizeof bufor);
    if (n <= 0) break;
    wyjscie.append(bufor, std::size_t(n));
    const auto at = wyjscie.find("frame 1: ");
    if (at != std::string::npos && wyjscie.find(" ms", at) != std::string::npos)
      ms = std::atof(wyjscie.c_str() + at + 9);
  }
  ::close(rura[0]);
  ::kill(pid, SIGTERM);
  int status = 0;
  czekajNaKoniec(pid, 20s, status);
  return ms;
}

TEST(X11Uruchomienie, OknoZPustaTablicaSzybkoTakzeZProjektem) {
  WYMAGA_XVFB();
  const char* dane = std::getenv("VELMORA_TEST_DATA");
  ASSERT_TRUE(dane && *dane);
  // A gross regression only: machines differ, and CI shares its cores.
  for (const std::vector<std::string>& argumenty :
       {std::vector<std::string>{}, std::vector<std::string>{std::string(dane) + "/ui/tablica_40.velm"}}) {
    SCOPED_TRACE(argumenty.empty() ? "no project" : argumenty.front());
    // The best of three starts: a busy moment of the machine is no regression.
    double najlepszy = -1;
    for (int proba = 0; proba < 3 && !(najlepszy >= 0 && najlepszy < kLimitPierwszejKlatkiMs); ++proba) {
      FolderTestu folder;
      const double ms = pierwszaKlatka(argumenty, folder.sciezka());
      ASSERT_GE(ms, 0) << "no frame on screen";
      najlepszy = najlepszy < 0 ? ms : std::min(najlepszy, ms);
    }
    EXPECT_LT(najlepszy, kLimitPierwszejKlatkiMs);
    std::printf("first frame %.1f ms after the launch\n", najlepszy);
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

// The answer of `pytanie`, asked on the loop's thread; false when the loop
// did not get to it within 2 s.
bool naPetli(const std::function<bool()>& pytanie) {
  auto obietnica = std::make_shared<std::promise<bool>>();
  std::future<bool> wynik = obietnica->get_future();
  tk::Application::callOnUiThread([obietnica, pytanie] { obietnica->set_value(pytanie()); });
  return wynik.wait_for(2s) == std::future_status::ready && wynik.get();
}

// Asks until the answer is yes, at most 20 s.
bool czekajNaPetli(const std::function<bool()>& pytanie) {
  const auto koniec = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < koniec) {
    if (naPetli(pytanie)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The open modal windows, top last.
std::vector<tk::Window*> modalne() {
  std::vector<tk::Window*> wynik;
  for (const auto& w : tk::Application::instance().windows()) {
    if (w->isOpen() && w->isModal()) wynik.push_back(w.get());
  }
  return wynik;
}

bool modalneOTytulach(const std::vector<std::u32string>& tytuly) {
  std::vector<std::u32string> sa;
  for (tk::Window* w : modalne()) sa.push_back(w->caption());
  return sa == tytuly;
}

// The whole program in this process, with a modal window up when SIGTERM
// comes: that window closes as its Cancel would and the program ends as the
// window manager's close ends it, with status 0 and its configuration
// written; with unsaved changes the question stays until it is answered.
TEST(X11Sygnaly, SygnalPrzyOtwartymOknieModalnym) {
  WYMAGA_XVFB();
  const char* dane = std::getenv("VELMORA_TEST_DATA");
  ASSERT_TRUE(dane && *dane);
  tk::setFatalErrorBoxEnabled(false);
  enum class Okno { Ustawienia, BladWczytania, Pytanie };
  for (const Okno okno : {Okno::Ustawienia, Okno::BladWczytania, Okno::Pytanie}) {
    SCOPED_TRACE(int(okno));
    FolderTestu folder;
    ::setenv("XDG_DATA_HOME", folder.sciezka().c_str(), 1);
    const fs::path zepsuty = folder.sciezka() / "zepsuty.velm";
    std::ofstream(zepsuty) << "{ not json";
    std::vector<std::string> argumenty = {"velmora"};
    if (okno == Okno::BladWczytania) argumenty.push_back(zepsuty.string());

    tk::Application app;
    tk::TerminationSignals sygnaly;
    std::thread pomocnik;
    std::atomic<bool> koniec{false};
    bool pytanieCzekalo = false;
    std::function<void(Okno, const std::u32string&)> kroki;
    OpcjeUruchomienia opcje;
    opcje.przedPetla = [&](GlowneOkno& glowne) {
      if (okno == Okno::Ustawienia) glowne.pokazKonfiguracje();
      if (okno == Okno::Pytanie) {
        glowne.dokument().ustawNazwe(U"Zmieniona");
        glowne.dokument().oznaczZmodyfikowany();
        glowne.okno()->requestClose();
      }
      const std::u32string tytul = okno == Okno::Ustawienia      ? tk::tr("CONFIG_WIN_TITLE")
                                   : okno == Okno::BladWczytania ? tk::tr("MESSAGEBOX_TITLE_BUG")
                                                                 : tk::tr("MESSAGEBOX_TITLE_SAVE_DOCUMENT_QUESTION");
      pomocnik = std::thread([&, okno, tytul] {
        kroki(okno, tytul);
        // A loop that does not end fails the test instead of hanging it.
        for (int i = 0; i < 1000 && !koniec; ++i) std::this_thread::sleep_for(20ms);
        if (!koniec) tk::Application::callOnUiThread([] { tk::Application::instance().quit(99); });
      });
    };
    kroki = [&](Okno okno, const std::u32string& tytul) {
      if (!czekajNaPetli([&] { return modalneOTytulach({tytul}); })) return;
      ::kill(::getpid(), SIGTERM);
      if (okno != Okno::Pytanie) return;
      // Only the question waits, and it waits for the user.
      std::this_thread::sleep_for(500ms);
      pytanieCzekalo = czekajNaPetli([&] { return modalneOTytulach({tytul}); });
      naPetli([] {
        tk::Window* pytanie = tk::Application::instance().topModal();
        auto* nie = pytanie ? pytanie->mainWidget()->findById<tk::Button>("ACTION_NO") : nullptr;
        if (!nie) return false;
        const tk::Rect r = nie->visibleRect();
        tk::MouseEvent e;
        e.button = tk::MouseButton::Left;
        e.x = r.x + r.w / 2;
        e.y = r.y + r.h / 2;
        e.action = tk::MouseAction::Press;
        e.buttons = tk::buttonBit(e.button);
        tk::Application::instance().deliverMouse(pytanie, e);
        e.action = tk::MouseAction::Release;
        e.buttons = 0;
        tk::Application::instance().deliverMouse(pytanie, e);
        return true;
      });
    };
    const int wynik = przebiegProgramu(argumenty, zasobyWbudowane(), opcje);
    koniec = true;
    pomocnik.join();
    EXPECT_EQ(wynik, 0);
    EXPECT_TRUE(modalne().empty());
    EXPECT_EQ(pytanieCzekalo, okno == Okno::Pytanie);
    EXPECT_TRUE(fs::exists(folder.sciezka() / "tusnelvor" / "velmora" / "velmora.conf"));
  }
}

}  // namespace
}  // namespace velmora
