// Scrolling, with the content anchored at the top of the viewport.
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/ui/Geometry.h"

namespace coinpath::ui {

// Scrolls by writing the content's anchored position and clamping it to the amount by which the
// content overhangs the viewport. Drags and the wheel clamp at once, and LateUpdate clamps again,
// which catches later changes of size. OnDrag relies on the start positions stored by OnBeginDrag.
Vec2 ScrollRect::ScrollRange() const {
  if (!content || !viewport) return {};
  auto cg = ComputeGeometry(content), vg = ComputeGeometry(viewport);
  if (!cg || !vg) return {};
  return {std::max(0.0f, cg->rect.w - vg->rect.w), std::max(0.0f, cg->rect.h - vg->rect.h)};
}

void ScrollRect::Clamp() {
  if (!content) return;
  Vec2 range = ScrollRange();
  auto& p = content->transform.rect.anchoredPosition;
  // Content 1000 high in a viewport 600 high may move up by 0 to 400; content that fits has a
  // range of 0 and stays pinned.
  p.x = horizontal ? std::clamp(p.x, -range.x, 0.0f) : p.x;
  p.y = vertical ? std::clamp(p.y, 0.0f, range.y) : p.y;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  startContent_ = content->transform.rect.anchoredPosition;
  startPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!content) return;
  auto g = ComputeGeometry(node());
  float scale = g ? g->pixelScale : 1.0f;
  Vec2 d = (e.position - startPointer_) * (1.0f / scale);
  // Each move starts from the stored position, so clamped overshoot doesn't add up.
  Vec2 p = startContent_;
  if (horizontal) p.x += d.x;
  if (vertical) p.y -= d.y;  // screen y grows downwards, the interface's upwards
  content->transform.rect.anchoredPosition = p;
  Clamp();
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  if (vertical) content->transform.rect.anchoredPosition.y -= e.scrollDelta * scrollSensitivity;
  else if (horizontal) content->transform.rect.anchoredPosition.x += e.scrollDelta * scrollSensitivity;
  Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
  Vec2 range = ScrollRange();
  if (!content || range.y <= 0) return 1;
  return 1 - content->transform.rect.anchoredPosition.y / range.y;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  // With a range of 400, 0.25 gives y = 300, which reads back as 0.25.
  content->transform.rect.anchoredPosition.y = (1 - Clamp01(v)) * ScrollRange().y;
}

}  // namespace coinpath::ui
