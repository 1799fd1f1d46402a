/*
 * Implements a file open/save/choose-folder dialog whose window has a FileDialogView as its root
 * widget. FileDialog::show makes the window, sets the view as its owned main widget, builds it and
 * turns a user close into a cancel. The view keeps the current folder as a plain path string and
 * lists its entries as EntryRow children of one vertical layout, sorted with folders first.
 * Clicks, keys and buttons all end in navigate (change folder and relist), refresh (relist only)
 * or accept. Every result goes out through finish, which closes the window and calls the handler
 * at most once.
 */
#include "toolkit/gui/dialogs/file_dialog.h"

#include <SDL.h>
#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "toolkit/base/logger.h"
#include "toolkit/base/translator.h"
#include "toolkit/base/utf.h"
#include "toolkit/gui/app/application.h"
#include "toolkit/gui/app/window.h"
#include "toolkit/gui/dialogs/message_box.h"
#include "toolkit/gui/dialogs/toolkit_strings.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/theme.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/widgets/buttons.h"
#include "toolkit/gui/widgets/check_box.h"
#include "toolkit/gui/widgets/combo_box.h"
#include "toolkit/gui/widgets/edit_line.h"
#include "toolkit/gui/widgets/label.h"
#include "toolkit/gui/widgets/layouts.h"
#include "toolkit/gui/widgets/scroll_area.h"

namespace fs = std::filesystem;

namespace tk {

// Takes a non-empty HOME first, then the password-database entry of the current user, and falls
// back to "." (the working directory) when neither gives a path.
std::string homeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

// Under 1024 bytes the count is shown as is with " B"; from 1024 on it is kilobytes rounded up
// with " KB". For example 1023 gives "1023 B", 1024 gives "1 KB" and 1025 gives 1 + 1 = "2 KB".
std::u32string fileSizeText(std::uintmax_t bytes) {
  std::u32string out;
  // Kilobytes rounded up, so that a file with anything in it never shows 0.
  std::uintmax_t n = bytes < 1024 ? bytes : bytes / 1024 + (bytes % 1024 != 0);
  // A do-while so that a value of 0 still yields the single digit "0".
  do {
    out.insert(out.begin(), char32_t(U'0' + n % 10));
    n /= 10;
  } while (n);
  return out + (bytes < 1024 ? U" B" : U" KB");
}

// Patterns are separated by ';' and each is matched case-insensitively with fnmatch, so
// "*.png;*.JPG" accepts "photo.jpg". Empty pieces, as in "*.a;;*.b" or after a trailing ';', are
// skipped rather than matched.
bool matchesFilter(const std::string& fileName, const std::string& patterns) {
  std::size_t start = 0;
  // The bound is <= so that the piece after the last ';' is still visited; after it `end` is the
  // size and `start` goes one past it, which ends the loop.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    const std::string p = patterns.substr(start, end - start);
    if (!p.empty() && fnmatch(p.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0) return true;
    start = end + 1;
  }
  // Reached only when no piece matched: an empty pattern string accepts every name, while one
  // holding only separators accepts none.
  return patterns.empty();
}

namespace {

// One listed folder entry: `raw` builds paths and breaks sort ties, `shown` is what the row draws
// and what the name field receives.
struct Entry {
  std::string raw;       // the name's bytes
  std::u32string shown;  // decoded leniently
  bool folder = false;
  std::uintmax_t size = 0;
  std::time_t modified = 0;  // 0 = unknown
};

// Left-pads with zeros up to `width`, so digits(7, 2) gives "07"; a width of 0 pads nothing.
std::u32string digits(std::uintmax_t n, int width = 0) {
  std::u32string out;
  do {
    out.insert(out.begin(), char32_t(U'0' + n % 10));
    n /= 10;
  } while (n);
  while (int(out.size()) < width) out.insert(out.begin(), U'0');
  return out;
}

// Formats local time as "YYYY-MM-DD HH:MM". An unknown time (0) or a failed conversion gives empty
// text, so the column stays blank.
std::u32string timeText(std::time_t t) {
  if (t == 0) return {};
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  return digits(unsigned(tm.tm_year + 1900), 4) + U"-" + digits(unsigned(tm.tm_mon + 1), 2) + U"-" +
         digits(unsigned(tm.tm_mday), 2) + U" " + digits(unsigned(tm.tm_hour), 2) + U":" +
         digits(unsigned(tm.tm_min), 2);
}

// The file clock need not be system_clock, so the time is moved across by the gap between the two
// clocks' current times and truncated to whole seconds.
std::time_t toTimeT(fs::file_time_type t) {
  const auto sys = std::chrono::time_point_cast<std::chrono::seconds>(t - fs::file_time_type::clock::now() +
                                                                      std::chrono::system_clock::now());
  return std::chrono::system_clock::to_time_t(sys);
}

// Widths of the size and modified columns.
int sizeColumn() { return dipToPixels(80); }
int modifiedColumn() { return dipToPixels(130); }

// One row of the folder list ("LIST_ITEM" in the "FILE_DIALOG_GRID").
class EntryRow : public Widget {
 public:
  // Rows are clickable, track hover and fill the list's width.
  EntryRow(Entry e, std::function<void(EntryRow*, bool)> onPress)
      : Widget("_fileEntry"), entry(std::move(e)), onPress_(std::move(onPress)) {
    setClickable(true);
    setTrackHover(true);
    setDefaultLayoutWidth(kFill);
  }
  const char* defaultStyleId() const override { return "LIST_ITEM"; }
  // A left press reports itself, with a double click meaning two or more clicks. The callback runs
  // from a local copy because it may refresh the list and so remove this very row while the call
  // is in progress.
  bool onMouse(const MouseEvent& e) override {
    if (e.action == MouseAction::Press && e.button == MouseButton::Left) {
      WidgetHandle<> self = handle();
      auto fn = onPress_;
      fn(this, e.clicks >= 2);
      return true;
    }
    // A wheel event is not taken, so it can go on to the enclosing scroll area; every other mouse
    // event ends at the row.
    return e.action != MouseAction::Wheel;
  }
  // Name text plus a 12 dip gap plus the two fixed columns, so the list can never squeeze a row's
  // columns.
  int contentMinWidth() override {
    return font().textWidth(label()) + dipToPixels(12) + sizeColumn() + modifiedColumn();
  }
  int contentWidth(int) override { return contentMinWidth(); }
  // One text line plus 4 pixels.
  int contentMinHeight(int) override { return font().lineHeight() + 4; }
  int contentHeight(int) override { return contentMinHeight(0); }
  // Folders are drawn in brackets, e.g. "[src]".
  std::u32string label() const { return entry.folder ? U"[" + entry.shown + U"]" : entry.shown; }
  // Draws the selection fill (the theme's focused selection colour, else a fixed light blue), then
  // the name, the size (files only) and the time. Folders take the theme's folder-name colour when
  // the theme defines one.
  void draw(Painter& p) override {
    Widget::draw(p);
    const WidgetStyle& s = style();
    if (selected) {
      p.fillRect(boxRect(), currentTheme().color("editor_selection_focused").value_or(Color::rgb(0x99, 0xC9, 0xEF)));
    }
    Color c = s.textColor;
    if (entry.folder) {
      if (auto dc = currentTheme().color("file_dialog_dir_name_color")) c = *dc;
    }
    const Rect r = contentRect();
    const int columns = sizeColumn() + modifiedColumn();
    {
      // The name is clipped 6 dip short of the columns so a long name cannot run into the size.
      ClipScope clip(p, Rect(r.x, r.y, std::max(0, r.w - columns - dipToPixels(6)), r.h));
      p.drawText(*s.fontRef, label(), r, c, kAlignLeft | kAlignVCenter);
    }
    // The size text ends 12 dip before the time column, the same right padding the size header
    // gets, so the numbers line up under their title.
    const Rect sizeBox(r.right() - columns, r.y, sizeColumn() - dipToPixels(12), r.h);
    if (!entry.folder) p.drawText(*s.fontRef, fileSizeText(entry.size), sizeBox, c, kAlignRight | kAlignVCenter);
    const Rect timeBox(r.right() - modifiedColumn(), r.y, modifiedColumn(), r.h);
    p.drawText(*s.fontRef, timeText(entry.modified), timeBox, c, kAlignLeft | kAlignVCenter);
  }

  Entry entry;
  bool selected = false;

 private:
  std::function<void(EntryRow*, bool)> onPress_;
};

// The dialog's whole widget tree and logic. The constructor only stores its arguments; build()
// must run before use, and FileDialog::show calls it once the view is the window's main widget.
class FileDialogView : public VerticalLayout {
 public:
  FileDialogView(FileDialogKind kind, unsigned flags, std::vector<FileDialog::Filter> filters,
                 std::string defaultExtension, FileDialogHandler handler)
      : VerticalLayout("_fileDialog"),
        kind_(kind),
        flags_(flags),
        filters_(std::move(filters)),
        defaultExtension_(std::move(defaultExtension)),
        handler_(std::move(handler)) {}

  // Asking for key tracking lets the view handle Escape and Enter itself, alongside whichever
  // editor holds the focus.
  bool keyTracking() const override { return true; }

  // Adds rows top to bottom: path bar, hidden new-folder row, column header, list, name row (not
  // when choosing a folder), filter row (only with filters), hidden-files box and buttons. Finally
  // it opens the start folder.
  void build(const std::string& start, const std::u32string& initialName) {
    setLayoutWidth(kFill);
    setLayoutHeight(kFill);
    setPadding(Insets::all(dipToPixels(6)));

    auto top = std::make_unique<HorizontalLayout>("_pathRow");
    top->setLayoutWidth(kFill);
    top->setAlignment(kAlignVCenter);
    top->add(std::make_unique<TextLabel>("_pathLabel", TrText::key("TK_FILEDLG_PATH")));
    path_ = top->add(std::make_unique<EditLine>("_path"));
    path_->setLayoutWidth(kFill);
    // parent_path of "/" is "/" again, so Up at the root stays there.
    addButton(*top, "_up", "TK_FILEDLG_UP", [this] { navigate(fs::path(folder_).parent_path().string()); });
    addButton(*top, "_home", "TK_FILEDLG_HOME", [this] { navigate(homeFolder()); });
    addButton(*top, "_root", "TK_FILEDLG_ROOT", [this] { navigate("/"); });
    // Creating folders is offered for Save and ChooseFolder always, and for Open only with
    // kFileDialogAllowCreateFolder.
    const bool canCreate = kind_ == FileDialogKind::Save || kind_ == FileDialogKind::ChooseFolder ||
                           (flags_ & kFileDialogAllowCreateFolder);
    if (canCreate) addButton(*top, "_newFolder", "TK_FILEDLG_NEW_FOLDER", [this] { askFolderName(); });
    add(std::move(top));

    if (canCreate) {
      // Asked in place: a name editor that Enter (or Create) turns into a folder.
      auto row = std::make_unique<HorizontalLayout>("_newFolderRow");
      row->setLayoutWidth(kFill);
      row->setAlignment(kAlignVCenter);
      row->add(std::make_unique<TextLabel>("_newFolderLabel", TrText::key("TK_FILEDLG_NEW_FOLDER_NAME")));
      folderName_ = row->add(std::make_unique<EditLine>("_newFolderName"));
      folderName_->setLayoutWidth(kFill);
      addButton(*row, "_createFolder", "TK_FILEDLG_CREATE", [this] { createFolder(); });
      // Stays hidden until askFolderName shows it.
      row->setVisibility(Visibility::Gone);
      folderRow_ = add(std::move(row));
    }

    auto header = std::make_unique<HorizontalLayout>("_columns");
    header->setLayoutWidth(kFill);
    {
      // The column titles stand over the rows' columns: the rows' own
      // insets on the left, and the list's vertical bar on the right.
      Insets row;
      if (const StyleValuesRef v = currentTheme().style("LIST_ITEM").values(WidgetState()))
        row = v->margins + v->padding;
      // A throwaway ScrollArea with the list's vertical mode is made only to read the bar width it
      // reserves.
      ScrollArea probe("", ScrollBarMode::Never, ScrollBarMode::Always);
      header->setPadding(Insets(row.l, 0, row.r + probe.reservedVerticalBarWidth(), 0));
    }
    auto nameColumn = std::make_unique<TextLabel>("_columnName", TrText::key("TK_FILEDLG_COLUMN_NAME"));
    nameColumn->setLayoutWidth(kFill);
    header->add(std::move(nameColumn));
    auto sizeLabel = std::make_unique<TextLabel>("_columnSize", TrText::key("TK_FILEDLG_COLUMN_SIZE"));
    sizeLabel->setLayoutWidth(sizeColumn());
    sizeLabel->setAlignment(kAlignRight | kAlignVCenter);
    sizeLabel->setPadding(Insets(0, 0, dipToPixels(12), 0));
    header->add(std::move(sizeLabel));
    auto timeLabel = std::make_unique<TextLabel>("_columnModified", TrText::key("TK_FILEDLG_COLUMN_MODIFIED"));
    timeLabel->setLayoutWidth(modifiedColumn());
    header->add(std::move(timeLabel));
    add(std::move(header));

    // The vertical bar is always reserved so that the header's right padding, measured for a bar,
    // matches the list whether or not it scrolls.
    auto scroll = std::make_unique<ScrollArea>("_folderList", ScrollBarMode::AsNeeded, ScrollBarMode::Always);
    scroll->setLayoutWidth(kFill);
    scroll->setLayoutHeight(kFill);
    scroll->setMinHeight(dipToPixels(120));
    scroll->setStyleId("FILE_DIALOG_GRID");
    auto list = std::make_unique<VerticalLayout>("_entries");
    list->setLayoutWidth(kFill);
    list_ = list.get();
    scroll->setContent(std::move(list));
    scroll_ = add(std::move(scroll));

    if (kind_ != FileDialogKind::ChooseFolder) {
      auto nameRow = std::make_unique<HorizontalLayout>("_nameRow");
      nameRow->setLayoutWidth(kFill);
      nameRow->setAlignment(kAlignVCenter);
      nameRow->add(std::make_unique<TextLabel>("_nameLabel", TrText::key("TK_FILEDLG_NAME")));
      name_ = nameRow->add(std::make_unique<EditLine>("_name", initialName));
      name_->setLayoutWidth(kFill);
      // Typing drops the exact bytes picked from the list, so accept uses the typed text. The flag
      // keeps pressed()'s own setText from dropping them.
      name_->contentChanged.assign([this](Widget*) {
        if (!settingName_) chosenRaw_.clear();
      });
      add(std::move(nameRow));
    }
    if (!filters_.empty()) {
      auto filterRow = std::make_unique<HorizontalLayout>("_filterRow");
      filterRow->setLayoutWidth(kFill);
      filterRow->setAlignment(kAlignVCenter);
      filterRow->add(std::make_unique<TextLabel>("_filterLabel", TrText::key("TK_FILEDLG_FILTER")));
      filter_ = filterRow->add(std::make_unique<ComboBox>("_filter"));
      filter_->setLayoutWidth(kFill);
      for (const auto& f : filters_) filter_->addItem(f.label);
      // The first filter starts selected; picking another one relists the folder.
      filter_->setSelectedIndex(0);
      filter_->itemSelected.assign([this](Widget*, int) { refresh(); });
      add(std::move(filterRow));
    }

    auto hidden = std::make_unique<CheckBox>("_showHidden", TrText::key("TK_FILEDLG_SHOW_HIDDEN"));
    hidden->checkChanged.assign([this](Widget*, bool on) {
      showHidden_ = on;
      refresh();
    });
    add(std::move(hidden));

    auto buttons = std::make_unique<HorizontalLayout>("_buttons");
    buttons->setLayoutWidth(kFill);
    addButton(*buttons, "btAnuluj", "ACTION_CANCEL", [this] { cancel(); });
    buttons->add(std::make_unique<HSpacer>());
    const char* okKey = kind_ == FileDialogKind::Save           ? "ACTION_SAVE"
                        : kind_ == FileDialogKind::ChooseFolder ? "TK_FILEDLG_CHOOSE_FOLDER"
                                                                : "ACTION_OPEN";
    ok_ = addButton(*buttons, "btOK", okKey, [this] { accept(); });
    ok_->setDefaultLook(true);
    add(std::move(buttons));

    std::error_code ec;
    // An empty start means the home folder. A start that is not a readable folder (is_directory
    // gives false on error) also falls back to home.
    fs::path p = start.empty() ? fs::path(homeFolder()) : fs::path(start);
    p = fs::absolute(p, ec).lexically_normal();
    if (!fs::is_directory(p, ec)) p = fs::path(homeFolder());
    navigate(p.string());
  }

  // Acts on key-downs; the application drops the key-up when the dialog
  // closes or a box opens over it.
  bool onKey(const KeyEvent& e) override {
    // Only plain key-downs count: repeats and any modifier combination pass through untouched.
    if (!e.isDown() || e.repeat || e.modifiers != 0) return false;
    Window* w = window();
    Widget* focus = w ? w->focusedWidget() : nullptr;
    const bool askingName = folderRow_ && folderRow_->visibility() == Visibility::Visible;
    // While a new folder is being named, Escape only hides that row and gives focus back;
    // otherwise it cancels the dialog.
    if (e.key == SDLK_ESCAPE) {
      if (askingName) {
        folderRow_->setVisibility(Visibility::Gone);
        if (w) w->setFocus(name_ ? name_ : path_);
      } else {
        cancel();
      }
      return true;
    }
    if (e.key == SDLK_RETURN) {
      // Enter in the path field opens the typed folder, in the folder-name field creates the
      // folder, and anywhere else accepts.
      if (focus == path_)
        navigate(toUtf8(path_->text()));
      else if (askingName && focus == folderName_)
        createFolder();
      else
        accept();
      return true;
    }
    return false;
  }

  // Reports kActionCancel with an empty path.
  void cancel() { finish(kActionCancel, {}); }

  // The name field (the folder field when choosing a folder) with its text
  // selected, so that typing replaces it.
  void focusFirstField() {
    // When choosing a folder there is no name field, so the path field takes the focus.
    EditLine* first = name_ ? name_ : path_;
    if (Window* w = window()) w->setFocus(first);
    first->selectAll();
  }

  // Folder mode returns the selected folder row, else the shown folder. Other modes prefer the raw
  // bytes picked from the list over the typed name. An empty name only enters a selected folder; a
  // relative name is taken inside the shown folder.
  void accept() {
    const std::string folder = folder_;
    if (kind_ == FileDialogKind::ChooseFolder) {
      std::string target = folder;
      if (selected_ && selected_->entry.folder) target = join(folder, selected_->entry.raw);
      finish(kActionOpen, target);
      return;
    }
    std::string name = chosenRaw_.empty() ? toUtf8(name_ ? name_->text() : std::u32string()) : chosenRaw_;
    if (name.empty()) {
      if (selected_ && selected_->entry.folder) navigate(join(folder, selected_->entry.raw));
      return;
    }
    std::error_code ec;
    fs::path p = fs::path(name).is_absolute() ? fs::path(name) : fs::path(folder) / name;
    p = p.lexically_normal();
    if (fs::is_directory(p, ec)) {
      // A typed folder name is entered, not chosen.
      if (navigate(p.string()) && name_) name_->setText(std::u32string());
      return;
    }
    if (kind_ == FileDialogKind::Save) {
      // The extension is appended as given, so it carries its own dot; "report" with ".txt"
      // becomes "report.txt", while "report.tar" is left alone.
      if (!defaultExtension_.empty() && !p.has_extension()) p += defaultExtension_;
      if ((flags_ & kFileDialogAskOverwrite) && fs::exists(p, ec)) {
        Window* w = window();
        if (!w) return;
        const std::string target = p.string();
        // The box answers later; the handle reads null once the view is gone, so a late answer
        // does nothing, and only Yes saves.
        WidgetHandle<> self = handle();
        messageBox(*w, TrText::key("CONFIRM_OVERWRITE_TITLE"),
                   TrText(fill(tr("TK_FILEDLG_OVERWRITE_%s"), {fromUtf8(p.filename().string())})),
                   {kActionCancel, kActionNo, kActionYes}, 0, [self, target](int id) {
                     if (auto* v = dynamic_cast<FileDialogView*>(self.get()); v && id == kActionYes)
                       v->finish(kActionSave, target);
                     return true;
                   });
        return;
      }
      finish(kActionSave, p.string());
      return;
    }
    // With kFileDialogMustExist a missing file is reported and the dialog stays open.
    if ((flags_ & kFileDialogMustExist) && !fs::exists(p, ec)) {
      if (Window* w = window())
        messageBox(*w, TrText::key("TK_FILEDLG_ERROR_TITLE"),
                   TrText(fill(tr("TK_FILEDLG_NOT_FOUND_%s"), {fromUtf8(p.filename().string())})), {kActionOk});
      return;
    }
    finish(kActionOpen, p.string());
  }

  // done_ makes every later call (a second Enter, a late overwrite answer) a no-op. The handler is
  // taken out of the member and called last, after the program close; the window is destroyed only
  // after the current event, so the view is still usable here.
  void finish(int id, const std::string& path) {
    if (done_) return;
    done_ = true;
    FileDialogHandler h = std::move(handler_);
    handler_ = nullptr;
    if (Window* w = window()) w->close();
    if (h) h(id, path);
  }

  // Typed paths are relative to the folder shown. A folder that cannot be
  // read is reported and the dialog stays where it was.
  bool navigate(const std::string& target) {
    std::error_code ec;
    fs::path p = target.empty() ? fs::path("/") : fs::path(target);
    if (p.is_relative() && !folder_.empty()) p = fs::path(folder_) / p;
    p = fs::absolute(p, ec).lexically_normal();
    std::string s = p.string();
    // lexically_normal can leave a trailing slash ("/home/u/.." gives "/home/"); it is removed
    // except for "/" itself, which join relies on.
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    fs::directory_iterator probe(s, ec);
    if (ec || !fs::is_directory(s, ec)) {
      if (Window* w = window())
        messageBox(*w, TrText::key("TK_FILEDLG_ERROR_TITLE"),
                   TrText(fill(tr("TK_FILEDLG_CANNOT_READ_FOLDER_%s"), {fromUtf8(s)})), {kActionOk});
      // During build folder_ is still empty, so the field then keeps what failed.
      if (!folder_.empty()) path_->setText(fromUtf8(folder_));
      return false;
    }
    folder_ = s;
    path_->setText(fromUtf8(folder_));
    refresh();
    return true;
  }

  // Clears the selection before the rows go and relists with the chosen filter ("*" without
  // filters). Names starting with '.' are skipped unless hidden files are shown. Folders always
  // appear, files only when they match and never when choosing a folder. The view scrolls back to
  // the top.
  void refresh() {
    selected_ = nullptr;
    while (list_->childCount() > 0) Application::destroyLater(list_->removeAt(list_->childCount() - 1));
    std::vector<Entry> entries;
    std::error_code ec;
    const std::string pattern =
        (filter_ && filter_->selectedIndex() >= 0) ? filters_[std::size_t(filter_->selectedIndex())].pattern : "*";
    for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
      Entry e;
      e.raw = it->path().filename().string();
      if (e.raw.empty() || (e.raw[0] == '.' && !showHidden_)) continue;
      std::error_code dec;
      // On a status error the entry counts as a file; a failed size reads 0, and a failed time
      // stays 0 (unknown).
      e.folder = it->is_directory(dec);
      if (!e.folder && (kind_ == FileDialogKind::ChooseFolder || !matchesFilter(e.raw, pattern))) continue;
      e.shown = fromUtf8(e.raw);
      if (!e.folder) {
        e.size = it->file_size(dec);
        if (dec) e.size = 0;
      }
      const fs::file_time_type t = it->last_write_time(dec);
      if (!dec) e.modified = toTimeT(t);
      entries.push_back(std::move(e));
    }
    // An iteration error stops the listing; the entries gathered so far are still shown and a
    // warning is logged.
    if (ec) logWarning("cannot list " + folder_ + ": " + ec.message());
    // Folders first, then case-insensitive by shown name; equal lowered names fall back to raw
    // bytes so the order is stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.folder != b.folder) return a.folder;
      const std::u32string la = toLower(a.shown), lb = toLower(b.shown);
      return la != lb ? la < lb : a.raw < b.raw;
    });
    for (Entry& e : entries) {
      list_->add(std::make_unique<EntryRow>(std::move(e), [this](EntryRow* row, bool twice) { pressed(row, twice); }));
    }
    scroll_->setScrollOffset({0, 0});
    requestLayout();
  }

  // Moves the highlight to `row`. For a file the shown name goes into the name field and its raw
  // bytes are kept, so a name that is not valid UTF-8 still opens exactly. A double click enters a
  // folder or accepts a file.
  void pressed(EntryRow* row, bool twice) {
    if (selected_ && selected_ != row) {
      selected_->selected = false;
      selected_->repaint();
    }
    selected_ = row;
    row->selected = true;
    row->repaint();
    if (!row->entry.folder && name_) {
      settingName_ = true;
      name_->setText(row->entry.shown);
      settingName_ = false;
      chosenRaw_ = row->entry.raw;
    }
    if (twice) {
      if (row->entry.folder)
        navigate(join(folder_, row->entry.raw));
      else
        accept();
    }
  }

  // Shows the naming row with the translated default name selected, so typing replaces it.
  void askFolderName() {
    if (!folderRow_) return;
    folderRow_->setVisibility(Visibility::Visible);
    folderName_->setText(tr("TK_FILEDLG_NEW_FOLDER"));
    folderName_->selectAll();
    if (Window* w = window()) w->setFocus(folderName_);
  }

  // Creates the folder named in the folder-name editor (a free name made
  // from it when taken) and selects it in the list.
  void createFolder() {
    // Empty, ".", ".." and any name with '/' are refused before touching the disk.
    std::u32string name = folderName_ ? trim(folderName_->text()) : std::u32string();
    if (name.empty() || name == U"." || name == U".." || name.find(U'/') != std::u32string::npos) {
      if (Window* w = window())
        messageBox(*w, TrText::key("TK_FILEDLG_ERROR_TITLE"),
                   TrText(fill(tr("TK_FILEDLG_CANNOT_CREATE_FOLDER_%s"), {name})), {kActionOk});
      return;
    }
    std::string base = join(folder_, toUtf8(name));
    std::string target = base;
    std::error_code ec;
    // A taken name gets a number: if "New" and "New 2" exist, "New 3" is tried. The search stops
    // at "999", and a name still taken then fails below.
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = base + " " + std::to_string(n);
    // create_directory also returns false, without an error, when the folder already exists, so
    // that case is reported too.
    if (!fs::create_directory(target, ec)) {
      if (Window* w = window())
        messageBox(*w, TrText::key("TK_FILEDLG_ERROR_TITLE"),
                   TrText(fill(tr("TK_FILEDLG_CANNOT_CREATE_FOLDER_%s"), {fromUtf8(target)})), {kActionOk});
      return;
    }
    folderRow_->setVisibility(Visibility::Gone);
    refresh();
    // Selects the new folder, so OK in folder mode returns it; a name starting with '.' is not
    // listed while hidden entries are off, and then nothing is selected.
    for (int i = 0; i < list_->childCount(); ++i) {
      auto* row = static_cast<EntryRow*>(list_->child(i));
      if (join(folder_, row->entry.raw) == target) {
        pressed(row, false);
      }
    }
    if (Window* w = window()) w->setFocus(name_ ? name_ : path_);
  }

  // Avoids a doubled slash at the root: ("/", "etc") gives "/etc".
  static std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
  }

  const std::string& folder() const { return folder_; }

 private:
  // The button runs `fn` and reports the click as handled.
  Button* addButton(Widget& row, const char* id, const char* key, std::function<void()> fn) {
    auto b = std::make_unique<Button>(id, TrText::key(key));
    b->clicked.assign([fn](Widget*) {
      fn();
      return true;
    });
    return row.add(std::move(b));
  }

  FileDialogKind kind_;
  unsigned flags_;
  std::vector<FileDialog::Filter> filters_;
  std::string defaultExtension_;
  FileDialogHandler handler_;
  std::string folder_;
  EditLine* path_ = nullptr;
  EditLine* name_ = nullptr;
  EditLine* folderName_ = nullptr;
  Widget* folderRow_ = nullptr;
  bool showHidden_ = false;
  ComboBox* filter_ = nullptr;
  ScrollArea* scroll_ = nullptr;
  VerticalLayout* list_ = nullptr;
  Button* ok_ = nullptr;
  // Points into list_'s children; refresh resets it before those rows are removed.
  EntryRow* selected_ = nullptr;
  // Exact bytes of the file last picked in the list; empty once the user types a name.
  std::string chosenRaw_;
  bool settingName_ = false;
  bool done_ = false;
};

}  // namespace

FileDialog::FileDialog(FileDialogKind kind, Window* parent, TrText title, unsigned flags)
    : kind_(kind), parent_(parent), title_(std::move(title)), flags_(flags) {}

// The window grows to fit its content, is modal or resizable as the dialog flags ask, and starts
// at 600 by 420 device-independent units.
Window* FileDialog::show() {
  unsigned wflags = kWindowGrowToContent;
  if (flags_ & kFileDialogModal) wflags |= kWindowModal;
  if (flags_ & kFileDialogResizable) wflags |= kWindowResizable;
  auto view = std::make_unique<FileDialogView>(kind_, flags_, filters_, defaultExtension_, std::move(handler_));
  FileDialogView* root = view.get();
  Window* w = Window::create(title_.resolve(), parent_, wflags, 600, 420);
  if (!icon_.empty()) w->setIcon(icon_);
  w->setMainWidget(std::move(view));
  // Building after setMainWidget gives the first navigate a window to open its error box over.
  root->build(startFolder_, initialName_);
  // A user close becomes a cancel: finish closes the window itself and the handler gets
  // kActionCancel, so false is returned to keep the close request from closing it again.
  w->canClose = [root] {
    root->cancel();
    return false;
  };
  w->show();
  // Focus is set after show, once the window is open and laid out.
  root->focusFirstField();
  return w;
}

}  // namespace tk
