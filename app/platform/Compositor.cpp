// Software compositing of quads: fills, copies, blends with a tint, and turned quads sampled
// through their inverse map.
#include "platform/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/DrawList.h"

namespace coinpath {

namespace {

inline uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto m = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
  return (static_cast<uint32_t>(a) << 24) | (m(r) << 16) | (m(g) << 8) | m(b);
}

// Source-over of a premultiplied pixel onto an opaque one.
inline uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t ia = 255 - a;
  uint32_t rb = ((d & 0x00FF00FFu) * ia + 0x00800080u) >> 8 & 0x00FF00FFu;
  uint32_t g = ((d & 0x0000FF00u) * ia + 0x00008000u) >> 8 & 0x0000FF00u;
  return 0xFF000000u | ((s & 0x00FFFFFFu) + rb + g);
}

// A premultiplied pixel times a premultiplied tint (each channel 0..255).
inline uint32_t Tint(uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  uint32_t a = (s >> 24) * ma / 255;
  uint32_t r = ((s >> 16) & 0xFF) * mr / 255 * ma / 255;
  uint32_t g = ((s >> 8) & 0xFF) * mg / 255 * ma / 255;
  uint32_t b = (s & 0xFF) * mb / 255 * ma / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

constexpr uint32_t kClear = 0, kSolid = 1, kBlend = 2;

}  // namespace

void Compositor::Picture::MakeRuns() {
  runs.clear();
  rowStart.assign(static_cast<size_t>(height) + 1, 0);
  for (int y = 0; y < height; ++y) {
    rowStart[static_cast<size_t>(y)] = static_cast<uint32_t>(runs.size());
    const uint32_t* row = &px[static_cast<size_t>(y) * width];
    int x = 0;
    while (x < width) {
      uint32_t a = row[x] >> 24;
      uint32_t kind = a == 0 ? kClear : a == 255 ? kSolid : kBlend;
      int start = x;
      while (x < width) {
        uint32_t b = row[x] >> 24;
        uint32_t k = b == 0 ? kClear : b == 255 ? kSolid : kBlend;
        if (k != kind) break;
        ++x;
      }
      runs.push_back((kind << 30) | static_cast<uint32_t>(x - start));
    }
  }
  rowStart[static_cast<size_t>(height)] = static_cast<uint32_t>(runs.size());
}

void Compositor::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
}

Compositor::Picture* Compositor::PictureFor(const Image& img, uint64_t id) {
  auto it = pictures_.find(id);
  if (it != pictures_.end()) {
    it->second.lastUsed = frameNo_;
    return &it->second;
  }
  ++made_;
  Picture& p = pictures_[id];
  p.width = img.width;
  p.height = img.height;
  p.px.resize(static_cast<size_t>(img.width) * img.height);
  p.opaque = true;
  for (size_t i = 0; i < p.px.size(); ++i) {
    const uint8_t* c = &img.rgba[i * 4];
    p.px[i] = Premultiply(c[0], c[1], c[2], c[3]);
    p.opaque &= c[3] == 255;
  }
  p.lastUsed = frameNo_;
  p.MakeRuns();
  return &p;
}

Compositor::Picture* Compositor::ScaledFor(const Picture& src, uint64_t id, int sx, int sy, int sw, int sh, int w, int h) {
  uint64_t key = id * 1000003ull ^ (static_cast<uint64_t>(sx) << 48) ^ (static_cast<uint64_t>(sy) << 36) ^
                 (static_cast<uint64_t>(sw) << 24) ^ (static_cast<uint64_t>(sh) << 12) ^ (static_cast<uint64_t>(w) * 7919u) ^
                 (static_cast<uint64_t>(h) * 104729u);
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    it->second.lastUsed = frameNo_;
    return &it->second;
  }
  ++made_;
  // Bilinear scaling of the premultiplied piece.
  Picture p;
  p.width = w;
  p.height = h;
  p.px.resize(static_cast<size_t>(w) * h);
  p.opaque = true;
  for (int y = 0; y < h; ++y) {
    float fy = (static_cast<float>(y) + 0.5f) * static_cast<float>(sh) / static_cast<float>(h) - 0.5f;
    int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, sh - 1), y1 = std::min(y0 + 1, sh - 1);
    float ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
    for (int x = 0; x < w; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * static_cast<float>(sw) / static_cast<float>(w) - 0.5f;
      int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, sw - 1), x1 = std::min(x0 + 1, sw - 1);
      float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
      auto at = [&](int xx, int yy) { return src.px[static_cast<size_t>(sy + yy) * src.width + sx + xx]; };
      uint32_t c00 = at(x0, y0), c10 = at(x1, y0), c01 = at(x0, y1), c11 = at(x1, y1);
      uint32_t out = 0;
      for (int sh8 = 0; sh8 < 32; sh8 += 8) {
        float v = ((c00 >> sh8 & 0xFF) * (1 - tx) + (c10 >> sh8 & 0xFF) * tx) * (1 - ty) +
                  ((c01 >> sh8 & 0xFF) * (1 - tx) + (c11 >> sh8 & 0xFF) * tx) * ty;
        out |= static_cast<uint32_t>(std::lround(v)) << sh8;
      }
      p.px[static_cast<size_t>(y) * w + x] = out;
      p.opaque &= (out >> 24) == 255;
    }
  }
  p.lastUsed = frameNo_;
  p.MakeRuns();
  return &(scaled_[key] = std::move(p));
}

size_t Compositor::CachedBytes() const {
  size_t bytes = 0;
  for (auto* cache : {&pictures_, &scaled_})
    for (const auto& [key, p] : *cache) bytes += p.Bytes();
  return bytes;
}

void Compositor::Fill(int x0, int y0, int x1, int y1, uint32_t color, const int clip[4]) {
  x0 = std::max({x0, clip[0], 0}), y0 = std::max({y0, clip[1], 0});
  x1 = std::min({x1, clip[2], width_}), y1 = std::min({y1, clip[3], height_});
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &frame_[static_cast<size_t>(y) * width_];
    if ((color >> 24) == 255) std::fill(row + x0, row + x1, color);
    else
      for (int x = x0; x < x1; ++x) row[x] = Over(color, row[x]);
  }
}

// Copies picture pixels, whose top-left corner lands at (px, py), into [x0, x1) × [y0, y1).
void Compositor::Blit(const Picture& p, int px, int py, int x0, int y0, int x1, int y1, uint32_t mod, const int clip[4]) {
  x0 = std::max({x0, clip[0], 0, px}), y0 = std::max({y0, clip[1], 0, py});
  x1 = std::min({x1, clip[2], width_, px + p.width}), y1 = std::min({y1, clip[3], height_, py + p.height});
  if (x0 >= x1 || y0 >= y1) return;
  bool plain = mod == 0xFFFFFFFFu;
  uint32_t ma = mod >> 24, mr = (mod >> 16) & 0xFF, mg = (mod >> 8) & 0xFF, mb = mod & 0xFF;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &frame_[static_cast<size_t>(y) * width_];
    const uint32_t* srcRow = &p.px[static_cast<size_t>(y - py) * p.width];
    // Walk the row's runs, cut to [x0, x1): clear runs are skipped, solid ones copied.
    int x = px;
    for (uint32_t r = p.rowStart[static_cast<size_t>(y - py)]; r < p.rowStart[static_cast<size_t>(y - py) + 1] && x < x1; ++r) {
      uint32_t kind = p.runs[r] >> 30;
      int len = static_cast<int>(p.runs[r] & 0x3FFFFFFFu);
      int a = std::max(x, x0), b = std::min(x + len, x1);
      x += len;
      if (a >= b || kind == kClear) continue;
      const uint32_t* src = srcRow + (a - px);
      if (plain && kind == kSolid) {
        std::memcpy(row + a, src, static_cast<size_t>(b - a) * 4);
      } else if (plain) {
        for (int i = a; i < b; ++i, ++src) row[i] = Over(*src, row[i]);
      } else {
        for (int i = a; i < b; ++i, ++src) row[i] = Over(Tint(*src, mr, mg, mb, ma), row[i]);
      }
    }
  }
}

void Compositor::DrawGeneral(const ui::DrawQuad& q, const Picture* p, uint32_t mod, const int clip[4]) {
  // The quad's inverse map: screen → (u, v) in the picture, from its corners.
  Vec2 o = q.corners[0], ex = q.corners[1] - q.corners[0], ey = q.corners[3] - q.corners[0];
  float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return;
  float minX = o.x, maxX = o.x, minY = o.y, maxY = o.y;
  for (auto& c : q.corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  int x0 = std::max({static_cast<int>(std::floor(minX)), clip[0], 0}), x1 = std::min({static_cast<int>(std::ceil(maxX)), clip[2], width_});
  int y0 = std::max({static_cast<int>(std::floor(minY)), clip[1], 0}), y1 = std::min({static_cast<int>(std::ceil(maxY)), clip[3], height_});
  uint32_t ma = mod >> 24, mr = (mod >> 16) & 0xFF, mg = (mod >> 8) & 0xFF, mb = mod & 0xFF;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &frame_[static_cast<size_t>(y) * width_];
    for (int x = x0; x < x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - o.x, dy = static_cast<float>(y) + 0.5f - o.y;
      float s = (dx * ey.y - dy * ey.x) / det, t = (ex.x * dy - ex.y * dx) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      uint32_t c = mod;
      if (p) {
        float u = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * s, v = q.uvMin.y + (q.uvMax.y - q.uvMin.y) * t;
        int ix = std::clamp(static_cast<int>(u * static_cast<float>(p->width)), 0, p->width - 1);
        int iy = std::clamp(static_cast<int>(v * static_cast<float>(p->height)), 0, p->height - 1);
        c = Tint(p->px[static_cast<size_t>(iy) * p->width + ix], mr, mg, mb, ma);
      }
      row[x] = Over(c, row[x]);
    }
  }
}

void Compositor::DrawQuad(const ui::DrawQuad& q) {
  uint8_t a = ToByte(q.color.a);
  if (a == 0) return;
  int clip[4] = {0, 0, width_, height_};
  if (q.clip.active) {
    clip[0] = static_cast<int>(std::floor(q.clip.x0)), clip[1] = static_cast<int>(std::floor(q.clip.y0));
    clip[2] = static_cast<int>(std::ceil(q.clip.x1)), clip[3] = static_cast<int>(std::ceil(q.clip.y1));
  }
  const Vec2* c = q.corners;
  bool axis = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[1].x - c[2].x) < 0.01f &&
              std::fabs(c[3].x - c[0].x) < 0.01f && c[1].x > c[0].x && c[3].y > c[0].y && q.uvMin.x <= q.uvMax.x;
  uint32_t mod = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(ToByte(q.color.r)) << 16) |
                 (static_cast<uint32_t>(ToByte(q.color.g)) << 8) | ToByte(q.color.b);
  Picture* p = q.image ? PictureFor(*q.image, q.imageId) : nullptr;
  if (!axis) {
    if (!p) mod = Premultiply(ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), a);
    DrawGeneral(q, p, mod, clip);
    return;
  }
  // The size comes from the quad's own extent, not from its rounded corners, so a piece moving by
  // fractions of a pixel keeps one size (and its scaled copy) instead of flickering between two.
  int x0 = static_cast<int>(std::lround(c[0].x)), y0 = static_cast<int>(std::lround(c[0].y));
  int x1 = x0 + static_cast<int>(std::lround(c[1].x - c[0].x)), y1 = y0 + static_cast<int>(std::lround(c[3].y - c[0].y));
  if (x1 <= x0 || y1 <= y0) return;
  if (!p) {
    Fill(x0, y0, x1, y1, Premultiply(ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), a), clip);
    return;
  }
  int sx = static_cast<int>(std::lround(q.uvMin.x * static_cast<float>(p->width)));
  int sy = static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(p->height)));
  int sw = static_cast<int>(std::lround(q.uvMax.x * static_cast<float>(p->width))) - sx;
  int sh = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(p->height))) - sy;
  if (sw <= 0 || sh <= 0) return;
  int w = x1 - x0, h = y1 - y0;
  if (std::abs(w - sw) <= 1 && std::abs(h - sh) <= 1 && sx == 0 && sy == 0 && sw == p->width && sh == p->height) {
    Blit(*p, x0, y0, x0, y0, x0 + sw, y0 + sh, mod, clip);
    return;
  }
  // A piece at a size of its own: scaled once it has been drawn so on two frames running.
  uint64_t key = q.imageId * 31ull + static_cast<uint64_t>(sx) * 131ull + static_cast<uint64_t>(sy) * 8191ull +
                 static_cast<uint64_t>(w) * 524287ull + static_cast<uint64_t>(h) * 2147483647ull;
  auto seen = seenScaled_.find(key);
  bool steady = seen != seenScaled_.end() && seen->second >= frameNo_ - 1;
  seenScaled_[key] = frameNo_;
  if (steady || w * h <= 4096) {
    Picture* s = ScaledFor(*p, q.imageId, sx, sy, sw, sh, w, h);
    Blit(*s, x0, y0, x0, y0, x1, y1, mod, clip);
    return;
  }
  DrawGeneral(q, p, mod, clip);
}

void Compositor::Prune() {
  for (auto* cache : {&pictures_, &scaled_})
    for (auto it = cache->begin(); it != cache->end();) it = frameNo_ - it->second.lastUsed > 600 ? cache->erase(it) : std::next(it);
  for (auto it = seenScaled_.begin(); it != seenScaled_.end();) it = frameNo_ - it->second > 2 ? seenScaled_.erase(it) : std::next(it);
}

void Compositor::Draw(const ui::DrawList& list) {
  ++frameNo_;
  const Color& bg = list.background;
  uint32_t clear = 0xFF000000u | (static_cast<uint32_t>(ToByte(bg.r)) << 16) | (static_cast<uint32_t>(ToByte(bg.g)) << 8) | ToByte(bg.b);
  // A first quad that covers the whole frame opaquely makes clearing needless.
  bool covered = false;
  if (!list.quads.empty()) {
    const ui::DrawQuad& f = list.quads.front();
    covered = !f.image && f.color.a >= 1 && !f.clip.active && f.corners[0].x <= 0 && f.corners[0].y <= 0 &&
              f.corners[2].x >= static_cast<float>(width_) && f.corners[2].y >= static_cast<float>(height_) &&
              std::fabs(f.corners[0].y - f.corners[1].y) < 0.01f;
  }
  if (!covered) std::fill(frame_.begin(), frame_.end(), clear);
  for (const auto& q : list.quads) DrawQuad(q);
  if (frameNo_ % 4 == 0) Prune();
}

}  // namespace coinpath
