/*
 * Test helpers. TestResources registers in-memory resources, and on construction and destruction
 * it resets the resource registry, the drawable cache and the DPI settings so each test starts
 * from the same state. solidImage builds a uniformly filled image.
 */
#pragma once

// Helpers shared by the graphics and theme tests.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"
#include "toolkit/base/resources.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"

namespace velmora::test {

// A registry filled by the test; the bytes live as long as the object.
class TestResources {
 public:
  TestResources() { reset(); }
  ~TestResources() { reset(); }

  void add(const std::string& name, std::string bytes, const std::string& directory = "res") {
    // Each Entry is held through unique_ptr, so the strings passed to registerResources keep their
    // addresses while storage_ grows.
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
    // An override of 0 together with a 96 DPI screen is the baseline every test starts from.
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
