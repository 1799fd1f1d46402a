/*
 * Holds the installed platform services behind one pointer, starting at a built-in object that
 * returns an empty folder, reports failure to open and ignores clipboard text.
 */
#include "toolkit/base/platform.h"

namespace tk {

namespace {

class NoPlatform final : public PlatformServices {
 public:
  std::string userDataFolder(const std::string&, const std::string&) override { return {}; }
  bool openWithDefaultProgram(const std::string&) override { return false; }
  void setClipboardText(const std::string&) override {}
};

NoPlatform fallback;
PlatformServices* current = &fallback;

}  // namespace

PlatformServices& platform() { return *current; }

void setPlatform(PlatformServices* services) { current = services ? services : &fallback; }

}  // namespace tk
