#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

class Painter;

// What the one-line and the multi-line editor share: the text with its caret
// and selection, clipboard, undo and redo, read-only mode, the standard
// editing menu and the keys that mean the same in both.
class TextEditor : public Widget {
 public:
  // Every edit (typing, paste, cut, delete, undo) and every setText.
  Signal<void(Widget*)> contentChanged;

  // ---- caret and selection (character indices)
  int caret() const { return caret_; }
  void setCaret(int pos, bool extendSelection = false);
  bool hasSelection() const { return anchor_ != caret_; }
  std::u32string selectedText() const;
  void selectAll();
  // Selects [from, to) with the caret at to.
  void selectRange(int from, int to);
  void setReadOnly(bool r);
  bool isReadOnly() const { return readOnly_; }
  // Inserts at the caret, replacing the selection; emits contentChanged.
  void insertText(std::u32string_view t);
  void deleteSelection();
  void cut();
  void copy() const;
  void paste();
  bool undo();
  bool redo();

  bool isTextField() const override { return !readOnly_; }
  bool drawsOwnFocus() const override { return true; }

  bool onAction(const Action& a) override;
  bool onActionState(Action& a) override;
  void onFocusChanged(bool focused) override;

  // The standard editing menu (cut, copy, paste, delete, select all | undo, redo).
  static PopupMenuRef standardMenu();

 protected:
  TextEditor(std::string id, std::u32string text);

  // What typed and pasted text becomes before it is inserted.
  virtual std::u32string typedText(std::u32string_view t) const = 0;
  // What insertText makes of any text (the multi-line editor's line breaks).
  virtual std::u32string insertedText(std::u32string_view t) const { return std::u32string(t); }
  // Scrolls the caret into view.
  virtual void revealCaret() = 0;
  // The text changed; runs before the relayout and contentChanged.
  virtual void textChanged() {}

  // Text input, the caret keys left and right, Backspace, Delete and the
  // clipboard and history shortcuts; false for anything else.
  bool handleEditingKey(const KeyEvent& e);
  // A double click selects the word at index, a triple click the line.
  void selectByClicks(int index, int clicks);
  // What a triple click selects: the whole text by default.
  virtual std::pair<int, int> lineAround(int index) const;
  // After any change of the text: relayout, repaint, caret into view, signal.
  void edited();

  // The box and frame drawn when the theme gives the editor no background.
  void drawDefaultBox(Painter& p) const;
  Color selectionColor() const;
  Color caretColor() const;

  std::u32string text_;
  int caret_ = 0;
  int anchor_ = 0;
  bool readOnly_ = false;
  bool selecting_ = false;

 private:
  struct Snapshot {
    std::u32string text;
    int caret;
  };
  void remember();

  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
};

}  // namespace tk
