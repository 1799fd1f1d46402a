#pragma once

// Headless fixture for toolkit tests: the shared application fixture with the
// toolkit's built-in theme at 96 DPI and English.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"

namespace velmora::test {

class ToolkitFixture : public AppFixture {
 public:
  void SetUp() override {
    startApplication();
    tk::setDpiOverride(96);
    tk::Translator::instance().setLanguage("en");
    // Tests may change the theme (font size, styles): each starts afresh.
    tk::setCurrentTheme(tk::Theme::builtInDefault());
    tk::themeChanged();
  }

  void TearDown() override {
    stopApplication();
    tk::setDpiOverride(0);
  }
};

}  // namespace velmora::test
