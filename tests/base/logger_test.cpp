#include "toolkit/base/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Logger, DropsBelowThresholdAndWithoutSink) {
  auto& logger = tk::Logger::instance();
  logger.setSink({});
  tk::logError("nowhere");  // no sink: nothing happens, nothing crashes
  std::vector<std::string> seen;
  logger.setSink([&](tk::LogLevel, std::string_view m) { seen.emplace_back(m); });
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

}  // namespace
