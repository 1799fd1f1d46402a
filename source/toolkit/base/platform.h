#pragma once

#include <string>

namespace tk {

// What the model needs of the platform. The graphical toolkit installs the
// real services; tests install doubles. Without either, the fallbacks below
// serve (no per-user folder, nothing opened).
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // The per-user data folder of (organisation, application), ending in '/',
  // or "" when it cannot be had.
  virtual std::string userDataFolder(const std::string& organisation, const std::string& application) = 0;

  // Opens a web address, file or folder with its default program.
  // Returns false when it could not be started (or the target was refused).
  virtual bool openWithDefaultProgram(const std::string& target) = 0;

  // Puts text on the clipboard.
  virtual void setClipboardText(const std::string& utf8) = 0;
};

// The services in force; never null.
PlatformServices& platform();

// Installs services (not owned) or, with nullptr, the fallbacks again.
void setPlatform(PlatformServices* services);

}  // namespace tk
