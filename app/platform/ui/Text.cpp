// Text layout in a rectangle and its cached picture.
#include "platform/ui/Text.h"

#include <cmath>
#include <cstring>

#include "platform/Node.h"
#include "platform/ui/DrawList.h"

namespace coinpath::ui {

// Turns a string into a laid-out picture and draws it with its inline sprites. Emit builds a key
// from what the picture depends on; when it differs from the cached one, Fit picks the font size
// and layout, and the inked part is painted anew. Layout uses the same Fit without painting. The
// engine works in pixels and the node in reference units, so lengths are multiplied by the scale
// going in and divided by it coming out.
text::TextStyle Text::StyleFor(float size, float boxWidthPx) const {
  text::TextStyle s;
  s.fontSize = size;
  s.bold = bold;
  // 0 is the width passed when wrapping is off, so a wrapped text in an empty box gets 1 pixel
  // instead.
  s.maxWidth = wrap ? std::max(1.0f, boxWidthPx) : 0;
  s.lineSpacing = lineSpacing;
  s.align = alignment;
  s.direction = direction;
  s.richText = richText;
  s.spriteCount = static_cast<int>(kSpriteNames.size());
  return s;
}

std::shared_ptr<const text::TextLayout> Text::Fit(float scale, float boxW, float boxH) {
  text::TextEngine& engine = text::TextEngine::Get();
  float size = fontSize * scale;
  auto layout = engine.Layout(text, StyleFor(size, boxW));
  if (enableAutoSizing) {
    auto fits = [&](const text::TextLayout& l) {
      // Half a pixel of slack keeps rounding from shrinking a text that just fits. Without
      // wrapping the style carries no width limit, so the content width is checked here.
      return l.height <= boxH + 0.5f && !l.overflowX && (wrap || l.contentWidth <= boxW + 0.5f);
    };
    if (!fits(*layout)) {
      // Whole reference sizes between the minimum and the set size: the largest that fits.
      int lo = static_cast<int>(std::floor(fontSizeMin)), hi = static_cast<int>(std::floor(fontSize)) - 1;
      // The minimum size stays the result when nothing larger fits, even if it overflows too. With
      // 18 and 36 the search covers 18 to 35 and tries 26 first, then goes on in 27 to 35 if that
      // fits, or in 18 to 25 if not.
      auto best = engine.Layout(text, StyleFor(static_cast<float>(lo) * scale, boxW));
      float bestSize = static_cast<float>(lo) * scale;
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        auto l = engine.Layout(text, StyleFor(static_cast<float>(mid) * scale, boxW));
        if (fits(*l)) {
          best = l;
          bestSize = static_cast<float>(mid) * scale;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      layout = best;
      size = bestSize;
    }
  }
  renderedSize_ = size / scale;
  return layout;
}

std::shared_ptr<const text::TextLayout> Text::Layout(float scale) {
  const Rect r = [&] {
    if (auto g = ComputeGeometry(node())) return g->rect;
    return Rect{0, 0, node()->transform.rect.sizeDelta.x, node()->transform.rect.sizeDelta.y};
  }();
  return Fit(scale, r.w * scale, r.h * scale);
}

float Text::PreferredWidth() {
  auto l = text::TextEngine::Get().Layout(text, StyleFor(fontSize, 0));
  return l->contentWidth;
}

void Text::Emit(const Geometry& g, float alpha, DrawSink& out) {
  Color ec = EffectiveColor();
  float a = ec.a * alpha;
  if (a <= 0.001f || text.empty()) return;
  float scale = g.pixelScale;
  const Rect& r = g.rect;
  float boxW = r.w * scale, boxH = r.h * scale;
  // Everything the picture depends on; the alpha is applied when drawing.
  std::string key;
  key.reserve(text.size() + 64);
  // The box height matters only to auto sizing; otherwise -1 takes its place, so a change of
  // height alone rebuilds nothing.
  float numbers[] = {fontSize, scale, boxW, enableAutoSizing ? boxH : -1.0f, fontSizeMin, lineSpacing, ec.r, ec.g, ec.b};
  key.append(reinterpret_cast<const char*>(numbers), sizeof(numbers));
  char flags[] = {static_cast<char>(bold), static_cast<char>(alignment), static_cast<char>(direction),
                  static_cast<char>(richText), static_cast<char>(wrap)};
  key.append(flags, sizeof(flags));
  key += text;
  if (key != builtKey_) {
    builtKey_ = key;
    layout_ = Fit(scale, boxW, boxH);
    const text::TextLayout& l = *layout_;
    // Needs the renderedSize_ that Fit has just set. Size 36 at scale 2 gives 72 * 0.35 = 25.2, so
    // a margin of 26 pixels.
    pad_ = std::ceil(renderedSize_ * scale * 0.35f);
    // Only the part with ink: blending empty pixels is what a software renderer pays for.
    float x0 = 1e9f, x1 = -1e9f;
    for (const auto& line : l.lines) {
      if (line.width <= 0) continue;
      x0 = std::min(x0, line.x);
      x1 = std::max(x1, line.x + line.width);
    }
    // With no inked line the bounds still hold their start values; at 0 the picture is only its
    // margins.
    if (x1 < x0) x0 = x1 = 0;
    inkLeft_ = std::floor(x0 - pad_);
    int w = static_cast<int>(std::ceil(x1 + pad_ - inkLeft_)) + 1;
    int h = static_cast<int>(std::ceil(l.height + 2 * pad_));
    // Painted opaque, because Emit applies the alpha in the quad. The offset moves the layout so
    // that its ink starts one margin inside the picture.
    raster_ = std::make_shared<coinpath::Image>(
        text::TextEngine::Get().Rasterize(l, w, h, Color{ec.r, ec.g, ec.b, 1}, Vec2{-inkLeft_, pad_}));
    rasterId_ = NewImageId();
  }
  if (!raster_ || raster_->Empty()) return;
  const text::TextLayout& l = *layout_;
  float left = r.x;
  // A wrapped text is aligned by the engine inside the given width; an unwrapped one is shifted as
  // a block here. A box of 400 pixels, content of 300 and scale 2 move it 25 units when centred,
  // 50 at the right.
  if (!wrap) {
    float room = boxW - l.contentWidth;
    left += (alignment == text::HAlign::Left ? 0 : alignment == text::HAlign::Center ? room * 0.5f : room) / scale;
  }
  float top = verticalAlignment == VAlign::Top      ? r.y + r.h
              : verticalAlignment == VAlign::Bottom ? r.y + l.height / scale
                                                    : r.y + r.h * 0.5f + l.height / scale * 0.5f;
  float rw = static_cast<float>(raster_->width) / scale, rh = static_cast<float>(raster_->height) / scale;
  // The picture starts one margin above the text, so its top edge is raised by the same amount.
  float rasterTop = top + pad_ / scale;
  float rasterLeft = left + inkLeft_ / scale;
  out.Quad(g, rasterLeft, rasterTop - rh, rasterLeft + rw, rasterTop, {0, 0}, {1, 1}, Color{1, 1, 1, a}, raster_.get(), rasterId_);
  // Sprite positions are pixels down from the layout's top left, while y grows upwards here, hence
  // the subtraction. An unknown index or a sprite that isn't found leaves a gap.
  for (const text::PlacedSprite& s : l.sprites) {
    if (s.index < 0 || static_cast<size_t>(s.index) >= kSpriteNames.size()) continue;
    const LoadedSprite* ls = Sprites().Find(Sprite{kSpriteNames[static_cast<size_t>(s.index)], nullptr});
    if (!ls) continue;
    float x0 = left + s.x / scale, y1 = top - s.y / scale, side = s.size / scale;
    out.Quad(g, x0, y1 - side, x0 + side, y1, {0, 0}, {1, 1}, Color{s.color.r, s.color.g, s.color.b, a}, ls->image.get(),
             ls->id);
  }
}

}  // namespace coinpath::ui
