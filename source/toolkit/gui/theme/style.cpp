/*
 * Resolves a style's attribute text into values for one widget state. candidates() collects the
 * texts that could supply an attribute, in priority order, by walking a style's state entries, its
 * own attributes and then its parent chain. Most lookups take the first text, while dimensions and
 * font sizes read further down the list to resolve percentages. values() runs every attribute
 * through the small parsers in the anonymous namespaces and keeps the result per state bits in
 * valuesCache_, which stays valid until Theme::clearCaches empties it. Named drawables, colours
 * and lengths are looked up along the same parent chain.
 */
#include "toolkit/gui/theme/style.h"

#include <charconv>

#include "toolkit/base/logger.h"
#include "toolkit/gui/theme/theme.h"

namespace tk {

namespace {

// Only spaces and tabs are stripped; newlines and other whitespace stay part of the value.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// ASCII-only case folding, so "fill_parent" matches "FILL_PARENT"; every other byte must be equal.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Calls f on each trimmed piece between separators, empty pieces included: "a,,b" gives "a", ""
// and "b", and an empty text gives one empty piece.
template <typename F>
void forEachPart(std::string_view text, char separator, F f) {
  std::size_t start = 0;
  for (;;) {
    // find returns npos for the last piece; clamping to the size makes that piece run to the end
    // and ends the loop.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    f(trim(text.substr(start, end - start)));
    if (end >= text.size()) break;
    start = end + 1;
  }
}

// Accepts only a whole decimal integer after trimming; trailing text, an empty string or an
// out-of-range number gives nothing.
std::optional<int> parseInt(std::string_view s) {
  s = trim(s);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

// Rectangle values: 1, 2 or 4 dimensions. Shared with the reader, which
// checks them at load.
std::optional<Insets> parseRectValue(std::string_view text, int dpi) {
  std::vector<int> parts;
  bool bad = false;
  // Every piece must be a readable, non-percentage dimension; one bad piece rejects the whole
  // value.
  forEachPart(text, ',', [&](std::string_view p) {
    auto d = Dimension::parse(p);
    if (!d || d->unit == Dimension::Unit::Percent)
      bad = true;
    else
      parts.push_back(d->toPixels(dpi));
  });
  if (bad) return std::nullopt;
  // One piece sets all four sides, two pieces repeat as first, second, first, second, so "4,2"
  // gives Insets(4, 2, 4, 2); any other count, such as three, is rejected.
  switch (parts.size()) {
    case 1:
      return Insets::all(parts[0]);
    case 2:
      return Insets(parts[0], parts[1], parts[0], parts[1]);
    case 4:
      return Insets(parts[0], parts[1], parts[2], parts[3]);
    default:
      return std::nullopt;
  }
}

// A style with no state entries of its own uses its nearest ancestor's whole list; one with any
// entries hides all of its ancestors' entries.
const std::vector<Style::StateEntry>* Style::effectiveStates() const {
  for (const Style* s = this; s; s = s->parent_) {
    if (!s->states_.empty()) return &s->states_;
  }
  return nullptr;
}

void Style::candidates(std::string_view name, WidgetState state, std::vector<const std::string*>& out) const {
  if (const auto* states = effectiveStates()) {
    // Only the first matching entry counts, even when it lacks the attribute. Example: a checked,
    // disabled BUTTON_CHECK_TRANSPARENT matches the checked entry first, which has no textColor,
    // so the disabled entry's "#808080" is never used and the root's "#000000" applies.
    for (const StateEntry& e : *states) {
      if (!e.condition.matches(state)) continue;
      if (auto it = e.attributes.find(name); it != e.attributes.end()) out.push_back(&it->second);
      break;
    }
  }
  // The state value comes before the style's own value, which comes before everything the parent
  // chain adds.
  if (auto it = attributes_.find(name); it != attributes_.end()) out.push_back(&it->second);
  if (parent_) parent_->candidates(name, state, out);
}

std::optional<std::string> Style::attribute(std::string_view name, WidgetState state) const {
  std::vector<const std::string*> found;
  candidates(name, state, found);
  if (found.empty()) return std::nullopt;
  return *found.front();
}

namespace {

// The value of candidate i as a dimension; a percentage is of the value the
// remaining candidates give.
int resolveDimension(const std::vector<const std::string*>& c, std::size_t i, int dpi, int fallback) {
  for (; i < c.size(); ++i) {
    auto d = Dimension::parse(*c[i]);
    if (!d) continue;  // unreadable values count as unset
    // A percentage recurses into the remaining candidates for its base: with "50%" then "200", the
    // base is the pixels of "200" and half of it is taken; if nothing below is readable, the base
    // is fallback.
    if (d->unit == Dimension::Unit::Percent) return d->toPixels(dpi, resolveDimension(c, i + 1, dpi, fallback));
    return d->toPixels(dpi);
  }
  return fallback;
}

// Points stay encoded as scaled font sizes, pixels as plain numbers; with no readable candidate
// the size is 10 scaled points.
std::int32_t resolveFontSize(const std::vector<const std::string*>& c, std::size_t i) {
  for (; i < c.size(); ++i) {
    auto d = Dimension::parse(*c[i]);
    if (!d) continue;
    switch (d->unit) {
      case Dimension::Unit::Pt:
        return makeScaledFontSize(d->value);
      case Dimension::Unit::Px:
        return d->value;
      case Dimension::Unit::Percent: {
        const std::int32_t base = resolveFontSize(c, i + 1);
        // The product is taken in long long so a large size times a large percentage cannot
        // overflow int; division truncates, so "125%" of 10pt gives 10 * 125 / 100 = 12, and the
        // result keeps the base's scaled flag (12pt).
        const int scaled = int(static_cast<long long>(fontSizeValue(base)) * d->value / 100);
        return isScaledFontSize(base) ? makeScaledFontSize(scaled) : scaled;
      }
    }
  }
  return makeScaledFontSize(10);
}

// Keywords match in any case; a fixed size takes any dimension but a percentage, and anything else
// leaves the size Unset.
LayoutSize parseLayoutSize(std::string_view v, int dpi) {
  v = trim(v);
  if (equalsNoCase(v, "FILL_PARENT") || equalsNoCase(v, "MATCH_PARENT")) return {LayoutSize::Mode::FillParent, 0};
  if (equalsNoCase(v, "WRAP_CONTENT")) return {LayoutSize::Mode::WrapContent, 0};
  if (auto d = Dimension::parse(v); d && d->unit != Dimension::Unit::Percent)
    return {LayoutSize::Mode::Fixed, d->toPixels(dpi)};
  return {};
}

// Each "|"-separated word adds its flag and unknown words are ignored, so "Left|VCenter" gives
// kAlignLeft | kAlignVCenter and "" gives kAlignNone.
std::uint32_t parseAlign(std::string_view v) {
  std::uint32_t align = kAlignNone;
  forEachPart(v, '|', [&](std::string_view p) {
    if (equalsNoCase(p, "Left"))
      align |= kAlignLeft;
    else if (equalsNoCase(p, "Right"))
      align |= kAlignRight;
    else if (equalsNoCase(p, "HCenter"))
      align |= kAlignHCenter;
    else if (equalsNoCase(p, "Top"))
      align |= kAlignTop;
    else if (equalsNoCase(p, "Bottom"))
      align |= kAlignBottom;
    else if (equalsNoCase(p, "VCenter"))
      align |= kAlignVCenter;
    else if (equalsNoCase(p, "Center"))
      align |= kAlignCenter;
  });
  return align;
}

// Same scheme as parseAlign: unknown words add nothing.
std::uint32_t parseTextFlags(std::string_view v) {
  std::uint32_t flags = 0;
  forEachPart(v, '|', [&](std::string_view p) {
    if (equalsNoCase(p, "UnderlineHotKeys"))
      flags |= kTextFlagUnderlineHotKeys;
    else if (equalsNoCase(p, "Underline"))
      flags |= kTextFlagUnderline;
    else if (equalsNoCase(p, "Parent"))
      flags |= kTextFlagParent;
  });
  return flags;
}

// Unknown names give Unspecified; values() turns that into SansSerif.
FontFamily parseFamily(std::string_view v) {
  v = trim(v);
  if (equalsNoCase(v, "SansSerif")) return FontFamily::SansSerif;
  if (equalsNoCase(v, "Serif")) return FontFamily::Serif;
  if (equalsNoCase(v, "MonoSpace")) return FontFamily::MonoSpace;
  if (equalsNoCase(v, "Cursive")) return FontFamily::Cursive;
  if (equalsNoCase(v, "Fantasy")) return FontFamily::Fantasy;
  return FontFamily::Unspecified;
}

// "bold" is 900, a number is clamped to 100..1000 (so "50" gives 100), and anything else, "normal"
// included, is 400.
int parseWeight(std::string_view v) {
  v = trim(v);
  if (equalsNoCase(v, "bold")) return 900;
  if (auto n = parseInt(v)) return std::clamp(*n, 100, 1000);
  return 400;
}

}  // namespace

// Unlike attribute(), all candidates are passed on so that a percentage can reach the inherited
// size.
std::int32_t Style::fontSize(WidgetState state) const {
  std::vector<const std::string*> c;
  candidates("fontSize", state, c);
  return resolveFontSize(c, 0);
}

int Style::dimension(std::string_view name, WidgetState state, int dpi, int fallback) const {
  std::vector<const std::string*> c;
  candidates(name, state, c);
  return resolveDimension(c, 0, dpi, fallback);
}

// Results are cached by state bits alone; the DPI read here is not part of the key, so a DPI
// change takes effect only after the caches are cleared.
StyleValuesRef Style::values(WidgetState state) const {
  if (auto it = valuesCache_.find(state.bits()); it != valuesCache_.end()) return it->second;
  const int dpi = dpiInUse();
  auto v = std::make_shared<StyleValues>();
  std::vector<const std::string*> c;
  // first and color share the vector c, clearing it for each name; dimension() and fontSize() fill
  // vectors of their own.
  auto first = [&](std::string_view name) -> const std::string* {
    c.clear();
    candidates(name, state, c);
    return c.empty() ? nullptr : c.front();
  };
  // Colours: the first readable value.
  auto color = [&](std::string_view name) -> std::optional<Color> {
    c.clear();
    candidates(name, state, c);
    for (const std::string* s : c) {
      if (auto col = Color::parse(trim(*s))) return col;
    }
    return std::nullopt;
  };

  if (const std::string* s = first("backgroundImageId")) v->background = drawable(trim(*s));
  if (auto col = color("backgroundColor")) v->backgroundColor = *col;
  if (auto col = color("textColor")) v->textColor = *col;
  // An unreadable rectangle gives zero insets rather than falling through to a lower-priority
  // value; ThemeReader already stores bad ones as "0" at load.
  if (const std::string* s = first("margins")) v->margins = parseRectValue(*s, dpi).value_or(Insets());
  if (const std::string* s = first("padding")) v->padding = parseRectValue(*s, dpi).value_or(Insets());
  v->minWidth = dimension("minWidth", state, dpi, 0);
  v->maxWidth = dimension("maxWidth", state, dpi, -1);
  v->minHeight = dimension("minHeight", state, dpi, 0);
  v->maxHeight = dimension("maxHeight", state, dpi, -1);
  if (const std::string* s = first("layoutWidth")) v->layoutWidth = parseLayoutSize(*s, dpi);
  if (const std::string* s = first("layoutHeight")) v->layoutHeight = parseLayoutSize(*s, dpi);
  if (const std::string* s = first("align")) v->align = parseAlign(*s);
  if (const std::string* s = first("textFlags")) v->textFlags = parseTextFlags(*s);
  // An unreadable alpha gives 0 (opaque); larger values are clamped to 255.
  if (const std::string* s = first("alpha")) v->alpha = std::clamp(parseInt(*s).value_or(0), 0, 255);
  if (const std::string* s = first("focusRectColors")) v->focusRectColor = Color::parse(trim(*s));
  // Negative or unreadable maxLines become 0.
  if (const std::string* s = first("maxLines")) v->maxLines = std::max(0, parseInt(*s).value_or(0));

  v->fontSize = fontSize(state);
  if (const std::string* s = first("fontFace")) v->fontSpec.faces = std::string(trim(*s));
  v->fontSpec.family = FontFamily::SansSerif;
  if (const std::string* s = first("fontFamily")) {
    v->fontSpec.family = parseFamily(*s);
    if (v->fontSpec.family == FontFamily::Unspecified) v->fontSpec.family = FontFamily::SansSerif;
  }
  if (const std::string* s = first("fontWeight")) v->fontSpec.weight = parseWeight(*s);
  // The encoded size is turned into pixels at the DPI in use before the font is requested.
  v->fontSpec.pixelSize = fontSizeToPixels(v->fontSize, dpi);
  // A failed font lookup is logged and leaves font at its default; the values are still cached, so
  // the lookup is not retried until the caches are cleared.
  try {
    v->font = FontManager::instance().font(v->fontSpec);
  } catch (const std::exception& e) {
    logError(std::string("No font for style ") + id_ + ": " + e.what());
  }
  valuesCache_.emplace(state.bits(), v);
  return v;
}

// Named drawables are searched from this style up to the root, where ThemeReader stores the
// theme-wide ones. The mapped text goes to DrawableCache as it is, not through the map again, and
// an id no style maps is passed to the cache as a resource id.
DrawableRef Style::drawable(std::string_view id) const {
  id = trim(id);
  if (id.empty() || id == "@null") return nullptr;
  for (const Style* s = this; s; s = s->parent_) {
    if (auto it = s->drawables_.find(id); it != s->drawables_.end()) return DrawableCache::instance().get(it->second);
  }
  return DrawableCache::instance().get(id);
}

std::optional<Color> Style::color(std::string_view id) const {
  // Colours were parsed at load, so only ids are compared here; the nearest style naming the id
  // wins.
  for (const Style* s = this; s; s = s->parent_) {
    if (auto it = s->colors_.find(id); it != s->colors_.end()) return it->second;
  }
  return std::nullopt;
}

// The nearest style naming the id decides: if its text is unreadable the result is nothing,
// without looking at the parents. The pixels are computed at the DPI in use on each call, not
// cached.
std::optional<int> Style::length(std::string_view id) const {
  for (const Style* s = this; s; s = s->parent_) {
    if (auto it = s->lengths_.find(id); it != s->lengths_.end()) {
      if (auto d = Dimension::parse(it->second)) return d->toPixels(dpiInUse());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace tk
