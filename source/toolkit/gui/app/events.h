#pragma once

#include <cstdint>
#include <string>

namespace tk {

// Modifier bits, normalised: left and right keys alike; NumLock, CapsLock and
// Mode never count.
enum Modifier : unsigned {
  kModNone = 0,
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,
  kModGui = 8,
};

enum class MouseButton { None, Left, Middle, Right, X1, X2 };

// Bits of MouseEvent::buttons.
inline constexpr unsigned buttonBit(MouseButton b) {
  return b == MouseButton::None ? 0u : 1u << (static_cast<unsigned>(b) - 1);
}

enum class MouseAction { Press, Release, Move, Wheel, Cancel };

struct MouseEvent {
  MouseAction action = MouseAction::Move;
  MouseButton button = MouseButton::None;  // the button that went down or up
  unsigned buttons = 0;                    // buttons held after the event
  int x = 0, y = 0;                        // window pixels
  int wheelX = 0, wheelY = 0;              // wheel steps, y > 0 away from the user
  unsigned modifiers = 0;
  int clicks = 1;

  bool leftOnly() const { return buttons == buttonBit(MouseButton::Left); }
};

enum class KeyAction { Down, Up, Text };

// Key codes are SDL keycodes: Return 13, Escape 27, F1 SDLK_F1. Keypad Enter
// arrives as Return.
struct KeyEvent {
  KeyAction action = KeyAction::Down;
  int key = 0;
  unsigned modifiers = 0;
  bool repeat = false;
  std::u32string text;  // KeyAction::Text only; may hold several characters

  bool isDown() const { return action == KeyAction::Down; }
  bool isUp() const { return action == KeyAction::Up; }
  bool isText() const { return action == KeyAction::Text; }
};

}  // namespace tk
