#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/widgets/text.h"

namespace tk {

class Window;

enum class FileDialogKind { Open, Save, ChooseFolder };

enum FileDialogFlag : unsigned {
  kFileDialogModal = 1,
  kFileDialogResizable = 2,
  kFileDialogMustExist = 4,
  kFileDialogAskOverwrite = 8,
  kFileDialogAllowCreateFolder = 16,
};

// Called once: kActionOpen (open, choose folder) or kActionSave with the
// absolute path, or kActionCancel with "".
using FileDialogHandler = std::function<void(int actionId, const std::string& path)>;

// The settings of an open, save or choose-folder dialog. show() opens the
// dialog (our own widgets in a window of its own) and returns at once; the
// toolkit owns it from then on. Dot-files are hidden; names that are not
// UTF-8 are shown with U+FFFD but chosen by their real bytes.
class FileDialog {
 public:
  FileDialog(FileDialogKind kind, Window* parent, TrText title, unsigned flags = kFileDialogModal);

  void setIcon(std::string drawableId) { icon_ = std::move(drawableId); }
  // Patterns are fnmatch patterns ("*.velm", "*"), several joined by ';';
  // extensions match without letter case.
  void addFilter(TrText label, std::string pattern) { filters_.push_back({std::move(label), std::move(pattern)}); }
  void setStartFolder(std::string folder) { startFolder_ = std::move(folder); }
  void setInitialName(std::u32string name) { initialName_ = std::move(name); }
  // Appended (".odt") to a chosen name that has no extension, before the
  // overwrite question.
  void setDefaultExtension(std::string ext) { defaultExtension_ = std::move(ext); }
  void onResult(FileDialogHandler handler) { handler_ = std::move(handler); }

  // The window, for tests; the caller needs to keep nothing.
  Window* show();

  struct Filter {
    TrText label;
    std::string pattern;
  };

 private:
  FileDialogKind kind_;
  Window* parent_;
  TrText title_;
  unsigned flags_;
  std::string icon_;
  std::vector<Filter> filters_;
  std::string startFolder_;
  std::u32string initialName_;
  std::string defaultExtension_;
  FileDialogHandler handler_;
};

// The user's home folder: HOME, else the password database, else ".".
std::string homeFolder();
// A file size as the dialogs show it: bytes below 1 KB, else whole KB rounded up.
std::u32string fileSizeText(std::uintmax_t bytes);
// True when the file name matches one of the ';'-separated patterns.
bool matchesFilter(const std::string& fileName, const std::string& patterns);

}  // namespace tk
