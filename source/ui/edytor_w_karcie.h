#pragma once

#include <string>

#include "toolkit/gui/widgets/edit_line.h"

namespace velmora {

// The one-line editor of the inline edits inside a card (a checklist item,
// the new-item panel). Enter and Escape act on their key-up only when this
// editor also had the key-down: the key that opened the editor (and moved the
// focus here) must not also confirm or cancel it on its release.
class EdytorWKarcie : public tk::EditLine {
 public:
  explicit EdytorWKarcie(std::string id = {}, std::u32string tekst = {});

  bool onKey(const tk::KeyEvent& e) override;
  void onFocusChanged(bool focused) override;

 private:
  bool wcisnietyEnter_ = false;
  bool wcisnietyEscape_ = false;
};

}  // namespace velmora
