/*
 * Passes an Enter or Escape release to the toolkit editor only when this editor saw the matching
 * press. Any focus change forgets presses still pending.
 */
#include "ui/edytor_w_karcie.h"

#include <SDL.h>

#include <utility>

namespace velmora {

EdytorWKarcie::EdytorWKarcie(std::string id, std::u32string tekst) : tk::EditLine(std::move(id), std::move(tekst)) {
  setLayoutWidth(tk::kFill);
}

bool EdytorWKarcie::onKey(const tk::KeyEvent& e) {
  const bool enter = e.key == SDLK_RETURN;
  const bool escape = e.key == SDLK_ESCAPE;
  if (e.isDown()) {
    // Auto-repeated downs are skipped, so only the first press marks the key as ours.
    if (enter && !e.repeat) wcisnietyEnter_ = true;
    if (escape && !e.repeat) wcisnietyEscape_ = true;
  } else if (e.isUp() && (enter || escape)) {
    bool& wcisniety = enter ? wcisnietyEnter_ : wcisnietyEscape_;
    const bool nasz = wcisniety;
    wcisniety = false;
    // Somebody else's key-down: its release is not ours either.
    if (!nasz) return false;
  }
  // All other events, and releases whose press was ours, go to the editor.
  return tk::EditLine::onKey(e);
}

void EdytorWKarcie::onFocusChanged(bool focused) {
  wcisnietyEnter_ = false;
  wcisnietyEscape_ = false;
  tk::EditLine::onFocusChanged(focused);
}

}  // namespace velmora
