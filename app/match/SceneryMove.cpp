// Drifting clouds.
#include "match/SceneryMove.h"

#include "platform/App.h"
#include "platform/Node.h"

namespace coinpath {

void SceneryMove::Awake() {
  if (!children.empty()) return;
  for (const auto& child : node()->Children()) children.push_back(child.get());
}

void SceneryMove::LateUpdate() { Move(Time::deltaTime()); }

void SceneryMove::Move(float deltaTime) {
  int wrapped = -1;
  for (size_t i = 0; i < children.size(); ++i) {
    Node* piece = children[i].get();
    if (!piece) continue;
    piece->transform.localPosition.x += speed * deltaTime;
    if (piece->transform.localPosition.x >= endX) wrapped = static_cast<int>(i);
  }
  if (wrapped < 0) return;
  Vec3& at = children[static_cast<size_t>(wrapped)].get()->transform.localPosition;
  at.x = at.x - goback - (endX - at.x);
  const size_t n = children.size();
  // The pieces after it, going round the list, follow it at the tile distance.
  for (size_t k = 1; k < n; ++k) {
    Node* piece = children[(static_cast<size_t>(wrapped) + k) % n].get();
    if (!piece) continue;
    piece->transform.localPosition.x = at.x + static_cast<float>(k) * cloudTileDistance;
    piece->transform.localPosition.z = at.z;
  }
}

}  // namespace coinpath
