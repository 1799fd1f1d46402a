#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tk {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The program's logger. Messages below the threshold (warning by default) are
// dropped; the rest go to the sink, and there is no sink by default.
class Logger {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static Logger& instance();

  void setThreshold(LogLevel level) { threshold_ = level; }
  LogLevel threshold() const { return threshold_; }
  void setSink(Sink sink) { sink_ = std::move(sink); }

  void log(LogLevel level, std::string_view message);
  bool enabled(LogLevel level) const { return level >= threshold_ && static_cast<bool>(sink_); }

 private:
  LogLevel threshold_ = LogLevel::Warning;
  Sink sink_;
};

inline void logDebug(std::string_view m) { Logger::instance().log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { Logger::instance().log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { Logger::instance().log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { Logger::instance().log(LogLevel::Error, m); }

}  // namespace tk
