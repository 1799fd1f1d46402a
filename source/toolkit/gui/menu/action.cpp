/*
 * Builds an action's accelerator label by adding modifier prefixes in a fixed Ctrl, Alt, Shift,
 * Super order before the SDL key name.
 */
#include "toolkit/gui/menu/action.h"

#include <SDL.h>

#include "toolkit/base/utf.h"

namespace tk {

std::u32string Action::acceleratorText() const {
  if (!accelerator_) return {};
  std::u32string out;
  if (accelerator_->modifiers & kModCtrl) out += U"Ctrl+";
  if (accelerator_->modifiers & kModAlt) out += U"Alt+";
  if (accelerator_->modifiers & kModShift) out += U"Shift+";
  if (accelerator_->modifiers & kModGui) out += U"Super+";
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(accelerator_->key));
  // A null key name adds nothing, so only the modifier prefixes remain.
  out += fromUtf8(name ? name : "");
  return out;
}

}  // namespace tk
