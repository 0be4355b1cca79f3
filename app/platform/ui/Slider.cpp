// Slider value and visuals.
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/Geometry.h"

namespace coinpath::ui {

// Keeps a value within its limits and shows it by moving the anchors of the fill and the handle.
// Touches and drags become a fraction of the slider's width and go through SetValue, which updates
// the visuals before calling handlers.
float Slider::normalizedValue() const {
  return maxValue > minValue ? Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
  // Ordering the limits first keeps the clamp valid when minValue is above maxValue.
  v = std::fmin(std::fmax(v, std::fmin(minValue, maxValue)), std::fmax(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    auto& r = fillRect->transform.rect;
    // At 30 in 0..100 the fill spans anchors 0 to 0.3, or 0.7 to 1 from right to left.
    r.anchorMin = {rightToLeft ? 1 - t : 0, 0};
    r.anchorMax = {rightToLeft ? 1 : t, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
  }
  if (handleRect) {
    auto& r = handleRect->transform.rect;
    float x = rightToLeft ? 1 - t : t;
    r.anchorMin = {x, r.anchorMin.y};
    r.anchorMax = {x, r.anchorMax.y};
    r.anchoredPosition = {0, r.anchoredPosition.y};
  }
}

void Slider::SetFromScreen(Vec2 p) {
  auto g = ComputeGeometry(node());
  if (!g || g->rect.w <= 0) return;
  Vec2 local = g->toScreen.Inverse().Apply(p);
  float t = Clamp01((local.x - g->rect.x) / g->rect.w);
  if (rightToLeft) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace coinpath::ui
