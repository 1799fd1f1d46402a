/*
 * Turns theme resource values into drawables that paint into a Painter within a given rectangle.
 * Image, nine-patch, tiled and colour drawables each hand a single Painter call their content. A
 * selector holds a list of state conditions and delegates drawing, size and padding to the first
 * item whose condition matches the widget state. DrawableCache is a single process-wide instance:
 * load reads a value as a colour, a tiled image, a selector XML, a nine-patch or a plain image,
 * and caches the result by value and display density class. Decoded images and nine-patches are
 * cached separately, per density-specific resource file, so different values that reach the same
 * file share one decode.
 */
#include "toolkit/gui/theme/drawable.h"

#include <pugixml.hpp>

#include <set>
#include <unordered_map>

#include "toolkit/base/logger.h"
#include "toolkit/base/resources.h"
#include "toolkit/gui/graphics/painter.h"
#include "toolkit/gui/theme/units.h"

namespace tk {

// Draws the image at its own size at r's top-left corner; r's width and height are not used.
void ImageDrawable::draw(Painter& painter, const Rect& r, WidgetState) const { painter.drawImage(*image_, r.origin()); }

void NinePatchDrawable::draw(Painter& painter, const Rect& r, WidgetState) const { painter.drawNinePatch(*patch_, r); }

// The sum of the fixed borders, which is the smallest size at which the corners and edges are not
// shrunk.
Size NinePatchDrawable::intrinsicSize(WidgetState) const {
  const Insets f = patch_->fixed();
  return {f.horizontal(), f.vertical()};
}

void TiledDrawable::draw(Painter& painter, const Rect& r, WidgetState) const { painter.drawTiled(*image_, r); }

void ColorDrawable::draw(Painter& painter, const Rect& r, WidgetState) const { painter.fillRect(r, color_); }

// Tries items in document order and returns the first match. When none matches it returns null,
// and then draw paints nothing and the size and padding are empty.
const Drawable* SelectorDrawable::select(WidgetState state) const {
  for (const Item& item : items_) {
    if (item.condition.matches(state)) return item.drawable.get();
  }
  return nullptr;
}

void SelectorDrawable::draw(Painter& painter, const Rect& r, WidgetState state) const {
  if (const Drawable* d = select(state)) d->draw(painter, r, state);
}

Size SelectorDrawable::intrinsicSize(WidgetState state) const {
  const Drawable* d = select(state);
  return d ? d->intrinsicSize(state) : Size();
}

Insets SelectorDrawable::padding(WidgetState state) const {
  const Drawable* d = select(state);
  return d ? d->padding(state) : Insets();
}

namespace {

std::string_view stripPrefix(std::string_view name, std::string_view prefix) {
  return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// Strips only spaces, tabs, CR and LF from both ends.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

// Fails only for malformed XML or a root that is not "selector". Unknown attributes and unknown
// state names are ignored. A state value other than "true" requires the flag to be off.
std::shared_ptr<SelectorDrawable> SelectorDrawable::parse(std::string_view xml,
                                                          const std::function<DrawableRef(std::string_view)>& resolve,
                                                          std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    if (error) *error = parsed.description();
    return nullptr;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "selector") {
    if (error) *error = "root element is not a selector";
    return nullptr;
  }
  std::vector<Item> items;
  for (const pugi::xml_node node : root.children("item")) {
    Item item;
    std::string_view drawable;
    for (const pugi::xml_attribute a : node.attributes()) {
      const std::string_view name = stripPrefix(a.name(), "android:");
      if (name == "drawable") {
        drawable = a.value();
      } else if (name.starts_with("state_")) {
        // substr(6) drops the "state_" prefix, so "state_pressed" looks up "pressed".
        if (auto flag = stateFlagByName(name.substr(6)))
          item.condition.require(*flag, std::string_view(a.value()) == "true");
      }
    }
    // An item without a drawable attribute is resolved with an empty name, and the result is kept
    // even if resolve returns null.
    item.drawable = resolve(drawable);
    items.push_back(std::move(item));
  }
  return std::make_shared<SelectorDrawable>(std::move(items));
}

// ---------------------------------------------------------------- cache

struct DrawableCache::Impl {
  std::unordered_map<std::string, DrawableRef> drawables;  // by value + density class
  std::unordered_map<const EmbeddedResource*, ImageRef> images;
  std::unordered_map<const EmbeddedResource*, std::shared_ptr<const NinePatch>> patches;
  // The transparent comparator allows contains() to look up a string_view without building a
  // std::string.
  std::set<std::string, std::less<>> absentOnPurpose;

  void reportMissing(std::string_view id) const {
    if (!absentOnPurpose.contains(id)) logWarning("Drawable resource not found: " + std::string(id));
  }
};

DrawableCache& DrawableCache::instance() {
  static DrawableCache cache;
  return cache;
}

DrawableCache::DrawableCache() : impl_(std::make_shared<Impl>()) {}

// The absent-on-purpose list is kept; only the cached drawables and decodes are dropped.
void DrawableCache::clear() {
  impl_->drawables.clear();
  impl_->images.clear();
  impl_->patches.clear();
}

// Replaces the whole list rather than adding to it.
void DrawableCache::setAbsentOnPurpose(std::vector<std::string> ids) {
  impl_->absentOnPurpose = std::set<std::string, std::less<>>(ids.begin(), ids.end());
}

DrawableRef DrawableCache::get(std::string_view value) { return load(value, 0); }

namespace {

// Logs the decoder's error and returns null when the PNG data does not decode to an image.
ImageRef decodeEntry(const EmbeddedResource& e) {
  std::string error;
  Image image = decodePng(e.data.data(), e.data.size(), &error);
  if (image.empty()) {
    logWarning("Cannot decode image resource " + std::string(e.name) + ": " + error);
    return nullptr;
  }
  return std::make_shared<const Image>(std::move(image));
}

}  // namespace

// The id must name an image resource. The file is then picked for the current dpi, and the decode
// is cached by that file's entry, so several ids reaching one file share one Image.
ImageRef DrawableCache::image(std::string_view id) {
  const ResourceRegistry& registry = ResourceRegistry::instance();
  const EmbeddedResource* found = registry.find(id);
  if (!found || !ResourceRegistry::isImageName(found->name)) return nullptr;
  const EmbeddedResource* entry = registry.findImageFile(found->name, dpiInUse());
  if (!entry) return nullptr;
  auto it = impl_->images.find(entry);
  if (it != impl_->images.end()) return it->second;
  ImageRef image = decodeEntry(*entry);
  // A failed decode is stored as null as well, so it is not tried again until clear().
  impl_->images.emplace(entry, image);
  return image;
}

DrawableRef DrawableCache::load(std::string_view valueIn, int depth) {
  const std::string_view value = trim(valueIn);
  if (value.empty() || value == "@null") return nullptr;
  // Value plus '#' plus the density class digit, so "@drawable/btn" at class 2 gives the key
  // "@drawable/btn#2". A dpi change therefore loads again instead of reusing the old drawable.
  const std::string key = std::string(value) + '#' + char('0' + ResourceRegistry::densityClass(dpiInUse()));
  if (auto it = impl_->drawables.find(key); it != impl_->drawables.end()) return it->second;

  DrawableRef result;
  // Keep a null entry while loading, so that a selector naming itself ends.
  impl_->drawables[key] = nullptr;
  // A value starting with '#' is a colour, not a resource id.
  if (value.front() == '#') {
    if (auto c = Color::parse(value))
      result = std::make_shared<ColorDrawable>(*c);
    else
      logWarning("Invalid drawable colour " + std::string(value));
  } else {
    const std::string_view id = stripPrefix(value, "@drawable/");
    // The ".tiled" suffix (6 characters) is removed, and the rest must name an image: "bg.tiled"
    // tiles "bg".
    if (id.ends_with(".tiled")) {
      if (ImageRef img = image(id.substr(0, id.size() - 6)))
        result = std::make_shared<TiledDrawable>(img);
      else
        impl_->reportMissing(id);
    } else if (const EmbeddedResource* entry = ResourceRegistry::instance().find(id)) {
      const std::string_view name = entry->name;
      if (name.ends_with(".xml")) {
        std::string error;
        // Each nested selector item loads at depth + 1. Below the top level, 8 levels are allowed;
        // deeper ones give null with a warning.
        if (depth < 8) {
          result = SelectorDrawable::parse(
              entry->data, [&](std::string_view item) { return load(item, depth + 1); }, &error);
        } else {
          error = "selectors nested too deeply";
        }
        if (!result) logWarning("Invalid drawable " + std::string(name) + ": " + error);
      } else if (name.ends_with(".9.png")) {
        const EmbeddedResource* file = ResourceRegistry::instance().findImageFile(name, dpiInUse());
        // operator[] creates an empty slot the first time a file is seen. If the decode or the
        // frame check fails, the slot stays null and no drawable is made.
        auto& patch = impl_->patches[file];
        if (!patch) {
          if (ImageRef framed = decodeEntry(*file)) {
            std::string error;
            NinePatch p = NinePatch::fromFramed(*framed, &error);
            if (p.image.empty())
              logWarning("Invalid nine-patch " + std::string(name) + ": " + error);
            else
              patch = std::make_shared<const NinePatch>(std::move(p));
          }
        }
        if (patch) result = std::make_shared<NinePatchDrawable>(patch);
      } else if (ResourceRegistry::isImageName(name)) {
        // Looks the name up again through image(), which picks the density-specific file and
        // shares its decode cache.
        if (ImageRef img = image(name)) result = std::make_shared<ImageDrawable>(img);
      } else {
        logWarning("Not a drawable resource: " + std::string(name));
      }
    } else {
      impl_->reportMissing(id);
    }
  }
  // Overwrites the placeholder. A null result is cached too, so a missing or invalid resource is
  // warned about once per key until clear().
  impl_->drawables[key] = result;
  return result;
}

}  // namespace tk
