#pragma once

// Headless fixture for the program's windows and widgets: a toolkit
// application on the dummy video driver, the program's built-in resources,
// the dark theme "theme_ciemny" at 96 DPI, the English string tables and a
// default configuration object (never written to disk), on the shared
// application fixture (input at toolkit level, the loop run until idle).
//
// With TK_RENDER_DIR set, render(window, name) also writes <name>.png there,
// so that a person can look at the window.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/zasoby.h"
#include "core/konfiguracja.h"
#include "support/app_fixture.h"
#include "toolkit/base/logger.h"
#include "toolkit/base/platform.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"
#include "ui/uruchomienie.h"

namespace velmora::test {

// Records what goes on the clipboard; opens nothing.
class SchowekTestowy : public tk::PlatformServices {
 public:
  std::string userDataFolder(const std::string&, const std::string&) override { return {}; }
  bool openWithDefaultProgram(const std::string&) override { return false; }
  void setClipboardText(const std::string& utf8) override { teksty.push_back(utf8); }

  std::vector<std::string> teksty;
};

class UiFixture : public AppFixture {
 public:
  void SetUp() override {
    startApplication();
    tk::Logger::instance().setSink([this](tk::LogLevel level, std::string_view text) {
      if (level >= tk::LogLevel::Warning) log_.emplace_back(text);
    });

    zarejestrujZasoby(zasobyWbudowane());
    // Another test may have emptied the registry or taken the tables away.
    if (!tk::ResourceRegistry::instance().find("theme_ciemny")) tk::registerResources(zasobyWbudowane());
    tk::Translator::instance().setTableSource([](const std::string& name) -> std::optional<std::string> {
      const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().findFile(name);
      if (!e) return std::nullopt;
      return std::string(e->data);
    });
    // Reloads the tables even when English was already chosen without them.
    tk::Translator::instance().setLanguage("");
    tk::Translator::instance().setLanguage("en");

    konfiguracja_ = std::make_unique<Konfiguracja>();
    ustawKonfiguracje(konfiguracja_.get());

    app().setDpiOverride(96);
    app().setDefaultWindowIcon("ikona_programu");
    // Each test starts with the theme as shipped (tests may change its font).
    ASSERT_TRUE(tk::setTheme("theme_ciemny"));
    tk::themeChanged();
  }

  void TearDown() override {
    stopApplication();
    ustawKonfiguracje(nullptr);
    konfiguracja_.reset();
    tk::setDpiOverride(0);
    tk::Logger::instance().setSink(nullptr);
  }

  Konfiguracja& konfiguracja() { return *konfiguracja_; }

  // Warnings and errors logged since the test began.
  const std::vector<std::string>& logged() const { return log_; }
  bool loggedText(std::string_view part) const {
    for (const auto& l : log_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // ---- pictures
  // The window laid out and drawn afresh; written to $TK_RENDER_DIR/<name>.png
  // when that variable is set.
  tk::Image render(tk::Window* w, const std::string& name) {
    tk::Image pixels = w->render();
    if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
      std::filesystem::create_directories(dir);
      const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
      EXPECT_TRUE(tk::saveWindowPng(*w, path)) << path;
    }
    return pixels;
  }

 private:
  std::unique_ptr<Konfiguracja> konfiguracja_;
  std::vector<std::string> log_;
};

}  // namespace velmora::test
