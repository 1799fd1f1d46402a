#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/text_editor.h"

namespace tk {

// A one-line text editor ("EDIT_LINE"). Text arrives through text-input
// events (which may carry several characters); nothing is inserted on
// key-down. Key-ups are left to others except Return and Escape when their
// listeners answer true. The standard editing menu is its popup menu.
class EditLine : public TextEditor {
 public:
  explicit EditLine(std::string id = {}, std::u32string text = {});
  const char* defaultStyleId() const override { return "EDIT_LINE"; }

  virtual std::u32string text() const { return text_; }
  // Replaces the whole content (caret at the end, selection cleared) and
  // emits contentChanged.
  virtual void setText(const std::u32string& text);
  virtual void setText(const TrText& text) { setText(text.resolve()); }
  void setText(const char32_t* text) { setText(std::u32string(text)); }

  // Key-up of Return / Escape without modifiers; a listener answering true
  // consumes the key.
  Signal<bool(Widget*)> enter;
  Signal<bool(Widget*)> escape;

  // The minimum width is that of this sample text.
  void setSampleText(std::u32string sample);

  // ---- hooks for editors built on this one
  int textWidth() const;
  int visibleWidth() const { return contentRect().w; }
  int scrollOffset() const { return scroll_; }
  void setScrollOffset(int x);
  // x of the caret relative to the text start.
  int caretX() const;
  int spaceWidth() const { return font().spaceWidth(); }
  virtual void ensureCaretVisible(bool centred = false);
  void updateScrollBars() {}

  bool onKey(const KeyEvent& e) override;
  bool onMouse(const MouseEvent& e) override;
  void draw(Painter& p) override;

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }

  std::u32string typedText(std::u32string_view t) const override;
  void revealCaret() override { ensureCaretVisible(false); }

  // Replaces the content without touching the undo history or emitting.
  void replaceText(std::u32string text);
  int indexAtX(int windowX) const;

 private:
  int scroll_ = 0;
  std::u32string sample_;
};

}  // namespace tk
