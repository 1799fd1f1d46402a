#pragma once

// Headless fixture for the program's windows and widgets: a toolkit
// application on the dummy video driver, the program's built-in resources,
// the dark theme "theme_ciemny" at 96 DPI, the English string tables and a
// default configuration object (never written to disk). Input is injected at
// toolkit level and the loop is run until idle after every step.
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

class UiFixture : public ::testing::Test {
 public:
  void SetUp() override {
    tk::setFatalErrorBoxEnabled(false);
    app_ = std::make_unique<tk::Application>();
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

    app_->setDpiOverride(96);
    app_->setDefaultWindowIcon("ikona_programu");
    // Each test starts with the theme as shipped (tests may change its font).
    ASSERT_TRUE(tk::setTheme("theme_ciemny"));
    tk::themeChanged();
  }

  void TearDown() override {
    app_.reset();
    ustawKonfiguracje(nullptr);
    konfiguracja_.reset();
    tk::setDpiOverride(0);
    tk::Logger::instance().setSink(nullptr);
  }

  tk::Application& app() { return *app_; }
  Konfiguracja& konfiguracja() { return *konfiguracja_; }

  // Warnings and errors logged since the test began.
  const std::vector<std::string>& logged() const { return log_; }
  bool loggedText(std::string_view part) const {
    for (const auto& l : log_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // A shown window holding `root` (owned), sized in device-independent units.
  tk::Window* open(std::unique_ptr<tk::Widget> root, int w = 400, int h = 300, unsigned flags = 0,
                   tk::Window* parent = nullptr) {
    tk::Window* win = tk::Window::create(U"test", parent, flags, w, h);
    // A canvas keeps the size asked, even when larger than the headless screen.
    win->setRect(INT32_MIN, INT32_MIN, win->size().w, win->size().h);
    win->setMainWidget(std::move(root));
    win->show();
    idle();
    return win;
  }

  // Handles everything pending: events, deferred destruction, layout, drawing.
  void idle() { app_->runUntilIdle(); }

  // A closed window is destroyed after its event: ask without touching it.
  bool isOpenWindow(const tk::Window* w) const {
    for (const auto& x : app_->windows()) {
      if (x.get() == w) return x->isOpen();
    }
    return false;
  }
  // Open windows with this caption, in creation order.
  std::vector<tk::Window*> windowsWithCaption(std::u32string_view caption) const {
    std::vector<tk::Window*> out;
    for (const auto& x : app_->windows()) {
      if (x->isOpen() && x->caption() == caption) out.push_back(x.get());
    }
    return out;
  }

  // ---- mouse, in window pixels
  void move(tk::Window* w, int x, int y) { mouse(w, tk::MouseAction::Move, tk::MouseButton::None, x, y); }
  void press(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left) {
    buttons_ |= tk::buttonBit(b);
    mouse(w, tk::MouseAction::Press, b, x, y);
  }
  void release(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left) {
    buttons_ &= ~tk::buttonBit(b);
    mouse(w, tk::MouseAction::Release, b, x, y);
  }
  void click(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left) {
    move(w, x, y);
    press(w, x, y, b);
    release(w, x, y, b);
  }
  // A click in the middle of the visible part of a widget.
  void click(tk::Widget* target, tk::MouseButton b = tk::MouseButton::Left) {
    const tk::Point p = centre(target);
    click(target->window(), p.x, p.y, b);
  }
  void wheel(tk::Window* w, int x, int y, int steps) {
    tk::MouseEvent e;
    e.action = tk::MouseAction::Wheel;
    e.x = x;
    e.y = y;
    e.wheelY = steps;
    e.buttons = buttons_;
    app_->deliverMouse(w, e);
    idle();
  }
  static tk::Point centre(const tk::Widget* w) {
    const tk::Rect r = w->visibleRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // ---- keys (SDL key codes: SDLK_RETURN, SDLK_ESCAPE, SDLK_F1, SDLK_a ...)
  void keyDown(tk::Window* w, int key, unsigned mods = 0, bool repeat = false) {
    tk::KeyEvent e;
    e.action = tk::KeyAction::Down;
    e.key = key;
    e.modifiers = mods;
    e.repeat = repeat;
    app_->deliverKey(w, e);
    idle();
  }
  void keyUp(tk::Window* w, int key, unsigned mods = 0) {
    tk::KeyEvent e;
    e.action = tk::KeyAction::Up;
    e.key = key;
    e.modifiers = mods;
    app_->deliverKey(w, e);
    idle();
  }
  // Down, then up.
  void key(tk::Window* w, int k, unsigned mods = 0) {
    keyDown(w, k, mods);
    keyUp(w, k, mods);
  }
  // One text-input event (it may carry several characters).
  void type(tk::Window* w, std::u32string text) {
    tk::KeyEvent e;
    e.action = tk::KeyAction::Text;
    e.text = std::move(text);
    app_->deliverKey(w, e);
    idle();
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
  void mouse(tk::Window* w, tk::MouseAction a, tk::MouseButton b, int x, int y) {
    tk::MouseEvent e;
    e.action = a;
    e.button = b;
    e.buttons = buttons_;
    e.x = x;
    e.y = y;
    app_->deliverMouse(w, e);
    idle();
  }

  std::unique_ptr<tk::Application> app_;
  std::unique_ptr<Konfiguracja> konfiguracja_;
  std::vector<std::string> log_;
  unsigned buttons_ = 0;
};

}  // namespace velmora::test
