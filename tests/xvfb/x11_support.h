#pragma once

// What the X tests share. tools/run-xvfb-tests runs them: it sets
// VELMORA_XVFB=1 and DISPLAY to the server it started. Elsewhere they skip.

#include <gtest/gtest.h>

namespace velmora::test {

// The X server a test draws on.
enum class SerwerX {
  Skryptu,  // the script's, named by DISPLAY
  Wlasny,   // one the test starts itself, so DISPLAY may be unset
};

bool podXvfb(SerwerX serwer = SerwerX::Skryptu);

}  // namespace velmora::test

// Skips the test outside tools/run-xvfb-tests; the argument, when given, is
// the SerwerX the test draws on.
#define WYMAGA_XVFB(...)                                                                                \
  do {                                                                                                  \
    if (!::velmora::test::podXvfb(__VA_ARGS__)) GTEST_SKIP() << "runs under tools/run-xvfb-tests only"; \
  } while (0)
