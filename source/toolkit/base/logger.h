#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace tk {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The program's logger. Messages below the threshold (warning by default) are
// dropped; the rest go to the sink, and there is no sink by default.
// Threads: any call may come from any thread; the sink is called under a lock,
// one message at a time.
class Logger {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static Logger& instance();

  void setThreshold(LogLevel level) { threshold_.store(level, std::memory_order_relaxed); }
  LogLevel threshold() const { return threshold_.load(std::memory_order_relaxed); }
  void setSink(Sink sink);

  void log(LogLevel level, std::string_view message);
  bool enabled(LogLevel level) const { return level >= threshold() && hasSink_.load(std::memory_order_relaxed); }

 private:
  std::atomic<LogLevel> threshold_{LogLevel::Warning};
  std::atomic<bool> hasSink_{false};
  // Recursive: a sink may log.
  std::recursive_mutex sinkLock_;
  Sink sink_;
};

inline void logDebug(std::string_view m) { Logger::instance().log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { Logger::instance().log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { Logger::instance().log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { Logger::instance().log(LogLevel::Error, m); }

}  // namespace tk
