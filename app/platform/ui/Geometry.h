// Where interface nodes are on the screen. A root canvas covers the screen in reference units
// (1920 × 1080 scaled by its CanvasScaler's rule); every child rectangle is placed from its
// parent's by anchors, pivot, anchored position and size, then turned and scaled about its pivot.
// Reference units grow upwards (as the game's positions do); screen pixels grow downwards.
#pragma once

#include <optional>
#include <vector>

#include "platform/Math.h"

namespace coinpath {
class Node;
}

namespace coinpath::ui {

class CanvasScaler;

// A 2D affine map: (x, y) → (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const;
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  bool AxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size, in the node's own units
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct Geometry {
  Affine toScreen;  // the node's own units → screen pixels
  Rect rect;        // the node's rectangle in its own units (pivot at the origin)
  float pixelScale = 1;  // screen pixels per reference unit of the root canvas
};

// The screen the interface is laid out on (the window, or the headless picture).
struct ScreenInfo {
  int width = 1920;
  int height = 1080;
};
ScreenInfo& Screen();

// A root canvas's geometry on the current screen.
Geometry RootGeometry(const Node* canvasNode);
// A child's geometry from its parent's.
Geometry ChildGeometry(const Geometry& parent, const Node* child);
// The geometry of any node under a canvas; nothing for a node outside every canvas.
std::optional<Geometry> ComputeGeometry(const Node* node);

// The way from `node` up to its root canvas (the topmost node with a Canvas above it), `node`
// first and the root canvas last; empty for a node outside every canvas. It depends only on the
// tree's structure, so it may be kept while the App's tree version stays the same.
void CanvasChain(const Node* node, std::vector<const Node*>& chain);
// The size of the rectangle of `chain`'s first node, in its own units: the same as
// ComputeGeometry(chain.front())->rect, without the turns and scales (which do not change a size).
// `rootScaler` is the root canvas's CanvasScaler (null when it has none), `screen` the App's.
Vec2 RectSizeAlong(const std::vector<const Node*>& chain, const CanvasScaler* rootScaler, const ScreenInfo& screen);
// Screen position of the centre of a node's rectangle (tests and bots press there).
Vec2 ScreenCenter(const Node* node);
// Screen position → the node's own units.
std::optional<Vec2> ScreenToLocal(const Node* node, Vec2 screen);

}  // namespace coinpath::ui
