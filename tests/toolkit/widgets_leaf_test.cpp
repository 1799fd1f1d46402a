/*
 * Tests for leaf widgets: the check box, image check button, image widget, combo box, the edit
 * line and a digits-only subclass of it, plus rendered pixels of labels, a nine-patch background
 * and partial redraws. Each test builds a widget tree under a layout and hands it to the fixture's
 * open(), which returns the Window. It then drives the window through fixture helpers (click,
 * keyDown, keyUp, key, type, idle) and checks signals, text or pixels. Each returned Connection is
 * stored in a named local or member so it lasts for the whole test.
 */
#include <SDL.h>

#include "fixture.h"
#include "graphics_support.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/image_widget.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

class LeafTest : public ToolkitFixture {};

// The first setChecked(true) changes the state and returns true. Repeating it returns false and
// emits nothing. The click toggles back, so the listener sees exactly {true, false}.
TEST_F(LeafTest, CheckedStateChangesEmitOnceAndSameValueNothing) {
  auto root = std::make_unique<VerticalLayout>();
  auto* box = root->add(std::make_unique<CheckBox>("cb", TrText(U"Show done cards")));
  Window* w = open(std::move(root));
  (void)w;
  std::vector<bool> changes;
  const Connection connection = box->checkChanged.connect([&](Widget*, bool c) { changes.push_back(c); });
  EXPECT_TRUE(box->setChecked(true));
  EXPECT_FALSE(box->setChecked(true));
  click(box);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box->isChecked());
}

// The root fills the 160-pixel window, so the check box gets the full width. The long caption
// cannot fit in that width, so it must wrap to more than two lines.
TEST_F(LeafTest, CheckBoxTextWrapsAndFillsTheWidth) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  auto* box = root->add(
      std::make_unique<CheckBox>("cb", TrText(U"Filter only when the filter button is clicked, never while typing")));
  open(std::move(root), 160, 200);
  EXPECT_EQ(box->rect().w, 160);
  EXPECT_GT(box->boxRect().h, 2 * box->font().lineHeight());
}

// The listener reads isChecked() at the moment clicked fires. Seeing true proves the toggle
// happens before the click signal. The 20x20 minimum gives the button an area to click whatever
// its image measures.
TEST_F(LeafTest, ImageCheckButtonTogglesBeforeItsClick) {
  auto root = std::make_unique<HorizontalLayout>();
  auto* b = root->add(std::make_unique<ImageCheckButton>("t", "missing_icon"));
  b->setMinWidth(20);
  b->setMinHeight(20);
  bool checkedAtClick = false;
  // The comma operator records the state, then returns true from the listener.
  b->clicked.assign([&](Widget* w) { return checkedAtClick = w->isChecked(), true; });
  open(std::move(root));
  click(b);
  EXPECT_TRUE(checkedAtClick);
}

// Both a picture name that does not resolve and no picture at all must leave the image widget zero
// pixels wide.
TEST_F(LeafTest, AnImageWithoutAPictureTakesNoRoom) {
  auto root = std::make_unique<HorizontalLayout>();
  auto* img = root->add(std::make_unique<ImageWidget>("i", "no_such_image"));
  auto* empty = root->add(std::make_unique<ImageWidget>("e"));
  img->setMargins(Insets());
  open(std::move(root));
  EXPECT_EQ(img->boxRect().w, 0);
  EXPECT_EQ(empty->boxRect().w, 0);
}

TEST_F(LeafTest, ComboSignalsEveryRealChangeOnce) {
  auto root = std::make_unique<VerticalLayout>();
  auto* combo = root->add(std::make_unique<ComboBox>("cbStatus"));
  for (const char* k : {"STORY_STATE_NEW", "STORY_STATE_DONE"}) combo->addItem(TrText::key(k));
  combo->addItem(TrText(U"plain"));
  Window* w = open(std::move(root));
  std::vector<int> got;
  const Connection connection = combo->itemSelected.connect([&](Widget* src, int i) {
    got.push_back(i);
    // Listeners may nest: a change from inside a listener signals again.
    if (i == 2) static_cast<ComboBox*>(src)->setSelectedIndex(0);
  });
  // The trace is 1, then nothing for the repeated 1, then 2. The listener's nested
  // setSelectedIndex(0) adds 0, giving {1, 2, 0} and a final index of 0.
  combo->setSelectedIndex(1);
  combo->setSelectedIndex(1);
  combo->setSelectedIndex(2);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(combo->selectedIndex(), 0);
  // The user picks through the drop-down.
  click(combo);
  // The drop-down opens at index 0. Down moves to 1, and Return commits it, closes the list and
  // signals 1.
  ASSERT_TRUE(combo->isOpen());
  keyDown(w, SDLK_DOWN);
  keyDown(w, SDLK_RETURN);
  EXPECT_FALSE(combo->isOpen());
  EXPECT_EQ(combo->selectedIndex(), 1);
  EXPECT_EQ(got.back(), 1);
  EXPECT_EQ(combo->itemText(2), U"plain");
  // Items added by key with no translation show the key behind an "UNTRANSLATED: " prefix. Literal
  // items show their own text.
  EXPECT_EQ(combo->itemText(0), U"UNTRANSLATED: STORY_STATE_NEW");
}

// Opens a fill-width editor in a 300x100 window and clicks it. Each test therefore starts with the
// editor focused, empty, and with a change count of 0.
class EditLineTest : public ToolkitFixture {
 protected:
  EditLine* edit = nullptr;
  Window* win = nullptr;
  int changes = 0;
  Connection connection;
  void SetUp() override {
    ToolkitFixture::SetUp();
    auto root = std::make_unique<VerticalLayout>();
    root->setLayoutWidth(kFill);
    edit = root->add(std::make_unique<EditLine>("elFiltrTekstowy"));
    edit->setLayoutWidth(kFill);
    connection = edit->contentChanged.connect([this](Widget*) { ++changes; });
    win = open(std::move(root), 300, 100);
    click(edit);
  }
};

// A key-down alone inserts nothing. Each type() call is one change, however many characters it
// carries, so the count is 2. Backspace drops '2'. Home and Delete then remove 'z', giving
// "ażółć1", and Ctrl+Z restores it.
TEST_F(EditLineTest, TextArrivesOnlyThroughTextInput) {
  keyDown(win, SDLK_a);
  EXPECT_EQ(edit->text(), U"");
  type(win, U"zażółć");
  type(win, U"12");
  EXPECT_EQ(edit->text(), U"zażółć12");
  EXPECT_EQ(changes, 2);
  keyDown(win, SDLK_BACKSPACE);
  keyDown(win, SDLK_HOME);
  keyDown(win, SDLK_DELETE);
  EXPECT_EQ(edit->text(), U"ażółć1");
  keyDown(win, SDLK_z, kModCtrl);
  EXPECT_EQ(edit->text(), U"zażółć1");
}

// Ctrl+A and Ctrl+C copy everything. The paste replaces the selection and drops "\n" and "\r\n",
// so the text becomes "onetwothree". Two shift-lefts from the end select "ee", and Ctrl+X removes
// that and puts it on the clipboard.
TEST_F(EditLineTest, SelectionClipboardAndPasteWithoutLineBreaks) {
  type(win, U"hello world");
  keyDown(win, SDLK_a, kModCtrl);
  keyDown(win, SDLK_c, kModCtrl);
  EXPECT_EQ(app().clipboardText(), U"hello world");
  app().setClipboardText(U"one\ntwo\r\nthree");
  keyDown(win, SDLK_v, kModCtrl);
  EXPECT_EQ(edit->text(), U"onetwothree");
  keyDown(win, SDLK_LEFT, kModShift);
  keyDown(win, SDLK_LEFT, kModShift);
  EXPECT_EQ(edit->selectedText(), U"ee");
  keyDown(win, SDLK_x, kModCtrl);
  EXPECT_EQ(edit->text(), U"onetwothr");
  EXPECT_EQ(app().clipboardText(), U"ee");
}

// The Return key-down fires nothing, and the Ctrl key-up is ignored. Only the plain key-ups count,
// giving one enter and one escape.
TEST_F(EditLineTest, EnterAndEscapeOnKeyUpWithoutModifiers) {
  int enters = 0, escapes = 0;
  edit->enter.assign([&](Widget*) { return ++enters, true; });
  edit->escape.assign([&](Widget*) { return ++escapes, true; });
  keyDown(win, SDLK_RETURN);
  EXPECT_EQ(enters, 0);
  keyUp(win, SDLK_RETURN);
  keyUp(win, SDLK_RETURN, kModCtrl);
  keyUp(win, SDLK_ESCAPE);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(escapes, 1);
}

// key() sends a down and an up, and type() sends a text event, so the listener sees all three in
// order. It consumes only the Return down. The text event still reaches the editor, which inserts
// "7".
TEST_F(EditLineTest, KeyListenerSeesRawEventsFirst) {
  std::vector<KeyAction> seen;
  edit->key.assign([&](Widget*, const KeyEvent& e) {
    seen.push_back(e.action);
    return e.isDown() && e.key == SDLK_RETURN;
  });
  key(win, SDLK_RETURN);
  type(win, U"7");
  EXPECT_EQ(seen, (std::vector<KeyAction>{KeyAction::Down, KeyAction::Up, KeyAction::Text}));
  EXPECT_EQ(edit->text(), U"7");
}

// requestActionState returns true when the editor answers for the action. Cut is enabled only
// while text is selected. Paste turns off when the editor is read-only.
TEST_F(EditLineTest, StandardMenuStatesFollowTheEditor) {
  type(win, U"abc");
  Action cut(kActionCut, "ACTION_CUT");
  Action paste(kActionPaste, "ACTION_PASTE");
  EXPECT_TRUE(edit->requestActionState(cut));
  EXPECT_FALSE(cut.isEnabled());
  edit->selectAll();
  edit->requestActionState(cut);
  EXPECT_TRUE(cut.isEnabled());
  edit->setReadOnly(true);
  edit->requestActionState(paste);
  EXPECT_FALSE(paste.isEnabled());
  EXPECT_EQ(tr("ACTION_CUT"), U"Cut");
}

// While the window is active it has a blink deadline, and firing the timer at that deadline flips
// the caret. With no active window the deadline drops to 0.
TEST_F(EditLineTest, TheCaretBlinksOnlyInTheActiveWindow) {
  app().setActiveWindow(win);
  EXPECT_GT(win->nextDeadline(), 0u);
  const bool before = win->caretVisible();
  win->onTimer(win->nextDeadline());
  EXPECT_NE(win->caretVisible(), before);
  app().setActiveWindow(nullptr);
  EXPECT_EQ(win->nextDeadline(), 0u) << "nothing to wake up for";
}

// Clearing the window's focus emits false, and refocusing emits true. Hiding the editor with Gone
// emits false again and leaves the window with no focused widget.
TEST_F(EditLineTest, FocusChangeSignal) {
  std::vector<bool> focus;
  const Connection connection = edit->focusChanged.connect([&](Widget*, bool f) { return focus.push_back(f), false; });
  win->setFocus(nullptr);
  edit->setFocus();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  edit->setVisibility(Visibility::Gone);
  EXPECT_EQ(focus.back(), false);
  EXPECT_EQ(win->focusedWidget(), nullptr);
}

// A digits-only editor built on the editor's hooks: typed text with a
// non-digit, or typed into a text of seven characters already, is refused;
// paste and code are not filtered.
class DigitsOnly : public EditLine {
 public:
  using EditLine::EditLine;
  // Only text events are filtered. Returning true consumes the event, so a text that already has 7
  // or more characters, or an input with any character outside ASCII '0'..'9', is dropped whole.
  // The length check looks at the existing text only, so one accepted event can push it past 7.
  bool onKey(const KeyEvent& e) override {
    if (e.isText()) {
      if (text().size() >= 7) return true;
      for (char32_t c : e.text) {
        if (c < U'0' || c > U'9') return true;
      }
    }
    return EditLine::onKey(e);
  }
  // Counts every call. While the whole text fits in the visible width, the offset is pinned at 0
  // instead of using the base scrolling.
  void ensureCaretVisible(bool centred) override {
    ++caretChecks;
    if (textWidth() < visibleWidth()) {
      setScrollOffset(0);
      return;
    }
    EditLine::ensureCaretVisible(centred);
  }
  int caretChecks = 0;
};

class DigitEditorTest : public ToolkitFixture {};

TEST_F(DigitEditorTest, TypedTextIsFilteredThroughTheHookPasteAndCodeAreNot) {
  auto root = std::make_unique<VerticalLayout>();
  auto* digits = root->add(std::make_unique<DigitsOnly>("page"));
  digits->setSampleText(U"0000000");
  Window* w = open(std::move(root), 300, 100);
  click(digits);
  int changes = 0;
  const Connection connection = digits->contentChanged.connect([&](Widget*) { ++changes; });

  struct Case {
    std::u32string input;
    std::u32string after;
  };
  // Each case is typed into the text left by the previous case.
  const Case cases[] = {
      {U"12", U"12"},           // several characters in one event
      {U"3x", U"12"},           // one non-digit refuses the whole input
      {U"34567", U"1234567"},   // reaches seven
      {U"8", U"1234567"},       // seven already: refused
      {U"\u0661", U"1234567"},  // a digit of another script is no digit here
  };
  for (const Case& c : cases) {
    type(w, c.input);
    EXPECT_EQ(digits->text(), c.after) << toUtf8(c.input);
  }
  // Only "12" and "34567" were accepted, so the count is 2.
  EXPECT_EQ(changes, 2);
  EXPECT_GT(digits->caretChecks, 0) << "the caret hook runs on every edit";

  // Paste bypasses the filter (users parse with a checked conversion).
  app().setClipboardText(U"x9");
  // The paste goes in at the caret at the end, unfiltered, giving "1234567x9".
  keyDown(w, SDLK_v, kModCtrl);
  EXPECT_EQ(digits->text(), U"1234567x9");
  // So does code, through the plain and the translatable setter.
  digits->setText(U"abc");
  EXPECT_EQ(digits->text(), U"abc");
  digits->setText(TrText(U"99999999"));
  EXPECT_EQ(digits->text(), U"99999999");
  // The paste and the two setText calls add three changes to the earlier two, making 5.
  EXPECT_EQ(changes, 5);
  // Key-downs still reach the editor's own handling.
  keyDown(w, SDLK_BACKSPACE);
  EXPECT_EQ(digits->text(), U"9999999");
  // Backspace removes the last '9'. The remaining seven digits fit the 300-pixel editor, so the
  // override keeps the offset at 0.
  EXPECT_EQ(digits->scrollOffset(), 0);
}

class PixelTest : public ToolkitFixture {};

// Black text is drawn on a white root, and every pixel with red below 128 is counted as dark. More
// than 30 dark pixels must fall inside the label's box and none outside it.
TEST_F(PixelTest, TextDrawsInsideItsLabelOnly) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  root->setBackgroundColor(Color::rgb(255, 255, 255));
  auto* label = root->add(std::make_unique<TextLabel>("tw", TrText(U"Zażółć gęślą jaźń")));
  label->setTextColor(Color::rgb(0, 0, 0));
  Window* w = open(std::move(root), 300, 100);
  const Image img = w->render();
  const Rect box = label->boxRect();
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const Color c = img.color(x, y);
      const bool dark = c.red() < 128;
      (box.contains(x, y) ? inside : outside) += dark;
    }
  }
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
}

// The 6x6 source is a 4x4 picture inside a 1-pixel marker border. The black marks at (2,0)-(3,0)
// and (0,2)-(0,3) make the middle two columns and rows stretch. At DPI 96 the red corner cells
// stay 1 pixel in the 40x30 panel. So (0,0) and (39,29) are red, and (20,0) lies on the stretched
// red top edge. Both (20,15) and (1,1) fall inside the stretched blue centre.
TEST_F(PixelTest, NinePatchBackgroundKeepsCornersAndStretchesTheCentre) {
  velmora::test::TestResources res;
  setDpiOverride(96);
  // 6x6 framed: a 4x4 picture, red corners (1 px), blue centre; markers stretch
  // the middle two rows and columns.
  Image framed(6, 6);
  const auto black = Color::rgb(0, 0, 0).toPremultiplied();
  framed.setPixel(2, 0, black);
  framed.setPixel(3, 0, black);
  framed.setPixel(0, 2, black);
  framed.setPixel(0, 3, black);
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) {
      const bool edge = x == 1 || x == 4 || y == 1 || y == 4;
      framed.setPixel(x, y, (edge ? Color::rgb(255, 0, 0) : Color::rgb(0, 0, 255)).toPremultiplied());
    }
  res.addImage("np_fixture.9.png", framed);
  auto root = std::make_unique<FrameLayout>();
  auto* panel = root->add(std::make_unique<PlainWidget>("panel"));
  panel->setBackground("np_fixture");
  Window* w = open(std::move(root), 40, 30);
  const Image img = w->render();
  const Rect b = panel->boxRect();
  EXPECT_EQ(b, Rect(0, 0, 40, 30));
  EXPECT_EQ(img.color(0, 0), Color::rgb(255, 0, 0));
  EXPECT_EQ(img.color(39, 29), Color::rgb(255, 0, 0));
  EXPECT_EQ(img.color(20, 0), Color::rgb(255, 0, 0));
  EXPECT_EQ(img.color(20, 15), Color::rgb(0, 0, 255));
  EXPECT_EQ(img.color(1, 1), Color::rgb(0, 0, 255));
}

// A marker is written straight into the window's pixel buffer at (190,90), far from label b.
// Changing b's colour redraws only b's area, so the marker survives. A full requestRedraw then
// paints over it.
TEST_F(PixelTest, OnlyTheInvalidatedAreaIsRedrawn) {
  auto root = std::make_unique<VerticalLayout>();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  auto* a = root->add(std::make_unique<TextLabel>("a", TrText(U"first")));
  auto* b = root->add(std::make_unique<TextLabel>("b", TrText(U"second")));
  Window* w = open(std::move(root), 200, 100);
  (void)a;
  // Paint a marker straight into the pixels where nothing will be redrawn.
  const_cast<Image&>(w->pixels()).setPixel(190, 90, Color::rgb(1, 2, 3).toPremultiplied());
  b->setTextColor(Color::rgb(200, 0, 0));
  idle();
  EXPECT_EQ(w->pixels().color(190, 90), Color::rgb(1, 2, 3));
  w->requestRedraw();
  idle();
  EXPECT_NE(w->pixels().color(190, 90), Color::rgb(1, 2, 3));
}

}  // namespace
}  // namespace tk
