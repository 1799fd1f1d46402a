#pragma once

#include <string>
#include <vector>

#include "toolkit/gui/widgets/text_editor.h"

namespace tk {

// A multi-line text editor ("EDIT_BOX"): words wrap at the width (a word
// wider than the line breaks inside), a vertical bar appears when the text is
// taller than the box. Lines are separated by "\n" only; pasted CR LF and CR
// become LF. Key-ups are never taken and Ctrl+Enter inserts nothing, so the
// window around can act on them. The standard editing menu is its popup menu.
class EditBox : public TextEditor {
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
  void draw(Painter& p) override;

  // Breaks text into lines no wider than width (at least one character each).
  static std::vector<Line> wrap(const Font& f, std::u32string_view text, int width);

 protected:
  int contentMinWidth() override;
  int contentWidth(int offered) override;
  int contentMinHeight(int width) override;
  int contentHeight(int offered) override;
  void layoutContent(const Rect& content) override;

  std::u32string typedText(std::u32string_view t) const override;
  std::u32string insertedText(std::u32string_view t) const override { return typedText(t); }
  void revealCaret() override { ensureCaretVisible(); }
  void textChanged() override;
  std::pair<int, int> lineAround(int index) const override;

 private:
  void rewrap();
  int textAreaWidth() const;
  int lineOf(int index) const;
  int xOf(int index) const;
  int indexAt(int windowX, int windowY) const;
  int barWidth() const;
  int maxScroll() const;

  int scroll_ = 0;
  int wantedX_ = -1;  // kept while moving up and down
  bool barShown_ = false;
  int dragGrab_ = -1;
  std::vector<Line> lines_;
};

}  // namespace tk
