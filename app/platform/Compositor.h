// Drawing a frame's quads into memory, for the software renderer: premultiplied pictures blended
// onto an opaque frame. Pieces drawn at a size of their own are scaled once and kept while they
// stay that size, so a frame that barely changes costs little more than copying its pixels.
#pragma once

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
  void Resize(int width, int height);
  void Draw(const ui::DrawList& list);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xAARRGGBB pixels, rows from the top, alpha always 255.
  const std::vector<uint32_t>& Pixels() const { return frame_; }
  size_t CachedPictureCount() const { return pictures_.size() + scaled_.size(); }
  // Memory the cached pictures and scaled copies hold, and how many were ever made.
  size_t CachedBytes() const;
  int64_t PicturesMade() const { return made_; }

 private:
  struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> px;  // premultiplied 0xAARRGGBB
    bool opaque = false;
    int64_t lastUsed = 0;
    // Each row as runs of clear, solid and partly covering pixels: (kind << 30) | length.
    std::vector<uint32_t> runs;
    std::vector<uint32_t> rowStart;  // index of each row's first run, and one past the last row
    void MakeRuns();
    size_t Bytes() const { return (px.size() + runs.size() + rowStart.size()) * sizeof(uint32_t); }
  };
  Picture* PictureFor(const Image& img, uint64_t id);
  Picture* ScaledFor(const Picture& src, uint64_t id, int sx, int sy, int sw, int sh, int w, int h);
  void Fill(int x0, int y0, int x1, int y1, uint32_t color, const int clip[4]);
  void Blit(const Picture& p, int px, int py, int x0, int y0, int x1, int y1, uint32_t mod, const int clip[4]);
  void DrawGeneral(const ui::DrawQuad& q, const Picture* p, uint32_t mod, const int clip[4]);
  void DrawQuad(const ui::DrawQuad& q);
  void Prune();

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> frame_;
  std::unordered_map<uint64_t, Picture> pictures_, scaled_;
  std::unordered_map<uint64_t, int64_t> seenScaled_;
  int64_t frameNo_ = 0;
  int64_t made_ = 0;
};

}  // namespace coinpath
