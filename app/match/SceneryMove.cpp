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
    Transform& t = piece->transform;
    t.SetLocalPosition(t.LocalPosition().WithX(t.LocalPosition().x + speed * deltaTime));
    if (piece->transform.LocalPosition().x >= endX) wrapped = static_cast<int>(i);
  }
  if (wrapped < 0) return;
  Transform& first = children[static_cast<size_t>(wrapped)].get()->transform;
  const float x = first.LocalPosition().x;
  first.SetLocalPosition(first.LocalPosition().WithX(x - goback - (endX - x)));
  const Vec3 at = first.LocalPosition();
  const size_t n = children.size();
  // The pieces after it, going round the list, follow it at the tile distance.
  for (size_t k = 1; k < n; ++k) {
    Node* piece = children[(static_cast<size_t>(wrapped) + k) % n].get();
    if (!piece) continue;
    piece->transform.SetLocalPosition({at.x + static_cast<float>(k) * cloudTileDistance, piece->transform.LocalPosition().y, at.z});
  }
}

}  // namespace coinpath
