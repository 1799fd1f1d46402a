#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/widget.h"

namespace tk {

// A multi-line text editor ("EDIT_BOX"): words wrap at the width (a word
// wider than the line breaks inside), a vertical bar appears when the text is
// taller than the box. Lines are separated by "\n" only; pasted CR LF and CR
// become LF. Key-ups are never taken and Ctrl+Enter inserts nothing, so the
// window around can act on them. The standard editing menu is its popup menu.
class EditBox : public Widget {
 public:
  explicit EditBox(std::string id = {}, std::u32string text = {});
  const char* defaultStyleId() const override { return "EDIT_BOX"; }

  const std::u32string& text() const { return text_; }
  // Replaces the content (caret at the end, history kept) and emits contentChanged.
  void setText(std::u32string text);
  void setText(const TrText& text) { setText(text.resolve()); }
  void setText(const char32_t* text) { setText(std::u32string(text)); }
  // Adds at the end, whatever the caret; emits contentChanged.
  void append(std::u32string_view text);

  // Every edit by the user and every setText/append.
  Signal<void(Widget*)> contentChanged;

  void setReadOnly(bool r);
  bool isReadOnly() const { return readOnly_; }

  // ---- caret and selection (character indices)
  int caret() const { return caret_; }
  void setCaret(int pos, bool extendSelection = false);
  bool hasSelection() const { return anchor_ != caret_; }
  std::u32string selectedText() const;
  void selectAll();
  void insertText(std::u32string_view t);
  void deleteSelection();
  void cut();
  void copy() const;
  void paste();
  bool undo();
  bool redo();

  // ---- wrapping and scrolling, as at the last layout
  struct Line {
    int begin;  // first character
    int end;    // one past the last shown character (a "\n" is not shown)
  };
  const std::vector<Line>& lines() const { return lines_; }
  int scrollOffset() const { return scroll_; }
  void setScrollOffset(int y);
  bool verticalBarShown() const { return barShown_; }
  Rect verticalThumb() const;
  // Scrolls so that the caret's line lies in view.
  void ensureCaretVisible();

  bool onKey(const KeyEvent& e) override;
  bool onMouse(const MouseEvent& e) override;
  bool onAction(const Action& a) override;
  bool onActionState(Action& a) override;
  void onFocusChanged(bool focused) override;
  void draw(Painter& p) override;

  // Breaks text into lines no wider than width (at least one character each).
  static std::vector<Line> wrap(const Font& f, std::u32string_view text, int width);

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

 private:
  struct Snapshot {
    std::u32string text;
    int caret;
  };
  void remember();
  void edited();
  void rewrap();
  int textAreaWidth() const;
  int lineOf(int index) const;
  int xOf(int index) const;
  int indexAt(int windowX, int windowY) const;
  int barWidth() const;
  int maxScroll() const;

  std::u32string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int scroll_ = 0;
  int wantedX_ = -1;  // kept while moving up and down
  bool readOnly_ = false;
  bool selecting_ = false;
  bool barShown_ = false;
  int dragGrab_ = -1;
  std::vector<Line> lines_;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
};

}  // namespace tk
