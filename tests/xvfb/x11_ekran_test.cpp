// Under a real X server of its own screen size: every window the toolbar
// opens lies wholly on the screen, frame included. Skipped elsewhere.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/zasoby.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "ui/glowne_okno.h"
#include "ui/uruchomienie.h"
#include "x11_support.h"

// The process environment, passed on as is to the spawned X server.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An Xvfb of the given screen size for the test's life; the display name
// is empty when it did not start.
class WlasnyXvfb {
 public:
  // The server gets -displayfd 3 with the pipe's write end duplicated onto descriptor 3, so it
  // writes its display number into the pipe; its stdout and stderr go to /dev/null.
  explicit WlasnyXvfb(const std::string& ekran) {
    int rura[2];
    if (::pipe(rura) != 0) return;
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_adddup2(&akcje, rura[1], 3);
    posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 2, "/dev/null", O_WRONLY, 0);
    // The screen argument appends the depth: "1600x900" becomes "1600x900x24".
    std::string nazwa = "Xvfb", fd = "-displayfd", trzy = "3", s = "-screen", zero = "0", rozmiar = ekran + "x24",
                nl = "-nolisten", tcp = "tcp";
    // argv points into these local strings, which stay alive until the spawn returns.
    char* argv[] = {nazwa.data(),   fd.data(), trzy.data(), s.data(), zero.data(),
                    rozmiar.data(), nl.data(), tcp.data(),  nullptr};
    const int blad = ::posix_spawnp(&pid_, "Xvfb", &akcje, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akcje);
    ::close(rura[1]);
    if (blad != 0) {
      // A pid of 0 makes the destructor skip the kill and the wait.
      pid_ = 0;
      ::close(rura[0]);
      return;
    }
    std::string numer;
    char c = 0;
    while (::read(rura[0], &c, 1) == 1 && c != '\n') numer += c;
    ::close(rura[0]);
    if (!numer.empty()) display_ = ":" + numer;
  }
  // SIGTERM, followed by waitpid so the child is reaped before the next case starts its own
  // server.
  ~WlasnyXvfb() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

struct Przypadek {
  const char* ekran;
  int dpi;
  const char* font;  // empty: the theme's
  int rozmiarFonta;  // 0: the theme's
};

struct Wynik {
  std::string okno;
  tk::Rect ramka;
  tk::Rect ekran;
};

// The results and errors are filled in by otworzKazde while the program runs inside runProgram,
// and the test reads them after it returns.
std::vector<Wynik> gWyniki;
std::vector<std::string> gBledy;

// Lets the X server and the window manager catch up.
void odczekaj() {
  // Fifteen rounds of processing with 20 ms sleeps, so at least 300 ms.
  for (int i = 0; i < 15; ++i) {
    tk::Application::instance().runUntilIdle();
    std::this_thread::sleep_for(20ms);
  }
}

// A left press and release at the centre of the widget's visible rectangle, delivered straight to
// the window.
void kliknij(tk::Window& okno, tk::Widget& w) {
  const tk::Rect r = w.visibleRect();
  tk::MouseEvent e;
  e.x = r.x + r.w / 2;
  e.y = r.y + r.h / 2;
  e.button = tk::MouseButton::Left;
  e.action = tk::MouseAction::Press;
  e.buttons = tk::buttonBit(tk::MouseButton::Left);
  tk::Application::instance().deliverMouse(&okno, e);
  e.action = tk::MouseAction::Release;
  e.buttons = 0;
  tk::Application::instance().deliverMouse(&okno, e);
}

// The frame as it lies on the screen: the client's place and the borders
// the window manager reports (none without one).
tk::Rect ramka(const tk::Window& w) {
  int x = 0, y = 0, gora = 0, lewa = 0, dol = 0, prawa = 0;
  SDL_GetWindowPosition(w.sdlWindow(), &x, &y);
  // When SDL cannot report the borders, the frame is taken to be the client area alone.
  if (SDL_GetWindowBordersSize(w.sdlWindow(), &gora, &lewa, &dol, &prawa) != 0) gora = lewa = dol = prawa = 0;
  // With the client at 100,80 sized 400x300 and borders top 20, left 2, bottom 2, right 2, the
  // frame is 98,60 at 404x322.
  return {x - lewa, y - gora, w.size().w + lewa + prawa, w.size().h + gora + dol};
}

// Clicks each toolbar button that opens a window and notes where it lies.
void otworzKazde(GlowneOkno& g) {
  tk::Window* glowne = g.okno();
  odczekaj();
  // The main window is recorded first, so a full run records ten entries: it and the nine buttons.
  gWyniki.push_back({"main window", ramka(*glowne), glowne->usableScreenArea()});
  for (const char* id : {"ibWczytajProjekt", "ibZapiszProjektJako", "ibOProjekcie", "ibStatystyki", "ibAktywnosci",
                         "ibNowyWpis", "ibKonfiguracja", "ibOProgramie", "ibPomoc"}) {
    tk::Widget* przycisk = g.findById(id);
    if (!przycisk) {
      gBledy.push_back(std::string("no button ") + id);
      continue;
    }
    kliknij(*glowne, *przycisk);
    odczekaj();
    tk::Window* nowe = nullptr;
    // The window taken is the last open window other than the main one.
    for (const auto& w : tk::Application::instance().windows())
      if (w.get() != glowne && w->isOpen()) nowe = w.get();
    if (!nowe) {
      gBledy.push_back(std::string("no window from ") + id);
      continue;
    }
    gWyniki.push_back({id, ramka(*nowe), nowe->usableScreenArea()});
    // Each window is closed before the next click, so the next search finds only the window that
    // click opened.
    nowe->close();
    odczekaj();
  }
  // Closing the main window ends the program run, so runProgram returns to the test.
  glowne->close();
}

int wejscie(const std::vector<std::string>& argumenty) {
  OpcjeUruchomienia opcje;
  opcje.przedPetla = otworzKazde;
  return przebiegProgramu(argumenty, zasobyWbudowane(), opcje);
}

TEST(X11Ekran, KazdeOknoPaskaNarzedziLezyNaEkranie) {
  WYMAGA_XVFB(test::SerwerX::Wlasny);
  const Przypadek przypadki[] = {{"1600x900", 120, "DejaVu Serif", 12}, {"1024x768", 96, "", 0}};
  // An unset variable is saved as an empty string, and that empty string is what gets restored.
  const std::string staryDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  const std::string stareDane = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.ekran) + " at DPI " + std::to_string(p.dpi));
    WlasnyXvfb xvfb(p.ekran);
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    // The data folder is named after the process id, and the program reads its configuration from
    // a fixed subpath inside it.
    const fs::path dane = fs::temp_directory_path() / ("velmora-ekran-" + std::to_string(::getpid()));
    fs::create_directories(dane / "tusnelvor" / "velmora");
    {
      std::ofstream konf(dane / "tusnelvor" / "velmora" / "velmora.conf");
      konf << "{\"file\": {\"format\": \"velmoraconfig\", \"program_version\": \"1.0\", \"version\": 1},\n"
           << " \"language\": \"en\",\n \"gui\": {\"dpi\": " << p.dpi;
      // The font fields are written only when the case sets them, so an empty font and a size of 0
      // leave the theme's values in place.
      if (*p.font) konf << ", \"font_face\": \"" << p.font << "\"";
      if (p.rozmiarFonta) konf << ", \"font_size\": " << p.rozmiarFonta;
      konf << "}}\n";
    }
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("XDG_DATA_HOME", dane.c_str(), 1);
    gWyniki.clear();
    gBledy.clear();
    std::string program = "velmora";
    char* argv[] = {program.data(), nullptr};
    EXPECT_EQ(tk::runProgram(1, argv, &wejscie), 0);
    ::setenv("DISPLAY", staryDisplay.c_str(), 1);
    ::setenv("XDG_DATA_HOME", stareDane.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dane, ec);

    for (const std::string& b : gBledy) ADD_FAILURE() << b;
    EXPECT_EQ(gWyniki.size(), 10u);
    for (const Wynik& w : gWyniki) {
      const tk::Rect& r = w.ramka;
      EXPECT_FALSE(w.ekran.empty()) << w.okno;
      // The whole frame, borders included, must lie inside the usable screen area the window
      // reports.
      EXPECT_TRUE(w.ekran.contains(r)) << w.okno << ": frame " << r.x << "," << r.y << " " << r.w << "x" << r.h
                                       << " on " << w.ekran.w << "x" << w.ekran.h;
      std::printf("%s %s: frame %d,%d %dx%d\n", p.ekran, w.okno.c_str(), r.x, r.y, r.w, r.h);
    }
  }
}

}  // namespace
}  // namespace velmora
