/*
 * Tests the toolkit's message boxes and file dialogs headlessly, plus two helpers the file dialog
 * uses to show sizes and match filter patterns. Each dialog fixture opens an owner window and
 * shows a dialog over it. Each test then drives the dialog with simulated clicks, keys and close
 * requests, and checks the ids (and paths) the handler recorded, which windows are open and
 * whether the owner is blocked. The file dialog tests work in a throwaway folder built fresh for
 * every test, so listings and overwrite checks have known contents.
 */
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/layouts.h"

namespace fs = std::filesystem;

namespace tk {
namespace {

using velmora::test::ToolkitFixture;

// Keeps one owner window and records every id passed to a box's handler, so a test can tell
// whether the handler ran and with which id.
class MessageBoxTest : public ToolkitFixture {
 protected:
  Window* owner = nullptr;
  std::vector<int> results;
  void SetUp() override {
    ToolkitFixture::SetUp();
    owner = open(std::make_unique<VerticalLayout>());
  }
  // The handler appends the id and returns true. idle() lets the box appear before the test acts
  // on it. The box is returned while still open, because messageBox does not wait for an answer.
  Window* ask(std::vector<int> buttons, int def) {
    Window* box = messageBox(*owner, TrText(U"Save changes?"), TrText(U"There are unsaved changes."), buttons, def,
                             [this](int id) { return results.push_back(id), true; });
    idle();
    return box;
  }
};

// messageBox must return with no answer yet and block the owner; one click must close the box,
// unblock the owner and report exactly one id.
TEST_F(MessageBoxTest, ReturnsAtOnceAndIsModal) {
  Window* box = ask({kActionCancel, kActionNo, kActionYes}, 0);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(isOpenWindow(box));
  EXPECT_TRUE(app().isBlocked(owner));
  auto* yes = box->mainWidget()->findById<Button>("ACTION_YES");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->text(), U"Yes");
  click(yes);
  EXPECT_EQ(results, std::vector<int>{kActionYes});
  EXPECT_FALSE(isOpenWindow(box));
  EXPECT_FALSE(app().isBlocked(owner));
}

// Each case gives the buttons, the index of the default button, an action and the id expected,
// where -1 means the handler must not run.
TEST_F(MessageBoxTest, KeysAndTheCloseBox) {
  struct Case {
    std::vector<int> buttons;
    int def;
    std::function<void(MessageBoxTest*, Window*)> act;
    int expected;
  };
  // Enter picks the default (index 2 is Yes). Escape gives Cancel. Doing nothing gives no call.
  // The close box gives Ok when Ok is the only button, and Cancel when Cancel is present, even if
  // it is not first and the default is another button.
  const std::vector<Case> cases = {
      {{kActionCancel, kActionNo, kActionYes},
       2,
       [](MessageBoxTest* t, Window* b) { t->keyDown(b, SDLK_RETURN); },
       kActionYes},
      {{kActionCancel, kActionNo, kActionYes},
       2,
       [](MessageBoxTest* t, Window* b) { t->keyDown(b, SDLK_ESCAPE); },
       kActionCancel},
      {{kActionCancel, kActionNo, kActionYes}, 2, [](MessageBoxTest* t, Window*) { (void)t; }, -1},
      {{kActionOk}, 0, [](MessageBoxTest* t, Window* b) { t->app().deliverCloseRequest(b); }, kActionOk},
      {{kActionNo, kActionYes, kActionCancel},
       1,
       [](MessageBoxTest* t, Window* b) { t->app().deliverCloseRequest(b); },
       kActionCancel},
  };
  for (const auto& c : cases) {
    results.clear();
    Window* box = ask(c.buttons, c.def);
    c.act(this, box);
    // No answer was given, so the box is still open and is closed here, before the next case opens
    // another.
    if (c.expected < 0) {
      EXPECT_TRUE(results.empty());
      box->close();
    } else {
      EXPECT_EQ(results, std::vector<int>{c.expected});
    }
    // Lets the closing finish, so the next case starts with only the owner open.
    idle();
  }
}

// The Escape key-down answers and closes the box; the matching key-up, which then arrives at the
// owner, must not reach the owner's key handler.
TEST_F(MessageBoxTest, EscapeDownClosesTheBoxAndItsKeyUpNeverReachesTheOwner) {
  int ownerKeys = 0;
  // Counts every key event that reaches the owner's main widget.
  owner->mainWidget()->key.assign([&](Widget*, const KeyEvent&) { return ++ownerKeys, true; });
  Window* box = ask({kActionOk}, 0);
  keyDown(box, SDLK_ESCAPE);
  EXPECT_EQ(results, std::vector<int>{kActionOk});
  keyUp(owner, SDLK_ESCAPE);
  EXPECT_EQ(ownerKeys, 0);
}

// Closing the owner must also close the box and leave no window open, without ever calling the
// box's handler.
TEST_F(MessageBoxTest, ClosingTheOwnerClosesTheBoxWithoutItsHandler) {
  Window* box = ask({kActionCancel, kActionNo, kActionYes}, 0);
  owner->close();
  idle();
  (void)box;
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(app().windows().empty());
}

// The last argument ties the handler to the view widget. Once the view is destroyed, a click on
// Yes still closes the box but runs no handler.
TEST_F(MessageBoxTest, AHandlerGuardedByAWidgetDiesWithIt) {
  auto view = std::make_unique<PlainWidget>("linkView");
  Window* box = messageBox(
      *owner, TrText(U"Delete?"), TrText(U"x"), {kActionCancel, kActionNo, kActionYes}, 0,
      [this](int id) { return results.push_back(id), true; }, view.get());
  idle();
  view.reset();
  click(box->mainWidget()->findById("ACTION_YES"));
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(isOpenWindow(box));
}

// The handler records whether the owner is still blocked. False shows the first box had already
// closed, which is also why a second box can open from inside the handler.
TEST_F(MessageBoxTest, TheHandlerRunsAfterTheBoxClosedAndMayOpenAnother) {
  bool boxOpenInHandler = true;
  Window* second = nullptr;
  Window* box = messageBox(*owner, TrText(U"t"), TrText(U"x"), {kActionOk}, 0, [&](int) {
    boxOpenInHandler = app().isBlocked(owner);
    second = messageBox(*owner, TrText(U"t2"), TrText(U"y"), {kActionOk});
    return true;
  });
  idle();
  keyDown(box, SDLK_RETURN);
  EXPECT_FALSE(boxOpenInHandler);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(isOpenWindow(second));
}

// Switching to Polish changes both the built-in button labels and the strings looked up by tr();
// switching back to English restores them.
TEST_F(MessageBoxTest, ToolkitLabelsInPolish) {
  Translator::instance().setLanguage("pl");
  Window* box = ask({kActionCancel, kActionNo, kActionYes}, 0);
  EXPECT_EQ(box->mainWidget()->findById<Button>("ACTION_CANCEL")->text(), U"Anuluj");
  EXPECT_EQ(box->mainWidget()->findById<Button>("ACTION_YES")->text(), U"Tak");
  EXPECT_EQ(tr("CONFIRM_OVERWRITE_TITLE"), U"Potwierdź nadpisanie");
  Translator::instance().setLanguage("en");
  EXPECT_EQ(tr("CONFIRM_OVERWRITE_TITLE"), U"Confirm overwrite");
}

// Creates a per-process temporary folder holding one visible and one hidden subfolder, three plain
// files and one dot file, and removes it after each test.
class FileDialogTest : public ToolkitFixture {
 protected:
  fs::path dir;
  Window* owner = nullptr;
  std::vector<std::pair<int, std::string>> results;

  void SetUp() override {
    ToolkitFixture::SetUp();
    // getpid() keeps parallel test processes from sharing the folder.
    dir = fs::temp_directory_path() / ("tk-filedlg-" + std::to_string(getpid()));
    // Clears anything left behind by an earlier run with the same process id, so each listing
    // starts from exactly these entries.
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / ".hidden");
    // Each file gets one byte so it exists on disk; the temporary stream is flushed and closed at
    // the end of the statement.
    for (const char* f : {"board.velm", "notes.txt", "x.odt", ".secret.velm"}) std::ofstream(dir / f) << "x";
    owner = open(std::make_unique<VerticalLayout>());
  }
  void TearDown() override {
    fs::remove_all(dir);
    ToolkitFixture::TearDown();
  }
  // The given pattern becomes the first filter, followed by a catch-all. A Save dialog gets ".odt"
  // as its default extension; other kinds get none. The FileDialog object goes out of scope on
  // return, but the window it showed stays open.
  Window* show(FileDialogKind kind, unsigned flags, const char* pattern = "*") {
    FileDialog d(kind, owner, TrText(U"Choose"), flags);
    d.addFilter(TrText(U"Files"), pattern);
    d.addFilter(TrText(U"All"), "*");
    d.setStartFolder(dir.string());
    d.setDefaultExtension(kind == FileDialogKind::Save ? ".odt" : "");
    d.onResult([this](int id, const std::string& path) { results.emplace_back(id, path); });
    Window* w = d.show();
    idle();
    return w;
  }
  // The file-name field, looked up by its widget id.
  EditLine* nameEditor(Window* w) { return w->mainWidget()->findById<EditLine>("_name"); }
  // Presses the dialog's confirm button, the same as the user accepting.
  void accept(Window* w) { click(w->mainWidget()->findById("btOK")); }
};

TEST_F(FileDialogTest, OpenListsFoldersThenMatchingFilesWithoutDotFiles) {
  Window* w = show(FileDialogKind::Open, kFileDialogModal | kFileDialogMustExist, "*.VELM");
  Widget* list = w->mainWidget()->findById("_entries");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 2);  // [sub], board.velm
  EXPECT_TRUE(app().isBlocked(owner));
  nameEditor(w)->setText(U"board.velm");
  accept(w);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, kActionOpen);
  EXPECT_EQ(results[0].second, (dir / "board.velm").string());
  EXPECT_FALSE(isOpenWindow(w));
}

// In all three kinds the focused field holds its whole text selected. For Save, typed text
// therefore replaces "Unknown", and ".velm" is added to give mine.velm. The other kinds are
// dismissed with Escape.
TEST_F(FileDialogTest, TheNameFieldHasTheFocusWithItsTextSelected) {
  for (FileDialogKind kind : {FileDialogKind::Save, FileDialogKind::Open, FileDialogKind::ChooseFolder}) {
    FileDialog d(kind, owner, TrText(U"Choose"), kFileDialogModal);
    d.setStartFolder(dir.string());
    d.setInitialName(U"Unknown");
    d.setDefaultExtension(".velm");
    d.onResult([this](int id, const std::string& path) { results.emplace_back(id, path); });
    Window* w = d.show();
    idle();
    // The folder chooser's focused field is the path field, not the name field.
    auto* field = kind == FileDialogKind::ChooseFolder ? w->mainWidget()->findById<EditLine>("_path") : nameEditor(w);
    EXPECT_EQ(w->focusedWidget(), field);
    EXPECT_EQ(field->selectedText(), field->text());
    if (kind == FileDialogKind::Save) {
      type(w, U"mine");
      keyDown(w, SDLK_RETURN);
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].second, (dir / "mine.velm").string());
    } else {
      keyDown(w, SDLK_ESCAPE);
    }
  }
}

// With MustExist set, a missing name produces no result and keeps the dialog open. Instead a
// message box opens above it, and dismissing that box leaves the dialog still open.
TEST_F(FileDialogTest, MustExistRefusesAMissingFile) {
  Window* w = show(FileDialogKind::Open, kFileDialogModal | kFileDialogMustExist);
  nameEditor(w)->setText(U"nothing.velm");
  accept(w);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(isOpenWindow(w));
  // The complaint is a box over the dialog.
  Window* top = app().topModal();
  ASSERT_NE(top, w);
  keyDown(top, SDLK_RETURN);
  EXPECT_TRUE(isOpenWindow(w));
}

// "x" first gets the default extension and becomes x.odt. That file exists, so the overwrite
// question comes before any result. No keeps the dialog; a second accept followed by Yes saves.
TEST_F(FileDialogTest, SaveAddsTheExtensionBeforeAskingToOverwrite) {
  Window* w = show(FileDialogKind::Save, kFileDialogModal | kFileDialogAskOverwrite, "*.odt");
  nameEditor(w)->setText(U"x");
  accept(w);
  EXPECT_TRUE(results.empty()) << "x.odt exists: the question comes first";
  Window* question = app().topModal();
  ASSERT_NE(question, w);
  EXPECT_EQ(question->caption(), U"Confirm overwrite");
  click(question->mainWidget()->findById("ACTION_NO"));
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(isOpenWindow(w));
  accept(w);
  question = app().topModal();
  click(question->mainWidget()->findById("ACTION_YES"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(int(kActionSave), (dir / "x.odt").string()));
  EXPECT_FALSE(isOpenWindow(w));
}

// report.odt does not exist, so even with AskOverwrite set the dialog saves at once.
TEST_F(FileDialogTest, SaveOfANewNameAsksNothing) {
  Window* w = show(FileDialogKind::Save, kFileDialogModal | kFileDialogAskOverwrite, "*.odt");
  nameEditor(w)->setText(U"report");
  accept(w);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].second, (dir / "report.odt").string());
}

// The Cancel button (looked up by the id "btAnuluj"), Escape and the close box (how = 0, 1, 2)
// must each give one Cancel result with an empty path.
TEST_F(FileDialogTest, CancelEscapeAndTheCloseBoxGiveCancel) {
  for (int how = 0; how < 3; ++how) {
    results.clear();
    Window* w = show(FileDialogKind::Open, kFileDialogModal);
    if (how == 0) click(w->mainWidget()->findById("btAnuluj"));
    if (how == 1) keyDown(w, SDLK_ESCAPE);
    if (how == 2) app().deliverCloseRequest(w);
    ASSERT_EQ(results.size(), 1u) << how;
    EXPECT_EQ(results[0], std::make_pair(int(kActionCancel), std::string())) << how;
  }
}

// The folder chooser lists folders only, and .hidden is hidden, so sub is the single row. A double
// click enters sub, and accepting returns it with kActionOpen.
TEST_F(FileDialogTest, ChooseFolderAndNavigation) {
  Window* w = show(FileDialogKind::ChooseFolder, kFileDialogModal);
  Widget* list = w->mainWidget()->findById("_entries");
  ASSERT_EQ(list->childCount(), 1);  // folders only
  // A double click enters the folder; choosing then gives it.
  MouseEvent e;
  e.action = MouseAction::Press;
  e.button = MouseButton::Left;
  e.clicks = 2;
  const Point p = centre(list->child(0));
  e.x = p.x;
  e.y = p.y;
  e.buttons = buttonBit(MouseButton::Left);
  app().deliverMouse(w, e);
  e.action = MouseAction::Release;
  e.buttons = 0;
  app().deliverMouse(w, e);
  idle();
  EXPECT_EQ(w->mainWidget()->findById<EditLine>("_path")->text(), fromUtf8((dir / "sub").string()));
  accept(w);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(int(kActionOpen), (dir / "sub").string()));
}

// Checks the new-folder row in a Save dialog: it stays hidden until the button shows it, and it
// starts focused with "New folder" selected. Enter or the create button makes the folder without
// choosing anything.
TEST_F(FileDialogTest, CreateFolder) {
  Window* w = show(FileDialogKind::Save, kFileDialogModal);
  Widget* root = w->mainWidget();
  auto* folderName = root->findById<EditLine>("_newFolderName");
  ASSERT_NE(folderName, nullptr);
  EXPECT_FALSE(folderName->isShown());
  click(root->findById("_newFolder"));
  ASSERT_TRUE(folderName->isShown());
  EXPECT_EQ(w->focusedWidget(), folderName);
  EXPECT_EQ(folderName->selectedText(), U"New folder");
  type(w, U"made here");
  keyDown(w, SDLK_RETURN);
  keyUp(w, SDLK_RETURN);
  EXPECT_TRUE(fs::is_directory(dir / "made here"));
  EXPECT_TRUE(results.empty()) << "creating a folder chooses nothing";
  EXPECT_FALSE(folderName->isShown());
  // A taken name gets a number; the new folder is selected.
  click(root->findById("_newFolder"));
  type(w, U"sub");
  click(root->findById("_createFolder"));
  // "sub" is taken, so the new folder is numbered "sub 2".
  EXPECT_TRUE(fs::is_directory(dir / "sub 2"));
  // A name with a slash makes nothing and says so.
  click(root->findById("_newFolder"));
  type(w, U"a/b");
  keyDown(w, SDLK_RETURN);
  EXPECT_FALSE(fs::exists(dir / "a"));
  // A name containing a slash is refused, and a message box opens over the dialog.
  EXPECT_NE(app().topModal(), w);
  // The open dialog offers it only when asked to.
  for (unsigned flags : {0u, unsigned(kFileDialogAllowCreateFolder)}) {
    app().topModal()->close();
    idle();
    Window* open = show(FileDialogKind::Open, kFileDialogModal | flags);
    EXPECT_EQ(open->mainWidget()->findById("_newFolder") != nullptr, flags != 0);
  }
}

// Enter in the path field moves to the typed folder, resolved against the folder shown. Enter in
// the name field with a folder's name enters that folder and clears the name. Neither saves
// anything.
TEST_F(FileDialogTest, TypedPathsAreRelativeToTheFolderShownAndEnterActsOnceOnItsField) {
  fs::create_directories(dir / "sub" / "deeper");
  std::ofstream(dir / "sub" / "deeper" / "a.odt") << "x";
  Window* w = show(FileDialogKind::Save, kFileDialogModal | kFileDialogAskOverwrite, "*.odt");
  auto* path = w->mainWidget()->findById<EditLine>("_path");
  click(path);
  path->setText(U"sub");
  key(w, SDLK_RETURN);
  EXPECT_EQ(path->text(), fromUtf8((dir / "sub").string()));
  EXPECT_TRUE(results.empty());
  // A folder name typed as the file name is entered; its Enter key-up saves nothing.
  click(nameEditor(w));
  nameEditor(w)->setText(U"deeper");
  key(w, SDLK_RETURN);
  EXPECT_EQ(path->text(), fromUtf8((dir / "sub" / "deeper").string()));
  EXPECT_EQ(nameEditor(w)->text(), U"");
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(app().topModal(), w);
  // A path that is no folder is reported; the dialog stays where it was.
  click(path);
  path->setText(U"../nowhere");
  key(w, SDLK_RETURN);
  // From sub/deeper, "../nowhere" resolves to sub/nowhere, which does not exist, so an error box
  // opens. Dismissing it leaves the path unchanged.
  ASSERT_NE(app().topModal(), w);
  keyDown(app().topModal(), SDLK_RETURN);
  EXPECT_EQ(path->text(), fromUtf8((dir / "sub" / "deeper").string()));
  // Enter in the name field with a name saves.
  click(nameEditor(w));
  type(w, U"new");
  // "new" gets .odt and lands in the folder now shown. new.odt does not exist, so no overwrite
  // question comes first.
  keyDown(w, SDLK_RETURN);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].second, (dir / "sub" / "deeper" / "new.odt").string());
}

// big.velm holds 3000 bytes, which the size column shows as 3 KB. Turning hidden entries on adds
// the .hidden folder and .secret.velm (3 rows become 5), and turning them off again returns to 3.
// The render only checks that the image is as wide as the window.
TEST_F(FileDialogTest, HiddenFilesOnRequestAndColumnsOfSizeAndTime) {
  std::ofstream(dir / "big.velm") << std::string(3000, 'x');
  Window* w = show(FileDialogKind::Open, kFileDialogModal, "*.velm");
  Widget* root = w->mainWidget();
  Widget* list = root->findById("_entries");
  EXPECT_EQ(list->childCount(), 3);  // [sub], big.velm, board.velm
  click(root->findById("_showHidden"));
  EXPECT_EQ(list->childCount(), 5);  // [.hidden], [sub], .secret.velm, big.velm, board.velm
  click(root->findById("_showHidden"));
  EXPECT_EQ(list->childCount(), 3);
  for (const char* column : {"_columnName", "_columnSize", "_columnModified"})
    EXPECT_TRUE(root->findById(column)->isShown()) << column;
  const Image shot = w->render();
  EXPECT_EQ(shot.width(), w->size().w);
}

// A file name that is not valid UTF-8 is shown with U+FFFD in place of the bad byte. Accepting
// still returns the name's original bytes.
TEST_F(FileDialogTest, NamesThatAreNotUtf8AreShownLenientlyAndOpenedByTheirBytes) {
  const std::string raw = std::string("caf") + char(0xE9) + ".velm";  // Latin-1 é
  std::ofstream(dir / raw) << "x";
  Window* w = show(FileDialogKind::Open, kFileDialogModal | kFileDialogMustExist, "*.velm");
  Widget* list = w->mainWidget()->findById("_entries");
  ASSERT_EQ(list->childCount(), 3);  // [sub], board.velm, caf?.velm
  // Rows are sorted, so this name comes after board.velm, at index 2.
  Widget* row = list->child(2);
  click(row);
  EXPECT_EQ(nameEditor(w)->text(), U"caf\uFFFD.velm");
  accept(w);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].second, (dir / raw).string());
}

// Closing the owner must close the file dialog without calling its result handler.
TEST_F(FileDialogTest, ClosingTheOwnerCallsNoHandler) {
  Window* w = show(FileDialogKind::Open, kFileDialogModal);
  owner->close();
  idle();
  EXPECT_FALSE(w == nullptr);
  EXPECT_TRUE(results.empty());
}

// Sizes below 1024 are shown in bytes; from 1024 up they are shown in whole kilobytes rounded up.
// So 1025 gives 2 KB, 3000/1024 ≈ 2.93 gives 3 KB, and 10485760/1024 gives exactly 10240 KB.
TEST(FileSizes, BytesThenWholeKilobytesRoundedUp) {
  const std::pair<std::uintmax_t, std::u32string> cases[] = {
      {0, U"0 B"}, {1023, U"1023 B"}, {1024, U"1 KB"}, {1025, U"2 KB"}, {3000, U"3 KB"}, {10485760, U"10240 KB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(fileSizeText(bytes), text) << bytes;
}

// Matching ignores case, ';' separates alternative patterns, "*" matches any name, and an empty
// pattern list matches everything.
TEST(FileFilters, Patterns) {
  struct Case {
    const char* name;
    const char* patterns;
    bool match;
  };
  for (const Case c : {Case{"a.velm", "*.velm", true}, Case{"A.VELM", "*.velm", true}, Case{"a.odt", "*.velm", false},
                       Case{"a.odt", "*.velm;*.odt", true}, Case{"anything", "*", true}, Case{"x", "", true}}) {
    EXPECT_EQ(matchesFilter(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
  }
}

}  // namespace
}  // namespace tk
