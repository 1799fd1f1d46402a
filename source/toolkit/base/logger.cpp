/*
 * Keeps one process-wide logger; its sink is replaced and called under the same recursive lock.
 */
#include "toolkit/base/logger.h"

namespace tk {

Logger& Logger::instance() {
  static Logger logger;
  return logger;
}

void Logger::setSink(Sink sink) {
  std::lock_guard<std::recursive_mutex> held(sinkLock_);
  sink_ = std::move(sink);
  hasSink_.store(static_cast<bool>(sink_), std::memory_order_relaxed);
}

void Logger::log(LogLevel level, std::string_view message) {
  if (!enabled(level)) return;
  std::lock_guard<std::recursive_mutex> held(sinkLock_);
  // Checked again under the lock, since setSink may clear the sink after enabled() passed.
  if (sink_) sink_(level, message);
}

}  // namespace tk
