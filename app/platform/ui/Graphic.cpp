// Sprites and images.
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <atomic>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/DrawList.h"
#include "protocol/JsonRecord.h"

namespace coinpath::ui {

// Finds the pictures that interface images show and cuts them into quads for the draw list.
// SpriteStore::Find keeps one LoadedSprite per content name or run-time picture, each with an id
// from a shared counter that starts at 1, as 0 goes with quads that have no picture. Slice borders
// are read at the first load by name, and must be copied into a sprite before Analyse studies its
// middle. Image::Emit looks its sprite up at each draw and takes either the nine-part path or the
// single quad.
uint64_t NewImageId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

SpriteStore& Sprites() { return App::Current().Service<SpriteStore>(); }

void SpriteStore::LoadSlices() {
  // Set before reading, so a missing or broken file is not tried again for each new name.
  slicesLoaded_ = true;
  auto text = Files::ReadAll(App::Current().ContentPath() / "art" / "sprites.json");
  if (!text) return;
  // The false turns exceptions off: bad text gives a discarded value, which the object check below
  // catches.
  Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    Debug::LogError("Content art/sprites.json is not a JSON object");
    return;
  }
  for (auto& [name, v] : j.items()) {
    const Json* b = v.is_object() && v.contains("border") ? &v["border"] : nullptr;
    if (!b || !b->is_array() || b->size() != 4) continue;
    std::array<float, 4> border{};
    for (size_t i = 0; i < 4; ++i) border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0.0f;
    slices_[name] = border;
  }
}

namespace {
// Marks a sprite whose middle differs from its first pixel by at most 2 of 255 in each channel, so
// that Emit can fill it with a plain colour.
void Analyse(LoadedSprite& s) {
  const coinpath::Image& img = *s.image;
  int x0 = static_cast<int>(s.border[0]), x1 = img.width - static_cast<int>(s.border[2]);
  // Picture rows count from the top, so the top border gives the first row: 64 rows with top 10
  // and bottom 12 scan rows 10 to 51.
  int y0 = static_cast<int>(s.border[3]), y1 = img.height - static_cast<int>(s.border[1]);
  if (x1 - x0 < 2 || y1 - y0 < 2 || (s.border[0] + s.border[1] + s.border[2] + s.border[3]) == 0) return;
  const uint8_t* first = &img.rgba[(static_cast<size_t>(y0) * img.width + x0) * 4];
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      for (int k = 0; k < 4; ++k)
        if (std::abs(p[k] - first[k]) > 2) return;
    }
  s.solidCenter = true;
  s.centerColor = {first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f};
}
}  // namespace

const LoadedSprite* SpriteStore::Find(const Sprite& sprite) {
  if (sprite.image) {
    // The entry shares ownership of the picture, so the address used as the key cannot pass to
    // another picture while the entry lives. Such sprites get no borders, so Emit draws them whole
    // even when the type is Sliced.
    auto& slot = byImage_[sprite.image.get()];
    if (!slot) {
      slot = std::make_unique<LoadedSprite>();
      slot->image = sprite.image;
      slot->id = NewImageId();
    }
    return slot.get();
  }
  if (sprite.name.empty()) return nullptr;
  auto it = byName_.find(sprite.name);
  if (it != byName_.end()) return it->second.get();
  if (!slicesLoaded_) LoadSlices();
  std::unique_ptr<LoadedSprite> loaded;
  // Names are content's own; anything that could leave the art folder is refused.
  bool safe = sprite.name.find_first_of("/\\") == std::string::npos && sprite.name.find("..") == std::string::npos;
  if (safe) {
    if (auto img = Images::LoadPng(App::Current().ContentPath() / "art" / (sprite.name + ".png"))) {
      loaded = std::make_unique<LoadedSprite>();
      loaded->image = std::make_shared<const coinpath::Image>(std::move(*img));
      loaded->id = NewImageId();
      if (auto s = slices_.find(sprite.name); s != slices_.end())
        std::copy(s->second.begin(), s->second.end(), loaded->border);
      Analyse(*loaded);
    }
  }
  if (!loaded) Debug::LogWarning("Picture missing: " + sprite.name);
  auto* raw = loaded.get();
  // A failed load is stored too, as null, so the warning comes once and the disk is not asked
  // again. The sprite is held by pointer, so the address returned survives growth of the map.
  byName_[sprite.name] = std::move(loaded);
  return raw;
}

bool SpriteStore::Exists(const std::string& name) { return Find(Sprite{name, nullptr}) != nullptr; }

void Image::SetNativeSize() {
  if (const LoadedSprite* s = Sprites().Find(sprite)) {
    node()->transform.rect.sizeDelta = {static_cast<float>(s->image->width), static_cast<float>(s->image->height)};
  }
}

void Image::Emit(const Geometry& g, float alpha, DrawSink& out) {
  Color c = EffectiveColor();
  c.a *= alpha;
  // Leaving before the look-up means that an invisible image does not load its picture.
  if (c.a <= 0.001f) return;
  const Rect& r = g.rect;
  const LoadedSprite* s = sprite ? Sprites().Find(sprite) : nullptr;
  if (!s) {
    // An image with no sprite set is a plain rectangle; one whose sprite cannot be found draws
    // nothing.
    if (!sprite) out.Quad(g, r.x, r.y, r.x + r.w, r.y + r.h, {0, 0}, {1, 1}, c, nullptr, 0);
    return;
  }
  const coinpath::Image* img = s->image.get();
  float iw = static_cast<float>(img->width), ih = static_cast<float>(img->height);
  if (type == Type::Sliced && (s->border[0] + s->border[1] + s->border[2] + s->border[3]) > 0) {
    float bl = s->border[0] * borderScale, bb = s->border[1] * borderScale, br = s->border[2] * borderScale,
          bt = s->border[3] * borderScale;
    // Opposite borders that do not fit shrink in proportion: 30 and 30 in a width of 40 become 20
    // and 20, and the middle column vanishes.
    float fx = bl + br > r.w ? r.w / (bl + br) : 1.0f, fy = bb + bt > r.h ? r.h / (bb + bt) : 1.0f;
    bl *= fx, br *= fx, bb *= fy, bt *= fy;
    float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
    // Texture positions use the unscaled border: borderScale changes the size on screen, not the
    // part of the picture shown.
    float us[4] = {0, s->border[0] / iw, 1 - s->border[2] / iw, 1};
    float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
    // v grows downwards while y grows upwards, so the bottom edge pairs with 1.
    float vs[4] = {1, 1 - s->border[1] / ih, s->border[3] / ih, 0};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        if (xs[col + 1] - xs[col] <= 0.01f || ys[row + 1] - ys[row] <= 0.01f) continue;
        if (row == 1 && col == 1 && s->solidCenter) {
          Color cc{c.r * s->centerColor.r, c.g * s->centerColor.g, c.b * s->centerColor.b, c.a * s->centerColor.a};
          out.Quad(g, xs[1], ys[1], xs[2], ys[2], {0, 0}, {1, 1}, cc, nullptr, 0);
          continue;
        }
        out.Quad(g, xs[col], ys[row], xs[col + 1], ys[row + 1], {us[col], vs[row + 1]}, {us[col + 1], vs[row]}, c, img,
                 s->id);
      }
    return;
  }
  float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  if (preserveAspect && iw > 0 && ih > 0) {
    // The smaller ratio fits both ways: a 200 by 100 picture in a 100 by 100 rectangle becomes 100
    // by 50, with 25 free above and below.
    float scale = std::min(r.w / iw, r.h / ih);
    float w = iw * scale, h = ih * scale;
    x0 = r.x + (r.w - w) * 0.5f, x1 = x0 + w;
    y0 = r.y + (r.h - h) * 0.5f, y1 = y0 + h;
  }
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (type == Type::Filled) {
    // The quad and its texture range are cut together, so the picture is cropped rather than
    // squeezed: 0.25 of a 200 wide image shows 50 units and u from 0 to 0.25.
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillFromRight) {
      x0 = x1 - (x1 - x0) * f;
      uv0.x = 1 - f;
    } else {
      x1 = x0 + (x1 - x0) * f;
      uv1.x = f;
    }
  }
  out.Quad(g, x0, y0, x1, y1, uv0, uv1, c, img, s->id);
}

}  // namespace coinpath::ui
