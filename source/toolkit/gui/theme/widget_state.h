#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tk {

// The states that theme state entries and drawable selectors test.
enum class StateFlag : std::uint32_t {
  Pressed = 1u << 0,
  Focused = 1u << 1,
  Default = 1u << 2,
  Enabled = 1u << 3,
  Hovered = 1u << 4,
  Selected = 1u << 5,
  Checkable = 1u << 6,
  Checked = 1u << 7,
  Activated = 1u << 8,
  WindowFocused = 1u << 9,
};

// A widget's state as a bit set.
class WidgetState {
 public:
  constexpr WidgetState() = default;
  constexpr explicit WidgetState(std::uint32_t bits) : bits_(bits) {}
  constexpr WidgetState(StateFlag f) : bits_(std::uint32_t(f)) {}  // NOLINT: flags read as states

  constexpr std::uint32_t bits() const { return bits_; }
  constexpr bool has(StateFlag f) const { return (bits_ & std::uint32_t(f)) != 0; }
  constexpr WidgetState with(StateFlag f, bool on = true) const {
    return WidgetState(on ? bits_ | std::uint32_t(f) : bits_ & ~std::uint32_t(f));
  }
  constexpr void set(StateFlag f, bool on = true) { *this = with(f, on); }
  constexpr WidgetState operator|(WidgetState o) const { return WidgetState(bits_ | o.bits_); }
  constexpr bool operator==(const WidgetState&) const = default;

 private:
  std::uint32_t bits_ = 0;
};
constexpr WidgetState operator|(StateFlag a, StateFlag b) { return WidgetState(a) | WidgetState(b); }

// The state for an attribute name without its prefix: "pressed",
// "window_focused", ...
std::optional<StateFlag> stateFlagByName(std::string_view name);

// The conditions of a state entry or selector item: the states tested and the
// values they must have. No conditions matches every state.
struct StateCondition {
  std::uint32_t mask = 0;
  std::uint32_t required = 0;

  constexpr bool matches(WidgetState s) const { return (s.bits() & mask) == required; }
  void require(StateFlag f, bool present) {
    mask |= std::uint32_t(f);
    if (present)
      required |= std::uint32_t(f);
    else
      required &= ~std::uint32_t(f);
  }
  bool operator==(const StateCondition&) const = default;
};

}  // namespace tk
