/*
 * Exercises radio groups, the multi-line EditBox and the one-line EditLine. A radio's group is the
 * set of RadioButton siblings under the same parent. Checking one radio emits checkChanged first
 * for the sibling it unchecks and then for itself. The EditBox cases cover the static
 * EditBox::wrap function, how typed, pasted and set text is normalised, undo and redo, read-only
 * mode with its context menu, the vertical bar, and how the caret moves. Input goes through
 * fixture helpers such as type, key, click and wheel, or directly through onKey with a built
 * KeyEvent.
 */
#include <SDL.h>

#include "fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/menu/popup_menu_view.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/edit_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Adds nothing to the fixture; it only groups the radio cases.
class RadioTest : public ToolkitFixture {};

TEST_F(RadioTest, RadiosExcludeTheirSiblingsOnlyAndSignalTheNewState) {
  auto root = std::make_unique<VerticalLayout>();
  auto* groupA = root->add(std::make_unique<VerticalLayout>());
  auto* groupB = root->add(std::make_unique<VerticalLayout>());
  RadioButton* a[3];
  // The three radios share groupA as their parent, so they form one group. b0 and b1 under groupB
  // form a separate group.
  for (int i = 0; i < 3; ++i) a[i] = groupA->add(std::make_unique<RadioButton>("a", TrText(U"Option A")));
  auto* b0 = groupB->add(std::make_unique<RadioButton>("b0", TrText(U"English")));
  auto* b1 = groupB->add(std::make_unique<RadioButton>("b1", TrText(U"Polski")));
  // A check box among radios is no member of the group.
  auto* box = groupA->add(std::make_unique<CheckBox>("cb", TrText(U"Not a radio")));
  open(std::move(root), 300, 300);

  std::vector<std::pair<Widget*, bool>> log;
  std::vector<Connection> connections;
  // Only the radios are connected, so the check box's own changes never show up in the log.
  for (Widget* w : {static_cast<Widget*>(a[0]), static_cast<Widget*>(a[1]), static_cast<Widget*>(a[2]),
                    static_cast<Widget*>(b0), static_cast<Widget*>(b1)})
    connections.push_back(w->checkChanged.connect([&](Widget* x, bool c) { log.emplace_back(x, c); }));

  box->setChecked(true);
  b1->setChecked(true);
  a[0]->setChecked(true);
  // The setup leaves the box, b1 and a[0] checked. Clearing the log keeps only the effects of the
  // next change.
  log.clear();
  a[1]->setChecked(true);  // in code
  // The old radio's unchecking is signalled before the new radio's checking.
  EXPECT_EQ(log, (std::vector<std::pair<Widget*, bool>>{{a[0], false}, {a[1], true}}));
  EXPECT_TRUE(b1->isChecked()) << "the other parent's group is untouched";
  EXPECT_TRUE(box->isChecked());

  log.clear();
  click(a[2]);
  EXPECT_EQ(log, (std::vector<std::pair<Widget*, bool>>{{a[1], false}, {a[2], true}}));
  log.clear();
  // A second click on the radio that is already checked neither unchecks it nor emits anything.
  click(a[2]);
  EXPECT_TRUE(a[2]->isChecked()) << "a click never unchecks";
  EXPECT_TRUE(log.empty());

  // Code may leave the group with none checked (an out-of-range stored value).
  a[2]->setChecked(false);
  // Unchecking in code is allowed and leaves the whole group empty; no sibling is checked in its
  // place.
  EXPECT_FALSE(a[0]->isChecked() || a[1]->isChecked() || a[2]->isChecked());
}

// When the new radio signals, its old sibling must already read as unchecked, so a listener can
// inspect the whole group in a settled state.
TEST_F(RadioTest, AListenerOfTheNewlyCheckedSeesTheGroupSettled) {
  auto root = std::make_unique<HorizontalLayout>();
  auto* r0 = root->add(std::make_unique<RadioButton>("r0", TrText(U"x")));
  auto* r1 = root->add(std::make_unique<RadioButton>("r1", TrText(U"y")));
  open(std::move(root));
  r0->setChecked(true);
  bool otherStillChecked = true;
  const Connection connection = r1->checkChanged.connect([&](Widget*, bool c) {
    if (c) otherStillChecked = r0->isChecked();
  });
  r1->setChecked(true);
  EXPECT_FALSE(otherStillChecked);
}

// ---- multi-line editor

class EditBoxTest : public ToolkitFixture {
 protected:
  // Moves the text into a new EditBox that fills a w by h window, and keeps the box and the window
  // in box_ and win_ for the helpers.
  EditBox* openBox(std::u32string text, int w = 300, int h = 200) {
    auto root = std::make_unique<VerticalLayout>();
    root->setLayoutWidth(kFill);
    root->setLayoutHeight(kFill);
    box_ = root->add(std::make_unique<EditBox>("e", std::move(text)));
    win_ = open(std::move(root), w, h);
    return box_;
  }
  // Slices text() from begin to end of wrapped line i. The index must be within lines().
  std::u32string lineText(int i) const {
    const auto& l = box_->lines()[std::size_t(i)];
    return box_->text().substr(std::size_t(l.begin), std::size_t(l.end - l.begin));
  }
  EditBox* box_ = nullptr;
  Window* win_ = nullptr;
};

TEST_F(EditBoxTest, WrapKeepsEveryLineWithinTheWidthAndBreaksLongWordsInside) {
  auto root = std::make_unique<VerticalLayout>();
  auto* probe = root->add(std::make_unique<EditBox>());
  open(std::move(root));
  const Font& f = probe->font();
  // The wrap width is the measured width of ten letters, so a ten-letter run fits on a line
  // exactly.
  const int width = f.textWidth(U"abcdefghij");
  struct Case {
    std::u32string text;
    std::vector<std::u32string> lines;
  };
  // The expected lines hold their trailing space, as in "abcde ". Cases with no expected lines are
  // checked only against the general rules in the loop: width, greedy breaking and coverage.
  const std::vector<Case> cases = {
      {U"", {U""}},
      {U"one\n\ntwo", {U"one", U"", U"two"}},
      {U"abc def", {U"abc def"}},
      {U"abcde fghij klmno", {U"abcde ", U"fghij ", U"klmno"}},
      {U"abcdefghijklmnopqrstu", {}},
      {U"ab https://example.org/a/very/long/path", {}},
      {U"trailing\n", {U"trailing", U""}},
  };
  for (const Case& c : cases) {
    const auto lines = EditBox::wrap(f, c.text, width);
    ASSERT_FALSE(lines.empty());
    std::vector<std::u32string> got;
    std::size_t covered = 0;
    for (const auto& l : lines) {
      const std::u32string s = c.text.substr(std::size_t(l.begin), std::size_t(l.end - l.begin));
      got.push_back(s);
      std::u32string visible = s;
      while (!visible.empty() && visible.back() == U' ') visible.pop_back();
      EXPECT_LE(f.textWidth(visible), width) << toUtf8(s);
      // Greedy: a line broken inside a word could not take one more character.
      const bool brokenInWord =
          l.end < int(c.text.size()) && c.text[std::size_t(l.end)] != U'\n' && !s.empty() && s.back() != U' ';
      if (brokenInWord) {
        EXPECT_GT(f.textWidth(s + c.text[std::size_t(l.end)]), width) << toUtf8(s);
      }
      covered += s.size();
    }
    // Nothing is lost: the lines and the "\n"s between them make the text.
    std::size_t breaks = 0;
    for (char32_t ch : c.text) breaks += ch == U'\n';
    // A newline belongs to no line, so the line lengths plus the newline count give the text
    // length. For "one\n\ntwo" that is 3 + 0 + 3 + 2 = 8.
    EXPECT_EQ(covered + breaks, c.text.size()) << toUtf8(c.text);
    if (!c.lines.empty()) {
      EXPECT_EQ(got, c.lines) << toUtf8(c.text);
    }
  }
  // A width of nothing still makes progress.
  EXPECT_EQ(EditBox::wrap(f, U"abc", 0).size(), 3u);
  // The 21-letter word is cut after ten letters, so the first line ends at index 10.
  EXPECT_EQ(EditBox::wrap(f, U"abcdefghijklmnopqrstu", width).front().end, 10);
}

// Typing, Return, paste, append and setText each emit contentChanged once. Every CR LF pair and
// every lone CR becomes LF.
TEST_F(EditBoxTest, TypingPasteAndCodeEmitAndPasteTurnsCrLfAndCrIntoLf) {
  EditBox* e = openBox(U"");
  int changes = 0;
  const Connection connection = e->contentChanged.connect([&](Widget*) { ++changes; });
  e->setFocus();
  type(win_, U"ab");
  key(win_, SDLK_RETURN);
  // This clipboard text holds one CR LF, one lone CR and one plain LF, and all three must become
  // "\n" after the paste.
  app().setClipboardText(U"1\r\n2\r3\n4");
  key(win_, SDLK_v, kModCtrl);
  EXPECT_EQ(e->text(), U"ab\n1\n2\n3\n4");
  e->append(U"\r\nend");
  EXPECT_EQ(e->text(), U"ab\n1\n2\n3\n4\nend");
  e->setText(U"x\r\ny");
  EXPECT_EQ(e->text(), U"x\ny");
  EXPECT_EQ(changes, 5);  // type, Return, paste, append, set
}

// Key-ups go unhandled, so a parent may act on them. Ctrl with Return or keypad Enter is also
// refused and leaves the text unchanged.
TEST_F(EditBoxTest, KeyUpsStayUnhandledAndCtrlEnterInsertsNothing) {
  EditBox* e = openBox(U"abc");
  e->setFocus();
  idle();
  KeyEvent up;
  up.action = KeyAction::Up;
  for (int k : {int(SDLK_RETURN), int(SDLK_ESCAPE), int(SDLK_a), int(SDLK_LEFT)}) {
    up.key = k;
    EXPECT_FALSE(e->onKey(up)) << k;
  }
  KeyEvent down;
  down.key = SDLK_RETURN;
  down.modifiers = kModCtrl;
  EXPECT_FALSE(e->onKey(down));
  down.key = SDLK_KP_ENTER;
  EXPECT_FALSE(e->onKey(down));
  EXPECT_EQ(e->text(), U"abc");
  down.modifiers = 0;
  // With the modifiers cleared, the key is still SDLK_KP_ENTER. It is now handled and inserts a
  // newline.
  EXPECT_TRUE(e->onKey(down));
  EXPECT_EQ(e->text(), U"abc\n");
}

// The two type() calls become two undo steps. Ctrl+Y and Ctrl+Shift+Z both redo.
TEST_F(EditBoxTest, UndoAndRedoWalkTheEdits) {
  EditBox* e = openBox(U"");
  e->setFocus();
  type(win_, U"one");
  type(win_, U" two");
  key(win_, SDLK_z, kModCtrl);
  EXPECT_EQ(e->text(), U"one");
  key(win_, SDLK_z, kModCtrl);
  EXPECT_EQ(e->text(), U"");
  // undo() returns false once no step is left, and the text stays empty.
  EXPECT_FALSE(e->undo());
  key(win_, SDLK_y, kModCtrl);
  EXPECT_EQ(e->text(), U"one");
  key(win_, SDLK_z, kModCtrl | kModShift);
  EXPECT_EQ(e->text(), U"one two");
  EXPECT_FALSE(e->redo());
}

TEST_F(EditBoxTest, ReadOnlyRefusesEditsAndItsMenuDisablesCutAndPaste) {
  EditBox* e = openBox(U"licence text");
  e->setReadOnly(true);
  int changes = 0;
  const Connection connection = e->contentChanged.connect([&](Widget*) { ++changes; });
  e->setFocus();
  type(win_, U"x");
  key(win_, SDLK_BACKSPACE);
  key(win_, SDLK_RETURN);
  app().setClipboardText(U"pasted");
  key(win_, SDLK_v, kModCtrl);
  // Typing, Backspace, Return and paste all leave the text alone and emit nothing.
  EXPECT_EQ(e->text(), U"licence text");
  EXPECT_EQ(changes, 0);
  key(win_, SDLK_a, kModCtrl);
  key(win_, SDLK_c, kModCtrl);
  // Selecting all and copying still fill the clipboard with the whole text.
  EXPECT_EQ(app().clipboardText(), U"licence text") << "copying still works";

  click(e, MouseButton::Right);
  ASSERT_EQ(win_->overlayCount(), 1);
  auto* menu = dynamic_cast<PopupMenuView*>(win_->overlay(0));
  ASSERT_NE(menu, nullptr);
  // cut, copy, paste, delete, select all | undo, redo
  ASSERT_EQ(menu->itemCount(), 8);
  // The flags follow the order of the items in the comment above. Index 5 sits where that comment
  // puts the divider between select all and undo, so its flag is not compared.
  const std::vector<bool> enabled = {false, true, false, false, true, true, false, false};
  for (int i = 0; i < 8; ++i) {
    if (i == 5) continue;
    EXPECT_EQ(menu->item(i).enabled, enabled[std::size_t(i)]) << i;
  }
}

TEST_F(EditBoxTest, TheBarAppearsOnlyWhenTheTextIsTallerAndTheCaretStaysInView) {
  EditBox* e = openBox(U"short", 300, 120);
  EXPECT_FALSE(e->verticalBarShown());
  std::u32string longText;
  // Forty short lines plus "last" are far taller than the 120-pixel box.
  for (int i = 0; i < 40; ++i) longText += U"line " + std::u32string(1, char32_t(U'a' + i % 26)) + U"\n";
  e->setText(longText + U"last");
  idle();
  EXPECT_TRUE(e->verticalBarShown());
  // setText leaves the caret at the end of the text, and keeping the caret visible scrolls the
  // view down.
  EXPECT_GT(e->scrollOffset(), 0) << "the caret at the end is scrolled into view";
  const Rect thumb = e->verticalThumb();
  EXPECT_GT(thumb.h, 0);
  EXPECT_EQ(thumb.right(), e->contentRect().right());
  // Home of the whole text scrolls back to the top.
  e->setFocus();
  key(win_, SDLK_HOME, kModCtrl);
  EXPECT_EQ(e->scrollOffset(), 0);
  // A negative wheel step scrolls down, so the offset grows from 0.
  wheel(win_, centre(e).x, centre(e).y, -2);
  EXPECT_GT(e->scrollOffset(), 0);
  e->setText(U"");
  idle();
  EXPECT_FALSE(e->verticalBarShown());
  // Empty text hides the bar again and resets the offset to the top.
  EXPECT_EQ(e->scrollOffset(), 0);
}

TEST_F(EditBoxTest, ClickPlacesTheCaretOnTheLineHitAndUpDownKeepTheColumn) {
  EditBox* e = openBox(U"first line\nsecond line\nthird");
  const Rect c = e->contentRect();
  const int lh = e->font().lineHeight();
  // The y value falls in the middle of the second line and x is at the left edge. That gives the
  // start of the line, index 11, because "first line\n" is 11 characters long.
  click(win_, c.x + 1, c.y + lh + lh / 2);
  EXPECT_EQ(e->caret(), 11) << "start of the second line";
  EXPECT_TRUE(e->hasFocus());
  key(win_, SDLK_RIGHT);
  key(win_, SDLK_RIGHT);
  key(win_, SDLK_DOWN);
  const int below = e->caret();
  // Two Rights put the caret at 13, column 2. The third line starts at 23, and the range allows
  // for the column being matched by x position.
  EXPECT_GE(e->caret(), 23) << "on the third line";
  EXPECT_LE(e->caret(), 27);
  key(win_, SDLK_UP, kModShift);
  // Shift+Up goes back to column 2 of the second line, index 13, and selects from there to where
  // the caret was.
  EXPECT_EQ(e->caret(), 13);
  EXPECT_EQ(e->selectedText(), e->text().substr(13, std::size_t(below - 13)));
}

TEST_F(EditBoxTest, OneLineEditorUndoesAndLeavesAnUnansweredEnterUpToOthers) {
  auto root = std::make_unique<VerticalLayout>();
  auto* line = root->add(std::make_unique<EditLine>("t"));
  Window* w = open(std::move(root));
  line->setFocus();
  type(w, U"ab");
  type(w, U"c");
  EXPECT_TRUE(line->undo());
  EXPECT_EQ(line->text(), U"ab");
  EXPECT_TRUE(line->redo());
  EXPECT_EQ(line->text(), U"abc");
  KeyEvent up;
  up.action = KeyAction::Up;
  up.key = SDLK_RETURN;
  // With no enter handler, the Return key-up is unanswered and returns false, so it can go on to
  // other widgets. Once a handler that returns true is assigned, the editor takes it.
  EXPECT_FALSE(line->onKey(up));
  line->enter.assign([](Widget*) { return true; });
  EXPECT_TRUE(line->onKey(up));
}

}  // namespace
}  // namespace tk
