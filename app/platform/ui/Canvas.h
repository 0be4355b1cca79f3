// The surfaces of the interface: a Canvas draws its subtree (on/off shows/hides a window), a
// CanvasScaler fits the reference resolution to the screen, a CanvasGroup fades and blocks its
// subtree, a GraphicRaycaster makes a canvas touchable, a Mask clips its children.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath::ui {

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // root canvases draw in this order (higher in front); ties by tree order
  // True for a canvas with no canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
};

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;  // 0: match the width, 1: match the height
  // Screen pixels per reference unit for a screen of that size.
  float ScaleFor(int width, int height) const;

 private:
  // The last answer and what it was worked out from (asked for every frame, rarely different).
  struct Asked {
    int width = -1, height = -1;
    Vec2 reference;
    float match = 0;
    float scale = 1;
  };
  mutable Asked last_;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class GraphicRaycaster : public Component {};

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

// Whether every canvas group above (and on) a node lets it be used.
bool GroupsAllowInteraction(const Node* node);

}  // namespace coinpath::ui
