// What one frame draws and what can be touched, in screen pixels: the output of a walk over the
// board and the canvases, shared by the renderer and the input system.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Geometry.h"

namespace coinpath {
struct Image;
class App;
}  // namespace coinpath

namespace coinpath::ui {

class Graphic;

struct ClipRect {
  bool active = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels
  bool Contains(Vec2 p) const { return !active || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1); }
  ClipRect Intersect(const ClipRect& o) const;
};

struct DrawQuad {
  Vec2 corners[4];  // screen: top-left, top-right, bottom-right, bottom-left
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // picture fractions, from its top-left corner
  Color color;
  const coinpath::Image* image = nullptr;  // null: a solid colour
  uint64_t imageId = 0;          // changes whenever the picture's pixels change
  ClipRect clip;
  bool onBoard = false;  // seen through the board's camera: its size follows the view's zoom
};

struct HitTarget {
  Graphic* graphic = nullptr;
  Vec2 corners[4];
  ClipRect clip;
  bool Contains(Vec2 p) const;
};

struct DrawList {
  std::vector<DrawQuad> quads;
  std::vector<HitTarget> hits;  // in drawing order: the last one is in front
  bool hasCamera = false;
  Color background{0.55f, 0.80f, 0.93f, 1};
};

// The quads a graphic emits, mapped from the node's own units to the screen.
class DrawSink {
 public:
  DrawSink(DrawList& list, ClipRect clip) : list_(list), clip_(clip) {}
  // A picture (or a solid colour when image is null) over a rectangle of the node's own units;
  // v grows downwards in the picture while y grows upwards in the node.
  void Quad(const Geometry& g, float x0, float y0, float x1, float y1, Vec2 uvMin, Vec2 uvMax, Color color,
            const coinpath::Image* image, uint64_t imageId);

 private:
  DrawList& list_;
  ClipRect clip_;
};

// Walks the current App's board (through its camera) and its canvases (in sorting order).
DrawList CollectScene(App& app);

// A picture id that no other picture has had in this process.
uint64_t NewImageId();

}  // namespace coinpath::ui
