// Swipe areas.
#include "avatar/Swipeble.h"

#include "platform/ui/Geometry.h"

namespace coinpath {

void Swipeble::Awake() {
  swipingMinRangeX *= static_cast<float>(ui::Screen().width) / 1920.0f;
  swipingMinRangeY *= static_cast<float>(ui::Screen().height) / 1080.0f;
}

void Swipeble::OnPointerDown(ui::PointerEventData& e) { touchBegan = e.position; }

void Swipeble::OnPointerUp(ui::PointerEventData& e) {
  // Screen pixels grow downwards; a finger that went down gives a positive distY.
  DoneSwiping(touchBegan.x - e.position.x, e.position.y - touchBegan.y);
}

}  // namespace coinpath
