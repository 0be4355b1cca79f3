// Rectangle placement, as the layout of an engine's interface does it.
#include "platform/ui/Geometry.h"

#include <cmath>
#include <vector>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace coinpath::ui {

// Turns a node's line of parents into one affine map and a rectangle. The root canvas sets the map
// from reference units to pixels, and each step down multiplies in the child's own placement, so a
// parent's geometry must be ready before its child's. RectSizeAlong walks the same chain with
// sizes alone, through the same PlaceIn and OwnRect, so both paths must keep using them to agree.
// Inverse leads from pixels back to a node's units; a map squeezed flat has no inverse and gives
// the identity.
Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ScreenInfo& Screen() { return App::Current().Service<ScreenInfo>(); }

namespace {

// Screen pixels per reference unit for a root canvas with `scaler` (or none).
float RootScale(const CanvasScaler* scaler, const ScreenInfo& s) {
  if (scaler) return scaler->ScaleFor(s.width, s.height);
  CanvasScaler rule;
  float lng = static_cast<float>(std::max(s.width, s.height)), shrt = static_cast<float>(std::min(s.width, s.height));
  // A screen longer than 1.6 times its short side gets 1, others 0: 1920 by 1080 is 1.78, so 1;
  // 1024 by 768 is 1.33, so 0. The test of shrt keeps a screen of no size from dividing by zero.
  rule.matchWidthOrHeight = shrt > 0 && lng / shrt > 1.6f ? 1.0f : 0.0f;
  return rule.ScaleFor(s.width, s.height);
}

Rect RootRect(const ScreenInfo& s, float scale) {
  float w = static_cast<float>(s.width) / scale, h = static_cast<float>(s.height) / scale;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

// Where a child's rectangle lies in its parent's: its anchors' span and its size.
struct Placement {
  float ax0, ax1, ay0, ay1, w, h;
};

Placement PlaceIn(const Rect& p, const RectTransform& rt) {
  Placement q;
  q.ax0 = p.x + rt.anchorMin.x * p.w;
  q.ax1 = p.x + rt.anchorMax.x * p.w;
  q.ay0 = p.y + rt.anchorMin.y * p.h;
  q.ay1 = p.y + rt.anchorMax.y * p.h;
  // sizeDelta adds to the anchors' span. With both anchors on one point it is the size itself;
  // with anchors 0 and 1 in a parent 400 wide, -40 gives a width of 360.
  q.w = (q.ax1 - q.ax0) + rt.sizeDelta.x;
  q.h = (q.ay1 - q.ay0) + rt.sizeDelta.y;
  return q;
}

// The pivot sits at the origin, so the turn and scale in ChildGeometry act about it.
Rect OwnRect(const RectTransform& rt, float w, float h) { return {-rt.pivot.x * w, -rt.pivot.y * h, w, h}; }

}  // namespace

Geometry RootGeometry(const Node* canvasNode) {
  ScreenInfo& s = Screen();
  float scale = RootScale(canvasNode->GetComponent<CanvasScaler>(), s);
  Geometry g;
  g.pixelScale = scale;
  // The negative scale flips the y axis, and the offset puts the canvas's origin at the middle of
  // the screen.
  g.toScreen = {scale, 0, 0, -scale, static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
  g.rect = RootRect(s, scale);
  return g;
}

Geometry ChildGeometry(const Geometry& parent, const Node* child) {
  const RectTransform& rt = child->transform.rect;
  const Placement q = PlaceIn(parent.rect, rt);
  float px = q.ax0 + (q.ax1 - q.ax0) * rt.pivot.x + rt.anchoredPosition.x;
  float py = q.ay0 + (q.ay1 - q.ay0) * rt.pivot.y + rt.anchoredPosition.y;
  const Vec3& e = child->transform.localEulerAngles;
  const Vec3& s = child->transform.LocalScale();
  float rad = e.z * 3.14159265f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // A turn about the vertical axis shows as a narrowing (a coin spinning on the spot).
  float sx = s.x * std::cos(e.y * 3.14159265f / 180.0f), sy = s.y;
  Affine local{cs * sx, sn * sx, -sn * sy, cs * sy, px, py};
  Geometry g;
  g.pixelScale = parent.pixelScale;
  // The parent's map stands on the left, so a point goes through the child's placement first.
  g.toScreen = parent.toScreen * local;
  g.rect = OwnRect(rt, q.w, q.h);
  return g;
}

void CanvasChain(const Node* node, std::vector<const Node*>& chain) {
  chain.clear();
  size_t rootAt = 0;
  bool found = false;
  for (const Node* n = node; n; n = n->Parent()) {
    chain.push_back(n);
    if (n->GetComponent<Canvas>()) {
      // A canvas higher up overwrites this, so a nested canvas does not end the chain; the resize
      // below then drops what lies above the topmost one.
      rootAt = chain.size();
      found = true;
    }
  }
  chain.resize(found ? rootAt : 0);
}

Vec2 RectSizeAlong(const std::vector<const Node*>& chain, const CanvasScaler* rootScaler, const ScreenInfo& s) {
  if (chain.empty()) return {};
  Rect r = RootRect(s, RootScale(rootScaler, s));
  // The last entry is the root canvas, which RootRect has already covered.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
    const RectTransform& rt = (*it)->transform.rect;
    const Placement q = PlaceIn(r, rt);
    r = OwnRect(rt, q.w, q.h);
  }
  return {r.w, r.h};
}

std::optional<Geometry> ComputeGeometry(const Node* node) {
  thread_local std::vector<const Node*> chain;  // scratch, so a look-up allocates nothing
  CanvasChain(node, chain);
  if (chain.empty()) return std::nullopt;
  Geometry g = RootGeometry(chain.back());
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) g = ChildGeometry(g, *it);
  return g;
}

Vec2 ScreenCenter(const Node* node) {
  auto g = ComputeGeometry(node);
  return g ? g->toScreen.Apply(g->rect.Center()) : Vec2{};
}

std::optional<Vec2> ScreenToLocal(const Node* node, Vec2 screen) {
  auto g = ComputeGeometry(node);
  if (!g) return std::nullopt;
  return g->toScreen.Inverse().Apply(screen);
}

}  // namespace coinpath::ui
