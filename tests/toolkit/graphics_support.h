#pragma once

// Helpers shared by the graphics and theme tests.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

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
    tk::registerResources({{e.name, e.bytes, e.directory}});
  }
  void addImage(const std::string& name, const tk::Image& image, const std::string& directory = "res") {
    std::vector<std::uint8_t> png;
    tk::encodePng(image, png);
    add(name, std::string(png.begin(), png.end()), directory);
  }

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    std::string directory;
  };
  void reset() {
    tk::ResourceRegistry::instance().clear();
    tk::DrawableCache::instance().clear();
    tk::setDpiOverride(0);
    tk::setScreenDpi(96);
  }
  std::vector<std::unique_ptr<Entry>> storage_;
};

inline tk::Image solidImage(int w, int h, tk::Color c) {
  tk::Image img(w, h);
  img.fill(c.toPremultiplied());
  return img;
}

}  // namespace velmora::test
