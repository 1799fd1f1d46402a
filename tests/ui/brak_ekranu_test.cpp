// Without a display the program ends at once and says why: that none is set,
// or which one it could not open.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct Wynik {
  int kod = -1;
  std::string wyjscie;
};

// The program itself, with only the displays given (an empty one is left out)
// and no driver asked for by name.
Wynik uruchomBezEkranu(const std::string& display, const std::string& wayland) {
  const char* katalog = std::getenv("VELMORA_BUILD_DIR");
  if (!katalog) return {};
  // Wayland looks for its socket here; an empty folder of our own has none.
  const fs::path runtime = fs::temp_directory_path() / ("velmora-bez-ekranu-" + std::to_string(::getpid()));
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  std::string polecenie =
      "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY TK_FATAL_ERROR_BOX=0 XDG_RUNTIME_DIR='" + runtime.string() +
      "'";
  if (!display.empty()) polecenie += " DISPLAY='" + display + "'";
  if (!wayland.empty()) polecenie += " WAYLAND_DISPLAY='" + wayland + "'";
  // Under AddressSanitizer: the leftovers D-Bus keeps on purpose are the X
  // tests' suppressions too.
  if (const char* zrodla = std::getenv("VELMORA_SOURCE_DIR"))
    polecenie +=
        " LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=" + std::string(zrodla) + "/tools/lsan-x11.supp\"";
  // A display the machine does have after all must not keep the test waiting.
  polecenie += " timeout 60 '" + std::string(katalog) + "/source/app/velmora' 2>&1";
  Wynik w;
  FILE* p = ::popen(polecenie.c_str(), "r");
  if (!p) return w;
  char bufor[512];
  for (std::size_t n; (n = std::fread(bufor, 1, sizeof bufor, p)) > 0;) w.wyjscie.append(bufor, n);
  const int status = ::pclose(p);
  w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(runtime);
  return w;
}

// An X display number no server on this machine listens on.
std::string martwyDisplay() {
  for (int n = 7391;; ++n) {
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
  }
}

TEST(BrakEkranu, KomunikatMowiKtoregoEkranuNieUdaloSieOtworzyc) {
  ASSERT_NE(std::getenv("VELMORA_BUILD_DIR"), nullptr) << "the program is looked for in VELMORA_BUILD_DIR";
  const std::string x = martwyDisplay();
  const std::string w = "velmora-no-compositor";
  const std::string poczatek = "Velmora needs a graphical display, and ";
  struct Przypadek {
    const char* nazwa;
    std::string display, wayland, tekst;
  } przypadki[] = {
      {"neither set", "", "", "none was found (DISPLAY and WAYLAND_DISPLAY are not set)."},
      {"dead X display", x, "", "the display \"" + x + "\" (DISPLAY) could not be opened."},
      {"Wayland display without a compositor", "", w,
       "the display \"" + w + "\" (WAYLAND_DISPLAY) could not be opened."},
      {"both", x, w, "the displays \"" + w + "\" (WAYLAND_DISPLAY) and \"" + x + "\" (DISPLAY) could not be opened."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const Wynik wynik = uruchomBezEkranu(p.display, p.wayland);
    EXPECT_EQ(wynik.kod, 1) << wynik.wyjscie;
    EXPECT_NE(("\n" + wynik.wyjscie).find("\n" + poczatek + p.tekst + "\n"), std::string::npos)
        << "wanted: " << poczatek << p.tekst << "\ngot:\n"
        << wynik.wyjscie;
  }
}

}  // namespace
}  // namespace velmora
