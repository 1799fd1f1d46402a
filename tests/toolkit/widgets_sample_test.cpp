// A sample window of the common widgets, checked for a sane layout at DPI 96
// and 144. With TK_RENDER_DIR set it is also written as PNG files there
// (tools/render-window does that) so that a person can look at it;
// TK_RENDER_HOLD_MS keeps the window up that long (for a screenshot under X).

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "fixture.h"
#include "toolkit/gui/app/render.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Holds pointers into the window's widget tree for the checks. The window owns the widgets, and
// all holds the ones looked up by id.
struct Sample {
  Window* window = nullptr;
  EditLine* editor = nullptr;
  ScrollArea* scroll = nullptr;
  Widget* popupOwner = nullptr;
  std::vector<Widget*> all;
};

// Builds the window at DIP sizes and scales padding with dipToPixels. The 460x420 size must
// therefore come out as dipToPixels(460) x dipToPixels(420) at every DPI.
Sample buildSample() {
  Sample s;
  auto root = std::make_unique<VerticalLayout>("root");
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  root->setPadding(Insets::all(dipToPixels(6)));
  auto* title = root->add(std::make_unique<TextLabel>("title", TrText(U"Project name: Velmora sample")));
  title->setFontWeight(900);
  root->add(std::make_unique<TextLabel>("progress", TrText(U"Project progress: 37.50% (3/8)")));
  auto* wrapped = root->add(std::make_unique<MultiLineLabel>(
      "description", TrText(U"A multi-line label wraps its text at white space to the width it is given; "
                            U"zażółć gęślą jaźń shows the Polish letters.")));
  wrapped->setLayoutWidth(kFill);

  auto row = std::make_unique<HorizontalLayout>("row");
  row->setLayoutWidth(kFill);
  row->setAlignment(kAlignVCenter);
  row->add(std::make_unique<TextLabel>("filterLabel", TrText(U"Filter:")));
  auto* editor = row->add(std::make_unique<EditLine>("editor", U"release notes"));
  editor->setLayoutWidth(kFill);
  editor->setLayoutWeight(1);
  auto* combo = row->add(std::make_unique<ComboBox>("combo"));
  for (const char32_t* t : {U"New", U"Accepted", U"In progress", U"Done"}) combo->addItem(TrText(t));
  combo->setSelectedIndex(2);
  root->add(std::move(row));

  root->add(std::make_unique<CheckBox>("check", TrText(U"Filter only on a click of the filter button")))
      ->setChecked(true);
  root->add(std::make_unique<CheckBox>("check2", TrText(U"Show what is under the cursor while dragging")));

  // There is no horizontal bar, and a vertical bar appears only when needed. Twenty fill-width
  // labels in a fill-height area must overflow, which the test checks.
  auto* scroll = root->add(std::make_unique<ScrollArea>("scroll", ScrollBarMode::Never, ScrollBarMode::AsNeeded));
  scroll->setLayoutHeight(kFill);
  auto list = std::make_unique<VerticalLayout>("list");
  list->setLayoutWidth(kFill);
  for (int i = 1; i <= 20; ++i) {
    auto* item = list->add(std::make_unique<TextLabel>(
        "item", TrText(U"Card " + std::u32string(1, U'0' + char32_t(i % 10)) + U": a line in the scroll area")));
    item->setLayoutWidth(kFill);
  }
  scroll->setContent(std::move(list));

  auto buttons = std::make_unique<HorizontalLayout>("buttons");
  buttons->setLayoutWidth(kFill);
  buttons->add(std::make_unique<Button>("btAnuluj", TrText(U"Cancel")));
  buttons->add(std::make_unique<HSpacer>());
  auto* disabled = buttons->add(std::make_unique<Button>("btDisabled", TrText(U"Disabled")));
  disabled->setEnabled(false);
  auto* ok = buttons->add(std::make_unique<Button>("btOK", TrText(U"    OK    ")));
  ok->setDefaultLook(true);
  root->add(std::move(buttons));

  auto menu = std::make_shared<PopupMenu>();
  menu->add(std::make_shared<Action>(1, TrText(U"Add card...")));
  menu->addSeparator();
  auto copy = std::make_shared<Action>(2, TrText(U"Copy to clipboard"));
  copy->setAccelerator(Accelerator{SDLK_c, kModCtrl});
  menu->add(copy);
  auto off = std::make_shared<Action>(3, TrText(U"Delete (disabled)"));
  off->setEnabled(false);
  menu->add(off);
  wrapped->setPopupMenu(menu);

  s.editor = editor;
  s.scroll = scroll;
  s.popupOwner = wrapped;
  s.window = Window::create(U"Sample", nullptr, kWindowResizable, 460, 420);
  s.window->setMainWidget(std::move(root));
  s.window->show();
  for (const char* id : {"title", "progress", "description", "editor", "combo", "check", "scroll", "btOK"})
    s.all.push_back(s.window->mainWidget()->findById(id));
  return s;
}

// The parameter is the DPI, and themeChanged() is called after setting it so the build uses the
// new scale.
class SampleWindow : public ToolkitFixture, public testing::WithParamInterface<int> {};

TEST_P(SampleWindow, LaysOutInsideTheWindowAndRenders) {
  setDpiOverride(GetParam());
  themeChanged();
  Sample s = buildSample();
  idle();
  s.editor->setFocus();
  // The second setCaret extends the selection to characters 0..7 of the editor's text.
  s.editor->setCaret(0);
  s.editor->setCaret(7, true);
  s.popupOwner->showPopupMenu(dipToPixels(230), dipToPixels(200));
  idle();
  const Size size = s.window->size();
  EXPECT_EQ(size, Size(dipToPixels(460), dipToPixels(420)));
  for (Widget* w : s.all) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->boxRect().empty()) << w->id();
    EXPECT_TRUE(Rect(0, 0, size.w, size.h).contains(w->boxRect()))
        << w->id() << " " << w->boxRect().x << "," << w->boxRect().y << " " << w->boxRect().w << "x" << w->boxRect().h;
  }
  EXPECT_GT(s.scroll->verticalScrollBarWidth(), 0) << "twenty lines do not fit";
  // The one overlay expected is the popup menu shown above.
  EXPECT_EQ(s.window->overlayCount(), 1);
  // Under a real X server the window can be kept up for a screenshot.
  if (const char* hold = std::getenv("TK_RENDER_HOLD_MS"); hold && *hold) {
    // An unparsable value becomes 0 through atoi, so nothing is held. Events are still processed
    // and the delay avoids spinning.
    const Uint64 until = SDL_GetTicks64() + Uint64(std::atoi(hold));
    while (SDL_GetTicks64() < until) {
      app().processEvents();
      SDL_Delay(10);
    }
  }
  if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    // For example, dir "/out" at DPI 144 gives "/out/sample-144.png".
    const std::string path = std::string(dir) + "/sample-" + std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(saveWindowPng(*s.window, path)) << path;
  }
}

// Opens a message box and a save file dialog over an owner window. The start folder is
// VELMORA_SOURCE_DIR, or "/" when that is unset. Both must still be open after idle().
TEST_P(SampleWindow, DialogsRender) {
  setDpiOverride(GetParam());
  themeChanged();
  Window* owner = Window::create(U"Owner", nullptr, 0, 300, 200);
  owner->setMainWidget(std::make_unique<VerticalLayout>());
  owner->show();
  Window* box = messageBox(*owner, TrText::key("CONFIRM_OVERWRITE_TITLE"),
                           TrText(U"The file report.odt already exists. Do you want to replace it?"),
                           {kActionCancel, kActionNo, kActionYes}, 0);
  FileDialog d(FileDialogKind::Save, owner, TrText(U"Export to ODT"), kFileDialogModal | kFileDialogResizable);
  d.addFilter(TrText(U"OpenDocument text files *.odt"), "*.odt");
  d.addFilter(TrText(U"All files"), "*");
  d.setStartFolder(std::getenv("VELMORA_SOURCE_DIR") ? std::getenv("VELMORA_SOURCE_DIR") : "/");
  d.setInitialName(U"report");
  Window* dialog = d.show();
  idle();
  EXPECT_TRUE(box->isOpen());
  EXPECT_TRUE(dialog->isOpen());
  if (const char* dir = std::getenv("TK_RENDER_DIR"); dir && *dir) {
    std::filesystem::create_directories(dir);
    const std::string dpi = std::to_string(GetParam());
    EXPECT_TRUE(saveWindowPng(*box, std::string(dir) + "/message-box-" + dpi + ".png"));
    EXPECT_TRUE(saveWindowPng(*dialog, std::string(dir) + "/file-dialog-" + dpi + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, SampleWindow, testing::Values(96, 144));

}  // namespace
}  // namespace tk
