// The match-wide part of scoring: the order of first book purchases, the badge holders and how
// many badges each player holds.
#pragma once

#include <array>
#include <map>

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class ScoreManager : public Component {
 public:
  static ScoreManager* instance();

  // The book indicator for this purchase (100, 60, 30, then 0), counting it.
  int PlayerboughtBook();
  void IncreaseOrder() { ++bookPurchaseOrder; }
  void UpdateBadges(const std::array<int, 5>& holders);
  std::array<int, 5> PlayerBadges(int playerID) const;
  const std::map<int, int>& PlayersTotalBadges() const { return playersTotalBadges; }

  int bookPurchaseOrder = 0;
  std::array<int, 5> badges{-1, -1, -1, -1, -1};
  std::map<int, int> playersTotalBadges;
  ScoreShowing scoreShowing = ScoreShowing::None;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace coinpath
