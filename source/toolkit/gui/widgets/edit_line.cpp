#include "toolkit/gui/widgets/edit_line.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

namespace {

constexpr std::size_t kUndoLimit = 100;

std::u32string withoutLineBreaks(std::u32string_view t) {
  std::u32string out;
  out.reserve(t.size());
  for (char32_t c : t) {
    if (c != U'\r' && c != U'\n') out.push_back(c);
  }
  return out;
}

}  // namespace

EditLine::EditLine(std::string id, std::u32string text) : Widget(std::move(id)), text_(std::move(text)) {
  setClickable(true);
  setFocusable(true);
  setTrackHover(true);
  caret_ = anchor_ = int(text_.size());
  setPopupMenu(standardMenu());
}

PopupMenuRef EditLine::standardMenu() {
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

void EditLine::replaceText(std::u32string text) {
  text_ = std::move(text);
  caret_ = anchor_ = std::min(caret_, int(text_.size()));
  requestLayout();
  repaint();
}

void EditLine::setText(const std::u32string& text) {
  text_ = text;
  caret_ = anchor_ = int(text_.size());
  requestLayout();
  repaint();
  ensureCaretVisible(false);
  contentChanged(this);
}

void EditLine::setCaret(int pos, bool extendSelection) {
  caret_ = std::max(0, std::min(pos, int(text_.size())));
  if (!extendSelection) anchor_ = caret_;
  if (Window* w = window(); w && hasFocus()) w->setCaretOwner(this);
  ensureCaretVisible(false);
  repaint();
}

std::u32string EditLine::selectedText() const {
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  return text_.substr(std::size_t(a), std::size_t(b - a));
}

void EditLine::selectAll() {
  anchor_ = 0;
  caret_ = int(text_.size());
  repaint();
}

void EditLine::remember() {
  undo_.push_back({text_, caret_});
  if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
  redo_.clear();
}

void EditLine::edited() {
  requestLayout();
  repaint();
  ensureCaretVisible(false);
  contentChanged(this);
}

void EditLine::insertText(std::u32string_view t) {
  if (readOnly_) return;
  remember();
  const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
  text_.replace(std::size_t(a), std::size_t(b - a), t);
  caret_ = anchor_ = a + int(t.size());
  edited();
}

void EditLine::deleteSelection() {
  if (readOnly_ || !hasSelection()) return;
  insertText(U"");
}

void EditLine::cut() {
  if (readOnly_ || !hasSelection()) return;
  copy();
  deleteSelection();
}

void EditLine::copy() const {
  if (hasSelection()) {
    if (Application* app = Application::current()) app->setClipboardText(selectedText());
  }
}

void EditLine::paste() {
  if (readOnly_) return;
  Application* app = Application::current();
  if (!app) return;
  const std::u32string t = withoutLineBreaks(app->clipboardText());
  if (!t.empty() || hasSelection()) insertText(t);
}

bool EditLine::undo() {
  if (undo_.empty() || readOnly_) return false;
  redo_.push_back({text_, caret_});
  const Snapshot s = undo_.back();
  undo_.pop_back();
  text_ = s.text;
  caret_ = anchor_ = std::min(s.caret, int(text_.size()));
  edited();
  return true;
}

bool EditLine::redo() {
  if (redo_.empty() || readOnly_) return false;
  undo_.push_back({text_, caret_});
  const Snapshot s = redo_.back();
  redo_.pop_back();
  text_ = s.text;
  caret_ = anchor_ = std::min(s.caret, int(text_.size()));
  edited();
  return true;
}

void EditLine::setSampleText(std::u32string sample) {
  sample_ = std::move(sample);
  requestLayout();
}

int EditLine::textWidth() const { return font().textWidth(text_); }

int EditLine::caretX() const { return font().textWidth(std::u32string_view(text_).substr(0, std::size_t(caret_))); }

void EditLine::setScrollOffset(int x) {
  x = std::max(0, x);
  if (x == scroll_) return;
  scroll_ = x;
  repaint();
}

void EditLine::ensureCaretVisible(bool centred) {
  const int visible = visibleWidth();
  const int cx = caretX();
  if (visible <= 0) return;
  if (centred) {
    setScrollOffset(std::max(0, cx - visible / 2));
  } else if (cx < scroll_) {
    setScrollOffset(std::max(0, scroll_ - (scroll_ - cx) - visible / 10));
  } else if (cx > scroll_ + visible - 10) {
    setScrollOffset(cx - visible + 4 * spaceWidth());
  }
  updateScrollBars();
}

int EditLine::indexAtX(int windowX) const {
  const Font& f = font();
  const int x = windowX - contentRect().x + scroll_;
  int pen = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const int adv = f.advance(text_[i]);
    if (x < pen + adv / 2) return int(i);
    pen += adv;
  }
  return int(text_.size());
}

bool EditLine::onKey(const KeyEvent& e) {
  if (!isEnabled()) return false;
  if (e.isText()) {
    if (readOnly_ || e.text.empty()) return !e.text.empty();
    insertText(withoutLineBreaks(e.text));
    return true;
  }
  const bool shift = (e.modifiers & kModShift) != 0;
  const bool ctrl = (e.modifiers & kModCtrl) != 0;
  if (e.isUp()) {
    if (e.modifiers == 0 && e.key == SDLK_RETURN) return enter(this);
    if (e.modifiers == 0 && e.key == SDLK_ESCAPE) return escape(this);
    return false;
  }
  switch (e.key) {
    case SDLK_LEFT:
      if (hasSelection() && !shift)
        setCaret(std::min(anchor_, caret_));
      else
        setCaret(caret_ - 1, shift);
      return true;
    case SDLK_RIGHT:
      if (hasSelection() && !shift)
        setCaret(std::max(anchor_, caret_));
      else
        setCaret(caret_ + 1, shift);
      return true;
    case SDLK_HOME:
      setCaret(0, shift);
      return true;
    case SDLK_END:
      setCaret(int(text_.size()), shift);
      return true;
    case SDLK_BACKSPACE:
      if (readOnly_) return true;
      if (!hasSelection()) {
        if (caret_ == 0) return true;
        anchor_ = caret_ - 1;
      }
      deleteSelection();
      return true;
    case SDLK_DELETE:
      if (readOnly_) return true;
      if (!hasSelection()) {
        if (caret_ >= int(text_.size())) return true;
        anchor_ = caret_ + 1;
      }
      deleteSelection();
      return true;
    default:
      break;
  }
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
        shift ? redo() : undo();
        return true;
      case SDLK_y:
        redo();
        return true;
      default:
        break;
    }
  }
  if (shift && e.key == SDLK_INSERT) {
    paste();
    return true;
  }
  return false;
}

bool EditLine::onMouse(const MouseEvent& e) {
  if (!isEnabled() || e.button == MouseButton::Right) return false;
  switch (e.action) {
    case MouseAction::Press:
      if (e.button != MouseButton::Left) return false;
      selecting_ = true;
      setCaret(indexAtX(e.x), (e.modifiers & kModShift) != 0);
      if (e.clicks >= 2) selectAll();
      return true;
    case MouseAction::Move:
      if (selecting_) setCaret(indexAtX(e.x), true);
      return selecting_;
    case MouseAction::Release:
    case MouseAction::Cancel: {
      const bool was = selecting_;
      selecting_ = false;
      return was;
    }
    case MouseAction::Wheel:
      return false;
  }
  return false;
}

bool EditLine::onActionState(Action& a) {
  switch (a.id()) {
    case kActionCut:
    case kActionDelete:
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
      return Widget::onActionState(a);
  }
}

bool EditLine::onAction(const Action& a) {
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

void EditLine::onFocusChanged(bool focused) {
  if (Window* w = window()) w->setCaretOwner(focused ? this : nullptr);
  if (focused)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  Widget::onFocusChanged(focused);
}

int EditLine::contentMinWidth() {
  const Font& f = font();
  return f.textWidth(sample_.empty() ? std::u32string_view(U"0000") : std::u32string_view(sample_)) + 2;
}

int EditLine::contentMinHeight(int) { return font().lineHeight(); }

void EditLine::draw(Painter& p) {
  const WidgetStyle& s = style();
  const Theme& theme = currentTheme();
  const Rect box = boxRect();
  if (!s.background && s.backgroundColor.isInvisible()) {
    p.fillRect(box, theme.color("edit_background").value_or(Color::rgb(0xFF, 0xFF, 0xFF)));
    p.drawFrame(box, hasFocus() ? Color::rgb(0x00, 0x78, 0xD7) : Color::rgb(0x7A, 0x7A, 0x7A));
  } else {
    Widget::draw(p);
  }
  const Rect c = contentRect();
  ClipScope clip(p, c.grown(Insets(1, 0, 1, 0)).intersect(box));
  const Font& f = *s.fontRef;
  const int textX = c.x - scroll_;
  const int textY = c.y + std::max(0, (c.h - f.lineHeight()) / 2);
  if (hasSelection()) {
    const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    const int x0 = f.textWidth(std::u32string_view(text_).substr(0, std::size_t(a)));
    const int x1 = f.textWidth(std::u32string_view(text_).substr(0, std::size_t(b)));
    const Color sel = theme.color(hasFocus() ? "editor_selection_focused" : "editor_selection_normal")
                          .value_or(Color::rgb(0x99, 0xC9, 0xEF));
    p.fillRect(Rect(textX + x0, textY, x1 - x0, f.lineHeight()), sel);
  }
  Color tc = s.textColor;
  if (!isEnabled()) tc = tc.withTransparency(0x80);
  p.drawText(f, text_, Point(textX, textY), tc);
  Window* w = window();
  if (hasFocus() && w && w->caretVisible() && !readOnly_) {
    const Color cc = theme.color("edit_caret").value_or(s.textColor);
    p.fillRect(Rect(textX + caretX(), textY, 1, f.lineHeight()), cc);
  }
}

}  // namespace tk
