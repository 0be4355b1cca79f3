// Canvas look-ups and scaling.
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Node.h"

namespace coinpath::ui {

// Climbs the parent chain to find the outermost canvas or a group that blocks use, and works out
// how many pixels a reference unit covers. Canvases count even when disabled, whereas a disabled
// group is passed over. ScaleFor reuses its last answer until the screen size or a setting
// changes.
bool Canvas::IsRootCanvas() const {
  for (Node* n = node()->Parent(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = node()->Parent(); n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) root = c;
  return root;
}

float CanvasScaler::ScaleFor(int width, int height) const {
  if (last_.width == width && last_.height == height && last_.reference == referenceResolution &&
      last_.match == matchWidthOrHeight)
    return last_.scale;
  // Blending in log space treats halving and doubling evenly. A 960 × 1080 screen against 1920 ×
  // 1080 gives w = -1 and h = 0; a match of 0.5 yields 2^-0.5, about 0.71.
  float w = std::log2(static_cast<float>(width) / referenceResolution.x);
  float h = std::log2(static_cast<float>(height) / referenceResolution.y);
  last_ = {width, height, referenceResolution, matchWidthOrHeight, std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)))};
  return last_.scale;
}

bool GroupsAllowInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace coinpath::ui
