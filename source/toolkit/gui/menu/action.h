#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/gui/app/events.h"
#include "toolkit/gui/widgets/text.h"

namespace tk {

struct Accelerator {
  int key = 0;  // SDL keycode
  unsigned modifiers = 0;
  bool operator==(const Accelerator&) const = default;
};

// A command with a numeric id, shown in menus and on buttons, fired by an
// accelerator. Every action starts enabled and visible.
class Action {
 public:
  enum Flags : unsigned { kInMenu = 1, kInAccelerator = 2 };

  Action(int id, std::string labelKey, std::optional<Accelerator> accelerator = std::nullopt,
         unsigned flags = kInMenu | kInAccelerator)
      : id_(id), label_(TrText::key(std::move(labelKey))), accelerator_(accelerator), flags_(flags) {}
  Action(int id, TrText label) : id_(id), label_(std::move(label)), flags_(kInMenu | kInAccelerator) {}

  int id() const { return id_; }
  const TrText& label() const { return label_; }
  void setLabel(TrText label) { label_ = std::move(label); }
  const std::optional<Accelerator>& accelerator() const { return accelerator_; }
  void setAccelerator(std::optional<Accelerator> a) { accelerator_ = a; }
  unsigned flags() const { return flags_; }
  void setFlags(unsigned f) { flags_ = f; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool isChecked() const { return checked_; }
  void setChecked(bool c) { checked_ = c; }

  // The accelerator as text ("Ctrl+S"), empty without one.
  std::u32string acceleratorText() const;

 private:
  int id_;
  TrText label_;
  std::optional<Accelerator> accelerator_;
  unsigned flags_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
};

using ActionRef = std::shared_ptr<Action>;

// A popup menu's content: actions and separators (null entries), shared by the
// widgets that show it.
class PopupMenu {
 public:
  PopupMenu() = default;
  void add(ActionRef action) { items_.push_back(std::move(action)); }
  // Convenience: a new action with a label key.
  ActionRef add(int id, std::string labelKey) {
    auto a = std::make_shared<Action>(id, std::move(labelKey), std::nullopt, Action::kInMenu);
    items_.push_back(a);
    return a;
  }
  void addSeparator() { items_.push_back(nullptr); }
  const std::vector<ActionRef>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }

 private:
  std::vector<ActionRef> items_;
};

using PopupMenuRef = std::shared_ptr<PopupMenu>;

}  // namespace tk
