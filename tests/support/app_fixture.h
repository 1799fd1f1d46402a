#pragma once

// The base of the headless toolkit and user-interface fixtures: an application
// on the dummy video driver, windows, input injected at toolkit level (SDL's
// own input state is not updated by pushed events), and the loop run until
// idle after every step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/widgets/widget.h"

namespace velmora::test {

class AppFixture : public ::testing::Test {
 public:
  tk::Application& app() { return *app_; }

  // A shown window holding `root` (owned), sized in device-independent units.
  tk::Window* open(std::unique_ptr<tk::Widget> root, int w = 400, int h = 300, unsigned flags = 0,
                   tk::Window* parent = nullptr);
  // Handles everything pending: events, deferred destruction, layout, drawing.
  void idle() { app_->runUntilIdle(); }
  // A closed window is destroyed after its event: ask without touching it.
  bool isOpenWindow(const tk::Window* w) const;
  // Open windows with this caption, in creation order.
  std::vector<tk::Window*> windowsWithCaption(std::u32string_view caption) const;

  // ---- mouse, in window pixels
  void move(tk::Window* w, int x, int y);
  // clicks: 2 for the second press of a double click, 3 for a triple click.
  void press(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left, int clicks = 1);
  void release(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left);
  void click(tk::Window* w, int x, int y, tk::MouseButton b = tk::MouseButton::Left);
  // A click in the middle of the visible part of a widget.
  void click(tk::Widget* target, tk::MouseButton b = tk::MouseButton::Left);
  void wheel(tk::Window* w, int x, int y, int steps);
  static tk::Point centre(const tk::Widget* w);

  // ---- keys (SDL key codes: SDLK_RETURN, SDLK_ESCAPE, SDLK_F1, SDLK_a ...)
  void keyDown(tk::Window* w, int key, unsigned mods = 0, bool repeat = false);
  void keyUp(tk::Window* w, int key, unsigned mods = 0);
  // Down, then up; no up when the down closed the window.
  void key(tk::Window* w, int k, unsigned mods = 0);
  // One text-input event (it may carry several characters).
  void type(tk::Window* w, std::u32string text);

 protected:
  void startApplication();
  void stopApplication() { app_.reset(); }

 private:
  void mouse(tk::Window* w, tk::MouseAction a, tk::MouseButton b, int x, int y, int clicks = 1);
  void sendKey(tk::Window* w, tk::KeyAction a, int key, unsigned mods, bool repeat);

  std::unique_ptr<tk::Application> app_;
  unsigned buttons_ = 0;
};

}  // namespace velmora::test
