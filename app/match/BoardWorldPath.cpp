// The road between the board's points, painted at run time: the points are content, so the road
// follows wherever the designers put them. A smooth curve through the points, a sandy road with a
// darker rim, a soft shadow and a dotted middle line.
#include <algorithm>
#include <cmath>

#include "match/BoardWorld.h"

namespace coinpath {

namespace {

constexpr float kRim = 0.30f;      // half width of the road with its rim, world units
constexpr float kInner = 0.235f;   // half width of the sandy middle
constexpr float kDrop = 0.07f;     // how far the shadow falls below the road
constexpr float kDot = 0.045f;     // radius of the middle dots
constexpr float kDotStep = 0.42f;  // distance between dots along the road
constexpr int kPiece = 512;

struct Rgba {
  float r, g, b, a;
};
constexpr Rgba kShadow{0.10f, 0.25f, 0.10f, 0.18f};
constexpr Rgba kRimColour{0xE3 / 255.0f, 0xC2 / 255.0f, 0x86 / 255.0f, 1};
constexpr Rgba kSand{0xFC / 255.0f, 0xEE / 255.0f, 0xC8 / 255.0f, 1};
constexpr Rgba kDotColour{1, 1, 1, 0.9f};

// Source-over of a colour with coverage `c` onto a straight-alpha pixel.
void Over(Rgba& d, const Rgba& s, float c) {
  float a = s.a * c;
  if (a <= 0) return;
  float out = a + d.a * (1 - a);
  d.r = (s.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (s.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (s.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

float SegmentDistance(float px, float py, Vec2 a, Vec2 b) {
  float vx = b.x - a.x, vy = b.y - a.y;
  float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? std::clamp(((px - a.x) * vx + (py - a.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  float dx = px - (a.x + vx * t), dy = py - (a.y + vy * t);
  return std::sqrt(dx * dx + dy * dy);
}

Vec2 Mix(Vec2 a, Vec2 b, float t0, float t1, float t) {
  if (t1 - t0 < 1e-6f) return a;
  return a * ((t1 - t) / (t1 - t0)) + b * ((t - t0) / (t1 - t0));
}

}  // namespace

std::vector<Vec2> SmoothPath(const std::vector<Vec2>& p, float perUnit) {
  std::vector<Vec2> out;
  if (p.size() < 2) return p;
  // Centripetal Catmull-Rom: smooth through every point without loops or overshoot at the turns.
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    Vec2 p1 = p[i], p2 = p[i + 1];
    Vec2 p0 = i > 0 ? p[i - 1] : p1 * 2 - p2;
    Vec2 p3 = i + 2 < p.size() ? p[i + 2] : p2 * 2 - p1;
    float t0 = 0, t1 = t0 + std::sqrt((p1 - p0).Length()), t2 = t1 + std::sqrt((p2 - p1).Length()),
          t3 = t2 + std::sqrt((p3 - p2).Length());
    int steps = std::max(2, static_cast<int>(std::ceil((p2 - p1).Length() * perUnit)));
    for (int s = 0; s < steps; ++s) {
      float t = t1 + (t2 - t1) * static_cast<float>(s) / static_cast<float>(steps);
      Vec2 a1 = Mix(p0, p1, t0, t1, t), a2 = Mix(p1, p2, t1, t2, t), a3 = Mix(p2, p3, t2, t3, t);
      Vec2 b1 = Mix(a1, a2, t0, t2, t), b2 = Mix(a2, a3, t1, t3, t);
      out.push_back(Mix(b1, b2, t1, t2, t));
    }
  }
  out.push_back(p.back());
  return out;
}

std::vector<PathPiece> PaintPath(const std::vector<Vec2>& points, float ppu) {
  std::vector<PathPiece> pieces;
  std::vector<Vec2> curve = SmoothPath(points, 16);
  if (curve.size() < 2 || ppu <= 0) return pieces;
  float minX = curve[0].x, maxX = minX, minY = curve[0].y, maxY = minY;
  for (Vec2 c : curve) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const float margin = kRim + kDrop + 0.05f;
  minX -= margin, maxX += margin, minY -= margin, maxY += margin;
  const int w = static_cast<int>(std::ceil((maxX - minX) * ppu)), h = static_cast<int>(std::ceil((maxY - minY) * ppu));
  auto toPixel = [&](Vec2 v) { return Vec2{(v.x - minX) * ppu, (maxY - v.y) * ppu}; };

  // Distance of every pixel centre to the curve, in pixels, near the road only.
  std::vector<float> dist(static_cast<size_t>(w) * h, 1e9f);
  const float reach = (kRim + kDrop) * ppu + 2;
  for (size_t i = 0; i + 1 < curve.size(); ++i) {
    Vec2 a = toPixel(curve[i]), b = toPixel(curve[i + 1]);
    int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - reach)), x1 = std::min(w - 1, static_cast<int>(std::max(a.x, b.x) + reach));
    int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach)), y1 = std::min(h - 1, static_cast<int>(std::max(a.y, b.y) + reach));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float& d = dist[static_cast<size_t>(y) * w + x];
        d = std::min(d, SegmentDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, a, b));
      }
  }
  // The dots of the middle line, evenly along the curve.
  std::vector<float> dots(static_cast<size_t>(w) * h, 0.0f);
  float travelled = kDotStep * 0.5f;
  for (size_t i = 0; i + 1 < curve.size(); ++i) {
    float len = (curve[i + 1] - curve[i]).Length();
    while (travelled <= len) {
      Vec2 c = toPixel(curve[i] + (curve[i + 1] - curve[i]) * (travelled / len));
      float r = kDot * ppu;
      for (int y = std::max(0, static_cast<int>(c.y - r - 2)); y <= std::min(h - 1, static_cast<int>(c.y + r + 2)); ++y)
        for (int x = std::max(0, static_cast<int>(c.x - r - 2)); x <= std::min(w - 1, static_cast<int>(c.x + r + 2)); ++x) {
          float d = (Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c).Length();
          float& cov = dots[static_cast<size_t>(y) * w + x];
          cov = std::max(cov, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
      travelled += kDotStep;
    }
    travelled -= len;
  }

  const int drop = static_cast<int>(std::lround(kDrop * ppu));
  const float rim = kRim * ppu, inner = kInner * ppu;
  auto cover = [](float radius, float d) { return std::clamp(radius - d + 0.5f, 0.0f, 1.0f); };
  for (int py = 0; py < h; py += kPiece)
    for (int px = 0; px < w; px += kPiece) {
      PathPiece piece;
      Image& img = piece.image;
      img.width = std::min(kPiece, w - px);
      img.height = std::min(kPiece, h - py);
      img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
      bool any = false;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          int gx = px + x, gy = py + y;
          size_t at = static_cast<size_t>(gy) * w + gx;
          float d = dist[at];
          float shadowD = gy - drop >= 0 ? dist[static_cast<size_t>(gy - drop) * w + gx] : 1e9f;
          Rgba c{0, 0, 0, 0};
          Over(c, kShadow, cover(rim, shadowD));
          Over(c, kRimColour, cover(rim, d));
          Over(c, kSand, cover(inner, d));
          Over(c, kDotColour, dots[at]);
          if (c.a <= 0.002f) continue;
          any = true;
          uint8_t* out = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
          out[0] = static_cast<uint8_t>(std::lround(c.r * 255));
          out[1] = static_cast<uint8_t>(std::lround(c.g * 255));
          out[2] = static_cast<uint8_t>(std::lround(c.b * 255));
          out[3] = static_cast<uint8_t>(std::lround(c.a * 255));
        }
      if (!any) continue;
      piece.centre = {minX + (static_cast<float>(px) + static_cast<float>(img.width) * 0.5f) / ppu,
                      maxY - (static_cast<float>(py) + static_cast<float>(img.height) * 0.5f) / ppu};
      pieces.push_back(std::move(piece));
    }
  return pieces;
}

}  // namespace coinpath
