#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/gui/graphics/color.h"
#include "toolkit/gui/graphics/geometry.h"
#include "toolkit/gui/graphics/image.h"
#include "toolkit/gui/graphics/nine_patch.h"
#include "toolkit/gui/theme/widget_state.h"

namespace tk {

class Painter;

// Something a widget can draw into a rectangle: an image, a nine-patch, a
// tiled image, a solid colour, or a state selector of these. "@null" and
// missing resources are no drawable at all (a null DrawableRef).
class Drawable {
 public:
  enum class Kind { Image, NinePatch, Tiled, Color, Selector };

  virtual ~Drawable() = default;
  virtual Kind kind() const = 0;
  // Draws for the widget state (only selectors depend on it).
  virtual void draw(Painter& painter, const Rect& r, WidgetState state = {}) const = 0;
  // Natural size: an image's own size, a nine-patch's smallest undistorted
  // size (its fixed edges), (0, 0) for a colour.
  virtual Size intrinsicSize(WidgetState state = {}) const = 0;
  // Where content goes inside the drawn picture (a nine-patch's insets).
  virtual Insets padding(WidgetState /*state*/ = {}) const { return {}; }
};
using DrawableRef = std::shared_ptr<const Drawable>;

class ImageDrawable : public Drawable {
 public:
  explicit ImageDrawable(ImageRef image) : image_(std::move(image)) {}
  Kind kind() const override { return Kind::Image; }
  // At its own size, at the rectangle's top-left corner.
  void draw(Painter& painter, const Rect& r, WidgetState state) const override;
  Size intrinsicSize(WidgetState) const override { return image_->size(); }
  const Image& image() const { return *image_; }

 private:
  ImageRef image_;
};

class NinePatchDrawable : public Drawable {
 public:
  explicit NinePatchDrawable(std::shared_ptr<const NinePatch> patch) : patch_(std::move(patch)) {}
  Kind kind() const override { return Kind::NinePatch; }
  void draw(Painter& painter, const Rect& r, WidgetState state) const override;
  Size intrinsicSize(WidgetState) const override;
  Insets padding(WidgetState) const override { return patch_->padding; }
  const NinePatch& patch() const { return *patch_; }

 private:
  std::shared_ptr<const NinePatch> patch_;
};

class TiledDrawable : public Drawable {
 public:
  explicit TiledDrawable(ImageRef image) : image_(std::move(image)) {}
  Kind kind() const override { return Kind::Tiled; }
  void draw(Painter& painter, const Rect& r, WidgetState state) const override;
  Size intrinsicSize(WidgetState) const override { return image_->size(); }

 private:
  ImageRef image_;
};

class ColorDrawable : public Drawable {
 public:
  explicit ColorDrawable(Color c) : color_(c) {}
  Kind kind() const override { return Kind::Color; }
  void draw(Painter& painter, const Rect& r, WidgetState state) const override;
  Size intrinsicSize(WidgetState) const override { return {}; }
  Color color() const { return color_; }

 private:
  Color color_;
};

// Items tried in order; the first whose conditions all hold is drawn; with
// none, nothing. An item's drawable may be null ("@null" or missing).
class SelectorDrawable : public Drawable {
 public:
  struct Item {
    StateCondition condition;
    DrawableRef drawable;
  };
  explicit SelectorDrawable(std::vector<Item> items) : items_(std::move(items)) {}
  Kind kind() const override { return Kind::Selector; }
  void draw(Painter& painter, const Rect& r, WidgetState state) const override;
  Size intrinsicSize(WidgetState state) const override;
  Insets padding(WidgetState state) const override;
  // The item chosen for a state (null when none matches or it draws nothing).
  const Drawable* select(WidgetState state) const;
  const std::vector<Item>& items() const { return items_; }

  // Parses selector XML; item drawables are resolved with `resolve`. Null
  // (and *error set) when the XML is not a selector.
  static std::shared_ptr<SelectorDrawable> parse(std::string_view xml,
                                                 const std::function<DrawableRef(std::string_view)>& resolve,
                                                 std::string* error = nullptr);

 private:
  std::vector<Item> items_;
};

// Drawables by value as the theme writes them, cached per density class:
//   "@null" (or "")       -> null
//   "#RGB".."#AARRGGBB"   -> a colour
//   "name.tiled"          -> the image "name" repeated
//   "@drawable/id", "id"  -> the resource: selector (.xml), nine-patch
//                            (.9.png) or image with its density variant
// A missing resource is logged once ("Drawable resource not found: " + id)
// and gives null. The cache is dropped on theme change.
class DrawableCache {
 public:
  static DrawableCache& instance();

  DrawableRef get(std::string_view value);
  // The decoded image of a resource id or file name with its density variant
  // (no selectors, no nine-patch splitting). Null when missing or undecodable.
  ImageRef image(std::string_view id);
  void clear();
  // Ids (as the theme writes them, "name.tiled" included) that a theme names
  // on purpose although no resource carries them: they draw nothing, without
  // the warning. Replaces the earlier list; kept across clear().
  void setAbsentOnPurpose(std::vector<std::string> ids);

 private:
  DrawableRef load(std::string_view value, int depth);
  struct Impl;
  std::shared_ptr<Impl> impl_;
  DrawableCache();
};

}  // namespace tk
