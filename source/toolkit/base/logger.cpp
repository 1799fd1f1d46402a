#include "toolkit/base/logger.h"

namespace tk {

Logger& Logger::instance() {
  static Logger logger;
  return logger;
}

void Logger::log(LogLevel level, std::string_view message) {
  if (enabled(level)) sink_(level, message);
}

}  // namespace tk
