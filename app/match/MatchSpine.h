// The logical core of a match screen: catalogue, match manager, screen layer, camera and the four
// seats with their accounts, movers and scores. The match screens build their pictures around it;
// tests and headless tools use it on its own.
#pragma once

#include <array>
#include <functional>

namespace coinpath {

class GameCamera;
class GameCanvas;
class GameManager;
class Node;
class PlayerScript;
class ProductsManager;
class ScoreManager;
class Board;
struct BoardPath;

struct MatchSpine {
  Node* root = nullptr;
  ProductsManager* catalogue = nullptr;
  GameManager* manager = nullptr;
  ScoreManager* scores = nullptr;
  Board* board = nullptr;
  GameCanvas* canvas = nullptr;
  GameCamera* camera = nullptr;
  std::array<PlayerScript*, 4> seats{};  // null where a seat does not take part
};

struct MatchSpineOptions {
  const BoardPath* board = nullptr;                     // the content's board when null
  std::function<GameCanvas*(Node* node)> makeCanvas;   // the plain screen layer when empty
};

// Builds the spine under `parent`; it comes alive at once when `parent` is part of the App's tree.
MatchSpine BuildMatchSpine(Node* parent, const MatchSpineOptions& options = {});

}  // namespace coinpath
