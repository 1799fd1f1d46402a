#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/zasoby.h"
#include "toolkit/base/logger.h"
#include "toolkit/gui/app/entry.h"
#include "ui/glowne_okno.h"
#include "ui/uruchomienie.h"

namespace velmora {

namespace {

// Why no display was found: none named, or which named ones did not open.
std::string opisBrakuEkranu() {
  std::vector<std::string> nieotwarte;
  for (const char* zmienna : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* ekran = std::getenv(zmienna);
    if (ekran && *ekran) nieotwarte.push_back("\"" + std::string(ekran) + "\" (" + zmienna + ")");
  }
  if (nieotwarte.empty()) return "none was found (DISPLAY and WAYLAND_DISPLAY are not set)";
  if (nieotwarte.size() == 1) return "the display " + nieotwarte[0] + " could not be opened";
  return "the displays " + nieotwarte[0] + " and " + nieotwarte[1] + " could not be opened";
}

}  // namespace

// The program's entry, called once by the toolkit's start-up on the
// user-interface thread; its result is the exit code.
int uruchomProgram(const std::vector<std::string>& argumenty) {
  // Without a display SDL falls back to its off-screen driver: a window no one
  // can see or close. A driver asked for by name (tests, tools) is taken as is.
  const char* sterownik = SDL_GetCurrentVideoDriver();
  const char* wybrany = std::getenv("SDL_VIDEODRIVER");
  if ((!wybrany || !*wybrany) && sterownik &&
      (std::strcmp(sterownik, "offscreen") == 0 || std::strcmp(sterownik, "dummy") == 0)) {
    std::fprintf(stderr, "Velmora needs a graphical display, and %s.\n", opisBrakuEkranu().c_str());
    return 1;
  }
  // Without a sink the logger drops everything; warnings and errors go to standard error.
  tk::Logger::instance().setSink([](tk::LogLevel, std::string_view tekst) {
    std::fprintf(stderr, "velmora: %.*s\n", int(tekst.size()), tekst.data());
  });
  // The window comes up at once and a project arrives when read.
  GlowneOkno::ustawWczytywanieWTle(true);
  return przebiegProgramu(argumenty, zasobyWbudowane());
}

}  // namespace velmora

TK_PROGRAM_ENTRY(velmora::uruchomProgram);
