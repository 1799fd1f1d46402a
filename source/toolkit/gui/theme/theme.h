#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/base/signal.h"
#include "toolkit/gui/theme/style.h"

namespace tk {

// A theme: the root style (the `theme` element's attributes and theme-wide
// colours, drawables and lengths) and styles by id.
class Theme {
 public:
  // Reads theme XML. Malformed XML or a root other than `theme` gives null and
  // sets *error; faults inside (a style without id, a bad rectangle) are
  // logged and skipped.
  static std::unique_ptr<Theme> parse(std::string_view xml, std::string* error = nullptr);
  // The built-in theme used when no theme can be loaded: plain colours, no images.
  static std::unique_ptr<Theme> builtInDefault();

  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  const std::string& id() const { return id_; }
  const Style& root() const { return *root_; }
  // The style of an id; an unknown id gives the root style.
  const Style& style(std::string_view id) const;
  // Null for an id the theme does not define.
  const Style* findStyle(std::string_view id) const;

  // Theme-wide named entries (the root style's).
  DrawableRef drawable(std::string_view id) const { return root_->drawable(id); }
  std::optional<Color> color(std::string_view id) const { return root_->color(id); }
  std::optional<int> length(std::string_view id) const { return root_->length(id); }

  // The root font face list and size (encoded int32, bit 28 = scaled points).
  // Setting them drops the resolved style values; send themeChanged() after.
  std::string fontFace() const;
  void setFontFace(const std::string& faces);
  std::int32_t fontSize() const;
  void setFontSize(std::int32_t size);

  // Drops the per-state values every style has cached.
  void clearCaches() const;

 private:
  friend class ThemeReader;
  Theme();

  std::string id_;
  std::unique_ptr<Style> root_;
  std::map<std::string, std::unique_ptr<Style>, std::less<>> styles_;
};

// The theme in force (the built-in default until one is set).
const Theme& currentTheme();
Theme& currentThemeForUpdate();
// Loads the theme resource of an id from the resource registry. On failure
// logs "Cannot load theme from resource <id> - will use default theme", uses
// the built-in theme and answers false. Sends no theme-changed notification.
bool setTheme(const std::string& resourceId);
void setCurrentTheme(std::unique_ptr<Theme> theme);

// Drops the font, glyph, text measurement, dimension, image and drawable
// caches, then emits themeChangedSignal() (windows connect to it to re-style,
// re-measure, re-lay out and redraw).
void themeChanged();
Signal<void()>& themeChangedSignal();

}  // namespace tk
