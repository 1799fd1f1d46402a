/*
 * Builds and shows a modal message box: a MessageBoxView root holding a wrapped text label, a
 * spacer and a right-aligned row of buttons, placed in a new window over the owner. Every way out
 * (a button click, Escape, Enter or the window's close request) ends in MessageBoxView::choose.
 * choose acts once, closes the window and only then calls the handler. When a guard widget is
 * given, the handler is wrapped so that it returns false without calling through once the guard is
 * gone.
 */
#include "toolkit/gui/dialogs/message_box.h"

#include <SDL.h>

#include <algorithm>

#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"

namespace tk {

namespace {

// The box's root: text above a row of buttons; takes the keys the buttons leave.
class MessageBoxView : public VerticalLayout {
 public:
  // ids_ and buttons_ run in the same order: messageBox pushes one button per id, so index i in
  // both names one button.
  MessageBoxView(std::vector<int> ids, int defaultIndex, MessageBoxHandler handler)
      : VerticalLayout("_messageBox"), ids_(std::move(ids)), default_(defaultIndex), handler_(std::move(handler)) {}

  bool keyTracking() const override { return true; }

  // done_ turns every later call into a no-op, including a close request that close() itself may
  // raise. The handler is moved into a local, so running it does not depend on this view once the
  // window is closed.
  void choose(int id) {
    if (done_) return;
    done_ = true;
    MessageBoxHandler h = std::move(handler_);
    handler_ = nullptr;
    // The box goes first: the handler may open another box or close the owner.
    if (Window* w = window()) w->close();
    if (h) h(id);
  }

  // For example, ids {Yes, No} with default index 1 give No, because there is no Cancel to prefer.
  int escapeChoice() const {
    if (std::find(ids_.begin(), ids_.end(), kActionCancel) != ids_.end()) return kActionCancel;
    return defaultId();
  }
  // Clamps an out-of-range index. With ids {Ok, Cancel}, index 5 gives Cancel and -1 gives Ok.
  // Empty ids give Ok, although messageBox never passes them.
  int defaultId() const {
    if (ids_.empty()) return kActionOk;
    return ids_[std::size_t(std::clamp(default_, 0, int(ids_.size()) - 1))];
  }

  bool onKey(const KeyEvent& e) override {
    // Key releases and auto-repeats are ignored, so a held key chooses only once.
    if (!e.isDown() || e.repeat) return false;
    if (e.key == SDLK_ESCAPE && e.modifiers == 0) {
      choose(escapeChoice());
      return true;
    }
    // Shift+Enter counts as Enter; any other modifier leaves the key unhandled. A focused button
    // wins over the default one.
    if (e.key == SDLK_RETURN && (e.modifiers & ~kModShift) == 0) {
      Window* w = window();
      Widget* f = w ? w->focusedWidget() : nullptr;
      for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i] == f) {
          choose(ids_[i]);
          return true;
        }
      }
      choose(defaultId());
      return true;
    }
    return false;
  }

  // Public so that messageBox can fill it while building the row.
  std::vector<Button*> buttons_;

 private:
  std::vector<int> ids_;
  int default_;
  MessageBoxHandler handler_;
  bool done_ = false;
};

}  // namespace

Window* messageBox(Window& owner, const TrText& title, const TrText& text, const std::vector<int>& buttons,
                   int defaultIndex, MessageBoxHandler handler, const Widget* guard) {
  // The guard is held through a WidgetHandle, so the wrapper can tell whether it still exists when
  // the choice is made.
  if (guard) {
    WidgetHandle<const Widget> alive(guard);
    MessageBoxHandler inner = std::move(handler);
    handler = [alive, inner](int id) { return alive.get() && inner ? inner(id) : false; };
  }
  // A box with no buttons gets a single OK, so ids is never empty below.
  std::vector<int> ids = buttons.empty() ? std::vector<int>{kActionOk} : buttons;
  auto view = std::make_unique<MessageBoxView>(ids, defaultIndex, std::move(handler));
  MessageBoxView* root = view.get();
  root->setLayoutWidth(kFill);
  root->setLayoutHeight(kFill);
  root->setPadding(Insets::all(dipToPixels(8)));

  auto label = std::make_unique<MultiLineLabel>("_messageText", TrText(text.resolve()));
  // Wide enough to read, narrow enough to wrap long messages.
  const int natural = label->font().textWidth(label->text());
  // For example, a message 100 px wide gets the 260-dip minimum, and one 600 px wide is capped at
  // 460 dips and wraps.
  label->setLayoutWidth(std::clamp(natural + 8, dipToPixels(260), dipToPixels(460)));
  label->setMargins(Insets(0, 0, 0, dipToPixels(10)));
  root->add(std::move(label));
  auto spacer = std::make_unique<VSpacer>();
  root->add(std::move(spacer));

  auto row = std::make_unique<HorizontalLayout>("_messageButtons");
  row->setLayoutWidth(kFill);
  row->add(std::make_unique<HSpacer>());
  // Uses the same clamp as defaultId, so the button that looks default is the one Enter chooses.
  const int def = std::clamp(defaultIndex, 0, int(ids.size()) - 1);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int id = ids[i];
    auto b = std::make_unique<Button>(standardActionKey(id), TrText::key(standardActionKey(id)));
    b->setMinWidth(dipToPixels(70));
    b->setDefaultLook(int(i) == def);
    b->clicked.assign([root, id](Widget*) {
      root->choose(id);
      return true;
    });
    root->buttons_.push_back(row->add(std::move(b)));
  }
  root->add(std::move(row));

  // The 120x60 size is only a start; the window grows to fit its content.
  Window* w = Window::create(title.resolve(), &owner, kWindowModal | kWindowGrowToContent, 120, 60);
  w->setMainWidget(std::move(view));
  // Returns false because choose() has already asked the window to close; done_ stops a second
  // choice.
  w->canClose = [root] {
    root->choose(root->escapeChoice());
    return false;
  };
  w->show();
  // The default button takes the focus once the window is shown.
  if (!root->buttons_.empty()) w->setFocus(root->buttons_[std::size_t(def)]);
  return w;
}

}  // namespace tk
