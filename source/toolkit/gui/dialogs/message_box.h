#pragma once

#include <functional>
#include <vector>

#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/widgets/text.h"

namespace tk {

class Widget;
class Window;

// Called once with the chosen standard action id (kActionOk, kActionCancel...).
using MessageBoxHandler = std::function<bool(int actionId)>;

// Shows a modal message box over `owner` and returns at once. Buttons are
// standard action ids, shown in order with the toolkit's labels; the default
// one has the default look and answers Enter (unless another button has the
// focus). Escape and the close box choose Cancel when the box has it, else the
// default button. On a choice the box closes first, then the handler runs.
// Closing the owner closes the box without calling the handler; so does the
// end of `guard` (the widget whose member the handler calls), when given.
// The toolkit owns the box; the pointer is for tests.
Window* messageBox(Window& owner, const TrText& title, const TrText& text, const std::vector<int>& buttons,
                   int defaultIndex = 0, MessageBoxHandler handler = {}, const Widget* guard = nullptr);

}  // namespace tk
