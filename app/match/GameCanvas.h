// The match screen's interface layer: wheel, rings, money panel, popups and event windows. The
// match manager and the seats call it; it never moves money itself.
#pragma once

#include <string>

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class GameCanvas : public Component {
 public:
  static GameCanvas* instance();

  virtual void ShowWheel(bool show);
  virtual void ShowPurchasePlan();
  // Refreshes the ranking rings for the player whose turn it is.
  virtual void NextPlayer();
  // Recalculates totals, ranks and badges; returns the seconds the badge animation takes.
  virtual float RecalculateScore();
  virtual void ResetTimer(int seconds);
  virtual void HoldMoneyTurn(int playerID, int turn);
  virtual void ShowHoldMoney(int playerID, int amount);
  virtual void HideHoldMoney(int playerID);
  virtual void ShowPopup(const std::string& name);
  // Opens the event window of the square reached; a square with no window ends the turn.
  virtual void ShowWindow(CellType type);
  virtual void UpdatePlayerMoney(int playerID, int totalMoney);
  // The current player's wallet and savings panel.
  virtual void UpdateMoneyWindow();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
