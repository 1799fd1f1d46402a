#pragma once

#include <string>
#include <vector>

#include "toolkit/base/platform.h"

namespace tk {

// The platform services on Linux, over SDL and xdg-open.
class LinuxPlatform final : public PlatformServices {
 public:
  std::string userDataFolder(const std::string& organisation, const std::string& application) override;
  // Runs `xdg-open target` directly (no shell). A target that would read as an
  // option (leading '-') or holds a NUL is refused. The child is reaped.
  bool openWithDefaultProgram(const std::string& target) override;
  void setClipboardText(const std::string& utf8) override;

  static std::string clipboardText();
};

// Starts `program` with the given arguments (argv[0] is added) through
// posix_spawnp and reaps it in the background. Returns false when it could
// not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace tk
