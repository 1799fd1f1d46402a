#include "toolkit/base/signal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Signal, AssignReplacesAndConnectAdds) {
  tk::Signal<void(int)> s;
  std::string log;
  s.connect([&](int v) { log += "a" + std::to_string(v); });
  s.connect([&](int v) { log += "b" + std::to_string(v); });
  s(1);
  s.assign([&](int v) { log += "c" + std::to_string(v); });
  s(2);
  EXPECT_EQ(log, "a1b1c2");
}

TEST(Signal, BoolSignalStopsAtFirstConsumer) {
  tk::Signal<bool()> s;
  int calls = 0;
  s.connect([&] {
    ++calls;
    return false;
  });
  s.connect([&] {
    ++calls;
    return true;
  });
  s.connect([&] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(s());
  EXPECT_EQ(calls, 2);
  tk::Signal<bool()> none;
  EXPECT_FALSE(none());
}

TEST(Signal, ListenerMayDisconnectOthersAndNest) {
  tk::Signal<void()> s;
  int second = 0;
  int depth = 0;
  tk::Signal<void()>::Id id2 = 0;
  s.connect([&] {
    s.disconnect(id2);
    if (++depth < 3) s();
  });
  id2 = s.connect([&] { ++second; });
  s();
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(second, 0);
}

}  // namespace
