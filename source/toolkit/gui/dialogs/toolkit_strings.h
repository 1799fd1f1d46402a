#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The toolkit's own string tables ("tk_en.ini", "tk_pl.ini"): message-box
// buttons, the editor's menu, the file dialogs. No key is also the program's.
// Served to the translator for the table names "en.ini" and "pl.ini".
std::optional<std::string> toolkitStringTable(std::string_view name);
// Installs them as the translator's toolkit table source.
void installToolkitStrings();

// Ids of the standard actions (message-box buttons, dialog results).
enum StandardAction : int {
  kActionOk = 1,
  kActionCancel = 2,
  kActionYes = 3,
  kActionNo = 4,
  kActionClose = 5,
  kActionOpen = 9,
  kActionSave = 10,
  // The one-line editor's menu.
  kActionCut = 20,
  kActionCopy = 21,
  kActionPaste = 22,
  kActionDelete = 23,
  kActionSelectAll = 24,
  kActionUndo = 25,
  kActionRedo = 26,
};

// The label key of a standard action ("ACTION_OK", ...); "" for other ids.
const char* standardActionKey(int id);

}  // namespace tk
