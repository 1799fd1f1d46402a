/*
 * Reads theme XML into a Theme of Style objects and keeps the process-wide current theme.
 * ThemeReader fills the root style from the theme element's attributes and its top-level color,
 * drawable and length entries, builds each style with the root as parent, and only after all
 * styles exist links the parent names, so a style may name a parent that appears later. The
 * current theme is created lazily from the built-in XML when nothing has been set. Installing and
 * announcing are separate steps: setTheme and setCurrentTheme only replace the object, and
 * themeChanged then empties the font, drawable and style-value caches before firing the signal.
 */
#include "toolkit/gui/theme/theme.h"

#include <pugixml.hpp>

#include <set>

#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/gui/graphics/font.h"

namespace tk {

// Defined in style.cpp; used here to check margins and padding at load.
std::optional<Insets> parseRectValue(std::string_view text, int dpi);  // style.cpp

// The root style has an empty id until the reader copies the theme id into it, and no parent, so
// every parent walk ends there.
Theme::Theme() : root_(new Style("", nullptr, this)) {}

const Style* Theme::findStyle(std::string_view id) const {
  auto it = styles_.find(id);
  return it == styles_.end() ? nullptr : it->second.get();
}

// An unknown id gives the root style, so callers always get a style whose lookups reach the
// theme-wide attributes.
const Style& Theme::style(std::string_view id) const {
  const Style* s = findStyle(id);
  return s ? *s : *root_;
}

// The theme-wide font face is the root's fontFace attribute; an unset one reads as "".
std::string Theme::fontFace() const { return root_->attribute("fontFace").value_or(""); }

// Every style reaches the root attribute through its parent chain, but only the style-value caches
// are emptied here; font and drawable caches are left alone.
void Theme::setFontFace(const std::string& faces) {
  root_->attributes_["fontFace"] = faces;
  clearCaches();
}

std::int32_t Theme::fontSize() const { return root_->fontSize(); }

// The encoded size is written back as text that resolveFontSize reads again: a scaled size of 12
// becomes "12pt", an unscaled one a plain pixel number such as "16".
void Theme::setFontSize(std::int32_t size) {
  root_->attributes_["fontSize"] =
      isScaledFontSize(size) ? std::to_string(fontSizeValue(size)) + "pt" : std::to_string(size);
  clearCaches();
}

// Const because valuesCache_ is mutable; the root and every named style are cleared.
void Theme::clearCaches() const {
  root_->valuesCache_.clear();
  for (const auto& [id, s] : styles_) s->valuesCache_.clear();
}

// ---------------------------------------------------------------- reading

class ThemeReader {
 public:
  // Fails with *error set when the text is not well-formed XML or its root element is not named
  // theme; unknown elements further down are ignored.
  static std::unique_ptr<Theme> read(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
      if (error) *error = parsed.description();
      return nullptr;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "theme") {
      if (error) *error = "root element is not a theme";
      return nullptr;
    }
    std::unique_ptr<Theme> theme(new Theme());
    // The theme id doubles as the root style's id, which appears in font error messages.
    theme->id_ = root.attribute("id").value();
    theme->root_->id_ = theme->id_;
    // id and parent on the theme element are not style attributes.
    readAttributes(root, theme->root_->attributes_, {"id", "parent"});

    // Parent names are held back, keyed by style, until every style has been read.
    std::map<Style*, std::string> parents;
    for (const pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      const std::string_view name = node.name();
      // Top-level named entries go on the root style, which makes them theme-wide, since every
      // style's lookup ends there.
      if (name == "color" || name == "drawable" || name == "length") {
        readNamed(node, *theme->root_);
      } else if (name == "style") {
        const std::string id = node.attribute("id").value();
        if (id.empty()) {
          logWarning("style without ID in theme file");
          continue;
        }
        // A repeated style id reuses the first Style: its attributes overwrite same-named ones,
        // its state entries are appended after the earlier ones, and only the first occurrence's
        // parent name is kept.
        auto& slot = theme->styles_[id];
        if (!slot) {
          // Every style starts with the root as parent, which it keeps if its parent is empty,
          // unknown or would close a loop.
          slot.reset(new Style(id, theme->root_.get(), theme.get()));
          parents[slot.get()] = node.attribute("parent").value();
        }
        Style& style = *slot;
        readAttributes(node, style.attributes_, {"id", "parent"});
        for (const pugi::xml_node child : node.children()) {
          if (child.type() != pugi::node_element) continue;
          const std::string_view childName = child.name();
          // state_X adds a requirement on flag X, true only when the value is exactly "true" and
          // false for any other value; names stateFlagByName does not know are ignored. Entries
          // keep document order, which candidates() relies on to pick the first match.
          if (childName == "state") {
            Style::StateEntry entry;
            for (const pugi::xml_attribute a : child.attributes()) {
              const std::string_view an = a.name();
              if (an.starts_with("state_")) {
                if (auto flag = stateFlagByName(an.substr(6)))
                  entry.condition.require(*flag, std::string_view(a.value()) == "true");
              }
            }
            // readAttributes drops the state_* attributes itself, so no skip list is needed.
            readAttributes(child, entry.attributes, {});
            style.states_.push_back(std::move(entry));
          } else if (childName == "color" || childName == "drawable" || childName == "length") {
            readNamed(child, style);
          }
        }
      }
    }
    // Parents are linked once every style is known; an unknown parent or a
    // loop falls back to the root.
    for (auto& [style, parentId] : parents) {
      // An empty parent name keeps the root.
      if (parentId.empty()) continue;
      Style* parent = nullptr;
      if (auto it = theme->styles_.find(parentId); it != theme->styles_.end()) parent = it->second.get();
      // An unknown parent is logged and the root kept.
      if (!parent) {
        logWarning("Unknown parent style " + parentId + " of style " + style->id_);
        continue;
      }
      bool loop = false;
      // Walks up from the intended parent through the links set so far; meeting the style itself
      // means the link would close a loop. Example: with A naming B and B naming A, whichever is
      // linked second finds itself above its parent and keeps the root.
      for (const Style* s = parent; s; s = s->parent_) {
        if (s == style) {
          loop = true;
          break;
        }
      }
      if (loop) {
        logWarning("Parent loop at style " + style->id_);
        continue;
      }
      style->parent_ = parent;
    }
    return theme;
  }

 private:
  // Copies every attribute except state_*, layoutWeight and the names in skip; a later write of
  // the same name replaces the earlier value.
  static void readAttributes(const pugi::xml_node& node, Style::Attributes& into,
                             std::initializer_list<std::string_view> skip) {
    for (const pugi::xml_attribute a : node.attributes()) {
      const std::string_view name = a.name();
      bool skipped = name.starts_with("state_") || name == "layoutWeight";
      for (std::string_view s : skip) skipped = skipped || name == s;
      if (skipped) continue;
      std::string value = a.value();
      // The check runs at a fixed 96 DPI, only to tell readable from unreadable; an invalid value
      // is logged and stored as "0", so values() later reads zero insets.
      if ((name == "margins" || name == "padding") && !parseRectValue(value, 96)) {
        logWarning("Invalid rect attribute value " + value);
        value = "0";
      }
      into[std::string(name)] = std::move(value);
    }
  }

  static void readNamed(const pugi::xml_node& node, Style& style) {
    const std::string id = node.attribute("id").value();
    const std::string value = node.attribute("value").value();
    // Entries without an id are dropped; an empty value is still stored.
    if (id.empty()) return;
    const std::string_view kind = node.name();
    // Colours are parsed now, and an unreadable one is logged and not stored, so lookups fall
    // through to parents; drawable and length values stay text and are read when used.
    if (kind == "color") {
      if (auto c = Color::parse(value))
        style.colors_[id] = *c;
      else
        logWarning("Invalid color value " + value + " of " + id);
    } else if (kind == "drawable") {
      style.drawables_[id] = value;
    } else {
      style.lengths_[id] = value;
    }
  }
};

std::unique_ptr<Theme> Theme::parse(std::string_view xml, std::string* error) { return ThemeReader::read(xml, error); }

// ---------------------------------------------------------------- built-in theme

namespace {

// A plain light theme drawn with colours only, so that it needs no resource.
constexpr std::string_view kBuiltInTheme = R"(<?xml version="1.0" encoding="utf-8"?>
<theme id="theme_default" fontSize="10pt" fontFace="DejaVu Sans,Liberation Sans,Arial" fontFamily="SansSerif" textColor="#000000">
  <color id="window_background" value="#F0F0F0"/>
  <color id="dialog_background" value="#F0F0F0"/>
  <color id="edit_background" value="#FFFFFF"/>
  <color id="edit_caret" value="#000000"/>
  <color id="edit_caret_replace" value="#808080FF"/>
  <color id="editor_selection_focused" value="#60347DE0"/>
  <color id="editor_selection_normal" value="#80A0A0A0"/>
  <color id="file_dialog_dir_name_color" value="#202060"/>
  <color id="chart_background_color" value="#FFFFFF"/>
  <color id="chart_axis_color" value="#808080"/>
  <color id="chart_segment_tag_color" value="#808080"/>
  <drawable id="btn_check" value="#C0C0C0"/>
  <drawable id="btn_radio" value="#C0C0C0"/>
  <style id="BUTTON" backgroundImageId="#DCDCDC" align="Center" margins="3pt,3pt,3pt,3pt" padding="4,2,4,2" focusRectColors="#3060C0">
    <state state_enabled="false" textColor="#808080" backgroundImageId="#E8E8E8"/>
    <state state_pressed="true" backgroundImageId="#A8B8D8"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="BUTTON_TRANSPARENT" align="Center">
    <state state_pressed="true" backgroundImageId="#A8B8D8"/>
    <state state_hovered="true" state_enabled="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="BUTTON_CHECK_TRANSPARENT" align="Center" backgroundImageId="#DCDCDC">
    <state state_checked="true" backgroundImageId="#A8B8D8"/>
    <state state_pressed="true" backgroundImageId="#A8B8D8"/>
    <state state_enabled="false" textColor="#808080"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="BUTTON_LABEL" layoutWidth="FILL_PARENT" margins="2pt,2pt,2pt,2pt" align="Left|VCenter">
    <state state_enabled="false" textColor="#808080"/>
  </style>
  <style id="BUTTON_LABEL_LINK" parent="BUTTON_LABEL" textColor="#2040A0">
    <state state_enabled="false" textColor="#808080"/>
    <state state_enabled="true" state_hovered="true" textColor="#4060E0" textFlags="Underline"/>
  </style>
  <style id="BUTTON_IMAGE" margins="2,2,2,2" align="Center"/>
  <style id="CHECKBOX" margins="2,2,2,2" padding="2,2,2,2"/>
  <style id="CHECKBOX_IMAGE" parent="BUTTON_IMAGE" align="Center" margins="2,2,2,2"/>
  <style id="CHECKBOX_LABEL" parent="BUTTON_LABEL" align="Left|VCenter">
    <state state_enabled="false" textColor="#808080"/>
  </style>
  <style id="RADIOBUTTON" parent="CHECKBOX"/>
  <style id="RADIOBUTTON_IMAGE" parent="CHECKBOX_IMAGE"/>
  <style id="RADIOBUTTON_LABEL" parent="CHECKBOX_LABEL"/>
  <style id="TEXT" margins="2,2,2,2" padding="1,1,1,1" align="Left|VCenter">
    <state state_enabled="false" textColor="#808080"/>
  </style>
  <style id="MULTILINE_TEXT" parent="TEXT" maxLines="0"/>
  <style id="HSPACER" layoutWidth="FILL_PARENT" minWidth="5"/>
  <style id="VSPACER" layoutHeight="FILL_PARENT" minHeight="5"/>
  <style id="SCROLLBAR" backgroundImageId="#E0E0E0" padding="0,0,0,0" margins="0,0,0,0"/>
  <style id="SCROLLBAR_BUTTON" backgroundImageId="#C8C8C8" align="Center">
    <state state_pressed="true" backgroundImageId="#A0A0A0"/>
    <state state_hovered="true" backgroundImageId="#B4B4B4"/>
  </style>
  <style id="SCROLLBAR_BUTTON_TRANSPARENT" align="Center">
    <state state_pressed="true" backgroundImageId="#A0A0A0"/>
    <state state_hovered="true" backgroundImageId="#B4B4B4"/>
  </style>
  <style id="SLIDER" backgroundImageId="#B0B0B0" align="Center">
    <state state_pressed="true" backgroundImageId="#808080"/>
    <state state_hovered="true" backgroundImageId="#989898"/>
  </style>
  <style id="PAGE_SCROLL" backgroundColor="#FFFFFFFF"/>
  <style id="EDIT_LINE" backgroundImageId="#FFFFFF" padding="4,4,4,4" margins="2,2,2,2" minWidth="40" focusRectColors="#3060C0">
    <state state_enabled="false" backgroundImageId="#E8E8E8"/>
  </style>
  <style id="EDIT_BOX" backgroundImageId="#FFFFFF" padding="2,2,2,2" margins="2,2,2,2" minWidth="100" minHeight="60" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT"/>
  <style id="LIST_BOX" backgroundImageId="#FFFFFF" padding="2,2,2,2" margins="2,2,2,2" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT"/>
  <style id="LIST_ITEM">
    <state state_selected="true" backgroundImageId="#A8B8D8"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="COMBO_BOX" backgroundImageId="#DCDCDC" padding="2,2,2,2" margins="2,2,2,2" minWidth="40">
    <state state_pressed="true" backgroundImageId="#A8B8D8"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="COMBO_BOX_BODY" padding="2,2,2,2" minWidth="40" align="Left|VCenter"/>
  <style id="COMBO_BOX_BUTTON" padding="2,2,2,2" align="Center"/>
  <style id="POPUP_MENU" backgroundImageId="#FFFFFF" padding="1,1,1,1"/>
  <style id="MENU_ITEM" padding="4,2,4,2">
    <state state_enabled="true" state_focused="true" backgroundImageId="#C8D4EC"/>
    <state state_enabled="true" state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="MENU_SEPARATOR" backgroundImageId="#D0D0D0" padding="4pt,1pt,4pt,0pt" minHeight="1"/>
  <style id="MENU_ICON" margins="2,2,2,2" align="Left|VCenter">
    <state state_enabled="false" alpha="160"/>
  </style>
  <style id="MENU_LABEL" margins="4,2,4,2" align="Left|VCenter">
    <state state_enabled="false" textColor="#808080"/>
  </style>
  <style id="MENU_ACCEL" margins="4,2,4,2" align="Left|VCenter">
    <state state_enabled="false" textColor="#808080"/>
  </style>
  <style id="TOOLTIP" backgroundImageId="#FFFFE0" layoutWidth="WRAP_CONTENT" layoutHeight="WRAP_CONTENT" margins="2,7,2,1" padding="3,3,3,3" textColor="#000000"/>
  <style id="TOOLBAR_HOST" layoutWidth="FILL_PARENT" layoutHeight="WRAP_CONTENT" padding="1,1,1,1"/>
  <style id="TOOLBAR" layoutWidth="WRAP_CONTENT" layoutHeight="WRAP_CONTENT" margins="2,1,2,1"/>
  <style id="TOOLBAR_BUTTON" align="Center" margins="1,1,1,1" padding="2,2,2,2">
    <state state_enabled="false" alpha="160"/>
    <state state_pressed="true" backgroundImageId="#A8B8D8"/>
    <state state_checked="true" backgroundImageId="#A8B8D8"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="TOOLBAR_SEPARATOR" align="Center"/>
  <style id="DOCK_WINDOW" backgroundImageId="#E4E4E4" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT" padding="0,0,0,0" margins="2,2,2,2"/>
  <style id="DOCK_WINDOW_CAPTION" backgroundImageId="#C8C8D0" layoutWidth="FILL_PARENT" layoutHeight="WRAP_CONTENT" padding="2,1,4,1"/>
  <style id="DOCK_WINDOW_CAPTION_LABEL" layoutWidth="FILL_PARENT" layoutHeight="WRAP_CONTENT" padding="3,3,3,3" align="Left|VCenter"/>
  <style id="DOCK_WINDOW_BODY" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT" padding="3,3,3,3"/>
  <style id="GROUP_BOX" margins="2pt,4pt,2pt,2pt"/>
  <style id="GROUP_BOX_CAPTION" align="Left|VCenter" padding="1pt,1pt,1pt,1pt"/>
  <style id="TAB_WIDGET" backgroundColor="#F0F0F0"/>
  <style id="TAB_HOST" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT" backgroundColor="#F0F0F0"/>
  <style id="TAB_UP" layoutWidth="FILL_PARENT"/>
  <style id="TAB_UP_BUTTON" backgroundImageId="#DCDCDC">
    <state state_selected="true" backgroundImageId="#F0F0F0"/>
    <state state_hovered="true" backgroundImageId="#C8D4EC"/>
  </style>
  <style id="TAB_UP_BUTTON_TEXT" padding="3pt,1pt,3pt,1pt" align="Center"/>
  <style id="SIMPLE_BAR_CHART" padding="2pt,2pt,2pt,2pt" margins="2pt,2pt,2pt,2pt" minWidth="250pt"/>
  <style id="FILE_DIALOG_GRID" backgroundImageId="#FFFFFF" padding="2,2,2,2" margins="2,2,2,2" minWidth="100" minHeight="60" layoutWidth="FILL_PARENT" layoutHeight="FILL_PARENT"/>
</theme>
)";

// The current theme, null until currentThemeForUpdate or setCurrentTheme first fills it.
std::unique_ptr<Theme> gTheme;
// Fired by themeChanged after every cache is emptied.
Signal<void()> gThemeChanged;

}  // namespace

// When the built-in text fails to parse, an empty Theme with only a bare root style is returned,
// so callers always receive a theme.
std::unique_ptr<Theme> Theme::builtInDefault() {
  std::string error;
  auto theme = parse(kBuiltInTheme, &error);
  if (!theme) logError("Built-in theme unreadable: " + error);  // a fault of this file; tested
  return theme ? std::move(theme) : std::unique_ptr<Theme>(new Theme());
}

// Any access before a theme is set installs the built-in one.
Theme& currentThemeForUpdate() {
  if (!gTheme) gTheme = Theme::builtInDefault();
  return *gTheme;
}

const Theme& currentTheme() { return currentThemeForUpdate(); }

// A null theme installs the built-in one. Replacing the theme neither clears caches nor fires the
// signal; themeChanged does that.
void setCurrentTheme(std::unique_ptr<Theme> theme) { gTheme = theme ? std::move(theme) : Theme::builtInDefault(); }

// Only a registered resource whose name ends in ".xml" is parsed, and parse errors are not
// reported. On any failure the built-in theme is installed and false returned, so a theme is set
// either way.
bool setTheme(const std::string& resourceId) {
  std::unique_ptr<Theme> theme;
  if (const EmbeddedResource* e = ResourceRegistry::instance().find(resourceId)) {
    if (e->name.ends_with(".xml")) theme = Theme::parse(e->data);
  }
  if (!theme) {
    logWarning("Cannot load theme from resource " + resourceId + " - will use default theme");
    setCurrentTheme(nullptr);
    return false;
  }
  setCurrentTheme(std::move(theme));
  return true;
}

// Style values hold fonts and drawables, so the font and drawable caches are emptied before the
// style values, and styles resolved afterwards fetch fresh ones; listeners run last, once all
// three are empty. currentTheme() builds the default theme if none exists.
void themeChanged() {
  FontManager::instance().clearCaches();
  DrawableCache::instance().clear();
  currentTheme().clearCaches();
  gThemeChanged();
}

// Listeners connected here run on each themeChanged call.
Signal<void()>& themeChangedSignal() { return gThemeChanged; }

}  // namespace tk
