/*
 * Maps a state attribute name to its StateFlag by a linear search of a fixed ten-entry table; the
 * match is exact and case-sensitive, and an unknown name gives nothing.
 */
#include "toolkit/gui/theme/widget_state.h"

#include <array>
#include <utility>

namespace tk {

std::optional<StateFlag> stateFlagByName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, StateFlag>, 10> kNames = {{
      {"pressed", StateFlag::Pressed},
      {"focused", StateFlag::Focused},
      {"default", StateFlag::Default},
      {"enabled", StateFlag::Enabled},
      {"hovered", StateFlag::Hovered},
      {"selected", StateFlag::Selected},
      {"checkable", StateFlag::Checkable},
      {"checked", StateFlag::Checked},
      {"activated", StateFlag::Activated},
      {"window_focused", StateFlag::WindowFocused},
  }};
  for (const auto& [n, f] : kNames) {
    if (n == name) return f;
  }
  return std::nullopt;
}

}  // namespace tk
