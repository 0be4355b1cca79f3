// Software compositing of quads: fills, copies and blends with a tint, stretches, bilinear copies
// made a few rows at a time, and turned quads sampled through their inverse map.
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

// Sets n pixels to one colour; a long row is filled by doubling copies, which the C library makes
// many pixels at a time.
void Set(uint32_t* row, int n, uint32_t color) {
  int done = std::min(n, 16);
  std::fill(row, row + done, color);
  for (; done < n; done *= 2) std::memcpy(row + done, row, static_cast<size_t>(std::min(done, n - done)) * 4);
}

// A premultiplied pixel with each channel in a 16-bit lane, so two weighted pixels add up without
// carrying into the next channel: 0x00AA00RR00GG00BB.
inline uint64_t Spread(uint32_t c) {
  return (c & 0xFFull) | (static_cast<uint64_t>(c & 0xFF00u) << 8) | (static_cast<uint64_t>(c & 0xFF0000u) << 16) |
         (static_cast<uint64_t>(c & 0xFF000000u) << 24);
}
// a + (b - a) × t / 256 in every lane, rounded; t in [0, 256].
inline uint64_t Mix(uint64_t a, uint64_t b, uint64_t t) {
  return ((a * (256 - t) + b * t + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
}
// The same for n channels of two rows, into bytes. Written in blocks of 16 so that the compiler
// makes each block a few vector instructions.
void MixRows(const uint16_t* __restrict a, const uint16_t* __restrict b, unsigned char* __restrict out, size_t n, uint32_t t) {
  const uint16_t ta = static_cast<uint16_t>(256 - t), tb = static_cast<uint16_t>(t);
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (size_t k = 0; k < 16; ++k) out[i + k] = static_cast<unsigned char>((a[i + k] * ta + b[i + k] * tb + 128) >> 8);
  for (; i < n; ++i) out[i] = static_cast<unsigned char>((a[i] * ta + b[i] * tb + 128) >> 8);
}

// Where output pixel i of n samples a source `length` pixels long: its two neighbours and the
// weight of the second, in 1/256.
struct Tap {
  int first, second;
  uint64_t weight;
};
Tap TapFor(int i, int n, int length) {
  float f = (static_cast<float>(i) + 0.5f) * static_cast<float>(length) / static_cast<float>(n) - 0.5f;
  int first = std::clamp(static_cast<int>(std::floor(f)), 0, length - 1);
  float t = std::clamp(f - static_cast<float>(first), 0.0f, 1.0f);
  return {first, std::min(first + 1, length - 1), static_cast<uint64_t>(std::lround(t * 256))};
}

}  // namespace

// --- pictures and their scaled copies ------------------------------------------------------------

void Compositor::Picture::Allocate(int w, int h) {
  width = w;
  height = h;
  px = std::make_unique_for_overwrite<uint32_t[]>(Count());
}

void Compositor::Picture::RowRuns(int y) {
  if (y == 0) rowStart.assign(static_cast<size_t>(height) + 1, 0);
  rowStart[static_cast<size_t>(y)] = static_cast<uint32_t>(runs.size());
  const uint32_t* row = &px[static_cast<size_t>(y) * width];
  int x = 0;
  while (x < width) {
    const int start = x;
    const uint32_t a = row[x] >> 24;
    uint32_t kind = kBlend;
    if (a == 0) {
      kind = kClear;
      while (x < width && (row[x] >> 24) == 0) ++x;
    } else if (a == 255) {
      kind = kSolid;
      while (x < width && (row[x] >> 24) == 255) ++x;
    } else {
      while (x < width && (row[x] >> 24) - 1 < 254) ++x;  // alpha 1..254
    }
    runs.push_back((kind << 30) | static_cast<uint32_t>(x - start));
  }
  if (y == height - 1) rowStart[static_cast<size_t>(height)] = static_cast<uint32_t>(runs.size());
}

void Compositor::Picture::MakeRuns() {
  runs.clear();
  rowStart.assign(static_cast<size_t>(height) + 1, 0);
  for (int y = 0; y < height; ++y) RowRuns(y);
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
  p.Allocate(img.width, img.height);
  uint32_t alpha = 0xFF;
  for (size_t i = 0; i < p.Count(); ++i) {
    const uint8_t* c = &img.rgba[i * 4];
    alpha &= c[3];
    // Most pixels are wholly clear or wholly covered.
    p.px[i] = c[3] == 255 ? 0xFF000000u | (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2]
              : c[3] == 0 ? 0
                          : Premultiply(c[0], c[1], c[2], c[3]);
  }
  p.opaque = alpha == 0xFF;
  p.lastUsed = frameNo_;
  p.MakeRuns();
  return &p;
}

size_t Compositor::PieceHash::operator()(const PieceKey& k) const {
  uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h})
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(v)) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

Compositor::Picture& Compositor::CopyEntry(const PieceKey& key) {
  auto [it, added] = scaled_.try_emplace(key);
  Picture& p = it->second;
  if (added) {
    ++made_;
    p.Allocate(key.w, key.h);
    p.opaque = true;
    scaledBytes_ += p.Bytes();
  }
  p.lastUsed = frameNo_;
  return p;
}

// Bilinear scaling of the premultiplied piece, the copy's next `rows` rows: the two source rows an
// output row lies between are scaled across into 16-bit channels (and kept while the next rows
// need them), then mixed down into the copy's row.
void Compositor::ScaleRows(const Picture& src, const PieceKey& key, Picture& p, int rows) {
  const int w = key.w, from = p.ready, to = std::min(p.height, p.ready + rows);
  if (from >= to) return;
  const size_t bytesBefore = p.Bytes(), channels = static_cast<size_t>(w) * 4;
  std::vector<Tap> across(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) across[static_cast<size_t>(x)] = TapFor(x, w, key.sw);
  for (auto& r : across_) r.resize(channels);
  int rowOf[2] = {-1, -1};
  auto scaledRow = [&](int sy, int keep) -> const uint16_t* {
    for (int b = 0; b < 2; ++b)
      if (rowOf[b] == sy) return across_[b].data();
    int b = rowOf[0] == keep ? 1 : 0;
    const uint32_t* in = &src.px[static_cast<size_t>(key.sy + sy) * src.width + key.sx];
    uint16_t* out = across_[b].data();
    for (int x = 0; x < w; ++x) {
      const Tap& t = across[static_cast<size_t>(x)];
      // The four lanes land in memory in the order of the pixel's own bytes.
      uint64_t v = Mix(Spread(in[t.first]), Spread(in[t.second]), t.weight);
      std::memcpy(out + static_cast<size_t>(x) * 4, &v, sizeof v);
    }
    rowOf[b] = sy;
    return out;
  };
  for (int y = from; y < to; ++y) {
    Tap down = TapFor(y, p.height, key.sh);
    const uint16_t* top = scaledRow(down.first, down.second);
    const uint16_t* bottom = scaledRow(down.second, down.first);
    MixRows(top, bottom, reinterpret_cast<unsigned char*>(&p.px[static_cast<size_t>(y) * w]), channels,
            static_cast<uint32_t>(down.weight));
    p.RowRuns(y);
    const size_t first = p.rowStart[static_cast<size_t>(y)];
    p.opaque &= p.runs.size() == first + 1 && (p.runs[first] >> 30) == kSolid;
  }
  p.ready = to;
  scaledThisFrame_ += static_cast<size_t>(to - from) * w;
  scaledBytes_ += p.Bytes() - bytesBefore;
}

Compositor::Picture* Compositor::ScaledFor(const Picture& src, const PieceKey& key) {
  Picture& p = CopyEntry(key);
  if (!p.Ready()) ScaleRows(src, key, p, p.height);
  return &p;
}

const Compositor::Picture* Compositor::WholeCopy(const PieceKey& piece, int stepX, int stepY) {
  auto it = scaled_.find({piece.id, piece.sx, piece.sy, piece.sw, piece.sh, StepSize(piece.sw, stepX), StepSize(piece.sh, stepY)});
  if (it == scaled_.end() || !it->second.Ready()) return nullptr;
  it->second.lastUsed = frameNo_;
  return &it->second;
}

int Compositor::RowsAllowed(int width, int rowsLeft) const {
  if (complete_) return rowsLeft;
  const size_t room = kScalePixelsPerFrame - std::min(kScalePixelsPerFrame, scaledThisFrame_);
  const int rows = std::min(rowsLeft, static_cast<int>(room / static_cast<size_t>(width)));
  return rows >= std::min(rowsLeft, 8) ? rows : 0;  // a sliver is left to a later frame
}

int64_t Compositor::FramesAtThisSize(const PieceKey& piece) {
  auto [it, added] = seen_.try_emplace(piece, Seen{frameNo_, frameNo_});
  Seen& seen = it->second;
  if (!added && seen.last < frameNo_ - 1) seen.first = frameNo_;  // drawn at another size meanwhile
  seen.last = frameNo_;
  return frameNo_ - seen.first + 1;
}

int Compositor::StepOf(int source, int drawn) {
  if (source <= 0 || drawn <= 0) return 0;
  return static_cast<int>(std::lround(kScaleStepsPerOctave * std::log2(static_cast<double>(drawn) / source)));
}

int Compositor::StepSize(int source, int step) {
  return std::max(1, static_cast<int>(std::lround(source * std::exp2(static_cast<double>(step) / kScaleStepsPerOctave))));
}

size_t Compositor::CachedBytes() const {
  size_t bytes = scaledBytes_;
  for (const auto& [id, p] : pictures_) bytes += p.Bytes();
  return bytes;
}

// --- drawing -------------------------------------------------------------------------------------

void Compositor::Fill(int x0, int y0, int x1, int y1, uint32_t color, const int clip[4]) {
  x0 = std::max({x0, clip[0], 0}), y0 = std::max({y0, clip[1], 0});
  x1 = std::min({x1, clip[2], width_}), y1 = std::min({y1, clip[3], height_});
  if (x0 >= x1 || y0 >= y1) return;
  if ((color >> 24) == 255) {
    uint32_t* first = &frame_[static_cast<size_t>(y0) * width_ + x0];
    Set(first, x1 - x0, color);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(&frame_[static_cast<size_t>(y) * width_ + x0], first, static_cast<size_t>(x1 - x0) * 4);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &frame_[static_cast<size_t>(y) * width_];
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

// Draws the piece [sx, sx + sw) × [sy, sy + sh) of a picture over the target, each pixel from the
// nearest source pixel; the rows' runs still skip what is clear and copy what is solid.
void Compositor::Stretch(const Picture& p, int sx, int sy, int sw, int sh, const Target& t) {
  const int w = t.x1 - t.x0, h = t.y1 - t.y0;
  const int x0 = std::max({t.x0, t.clip[0], 0}), x1 = std::min({t.x1, t.clip[2], width_});
  const int y0 = std::max({t.y0, t.clip[1], 0}), y1 = std::min({t.y1, t.clip[3], height_});
  if (x0 >= x1 || y0 >= y1 || sw <= 0 || sh <= 0) return;
  // The source column of every drawn column, and for every source column the first drawn column
  // that samples it or one to its right: a run of source columns covers a span of drawn ones.
  const int n = x1 - x0;
  columns_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    columns_[static_cast<size_t>(i)] = sx + static_cast<int>(static_cast<int64_t>(2 * (x0 + i - t.x0) + 1) * sw / (2 * w));
  firstColumn_.resize(static_cast<size_t>(sw) + 1);
  for (int s = 0, i = 0; s <= sw; ++s) {
    while (i < n && columns_[static_cast<size_t>(i)] < sx + s) ++i;
    firstColumn_[static_cast<size_t>(s)] = i;
  }
  // Where the drawn columns stop following their source one to one (a column repeated or
  // skipped): between two such places solid pixels are copied as a block. A piece stretched by
  // less than a step of scale has few of them; one stretched far has too many to be worth it.
  spans_.clear();
  for (int i = 0; i < n; ++i)
    if (i == 0 || columns_[static_cast<size_t>(i)] != columns_[static_cast<size_t>(i) - 1] + 1) spans_.push_back(i);
  spans_.push_back(n);
  const bool blocks = spans_.size() * 8 < static_cast<size_t>(n);
  const bool plain = t.mod == 0xFFFFFFFFu;
  const uint32_t ma = t.mod >> 24, mr = (t.mod >> 16) & 0xFF, mg = (t.mod >> 8) & 0xFF, mb = t.mod & 0xFF;
  const int* column = columns_.data();
  for (int y = y0; y < y1; ++y) {
    const int r = sy + static_cast<int>(static_cast<int64_t>(2 * (y - t.y0) + 1) * sh / (2 * h));
    uint32_t* row = &frame_[static_cast<size_t>(y) * width_ + x0];
    const uint32_t* src = &p.px[static_cast<size_t>(r) * p.width];
    int x = 0;
    size_t span = 0;
    for (uint32_t k = p.rowStart[static_cast<size_t>(r)]; k < p.rowStart[static_cast<size_t>(r) + 1] && x < sx + sw; ++k) {
      const uint32_t kind = p.runs[k] >> 30;
      const int len = static_cast<int>(p.runs[k] & 0x3FFFFFFFu);
      const int a = std::max(x, sx), b = std::min(x + len, sx + sw);
      x += len;
      if (a >= b || kind == kClear) continue;
      const int i0 = firstColumn_[static_cast<size_t>(a - sx)], i1 = firstColumn_[static_cast<size_t>(b - sx)];
      if (plain && kind == kSolid && blocks) {
        while (spans_[span + 1] <= i0) ++span;
        for (int i = i0; i < i1; i = spans_[++span]) {
          int end = std::min(i1, spans_[span + 1]);
          std::memcpy(row + i, src + column[i], static_cast<size_t>(end - i) * 4);
          if (end == i1) break;
        }
      } else if (plain && kind == kSolid) {
        for (int i = i0; i < i1; ++i) row[i] = src[column[i]];
      } else if (plain) {
        for (int i = i0; i < i1; ++i) row[i] = Over(src[column[i]], row[i]);
      } else {
        for (int i = i0; i < i1; ++i) row[i] = Over(Tint(src[column[i]], mr, mg, mb, ma), row[i]);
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

// A board piece is drawn from a copy at a step of scale. While the view zooms, pieces change size
// on every frame, but a copy is made only every few steps and a step once made serves every later
// zoom through it; a settled piece gets the copy of its own step. Copies are made a few rows a
// frame, within the frame's allowance, and until one is whole the piece is drawn from a copy of a
// step nearby, or from the picture itself.
void Compositor::DrawBoardPiece(const Picture& p, const PieceKey& piece, const Target& t, int right, int bottom) {
  const bool settled = FramesAtThisSize(piece) >= kSettleFrames;
  int stepX = StepOf(piece.sw, piece.w), stepY = StepOf(piece.sh, piece.h);
  // A piece scaled alike both ways (nearly every one) takes one step for both, so its copies keep
  // the picture's shape and a zoom finds them along one line of steps.
  if (std::abs(stepX - stepY) <= 1) {
    double scale = std::log2(static_cast<double>(piece.w) * piece.h / (static_cast<double>(piece.sw) * piece.sh)) / 2;
    stepX = stepY = static_cast<int>(std::lround(kScaleStepsPerOctave * scale));
  }
  // The nearest step with a whole copy (the picture itself is step 0), at most `reach` away.
  auto nearest = [&](int reach) -> const Picture* {
    for (int d = 0; d <= reach; ++d)
      for (int sign : {1, -1}) {
        int kx = stepX + sign * d, ky = stepY + sign * d;
        if (kx == 0 && ky == 0) return &p;
        if (const Picture* c = WholeCopy(piece, kx, ky)) return c;
        if (d == 0) break;
      }
    return nullptr;
  };
  const Picture* from = nearest(settled || complete_ ? 0 : kReuseSteps);
  if (!from) {
    const int cw = StepSize(piece.sw, stepX), ch = StepSize(piece.sh, stepY);
    const PieceKey key{piece.id, piece.sx, piece.sy, piece.sw, piece.sh, cw, ch};
    auto started = scaled_.find(key);
    const int rows = RowsAllowed(cw, started == scaled_.end() ? ch : ch - started->second.ready);
    // A copy larger than two frames (a piece seen from very close) is not worth keeping.
    if (rows > 0 && static_cast<size_t>(cw) * ch <= frame_.size() * 2) {
      Picture& copy = CopyEntry(key);
      ScaleRows(p, key, copy, rows);
      if (copy.Ready()) from = &copy;
    }
    if (!from) from = nearest(kFallbackSteps);
    if (!from) from = &p;
  }
  const bool own = from == &p;
  const int fx = own ? piece.sx : 0, fy = own ? piece.sy : 0;
  const int fw = own ? piece.sw : from->width, fh = own ? piece.sh : from->height;
  DrawToEdges(*from, fx, fy, fw, fh, piece, t, right, bottom);
}

// The piece keeps the size of its quad's extent but ends where the quad's far edges round to, its
// last column or row left out or drawn twice to get there, so pieces laid edge to edge (the road's,
// a framed panel's nine) meet without a gap and without a seam blended twice.
void Compositor::DrawToEdges(const Picture& from, int fx, int fy, int fw, int fh, const PieceKey& piece, const Target& t,
                             int right, int bottom) {
  const int clip[4] = {t.clip[0], t.clip[1], std::min(t.clip[2], right), std::min(t.clip[3], bottom)};
  if (fw == piece.w && fh == piece.h) Blit(from, t.x0 - fx, t.y0 - fy, t.x0, t.y0, t.x1, t.y1, t.mod, clip);
  else Stretch(from, fx, fy, fw, fh, {t.x0, t.y0, t.x1, t.y1, t.mod, clip});
  if (right > t.x1) Stretch(from, fx + fw - 1, fy, 1, fh, {t.x1, t.y0, right, t.y1, t.mod, clip});
  if (bottom > t.y1) Stretch(from, fx, fy + fh - 1, fw, 1, {t.x0, t.y1, t.x1, bottom, t.mod, clip});
  if (right > t.x1 && bottom > t.y1) Stretch(from, fx + fw - 1, fy + fh - 1, 1, 1, {t.x1, t.y1, right, bottom, t.mod, clip});
}

// An interface piece at a size of its own is scaled to exactly that size once it has been drawn
// so on two frames running (a small one at once); until then it is stretched from the picture.
void Compositor::DrawInterfacePiece(const Picture& p, const PieceKey& piece, const Target& t, int right, int bottom) {
  const bool steady = FramesAtThisSize(piece) >= 2;
  if (steady || piece.w * piece.h <= 4096) {
    const Picture* s = ScaledFor(p, piece);
    DrawToEdges(*s, 0, 0, s->width, s->height, piece, t, right, bottom);
    return;
  }
  Stretch(p, piece.sx, piece.sy, piece.sw, piece.sh, {t.x0, t.y0, right, bottom, t.mod, t.clip});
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
  // Where the quad's far edges round to: the next piece of a row starts there.
  const int right = static_cast<int>(std::lround(c[1].x)), bottom = static_cast<int>(std::lround(c[3].y));
  if (!p) {
    const uint32_t fill = Premultiply(ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), a);
    Fill(x0, y0, std::max(right, x0 + 1), std::max(bottom, y0 + 1), fill, clip);
    return;
  }
  int sx = static_cast<int>(std::lround(q.uvMin.x * static_cast<float>(p->width)));
  int sy = static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(p->height)));
  int sw = static_cast<int>(std::lround(q.uvMax.x * static_cast<float>(p->width))) - sx;
  int sh = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(p->height))) - sy;
  if (sw <= 0 || sh <= 0) return;
  const int w = x1 - x0, h = y1 - y0;
  const PieceKey piece{q.imageId, sx, sy, sw, sh, w, h};
  const Target target{x0, y0, x1, y1, mod, clip};
  if (q.onBoard) {
    DrawBoardPiece(*p, piece, target, right, bottom);
    return;
  }
  // A whole picture a pixel off its own size is copied as it is rather than scaled.
  if (std::abs(w - sw) <= 1 && std::abs(h - sh) <= 1 && sx == 0 && sy == 0 && sw == p->width && sh == p->height) {
    Blit(*p, x0, y0, x0, y0, x0 + sw, y0 + sh, mod, clip);
    return;
  }
  DrawInterfacePiece(*p, piece, target, right, bottom);
}

// --- keeping the caches --------------------------------------------------------------------------

void Compositor::KeepBudget() {
  if (scaledBytes_ <= budget_) return;
  std::vector<std::pair<int64_t, const PieceKey*>> idle;
  for (const auto& [key, p] : scaled_)
    if (p.lastUsed < frameNo_) idle.emplace_back(p.lastUsed, &key);
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, key] : idle) {
    if (scaledBytes_ <= budget_) break;
    auto it = scaled_.find(*key);
    scaledBytes_ -= it->second.Bytes();
    scaled_.erase(it);
  }
}

void Compositor::Prune() {
  for (auto it = pictures_.begin(); it != pictures_.end();) it = frameNo_ - it->second.lastUsed > 600 ? pictures_.erase(it) : std::next(it);
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frameNo_ - it->second.lastUsed > 600) {
      scaledBytes_ -= it->second.Bytes();
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = seen_.begin(); it != seen_.end();) it = frameNo_ - it->second.last > 2 ? seen_.erase(it) : std::next(it);
}

void Compositor::Draw(const ui::DrawList& list, bool complete) {
  ++frameNo_;
  complete_ = complete;
  scaledThisFrame_ = 0;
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
  if (!covered && !frame_.empty()) {
    Set(frame_.data(), width_, clear);
    for (int y = 1; y < height_; ++y) std::memcpy(&frame_[static_cast<size_t>(y) * width_], frame_.data(), static_cast<size_t>(width_) * 4);
  }
  for (const auto& q : list.quads) DrawQuad(q);
  KeepBudget();
  if (frameNo_ % 4 == 0) Prune();
}

}  // namespace coinpath
