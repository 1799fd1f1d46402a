#pragma once

// Helpers shared by the graphics and theme tests.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

namespace tk::test {

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    Logger::instance().setThreshold(LogLevel::Debug);
    Logger::instance().setSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() {
    Logger::instance().setSink(nullptr);
    Logger::instance().setThreshold(LogLevel::Warning);
  }
  int count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// A registry filled by the test; the bytes live as long as the object.
class TestResources {
 public:
  TestResources() { reset(); }
  ~TestResources() { reset(); }

  void add(const std::string& name, std::string bytes, const std::string& directory = "res") {
    storage_.push_back(std::make_unique<Entry>(Entry{name, std::move(bytes), directory}));
    const Entry& e = *storage_.back();
    registerResources({{e.name, e.bytes, e.directory}});
  }
  void addImage(const std::string& name, const Image& image, const std::string& directory = "res") {
    std::vector<std::uint8_t> png;
    encodePng(image, png);
    add(name, std::string(png.begin(), png.end()), directory);
  }

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    std::string directory;
  };
  void reset() {
    ResourceRegistry::instance().clear();
    DrawableCache::instance().clear();
    setDpiOverride(0);
    setScreenDpi(96);
  }
  std::vector<std::unique_ptr<Entry>> storage_;
};

inline Image solidImage(int w, int h, Color c) {
  Image img(w, h);
  img.fill(c.toPremultiplied());
  return img;
}

// The test data folder: VELMORA_TEST_DATA, else found from this file's place
// (tests/toolkit/ -> tests/data), so a run without the environment works too.
inline std::string testDataFolder() {
  if (const char* root = std::getenv("VELMORA_TEST_DATA"); root && *root) return root;
  const std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/../data";
}

inline std::string readTestData(const std::string& relative) {
  std::ifstream in(testDataFolder() + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tk::test
