#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A one-line text editor ("EDIT_LINE"). Text arrives through text-input
// events (which may carry several characters); nothing is inserted on
// key-down. Key-ups are left to others except Return and Escape when their
// listeners answer true. The standard editing menu is its popup menu.
class EditLine : public Widget {
 public:
  explicit EditLine(std::string id = {}, std::u32string text = {});
  const char* defaultStyleId() const override { return "EDIT_LINE"; }

  virtual std::u32string text() const { return text_; }
  // Replaces the whole content (caret at the end, selection cleared) and
  // emits contentChanged.
  virtual void setText(const std::u32string& text);
  virtual void setText(const TrText& text) { setText(text.resolve()); }
  void setText(const char32_t* text) { setText(std::u32string(text)); }

  // Every edit (typing, paste, cut, delete, undo) and every setText.
  Signal<void(Widget*)> contentChanged;
  // Key-up of Return / Escape without modifiers; a listener answering true
  // consumes the key.
  Signal<bool(Widget*)> enter;
  Signal<bool(Widget*)> escape;

  // ---- caret and selection (character indices)
  int caret() const { return caret_; }
  void setCaret(int pos, bool extendSelection = false);
  bool hasSelection() const { return anchor_ != caret_; }
  std::u32string selectedText() const;
  void selectAll();
  void setReadOnly(bool r) { readOnly_ = r; }
  bool isReadOnly() const { return readOnly_; }
  // Inserts at the caret, replacing the selection; emits contentChanged.
  void insertText(std::u32string_view t);
  void deleteSelection();
  void cut();
  void copy() const;
  void paste();
  bool undo();
  bool redo();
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
  bool onAction(const Action& a) override;
  bool onActionState(Action& a) override;
  void onFocusChanged(bool focused) override;
  void draw(Painter& p) override;

  // The standard editing menu (cut, copy, paste, delete, select all | undo, redo).
  static PopupMenuRef standardMenu();

 protected:
  int contentMinWidth() override;
  int contentWidth(int) override { return contentMinWidth(); }
  int contentMinHeight(int) override;
  int contentHeight(int) override { return contentMinHeight(0); }

  // Replaces the content without touching the undo history or emitting.
  void replaceText(std::u32string text);
  int indexAtX(int windowX) const;

 private:
  struct Snapshot {
    std::u32string text;
    int caret;
  };
  void remember();
  void edited();

  std::u32string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int scroll_ = 0;
  bool readOnly_ = false;
  bool selecting_ = false;
  std::u32string sample_;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
};

}  // namespace tk
