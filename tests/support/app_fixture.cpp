/*
 * Drives a headless toolkit application from tests. Each input helper builds a toolkit event,
 * delivers it straight to the application for one window, then runs the loop until idle, so every
 * call returns with its effects already handled. buttons_ carries the held mouse buttons from a
 * press to every later event. startApplication must run before any helper.
 */
#include "support/app_fixture.h"

#include <cstdint>

#include "toolkit/gui/app/entry.h"

namespace velmora::test {

void AppFixture::startApplication() {
  tk::setFatalErrorBoxEnabled(false);
  app_ = std::make_unique<tk::Application>();
  // A new application starts with no held button, whatever an earlier test left pressed.
  buttons_ = 0;
}

tk::Window* AppFixture::open(std::unique_ptr<tk::Widget> root, int w, int h, unsigned flags, tk::Window* parent) {
  tk::Window* win = tk::Window::create(U"test", parent, flags, w, h);
  // A canvas keeps the size asked, even when larger than the headless screen.
  win->setRect(INT32_MIN, INT32_MIN, win->size().w, win->size().h);
  win->setMainWidget(std::move(root));
  win->show();
  // The loop runs until idle here, so the window is laid out and drawn before the test looks at
  // it.
  idle();
  return win;
}

// Compares addresses only and never dereferences w, so a window already destroyed after closing is
// safe to ask about; a pointer not among the application's windows gives false.
bool AppFixture::isOpenWindow(const tk::Window* w) const {
  for (const auto& x : app_->windows()) {
    if (x.get() == w) return x->isOpen();
  }
  return false;
}

std::vector<tk::Window*> AppFixture::windowsWithCaption(std::u32string_view caption) const {
  std::vector<tk::Window*> out;
  for (const auto& x : app_->windows()) {
    if (x->isOpen() && x->caption() == caption) out.push_back(x.get());
  }
  return out;
}

void AppFixture::move(tk::Window* w, int x, int y) { mouse(w, tk::MouseAction::Move, tk::MouseButton::None, x, y); }

void AppFixture::press(tk::Window* w, int x, int y, tk::MouseButton b, int clicks) {
  // The bit is set before the event is built, so the press's own buttons field already includes b;
  // release clears it first, so the release event no longer does.
  buttons_ |= tk::buttonBit(b);
  mouse(w, tk::MouseAction::Press, b, x, y, clicks);
}

void AppFixture::release(tk::Window* w, int x, int y, tk::MouseButton b) {
  buttons_ &= ~tk::buttonBit(b);
  mouse(w, tk::MouseAction::Release, b, x, y);
}

// Move, press and release happen at one point, each followed by idle.
void AppFixture::click(tk::Window* w, int x, int y, tk::MouseButton b) {
  move(w, x, y);
  press(w, x, y, b);
  release(w, x, y, b);
}

void AppFixture::click(tk::Widget* target, tk::MouseButton b) {
  const tk::Point p = centre(target);
  click(target->window(), p.x, p.y, b);
}

void AppFixture::wheel(tk::Window* w, int x, int y, int steps) {
  tk::MouseEvent e;
  e.action = tk::MouseAction::Wheel;
  e.x = x;
  e.y = y;
  e.wheelY = steps;
  e.buttons = buttons_;
  app_->deliverMouse(w, e);
  idle();
}

// Integer halves of the visible rectangle: x 10 and w 5 give 12.
tk::Point AppFixture::centre(const tk::Widget* w) {
  const tk::Rect r = w->visibleRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

void AppFixture::keyDown(tk::Window* w, int key, unsigned mods, bool repeat) {
  sendKey(w, tk::KeyAction::Down, key, mods, repeat);
}

void AppFixture::keyUp(tk::Window* w, int key, unsigned mods) { sendKey(w, tk::KeyAction::Up, key, mods, false); }

void AppFixture::sendKey(tk::Window* w, tk::KeyAction a, int key, unsigned mods, bool repeat) {
  tk::KeyEvent e;
  e.action = a;
  e.key = key;
  e.modifiers = mods;
  e.repeat = repeat;
  app_->deliverKey(w, e);
  idle();
}

void AppFixture::key(tk::Window* w, int k, unsigned mods) {
  keyDown(w, k, mods);
  // isOpenWindow is asked after the down's idle, so a window that the down closed and destroyed is
  // never given the up.
  if (isOpenWindow(w)) keyUp(w, k, mods);
}

void AppFixture::type(tk::Window* w, std::u32string text) {
  tk::KeyEvent e;
  e.action = tk::KeyAction::Text;
  e.text = std::move(text);
  app_->deliverKey(w, e);
  idle();
}

// Every mouse event carries the current held-button mask; clicks defaults to 1.
void AppFixture::mouse(tk::Window* w, tk::MouseAction a, tk::MouseButton b, int x, int y, int clicks) {
  tk::MouseEvent e;
  e.action = a;
  e.button = b;
  e.clicks = clicks;
  e.buttons = buttons_;
  e.x = x;
  e.y = y;
  app_->deliverMouse(w, e);
  idle();
}

}  // namespace velmora::test
