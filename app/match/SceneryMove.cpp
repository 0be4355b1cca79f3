// Drifting clouds.
#include "match/SceneryMove.h"

#include "platform/App.h"
#include "platform/Node.h"

namespace coinpath {

// Carries a row of clouds to the right and loops it. Awake takes the node's children once as the
// row, LateUpdate hands the frame time to Move, and Move shifts the pieces and lays the row out
// again when one reaches the end.
void SceneryMove::Awake() {
  for (const auto& child : node()->Children()) pieces_.push_back(child.get());
}

void SceneryMove::LateUpdate() { Move(Time::deltaTime()); }

void SceneryMove::LookUpPieces(const App* app) {
  piecesVersion_ = app ? app->StructureVersion() : 0;
  piecesNow_.clear();
  for (const Weak<Node>& piece : pieces_) piecesNow_.push_back(piece.get());
}

void SceneryMove::Move(float deltaTime) {
  const App* app = node()->GetApp();
  if (!app || piecesVersion_ != app->StructureVersion()) [[unlikely]] LookUpPieces(app);
  const std::vector<Node*>& pieces = piecesNow_;
  const float move = speed * deltaTime, end = endX;  // read once, not again after each piece is written
  int wrapped = -1;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Node* piece = pieces[i];
    if (!piece) continue;
    Transform& t = piece->transform;
    t.SetLocalPosition(t.LocalPosition().WithX(t.LocalPosition().x + move));
    // If several pieces are past the end, the last in list order leads the new row.
    if (piece->transform.LocalPosition().x >= end) wrapped = static_cast<int>(i);
  }
  if (wrapped < 0) return;
  Transform& first = pieces[static_cast<size_t>(wrapped)]->transform;
  const float x = first.LocalPosition().x;
  // With endX 9 and goback 15.36, a piece at 9.1 lands at 9.1 - 15.36 + 0.1 = -6.16.
  first.SetLocalPosition(first.LocalPosition().WithX(x - goback - (endX - x)));
  const Vec3 at = first.LocalPosition();
  const size_t n = pieces.size();
  // The pieces after it, going round the list, follow it at the tile distance.
  for (size_t k = 1; k < n; ++k) {
    // With three pieces and the last one wrapped, piece 0 goes 7.68 after it and piece 1 goes
    // 15.36 after it. A missing piece still uses up its place.
    Node* piece = pieces[(static_cast<size_t>(wrapped) + k) % n];
    if (!piece) continue;
    piece->transform.SetLocalPosition({at.x + static_cast<float>(k) * cloudTileDistance, piece->transform.LocalPosition().y, at.z});
  }
}

}  // namespace coinpath
