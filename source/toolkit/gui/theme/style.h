#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/graphics/font.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/theme/drawable.h"
#include "toolkit/gui/theme/units.h"
#include "toolkit/gui/theme/widget_state.h"

namespace tk {

// Text flags of a style ("textFlags").
inline constexpr std::uint32_t kTextFlagUnderlineHotKeys = 1;
inline constexpr std::uint32_t kTextFlagUnderline = 2;
inline constexpr std::uint32_t kTextFlagParent = 4;  // the parent widget's flags apply

// How a widget is sized along one axis.
struct LayoutSize {
  enum class Mode { Unset, FillParent, WrapContent, Fixed };
  Mode mode = Mode::Unset;
  int pixels = 0;  // for Fixed
  bool operator==(const LayoutSize&) const = default;
};

// Every attribute of a style resolved for one widget state, in pixels at the
// DPI in use. Unset values hold the defaults noted.
struct StyleValues {
  DrawableRef background;  // backgroundImageId; null = none
  Color backgroundColor = Color::invisible();
  Color textColor = Color::rgb(0, 0, 0);
  Insets margins;
  Insets padding;
  int minWidth = 0;
  int maxWidth = -1;  // -1 = no limit
  int minHeight = 0;
  int maxHeight = -1;
  LayoutSize layoutWidth;
  LayoutSize layoutHeight;
  std::uint32_t align = kAlignNone;     // Align flags
  std::uint32_t textFlags = 0;          // StyleTextFlag
  std::int32_t fontSize = 0;            // encoded (bit 28 = scaled points)
  FontSpec fontSpec;                    // faces, family, pixel size, weight of the style
  FontRef font;                         // resolved fontSpec
  int alpha = 0;                        // 0 opaque .. 255 invisible
  std::optional<Color> focusRectColor;  // nothing = no focus frame ("@null" or unset)
  int maxLines = 0;
};
using StyleValuesRef = std::shared_ptr<const StyleValues>;

class Theme;

// A theme style: its own attributes, state entries and named colours,
// drawables and lengths, with a parent (the root style has none).
class Style {
 public:
  // The attributes as written, by name.
  using Attributes = std::map<std::string, std::string, std::less<>>;
  struct StateEntry {
    StateCondition condition;
    Attributes attributes;
  };

  const std::string& id() const { return id_; }
  const Style* parent() const { return parent_; }
  bool isRoot() const { return parent_ == nullptr; }

  // Raw attribute lookup: the first matching state entry (the style's own
  // entries, or its nearest ancestor's when it has none), then its own
  // value, then the parent's lookup, up to the root.
  std::optional<std::string> attribute(std::string_view name, WidgetState state = {}) const;

  // Everything resolved for a state; cached until the theme changes.
  StyleValuesRef values(WidgetState state = {}) const;

  // Named entries: the style's, its parents', then the theme-wide ones.
  // A drawable id nobody maps is taken as a resource id.
  DrawableRef drawable(std::string_view id) const;
  std::optional<Color> color(std::string_view id) const;
  std::optional<int> length(std::string_view id) const;  // pixels at the DPI in use

  // The font size of the style for a state, encoded; "%" resolved against the
  // inherited size.
  std::int32_t fontSize(WidgetState state = {}) const;

  const Attributes& ownAttributes() const { return attributes_; }
  const std::vector<StateEntry>& stateEntries() const { return states_; }

 private:
  friend class Theme;
  friend class ThemeReader;
  Style(std::string id, const Style* parent, const Theme* theme) : id_(std::move(id)), parent_(parent), theme_(theme) {}

  const std::vector<StateEntry>* effectiveStates() const;
  const std::string* findOwn(std::string_view name, WidgetState state) const;
  // Candidates for an attribute in priority order (first = the value).
  void candidates(std::string_view name, WidgetState state, std::vector<const std::string*>& out) const;
  int dimension(std::string_view name, WidgetState state, int dpi, int fallback) const;

  std::string id_;
  const Style* parent_;
  const Theme* theme_;
  Attributes attributes_;
  std::vector<StateEntry> states_;
  std::map<std::string, std::string, std::less<>> drawables_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> lengths_;
  mutable std::unordered_map<std::uint32_t, StyleValuesRef> valuesCache_;
};

}  // namespace tk
