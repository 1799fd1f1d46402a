/*
 * LogCapture lowers the logger threshold to Debug and stores each message in `lines` while it
 * lives; its destructor removes the sink and sets the threshold to Warning.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/logger.h"

namespace velmora::test {

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    tk::Logger::instance().setThreshold(tk::LogLevel::Debug);
    tk::Logger::instance().setSink([this](tk::LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() {
    tk::Logger::instance().setSink(nullptr);
    tk::Logger::instance().setThreshold(tk::LogLevel::Warning);
  }
  // The lines holding `text`.
  int count(std::string_view text) const {
    // Counts the lines that contain the text, not the occurrences within a line.
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  bool has(std::string_view text) const { return count(text) > 0; }
  std::vector<std::string> lines;
};

}  // namespace velmora::test
