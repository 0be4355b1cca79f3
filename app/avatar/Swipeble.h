// A swipe area: a touch that goes down and comes up on it is a swipe of the distance between the
// two points. The smallest distances that count are 50 units of the 1920 × 1080 layout, scaled to
// the screen when the area is made. Subclasses say what a swipe does.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/EventSystem.h"

namespace coinpath {

class Swipeble : public Component, public ui::PointerHandler {
 public:
  Vec2 touchBegan;
  float swipingMinRangeX = 50;
  float swipingMinRangeY = 50;

  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
  // Lets drags start here, so a swipe across the area is not taken by a drag handler behind it.
  bool HandlesDrag() const override { return true; }

 protected:
  void Awake() override;
  // distX > 0: the finger moved to the left; distY > 0: it moved down. In screen pixels.
  virtual void DoneSwiping(float distX, float distY) = 0;
};

}  // namespace coinpath
