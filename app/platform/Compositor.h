// Drawing a frame's quads into memory, for the software renderer: premultiplied pictures blended
// onto an opaque frame. Interface pieces drawn at a size of their own are scaled once and kept
// while they stay that size. Board pieces, whose size follows the view's zoom, are scaled to
// fixed steps of scale and drawn from a nearby step, so a view that eases in and out reuses its
// copies instead of scaling every piece again on every frame; a live frame scales only so many
// pixels, and the copies live within a byte budget, the least recently drawn dropped first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"

namespace coinpath::ui {
struct DrawList;
struct DrawQuad;
}  // namespace coinpath::ui

namespace coinpath {

class Compositor {
 public:
  // Board pieces are scaled by powers of 2^(1 / kScaleStepsPerOctave): a settled piece is drawn
  // from the copy of its own step, at most half a step (1.1 %) off its size and stretched to it.
  static constexpr int kScaleStepsPerOctave = 32;
  // A board piece drawn at one size on this many frames running has settled. Until then (the view
  // zooming) a copy up to kReuseSteps steps from its own is good enough to draw it from.
  static constexpr int kSettleFrames = 6;
  static constexpr int kReuseSteps = 3;
  // A live frame scales at most this many pixels of board copies (about a millisecond); a copy
  // takes as many frames as it needs and is drawn once it is whole. Meanwhile its piece is drawn
  // from the nearest whole copy within kFallbackSteps steps, or else from the picture itself.
  static constexpr size_t kScalePixelsPerFrame = size_t{1} << 17;
  static constexpr int kFallbackSteps = 8;
  static constexpr size_t kDefaultScaledBudget = size_t{64} << 20;

  void Resize(int width, int height);
  // Draws a frame. A live frame (complete = false) keeps to the scaling allowance above; a
  // complete one (a screenshot) scales every piece it needs, so it never depends on earlier frames.
  void Draw(const ui::DrawList& list, bool complete = false);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xAARRGGBB pixels, rows from the top, alpha always 255.
  const std::vector<uint32_t>& Pixels() const { return frame_; }
  size_t CachedPictureCount() const { return pictures_.size() + scaled_.size(); }
  // Memory the cached pictures and scaled copies hold, and how many were ever made.
  size_t CachedBytes() const;
  int64_t PicturesMade() const { return made_; }

  // After each frame, scaled copies beyond `bytes` are dropped, least recently drawn first. The
  // copies that frame drew are always kept, so drawing the same frame again scales nothing.
  // (Pictures themselves are dropped once unused for 600 frames.)
  void SetScaledBudget(size_t bytes) { budget_ = bytes; }
  size_t ScaledBudget() const { return budget_; }
  size_t ScaledBytes() const { return scaledBytes_; }
  // The step of scale nearest to drawing `source` pixels as `drawn`, and the size of a piece
  // `source` pixels wide (or high) at a step: at least one pixel.
  static int StepOf(int source, int drawn);
  static int StepSize(int source, int step);

 private:
  struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[]> px;  // premultiplied 0xAARRGGBB; a copy's rows are set as they are made
    bool opaque = false;
    int64_t lastUsed = 0;
    int ready = 0;  // rows made so far: a scaled copy is drawn only once all are
    // Each row as runs of clear, solid and partly covering pixels: (kind << 30) | length.
    std::vector<uint32_t> runs;
    std::vector<uint32_t> rowStart;  // index of each row's first run, and one past the last row
    void Allocate(int w, int h);
    void RowRuns(int y);  // rows in order; the last one closes the table
    void MakeRuns();
    bool Ready() const { return ready == height; }
    size_t Count() const { return static_cast<size_t>(width) * height; }
    size_t Bytes() const { return (Count() + runs.capacity() + rowStart.capacity()) * sizeof(uint32_t); }
  };
  // A piece of a picture (its pixels [sx, sx + sw) × [sy, sy + sh)) at a size (w × h).
  struct PieceKey {
    uint64_t id = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0;
    bool operator==(const PieceKey&) const = default;
  };
  struct PieceHash {
    size_t operator()(const PieceKey& k) const;
  };
  struct Seen {
    int64_t first, last;  // the current run of frames that drew a piece at one size
  };
  struct Target {  // where a quad lands: [x0, x1) × [y0, y1), its tint and its clip
    int x0, y0, x1, y1;
    uint32_t mod;
    const int* clip;
  };

  Picture* PictureFor(const Image& img, uint64_t id);
  Picture& CopyEntry(const PieceKey& key);
  void ScaleRows(const Picture& src, const PieceKey& key, Picture& copy, int rows);
  Picture* ScaledFor(const Picture& src, const PieceKey& key);
  const Picture* WholeCopy(const PieceKey& piece, int stepX, int stepY);
  int RowsAllowed(int width, int rowsLeft) const;
  // Counts the frames running, this one included, that drew the piece at this size.
  int64_t FramesAtThisSize(const PieceKey& piece);

  void Fill(int x0, int y0, int x1, int y1, uint32_t color, const int clip[4]);
  void Blit(const Picture& p, int px, int py, int x0, int y0, int x1, int y1, uint32_t mod, const int clip[4]);
  void Stretch(const Picture& p, int sx, int sy, int sw, int sh, const Target& t);
  void DrawGeneral(const ui::DrawQuad& q, const Picture* p, uint32_t mod, const int clip[4]);
  // right, bottom: where the quad's far edges round to (a pixel either side of the target's).
  void DrawBoardPiece(const Picture& p, const PieceKey& piece, const Target& t, int right, int bottom);
  void DrawInterfacePiece(const Picture& p, const PieceKey& piece, const Target& t, int right, int bottom);
  void DrawToEdges(const Picture& from, int fx, int fy, int fw, int fh, const PieceKey& piece, const Target& t, int right,
                   int bottom);
  void DrawQuad(const ui::DrawQuad& q);
  void KeepBudget();
  void Prune();

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> frame_;
  std::unordered_map<uint64_t, Picture> pictures_;
  std::unordered_map<PieceKey, Picture, PieceHash> scaled_;
  std::unordered_map<PieceKey, Seen, PieceHash> seen_;
  size_t budget_ = kDefaultScaledBudget, scaledBytes_ = 0;
  size_t scaledThisFrame_ = 0;  // pixels
  bool complete_ = false;
  int64_t frameNo_ = 0, made_ = 0;
  // Work space of Stretch and ScaleRows, kept to spare allocations.
  std::vector<int> columns_, firstColumn_, spans_;
  std::vector<uint16_t> across_[2];
};

}  // namespace coinpath
