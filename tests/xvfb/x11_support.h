#pragma once

// What the X tests share. tools/run-xvfb-tests runs them: it sets
// VELMORA_XVFB=1 and DISPLAY to the server it started. Elsewhere they skip.

#include <gtest/gtest.h>

struct SDL_Window;

namespace velmora::test {

// The X server a test draws on.
enum class SerwerX {
  Skryptu,  // the script's, named by DISPLAY
  Wlasny,   // one the test starts itself, so DISPLAY may be unset
};

bool podXvfb(SerwerX serwer = SerwerX::Skryptu);

// SDL's own connection to the X server (a Display*), which `okno` is drawn
// over; null when it is not on SDL's X11 driver.
void* polaczenieSdl(SDL_Window* okno);

// Sends an event to a window id no client has: the server answers BadWindow.
// Without `czekaj` nothing waits for the answer, and it comes whenever Xlib
// next reads the connection.
bool wyslijDoNieistniejacegoOkna(void* polaczenie, bool czekaj);

}  // namespace velmora::test

// Skips the test outside tools/run-xvfb-tests; the argument, when given, is
// the SerwerX the test draws on.
#define WYMAGA_XVFB(...)                                                                                \
  do {                                                                                                  \
    if (!::velmora::test::podXvfb(__VA_ARGS__)) GTEST_SKIP() << "runs under tools/run-xvfb-tests only"; \
  } while (0)
