/*
 * Tests tk::Signal and the tk::Connection handles that connect returns. A signal calls its
 * listeners in connection order; assign replaces all of them with one, and a bool signal stops at
 * the first listener that returns true. Resetting, moving over or destroying a connection removes
 * its listener, while moving it hands the listener on, and a connection may outlive its signal.
 * Listeners may drop other listeners or emit again during an emission.
 */
#include "toolkit/base/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

TEST(Signal, AssignReplacesAndConnectAdds) {
  tk::Signal<void(int)> s;
  std::string log;
  const tk::Connection a = s.connect([&](int v) { log += "a" + std::to_string(v); });
  const tk::Connection b = s.connect([&](int v) { log += "b" + std::to_string(v); });
  s(1);
  // assign removes a and b as well, which is why a reports not connected even though it is still
  // in scope.
  s.assign([&](int v) { log += "c" + std::to_string(v); });
  s(2);
  EXPECT_EQ(log, "a1b1c2");
  EXPECT_FALSE(a.connected()) << "assign dropped it";
}

TEST(Signal, BoolSignalStopsAtFirstConsumer) {
  tk::Signal<bool()> s;
  int calls = 0;
  const tk::Connection c1 = s.connect([&] {
    ++calls;
    return false;
  });
  const tk::Connection c2 = s.connect([&] {
    ++calls;
    return true;
  });
  const tk::Connection c3 = s.connect([&] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(s());
  // c1 returned false, so c2 ran; c2 returned true, so c3 never ran, giving 2 calls.
  EXPECT_EQ(calls, 2);
  tk::Signal<bool()> none;
  // With no listeners, a bool signal returns false.
  EXPECT_FALSE(none());
}

TEST(Signal, ListenerMayDropOthersAndNest) {
  tk::Signal<void()> s;
  int second = 0;
  int depth = 0;
  tk::Connection c2;
  const tk::Connection c1 = s.connect([&] {
    c2.reset();
    // c1 drops c2 before c2's turn in the first emission, so c2 never runs; nested emissions bring
    // depth to 3.
    if (++depth < 3) s();
  });
  c2 = s.connect([&] { ++second; });
  s();
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(second, 0);
}

// How a connection stops: each way leaves the signal without its listener,
// and the connection's own state says so.
TEST(Connection, DisconnectsWhenItGoes) {
  struct Case {
    const char* name;
    void (*end)(tk::Connection&);
  };
  // In the last case the local takes the listener and is destroyed at once, leaving c moved-from.
  const Case cases[] = {
      {"reset", [](tk::Connection& c) { c.reset(); }},
      {"move-assigned over", [](tk::Connection& c) { c = tk::Connection(); }},
      {"moved away and destroyed", [](tk::Connection& c) { tk::Connection taken = std::move(c); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    tk::Signal<void()> s;
    int calls = 0;
    tk::Connection c = s.connect([&] { ++calls; });
    s();
    EXPECT_TRUE(c.connected());
    k.end(c);
    s();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.connected());
    EXPECT_TRUE(s.empty());
  }
}

TEST(Connection, DisconnectsOnDestructionAndMoveKeepsIt) {
  tk::Signal<void(int)> s;
  std::string log;
  {
    tk::Connection first = s.connect([&](int v) { log += "a" + std::to_string(v); });
    tk::Connection moved = std::move(first);
    // The moved-from handle reports not connected, while moved keeps the listener until the block
    // ends.
    EXPECT_FALSE(first.connected());
    s(1);
  }
  s(2);
  EXPECT_EQ(log, "a1");
  EXPECT_EQ(s.size(), 0u);
}

TEST(Connection, MoveAssignDropsTheListenerItHeld) {
  tk::Signal<void()> s;
  std::string log;
  tk::Connection c = s.connect([&] { log += "a"; });
  // The assignment disconnects the listener c held, so only the b listener remains.
  c = s.connect([&] { log += "b"; });
  s();
  EXPECT_EQ(log, "b");
  EXPECT_EQ(s.size(), 1u);
}

TEST(Connection, MayOutliveTheSignal) {
  auto token = std::make_shared<int>(0);
  tk::Connection c;
  {
    tk::Signal<void()> s;
    c = s.connect([token] { ++*token; });
    s();
  }
  EXPECT_FALSE(c.connected());
  // A use count of 1 shows that destroying the signal released the listener and its captured copy
  // of token.
  EXPECT_EQ(token.use_count(), 1) << "the listener went with the signal";
  c.reset();  // nothing left to disconnect
  EXPECT_EQ(*token, 1);
}

// A listener whose connection dies during an emission is not called again,
// not even by the emissions nested in it; the one running finishes safely.
TEST(Connection, DiesDuringNestedEmission) {
  tk::Signal<void(int)> s;
  std::string log;
  auto self = std::make_unique<tk::Connection>();
  *self = s.connect([&](int depth) {
    log += "a" + std::to_string(depth);
    if (depth == 0) {
      s(1);
      self.reset();  // destroys the connection of the listener running now
      s(2);
      log += "!";  // captures still usable: the emission holds the listener
    }
  });
  const tk::Connection b = s.connect([&](int depth) { log += "b" + std::to_string(depth); });
  s(0);
  // a0 emits s(1), which gives a1 and then b1; a then destroys its own connection, so s(2) reaches
  // only b2. "!" follows, and the outer emission goes on to b0. Later emissions such as s(3) reach
  // only b.
  EXPECT_EQ(log, "a0a1b1b2!b0");
  s(3);
  EXPECT_EQ(log, "a0a1b1b2!b0b3");
}

}  // namespace
