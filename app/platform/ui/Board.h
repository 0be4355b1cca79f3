// The board's side of drawing: pictures placed in world units (SpriteRenderer) and the camera
// that looks at them. Board nodes use the node's localPosition, localEulerAngles.z and localScale.
#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath::ui {

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color;
  int sortingOrder = 0;
  float pixelsPerUnit = 100;  // sprite pixels per world unit
  bool flipX = false;
  // Without a sprite: a plain rectangle of this size in world units, centred on the node (skies,
  // ground, water). Nothing is drawn when both are missing.
  Vec2 size{0, 0};
};

// An orthographic camera: the screen shows 2 × orthographicSize world units from top to bottom,
// centred on the node's position.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.55f, 0.80f, 0.93f, 1};
  static Camera* main();
  // World position ↔ screen pixels on the current screen.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  float PixelsPerUnit() const;
};

}  // namespace coinpath::ui
