// The board camera.
#include "platform/ui/Board.h"

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Geometry.h"

namespace coinpath::ui {

// Finds the camera in use and converts between world units and screen pixels. The first active,
// enabled camera found under the world node wins; without an app or such a camera the answer is
// null. Both conversions use the same scale and camera position, so they undo each other in x and
// y, while z is dropped.
Camera* Camera::main() {
  App* app = App::CurrentOrNull();
  if (!app) return nullptr;
  for (Camera* c : app->World()->GetComponentsInChildren<Camera>())
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

float Camera::PixelsPerUnit() const {
  // At 1080 pixels high and orthographicSize 5 this gives 1080 / 10 = 108. The 0.01 floor keeps a
  // zero or negative size from dividing by zero or flipping the picture.
  return static_cast<float>(Screen().height) / (2 * std::max(0.01f, orthographicSize));
}

namespace {
// Sums local positions up the tree, so a parent's rotation or scale has no effect on the result.
Vec3 WorldPosition(const Node* n) {
  Vec3 p;
  for (; n; n = n->Parent()) p = p + n->transform.LocalPosition();
  return p;
}
}  // namespace

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 cam = WorldPosition(node());
  float ppu = PixelsPerUnit();
  ScreenInfo& s = Screen();
  return {static_cast<float>(s.width) * 0.5f + (world.x - cam.x) * ppu,
          static_cast<float>(s.height) * 0.5f - (world.y - cam.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 cam = WorldPosition(node());
  float ppu = PixelsPerUnit();
  ScreenInfo& s = Screen();
  return {cam.x + (screen.x - static_cast<float>(s.width) * 0.5f) / ppu,
          cam.y - (screen.y - static_cast<float>(s.height) * 0.5f) / ppu, 0};
}

}  // namespace coinpath::ui
