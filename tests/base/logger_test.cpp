/*
 * Checks the process-wide logger: messages below the threshold are dropped, logging with no sink
 * does nothing, and messages from several threads arrive whole while the sink is swapped. Both
 * tests use the shared tk::Logger::instance(), so each clears the sink when it finishes, and the
 * first test restores the Warning threshold it lowered.
 */
#include "toolkit/base/logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Logger, DropsBelowThresholdAndWithoutSink) {
  auto& logger = tk::Logger::instance();
  logger.setSink({});
  tk::logError("nowhere");  // no sink: nothing happens, nothing crashes
  std::vector<std::string> seen;
  logger.setSink([&](tk::LogLevel, std::string_view m) { seen.emplace_back(m); });
  // At the starting threshold only the warning and error calls get through, as the expected vector
  // shows; Debug and Info are dropped until the threshold is lowered.
  tk::logDebug("debug");
  tk::logInfo("info");
  tk::logWarning("warning");
  tk::logError("error");
  logger.setThreshold(tk::LogLevel::Debug);
  tk::logDebug("traced");
  logger.setThreshold(tk::LogLevel::Warning);
  logger.setSink({});
  EXPECT_EQ(seen, (std::vector<std::string>{"warning", "error", "traced"}));
}

// The loading thread logs while the user-interface thread may swap the sink.
TEST(Logger, MessagesFromOtherThreadsReachTheSinkWhole) {
  auto& logger = tk::Logger::instance();
  std::vector<std::string> first, second;
  logger.setSink([&](tk::LogLevel, std::string_view m) { first.emplace_back(m); });
  constexpr int kThreads = 3, kMessages = 200;
  std::atomic<bool> go{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&go] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kMessages; ++i) tk::logWarning("message from a loading thread");
    });
  }
  // Releasing all writers at once makes the sink swap below race with their logging.
  go = true;
  logger.setSink([&](tk::LogLevel, std::string_view m) { second.emplace_back(m); });
  for (auto& w : writers) w.join();
  logger.setSink({});
  // Each message lands in either first or second, so the sum shows none was lost or duplicated,
  // and the loop below shows none was cut short.
  EXPECT_EQ(first.size() + second.size(), std::size_t(kThreads * kMessages));
  for (const auto* seen : {&first, &second})
    for (const std::string& m : *seen) EXPECT_EQ(m, "message from a loading thread");
}

}  // namespace
