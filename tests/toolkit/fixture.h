#pragma once

// Headless fixture for toolkit tests: an application on the dummy video
// driver, windows, input injected at toolkit level (SDL's own input state is
// not updated by pushed events), and the loop run until idle.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/entry.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/widget.h"

namespace tk::test {

class ToolkitFixture : public ::testing::Test {
 public:
  void SetUp() override {
    setFatalErrorBoxEnabled(false);
    app_ = std::make_unique<Application>();
    setDpiOverride(96);
    Translator::instance().setLanguage("en");
    // Tests may change the theme (font size, styles): each starts afresh.
    setCurrentTheme(Theme::builtInDefault());
    themeChanged();
  }

  void TearDown() override {
    app_.reset();
    setDpiOverride(0);
  }

  Application& app() { return *app_; }

  // A shown window holding `root` (owned), sized in device-independent units.
  Window* open(std::unique_ptr<Widget> root, int w = 400, int h = 300, unsigned flags = 0, Window* parent = nullptr) {
    Window* win = Window::create(U"test", parent, flags, w, h);
    win->setMainWidget(std::move(root));
    win->show();
    idle();
    return win;
  }

  void idle() { app_->runUntilIdle(); }

  // A closed window is destroyed after the event: ask without touching it.
  bool isOpenWindow(const Window* w) const {
    for (const auto& x : app_->windows()) {
      if (x.get() == w) return x->isOpen();
    }
    return false;
  }

  // ---- mouse, in window pixels
  void move(Window* w, int x, int y) { mouse(w, MouseAction::Move, MouseButton::None, x, y); }
  // clicks: 2 for the second press of a double click, 3 for a triple click.
  void press(Window* w, int x, int y, MouseButton b = MouseButton::Left, int clicks = 1) {
    buttons_ |= buttonBit(b);
    mouse(w, MouseAction::Press, b, x, y, clicks);
  }
  void release(Window* w, int x, int y, MouseButton b = MouseButton::Left) {
    buttons_ &= ~buttonBit(b);
    mouse(w, MouseAction::Release, b, x, y);
  }
  void click(Window* w, int x, int y, MouseButton b = MouseButton::Left) {
    move(w, x, y);
    press(w, x, y, b);
    release(w, x, y, b);
  }
  void click(Widget* target, MouseButton b = MouseButton::Left) {
    const Point p = centre(target);
    click(target->window(), p.x, p.y, b);
  }
  void wheel(Window* w, int x, int y, int steps) {
    MouseEvent e;
    e.action = MouseAction::Wheel;
    e.x = x;
    e.y = y;
    e.wheelY = steps;
    e.buttons = buttons_;
    app_->deliverMouse(w, e);
    idle();
  }
  static Point centre(const Widget* w) {
    const Rect r = w->visibleRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // ---- keys
  void keyDown(Window* w, int key, unsigned mods = 0, bool repeat = false) {
    KeyEvent e;
    e.action = KeyAction::Down;
    e.key = key;
    e.modifiers = mods;
    e.repeat = repeat;
    app_->deliverKey(w, e);
    idle();
  }
  void keyUp(Window* w, int key, unsigned mods = 0) {
    KeyEvent e;
    e.action = KeyAction::Up;
    e.key = key;
    e.modifiers = mods;
    app_->deliverKey(w, e);
    idle();
  }
  void key(Window* w, int k, unsigned mods = 0) {
    keyDown(w, k, mods);
    keyUp(w, k, mods);
  }
  void type(Window* w, std::u32string text) {
    KeyEvent e;
    e.action = KeyAction::Text;
    e.text = std::move(text);
    app_->deliverKey(w, e);
    idle();
  }

 private:
  void mouse(Window* w, MouseAction a, MouseButton b, int x, int y, int clicks = 1) {
    MouseEvent e;
    e.action = a;
    e.button = b;
    e.clicks = clicks;
    e.buttons = buttons_;
    e.x = x;
    e.y = y;
    app_->deliverMouse(w, e);
    idle();
  }

  std::unique_ptr<Application> app_;
  unsigned buttons_ = 0;
};

// Collects log lines while alive.
class LogLines {
 public:
  LogLines() {
    Logger::instance().setThreshold(LogLevel::Debug);
    Logger::instance().setSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogLines() {
    Logger::instance().setSink(nullptr);
    Logger::instance().setThreshold(LogLevel::Warning);
  }
  bool has(std::string_view text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace tk::test
