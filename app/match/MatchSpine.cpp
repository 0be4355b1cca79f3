// Match spine builder.
#include "match/MatchSpine.h"

#include <memory>

#include "match/Board.h"
#include "match/GameCamera.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "match/ScoreManager.h"
#include "platform/Node.h"

namespace coinpath {

// Assembles the match tree detached and attaches it to the parent only when it is complete.
// Components then wake with their siblings in place and the manager's seat list filled. The tree
// owns every node, and the returned struct holds plain pointers into it, valid only while the tree
// lives.
MatchSpine BuildMatchSpine(Node* parent, const MatchSpineOptions& options) {
  MatchSpine spine;
  auto root = std::make_unique<Node>("Match");
  // Children come alive in this order: the catalogue and the manager before the seats read them.
  spine.catalogue = root->AddChild("ProductsManager")->AddComponent<ProductsManager>();
  spine.manager = root->AddChild("GameManager")->AddComponent<GameManager>();
  Node* board = root->AddChild("Board");
  spine.board = options.board ? board->AddComponent<Board>(*options.board) : board->AddComponent<Board>();
  Node* players = root->AddChild("Players");
  for (int k = 0; k < 4; ++k) {
    Node* seat = players->AddChild("Player" + std::to_string(k));
    spine.seats[static_cast<size_t>(k)] = seat->AddComponent<PlayerScript>(k);
    seat->AddComponent<PlayerInventory>();
    seat->AddComponent<PlayerMover>();
    seat->AddComponent<PlayerScore>();
    // Has to be filled before the tree is attached, since the manager's Awake calls Init, which
    // sorts these seats.
    spine.manager->playerScripts[static_cast<size_t>(k)] = spine.seats[static_cast<size_t>(k)];
  }
  spine.scores = root->AddChild("ScoreManager")->AddComponent<ScoreManager>();
  Node* screen = root->AddChild("GameCanvas");
  spine.canvas = options.makeCanvas ? options.makeCanvas(screen) : screen->AddComponent<GameCanvas>();
  Node* stop = root->AddChild("StopSign");
  stop->SetActive(false);
  // The sign starts hidden; the manager's CompulsaryStop places and shows it.
  spine.manager->stopSign = stop;
  spine.camera = root->AddChild("GameCamera")->AddComponent<GameCamera>();
  spine.root = parent->AddChild(std::move(root));
  // Checked only after attaching, when seats may have been switched off. Those become null, while
  // their nodes remain in the tree.
  for (auto& seat : spine.seats)
    if (seat && !seat->node()->ActiveSelf()) seat = nullptr;
  return spine;
}

}  // namespace coinpath
