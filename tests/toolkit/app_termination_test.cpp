// A termination signal is never lost behind a modal window: what is up closes
// as its Cancel would, then the main window closes as the window manager's
// close asks; only the question that close may ask stays for the user.

#include <string>
#include <vector>

#include "fixture.h"
#include "toolkit/gui/dialogs/file_dialog.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {
namespace {
using velmora::test::ToolkitFixture;
}  // namespace
namespace {

class TerminationTest : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    main_ = Window::create(U"main", nullptr, kWindowResizable, 400, 300);
    main_->setMainWidget(std::make_unique<VerticalLayout>());
    // Like a program with unsaved changes: the close asks first.
    main_->canClose = [this] {
      if (!modified_) return true;
      messageBox(*main_, TrText(U"Save?"), TrText(U"Unsaved changes"), {kActionCancel, kActionNo, kActionYes}, 0,
                 [this](int id) {
                   answers_.push_back(id);
                   return true;
                 });
      return false;
    };
    main_->show();
    idle();
  }

  int openModals() {
    int n = 0;
    for (const auto& w : app().windows()) n += w->isOpen() && w->isModal();
    return n;
  }

  Window* main_ = nullptr;
  bool modified_ = false;
  std::vector<int> answers_;
};

TEST_F(TerminationTest, EachModalWindowClosesAsItsCancelWouldThenTheProgramCloses) {
  enum class Kind { PlainModal, QuestionBox, ErrorBox, FileDialogBox, DialogOverModal };
  for (const Kind kind :
       {Kind::PlainModal, Kind::QuestionBox, Kind::ErrorBox, Kind::FileDialogBox, Kind::DialogOverModal}) {
    SCOPED_TRACE(int(kind));
    TearDown();
    SetUp();
    std::vector<int> results;
    auto record = [&](int id) {
      results.push_back(id);
      return true;
    };
    std::vector<WindowHandle> opened;
    auto modal = [&] {
      Window* m = Window::create(U"settings", main_, kWindowModal, 300, 200);
      m->setMainWidget(std::make_unique<VerticalLayout>());
      m->show();
      opened.push_back(m->handle());
      return m;
    };
    auto fileDialog = [&](Window* parent) {
      FileDialog d(FileDialogKind::Open, parent, TrText(U"Open"));
      d.onResult([&](int id, const std::string&) { results.push_back(id); });
      opened.push_back(d.show()->handle());
    };
    switch (kind) {
      case Kind::PlainModal:
        modal();
        break;
      case Kind::QuestionBox:
        opened.push_back(
            messageBox(*main_, TrText(U"Delete?"), TrText(U"?"), {kActionCancel, kActionNo, kActionYes}, 2, record)
                ->handle());
        break;
      case Kind::ErrorBox:
        opened.push_back(messageBox(*main_, TrText(U"Error"), TrText(U"bad file"), {kActionOk}, 0, record)->handle());
        break;
      case Kind::FileDialogBox:
        fileDialog(main_);
        break;
      case Kind::DialogOverModal:
        fileDialog(modal());
        break;
    }
    idle();
    ASSERT_NE(app().topModal(), nullptr);
    // Input to the main window is blocked, and so is the window manager's close.
    app().deliverCloseRequest(main_);
    idle();
    ASSERT_TRUE(main_->isOpen());

    app().terminate();
    idle();
    for (const WindowHandle& h : opened) EXPECT_FALSE(h) << "a modal window is still there";
    const std::vector<int> expected = kind == Kind::PlainModal ? std::vector<int>{}
                                      : kind == Kind::ErrorBox ? std::vector<int>{kActionOk}
                                                               : std::vector<int>{kActionCancel};
    EXPECT_EQ(results, expected);
    EXPECT_FALSE(isOpenWindow(main_));
    EXPECT_EQ(app().run(), 0);
  }
}

TEST_F(TerminationTest, WithUnsavedChangesOnlyTheQuestionWaits) {
  modified_ = true;
  Window* settings = Window::create(U"settings", main_, kWindowModal, 300, 200);
  settings->setMainWidget(std::make_unique<VerticalLayout>());
  settings->show();
  idle();
  app().terminate();
  idle();
  EXPECT_FALSE(isOpenWindow(settings));
  EXPECT_TRUE(main_->isOpen());
  EXPECT_EQ(openModals(), 1);
  ASSERT_NE(app().topModal(), nullptr);
  EXPECT_EQ(app().topModal()->caption(), U"Save?");
  // Another signal while the question is up: still the one question.
  app().terminate();
  idle();
  EXPECT_TRUE(main_->isOpen());
  EXPECT_EQ(openModals(), 1);
  EXPECT_EQ(app().topModal()->caption(), U"Save?");
  // The question's Cancel was chosen by the second signal, not by the user.
  EXPECT_EQ(answers_, std::vector<int>{kActionCancel});
}

// From the signal watcher's thread: the call reaches the loop and the
// application alive then, never a later one.
TEST_F(TerminationTest, TheCallFromAnotherThreadReachesOnlyItsOwnApplication) {
  Application::terminateFromAnyThread();
  TearDown();
  SetUp();
  idle();
  EXPECT_TRUE(main_->isOpen());
  Application::terminateFromAnyThread();
  idle();
  EXPECT_FALSE(isOpenWindow(main_));
}

}  // namespace
}  // namespace tk
