/*
 * Edits one text buffer with a caret and an anchor; the selection is the range between them in
 * either order. Every change to the text goes through insertText, or through undo and redo.
 * insertText calls remember first to push a snapshot of the text and caret, and edited afterwards
 * to notify, lay out and repaint. Key handling, the standard popup menu's actions and their
 * enabled states all map onto the same cut, copy, paste, delete, select-all and undo operations.
 * Focus hands the caret to the window and switches SDL text input on and off.
 */
#include "toolkit/gui/widgets/text_editor.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

namespace {

// The undo history holds at most this many snapshots; remember drops the oldest beyond it.
constexpr std::size_t kUndoLimit = 100;

}  // namespace

TextEditor::TextEditor(std::string id, std::u32string text) : Widget(std::move(id)), text_(std::move(text)) {
  setClickable(true);
  setFocusable(true);
  setTrackHover(true);
  // A new editor starts with the caret at the end of its text and nothing selected.
  caret_ = anchor_ = int(text_.size());
  setPopupMenu(standardMenu());
}

PopupMenuRef TextEditor::standardMenu() {
  auto m = std::make_shared<PopupMenu>();
  m->add(kActionCut, "ACTION_CUT");
  m->add(kActionCopy, "ACTION_COPY");
  m->add(kActionPaste, "ACTION_PASTE");
  m->add(kActionDelete, "ACTION_DELETE");
  m->add(kActionSelectAll, "ACTION_SELECT_ALL");
  m->addSeparator();
  m->add(kActionUndo, "ACTION_UNDO");
  m->add(kActionRedo, "ACTION_REDO");
  return m;
}

void TextEditor::setCaret(int pos, bool extendSelection) {
  // Out-of-range positions are clamped to the text, and unless the selection is extended the
  // anchor follows and the selection collapses.
  caret_ = std::clamp(pos, 0, int(text_.size()));
  if (!extendSelection) anchor_ = caret_;
  // Only a focused editor claims the window's caret.
  if (Window* w = window(); w && hasFocus()) w->setCaretOwner(this);
  revealCaret();
  repaint();
}

std::u32string TextEditor::selectedText() const {
  // The ends are sorted, so a selection made backwards copies the same range.
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  return text_.substr(std::size_t(a), std::size_t(b - a));
}

void TextEditor::selectAll() {
  // The caret is set directly, not through setCaret, so the view does not scroll to it.
  anchor_ = 0;
  caret_ = int(text_.size());
  repaint();
}

void TextEditor::selectRange(int from, int to) {
  anchor_ = std::clamp(from, 0, int(text_.size()));
  setCaret(to, true);
}

void TextEditor::selectByClicks(int index, int clicks) {
  // A double click selects the word and three or more clicks select the line; single clicks are
  // left to the caller.
  if (clicks == 2) {
    const auto [a, b] = wordAround(text_, index);
    selectRange(a, b);
  } else if (clicks >= 3) {
    const auto [a, b] = lineAround(index);
    selectRange(a, b);
  }
}

// Without lines, the "line" is the whole text.
std::pair<int, int> TextEditor::lineAround(int) const { return {0, int(text_.size())}; }

void TextEditor::setReadOnly(bool r) {
  readOnly_ = r;
  repaint();
}

void TextEditor::remember() {
  // Snapshots keep the text and caret but not the anchor, so undoing restores a collapsed
  // selection. A new edit clears redo, since it branches from the history.
  undo_.push_back({text_, caret_});
  if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
  redo_.clear();
}

void TextEditor::edited() {
  textChanged();
  requestLayout();
  repaint();
  revealCaret();
  contentChanged(this);
}

void TextEditor::insertText(std::u32string_view t) {
  if (readOnly_) return;
  const std::u32string clean = insertedText(t);
  // An empty insertion with no selection changes nothing and leaves no undo step. With a selection
  // it deletes the selection.
  if (clean.empty() && !hasSelection()) return;
  remember();
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  // Replaces the sorted selection with the cleaned text and puts the caret after it. Example:
  // "hello" with the selection from 1 to 4 and "X" gives "hXo" with the caret at 2.
  text_.replace(std::size_t(a), std::size_t(b - a), clean);
  caret_ = anchor_ = a + int(clean.size());
  edited();
}

void TextEditor::deleteSelection() {
  if (readOnly_ || !hasSelection()) return;
  // Deletion is an empty insertion, so it takes an undo step like any edit.
  insertText(U"");
}

void TextEditor::cut() {
  if (readOnly_ || !hasSelection()) return;
  copy();
  deleteSelection();
}

void TextEditor::copy() const {
  if (!hasSelection()) return;
  // With no running application, copy does nothing.
  if (Application* app = Application::current()) app->setClipboardText(selectedText());
}

void TextEditor::paste() {
  if (readOnly_) return;
  Application* app = Application::current();
  if (!app) return;
  // Clipboard text goes through typedText, the same as typed text.
  const std::u32string t = typedText(app->clipboardText());
  if (!t.empty() || hasSelection()) insertText(t);
}

bool TextEditor::undo() {
  if (undo_.empty() || readOnly_) return false;
  // The current state goes onto the redo stack before the snapshot replaces it; redo mirrors this
  // the other way round.
  redo_.push_back({text_, caret_});
  const Snapshot s = undo_.back();
  undo_.pop_back();
  text_ = s.text;
  // The saved caret is clamped to the restored text.
  caret_ = anchor_ = std::min(s.caret, int(text_.size()));
  edited();
  return true;
}

bool TextEditor::redo() {
  if (redo_.empty() || readOnly_) return false;
  undo_.push_back({text_, caret_});
  const Snapshot s = redo_.back();
  redo_.pop_back();
  text_ = s.text;
  caret_ = anchor_ = std::min(s.caret, int(text_.size()));
  edited();
  return true;
}

bool TextEditor::handleEditingKey(const KeyEvent& e) {
  if (e.isText()) {
    // A read-only editor still consumes non-empty text events without inserting them.
    if (readOnly_ || e.text.empty()) return !e.text.empty();
    insertText(typedText(e.text));
    return true;
  }
  if (!e.isDown()) return false;
  const bool shift = (e.modifiers & kModShift) != 0;
  const bool ctrl = (e.modifiers & kModCtrl) != 0;
  switch (e.key) {
    case SDLK_LEFT:
      if (ctrl)
        setCaret(previousWordStart(text_, caret_), shift);
      else if (hasSelection() && !shift)
        setCaret(std::min(anchor_, caret_));
      else
        setCaret(caret_ - 1, shift);
      return true;
    case SDLK_RIGHT:
      if (ctrl)
        setCaret(nextWordEnd(text_, caret_), shift);
      else if (hasSelection() && !shift)
        setCaret(std::max(anchor_, caret_));
      else
        setCaret(caret_ + 1, shift);
      return true;
    case SDLK_BACKSPACE:
      if (readOnly_) return true;
      if (!hasSelection()) {
        if (caret_ == 0) return true;
        // Without a selection, the anchor is moved back one character or to the previous word
        // start, and the range up to the caret is deleted as a selection.
        anchor_ = ctrl ? previousWordStart(text_, caret_) : caret_ - 1;
      }
      deleteSelection();
      return true;
    case SDLK_DELETE:
      if (readOnly_) return true;
      if (!hasSelection()) {
        if (caret_ >= int(text_.size())) return true;
        // The anchor is set forward, to one character ahead or to the next word end; the deletion
        // sorts the range.
        anchor_ = ctrl ? nextWordEnd(text_, caret_) : caret_ + 1;
      }
      deleteSelection();
      return true;
    default:
      break;
  }
  // Control shortcuts are ignored while Alt is also held.
  if (ctrl && !(e.modifiers & kModAlt)) {
    switch (e.key) {
      case SDLK_a:
        selectAll();
        return true;
      case SDLK_c:
      case SDLK_INSERT:
        copy();
        return true;
      case SDLK_x:
        cut();
        return true;
      case SDLK_v:
        paste();
        return true;
      case SDLK_z:
        // Ctrl+Shift+Z redoes and Ctrl+Z undoes; both keys are consumed even when there is nothing
        // to do.
        shift ? redo() : undo();
        return true;
      case SDLK_y:
        redo();
        return true;
      default:
        break;
    }
  }
  // Shift+Insert pastes and Ctrl+Insert copies, as in the classic editing keys.
  if (shift && e.key == SDLK_INSERT) {
    paste();
    return true;
  }
  return false;
}

bool TextEditor::onActionState(Action& a) {
  switch (a.id()) {
    case kActionCut:
    case kActionDelete:
      // Cut and Delete need a writable editor with a selection; Copy needs only a selection.
      a.setEnabled(!readOnly_ && hasSelection());
      return true;
    case kActionCopy:
      a.setEnabled(hasSelection());
      return true;
    case kActionPaste:
      a.setEnabled(!readOnly_);
      return true;
    case kActionSelectAll:
      a.setEnabled(!text_.empty());
      return true;
    case kActionUndo:
      a.setEnabled(!readOnly_ && !undo_.empty());
      return true;
    case kActionRedo:
      a.setEnabled(!readOnly_ && !redo_.empty());
      return true;
    default:
      // Other actions go to the base widget.
      return Widget::onActionState(a);
  }
}

bool TextEditor::onAction(const Action& a) {
  switch (a.id()) {
    case kActionCut:
      cut();
      return true;
    case kActionCopy:
      copy();
      return true;
    case kActionPaste:
      paste();
      return true;
    case kActionDelete:
      deleteSelection();
      return true;
    case kActionSelectAll:
      selectAll();
      return true;
    case kActionUndo:
      undo();
      return true;
    case kActionRedo:
      redo();
      return true;
    default:
      return Widget::onAction(a);
  }
}

void TextEditor::onFocusChanged(bool focused) {
  if (Window* w = window()) w->setCaretOwner(focused ? this : nullptr);
  // SDL sends text events only while text input is on, so it follows the focus.
  if (focused)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  Widget::onFocusChanged(focused);
}

void TextEditor::drawDefaultBox(Painter& p) const {
  const Rect box = boxRect();
  p.fillRect(box, currentTheme().color("edit_background").value_or(Color::rgb(0xFF, 0xFF, 0xFF)));
  // The frame uses a fixed color that changes with focus.
  p.drawFrame(box, hasFocus() ? Color::rgb(0x00, 0x78, 0xD7) : Color::rgb(0x7A, 0x7A, 0x7A));
}

Color TextEditor::selectionColor() const {
  // The selection color follows focus, with a fixed fallback for themes without it.
  return currentTheme()
      .color(hasFocus() ? "editor_selection_focused" : "editor_selection_normal")
      .value_or(Color::rgb(0x99, 0xC9, 0xEF));
}

// Without a themed caret color, the caret uses the text color.
Color TextEditor::caretColor() const { return currentTheme().color("edit_caret").value_or(style().textColor); }

}  // namespace tk
