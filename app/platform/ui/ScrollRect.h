// A scrolling view: dragging or the wheel moves the content inside its viewport (which masks it),
// kept within the content's edges.
#pragma once

#include "platform/Component.h"
#include "platform/ui/EventSystem.h"

namespace coinpath::ui {

class ScrollRect : public Component, public PointerHandler {
 public:
  Node* content = nullptr;
  Node* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60;  // reference units per wheel step

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(PointerEventData& e) override;

  // 1 at the top, 0 at the bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

 protected:
  void LateUpdate() override { Clamp(); }

 private:
  void Clamp();
  Vec2 ScrollRange() const;  // how far the content can move
  Vec2 startContent_;
  Vec2 startPointer_;
};

}  // namespace coinpath::ui
