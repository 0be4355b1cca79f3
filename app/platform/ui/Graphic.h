// Things the interface draws: the Graphic base (colour, touchability) and Image (a sprite drawn
// simple, 9-sliced or filled; a plain colour without a sprite). Sprites are content art from
// content/art (PNG made from SVG by the build), found by name, or pictures made at run time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath::ui {

struct Geometry;
class DrawSink;
class Selectable;

class Graphic : public Component {
 public:
  Color color;                // tint, alpha included
  bool raycastTarget = true;  // whether a touch on it is caught
  // The pressed or disabled look of the control this graphic shows (its `targetGraphic`, or the
  // control on its own node that names none), as the control stands when asked: drawing asks, so
  // no frame spends anything on the looks of what is not drawn.
  Color StateTint() const;
  Color EffectiveColor() const {
    const Color tint = StateTint();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  // Adds the graphic's quads; `alpha` is the product of the canvas groups above.
  virtual void Emit(const Geometry& geometry, float alpha, DrawSink& out) = 0;

 private:
  friend class Selectable;
  Weak<Selectable> tintedBy_;  // the control that named this graphic its `targetGraphic`
};

// A sprite's pixels and slicing, as loaded once per App.
struct LoadedSprite {
  std::shared_ptr<const coinpath::Image> image;
  uint64_t id = 0;
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top, in pixels
  bool solidCenter = false;        // the middle of a sliced sprite is one colour
  Color centerColor;
};

class SpriteStore {
 public:
  // Null (logged once) for an unknown name.
  const LoadedSprite* Find(const Sprite& sprite);
  bool Exists(const std::string& name);

 private:
  void LoadSlices();
  bool slicesLoaded_ = false;
  std::unordered_map<std::string, std::array<float, 4>> slices_;
  std::unordered_map<std::string, std::unique_ptr<LoadedSprite>> byName_;
  std::unordered_map<const coinpath::Image*, std::unique_ptr<LoadedSprite>> byImage_;
};
SpriteStore& Sprites();

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  float fillAmount = 1;        // Filled: the part shown, from the left (or right)
  bool fillFromRight = false;
  float borderScale = 1;       // Sliced: reference units per sprite pixel of the border

  // The content sprite of that name, with its default pivot (the name is copied in place).
  void SetSprite(std::string_view name) {
    sprite.name.assign(name);
    sprite.image.reset();
    sprite.pivot = Sprite{}.pivot;
  }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  void Emit(const Geometry& geometry, float alpha, DrawSink& out) override;
};

}  // namespace coinpath::ui
