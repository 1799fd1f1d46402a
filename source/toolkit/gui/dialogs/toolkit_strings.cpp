/*
 * Holds the toolkit's built-in English and Polish string tables as raw text of KEY=value lines
 * grouped under '#' headings. toolkitStringTable serves them by table name, and
 * installToolkitStrings hands that lookup to the translator. standardActionKey maps the
 * StandardAction ids to the ACTION_ keys of these tables; messageBox uses each such key both as a
 * button's name and as its label key.
 */
#include "toolkit/gui/dialogs/toolkit_strings.h"

#include "toolkit/base/translator.h"

namespace tk {

namespace {

// Keys ending in _%s carry one %s in their value, where the caller's argument goes. For example,
// TK_FILEDLG_NOT_FOUND_%s puts the file name into "The file %s does not exist."
constexpr std::string_view kEnglish = R"(# ***** toolkit: standard actions *****
ACTION_OK=OK
ACTION_CANCEL=Cancel
ACTION_YES=Yes
ACTION_NO=No
ACTION_CLOSE=Close
ACTION_OPEN=Open
ACTION_SAVE=Save
ACTION_CUT=Cut
ACTION_COPY=Copy
ACTION_PASTE=Paste
ACTION_DELETE=Delete
ACTION_SELECT_ALL=Select all
ACTION_UNDO=Undo
ACTION_REDO=Redo
CONFIRM_OVERWRITE_TITLE=Confirm overwrite
# ***** toolkit: file dialogs *****
TK_FILEDLG_CHOOSE_FOLDER=Choose
TK_FILEDLG_PATH=Folder:
TK_FILEDLG_NAME=File name:
TK_FILEDLG_FILTER=Files of type:
TK_FILEDLG_HOME=Home
TK_FILEDLG_ROOT=Root
TK_FILEDLG_UP=Up
TK_FILEDLG_NEW_FOLDER=New folder
TK_FILEDLG_NEW_FOLDER_NAME=Name of the new folder:
TK_FILEDLG_CREATE=Create
TK_FILEDLG_SHOW_HIDDEN=Show hidden files
TK_FILEDLG_COLUMN_NAME=Name
TK_FILEDLG_COLUMN_SIZE=Size
TK_FILEDLG_COLUMN_MODIFIED=Modified
TK_FILEDLG_OVERWRITE_%s=The file %s already exists. Do you want to replace it?
TK_FILEDLG_NOT_FOUND_%s=The file %s does not exist.
TK_FILEDLG_CANNOT_CREATE_FOLDER_%s=Cannot create the folder %s.
TK_FILEDLG_CANNOT_READ_FOLDER_%s=Cannot read the folder %s.
TK_FILEDLG_ERROR_TITLE=Error
# ***** toolkit: opening files and addresses *****
TK_OPEN_ERROR_TITLE=Cannot open
TK_OPEN_FAILED_%s=The system could not open %s.
TK_OPEN_CANNOT_START_%s=The program xdg-open, which opens files and addresses, could not be started: %s.
TK_OPEN_ENDED_WITH_STATUS_%s=xdg-open ended with status %s.
TK_OPEN_ENDED_BY_SIGNAL_%s=xdg-open was ended by signal %s.
)";

// The same keys in the same order as kEnglish. A key added to one table should be added to the
// other, or that language lacks it.
constexpr std::string_view kPolish = R"(# ***** toolkit: standard actions *****
ACTION_OK=OK
ACTION_CANCEL=Anuluj
ACTION_YES=Tak
ACTION_NO=Nie
ACTION_CLOSE=Zamknij
ACTION_OPEN=Otwórz
ACTION_SAVE=Zapisz
ACTION_CUT=Wytnij
ACTION_COPY=Kopiuj
ACTION_PASTE=Wklej
ACTION_DELETE=Usuń
ACTION_SELECT_ALL=Zaznacz wszystko
ACTION_UNDO=Cofnij
ACTION_REDO=Ponów
CONFIRM_OVERWRITE_TITLE=Potwierdź nadpisanie
# ***** toolkit: file dialogs *****
TK_FILEDLG_CHOOSE_FOLDER=Wybierz
TK_FILEDLG_PATH=Folder:
TK_FILEDLG_NAME=Nazwa pliku:
TK_FILEDLG_FILTER=Pliki typu:
TK_FILEDLG_HOME=Katalog domowy
TK_FILEDLG_ROOT=Katalog główny
TK_FILEDLG_UP=W górę
TK_FILEDLG_NEW_FOLDER=Nowy folder
TK_FILEDLG_NEW_FOLDER_NAME=Nazwa nowego folderu:
TK_FILEDLG_CREATE=Utwórz
TK_FILEDLG_SHOW_HIDDEN=Pokaż ukryte pliki
TK_FILEDLG_COLUMN_NAME=Nazwa
TK_FILEDLG_COLUMN_SIZE=Rozmiar
TK_FILEDLG_COLUMN_MODIFIED=Zmodyfikowano
TK_FILEDLG_OVERWRITE_%s=Plik %s już istnieje. Czy chcesz go zastąpić?
TK_FILEDLG_NOT_FOUND_%s=Plik %s nie istnieje.
TK_FILEDLG_CANNOT_CREATE_FOLDER_%s=Nie można utworzyć folderu %s.
TK_FILEDLG_CANNOT_READ_FOLDER_%s=Nie można odczytać folderu %s.
TK_FILEDLG_ERROR_TITLE=Błąd
# ***** toolkit: opening files and addresses *****
TK_OPEN_ERROR_TITLE=Nie można otworzyć
TK_OPEN_FAILED_%s=System nie mógł otworzyć %s.
TK_OPEN_CANNOT_START_%s=Nie można uruchomić programu xdg-open, który otwiera pliki i adresy: %s.
TK_OPEN_ENDED_WITH_STATUS_%s=xdg-open zakończył działanie ze statusem %s.
TK_OPEN_ENDED_BY_SIGNAL_%s=xdg-open został przerwany sygnałem %s.
)";

}  // namespace

// Both the plain name and the tk_-prefixed name give the same table. Each call returns a new
// std::string copied from the constant. Any other name, such as "de.ini", gives std::nullopt.
std::optional<std::string> toolkitStringTable(std::string_view name) {
  if (name == "en.ini" || name == "tk_en.ini") return std::string(kEnglish);
  if (name == "pl.ini" || name == "tk_pl.ini") return std::string(kPolish);
  return std::nullopt;
}

// The lambda takes the translator's std::string name and forwards it to toolkitStringTable, which
// takes a string_view.
void installToolkitStrings() {
  Translator::instance().setToolkitTableSource([](const std::string& name) { return toolkitStringTable(name); });
}

// Ids without a case, such as 6, fall through to "". A button built from such an id therefore gets
// an empty name and an empty label key.
const char* standardActionKey(int id) {
  switch (id) {
    case kActionOk:
      return "ACTION_OK";
    case kActionCancel:
      return "ACTION_CANCEL";
    case kActionYes:
      return "ACTION_YES";
    case kActionNo:
      return "ACTION_NO";
    case kActionClose:
      return "ACTION_CLOSE";
    case kActionOpen:
      return "ACTION_OPEN";
    case kActionSave:
      return "ACTION_SAVE";
    case kActionCut:
      return "ACTION_CUT";
    case kActionCopy:
      return "ACTION_COPY";
    case kActionPaste:
      return "ACTION_PASTE";
    case kActionDelete:
      return "ACTION_DELETE";
    case kActionSelectAll:
      return "ACTION_SELECT_ALL";
    case kActionUndo:
      return "ACTION_UNDO";
    case kActionRedo:
      return "ACTION_REDO";
    default:
      return "";
  }
}

}  // namespace tk
