// Rectangle placement, as the layout of an engine's interface does it.
#include "platform/ui/Geometry.h"

#include <cmath>
#include <vector>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"

namespace coinpath::ui {

Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ScreenInfo& Screen() { return App::Current().Service<ScreenInfo>(); }

Geometry RootGeometry(const Node* canvasNode) {
  ScreenInfo& s = Screen();
  float scale = 1;
  if (auto* scaler = canvasNode->GetComponent<CanvasScaler>()) {
    scale = scaler->ScaleFor(s.width, s.height);
  } else {
    CanvasScaler rule;
    float lng = static_cast<float>(std::max(s.width, s.height)), shrt = static_cast<float>(std::min(s.width, s.height));
    rule.matchWidthOrHeight = shrt > 0 && lng / shrt > 1.6f ? 1.0f : 0.0f;
    scale = rule.ScaleFor(s.width, s.height);
  }
  Geometry g;
  g.pixelScale = scale;
  g.toScreen = {scale, 0, 0, -scale, static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
  float w = static_cast<float>(s.width) / scale, h = static_cast<float>(s.height) / scale;
  g.rect = {-w * 0.5f, -h * 0.5f, w, h};
  return g;
}

Geometry ChildGeometry(const Geometry& parent, const Node* child) {
  const RectTransform& rt = child->transform.rect;
  const Rect& p = parent.rect;
  float ax0 = p.x + rt.anchorMin.x * p.w, ax1 = p.x + rt.anchorMax.x * p.w;
  float ay0 = p.y + rt.anchorMin.y * p.h, ay1 = p.y + rt.anchorMax.y * p.h;
  float w = (ax1 - ax0) + rt.sizeDelta.x, h = (ay1 - ay0) + rt.sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
  const Vec3& e = child->transform.localEulerAngles;
  const Vec3& s = child->transform.LocalScale();
  float rad = e.z * 3.14159265f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // A turn about the vertical axis shows as a narrowing (a coin spinning on the spot).
  float sx = s.x * std::cos(e.y * 3.14159265f / 180.0f), sy = s.y;
  Affine local{cs * sx, sn * sx, -sn * sy, cs * sy, px, py};
  Geometry g;
  g.pixelScale = parent.pixelScale;
  g.toScreen = parent.toScreen * local;
  g.rect = {-rt.pivot.x * w, -rt.pivot.y * h, w, h};
  return g;
}

std::optional<Geometry> ComputeGeometry(const Node* node) {
  std::vector<const Node*> chain;
  const Node* root = nullptr;
  for (const Node* n = node; n; n = n->Parent()) {
    chain.push_back(n);
    if (n->GetComponent<Canvas>()) root = n;
  }
  if (!root) return std::nullopt;
  while (chain.back() != root) chain.pop_back();
  Geometry g = RootGeometry(root);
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
