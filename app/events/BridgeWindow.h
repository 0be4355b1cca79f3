// The window of the Bridge square: two squares forward, or two back once per match. A player who
// owns a car, or has used the backward move, crosses free; any other pays a fee (20) from the
// wallet, topped up from savings or through bankruptcy. The window closes without ending the turn
// and the token walks; the square it reaches opens its own window. Showing the bridge is also
// when the deciding person is asked the one-time confidence question and, online, the players who
// watch get the one-time advice quiz.
#pragma once

#include <string>

#include "events/Window.h"
#include "match/Enums.h"
#include "platform/Image.h"

namespace coinpath {

class PayOptionWindow;
namespace ui {
class Button;
class Text;
}  // namespace ui

class BridgeWindow : public Window {
 public:
  static constexpr int kFee = 20;

  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  void SetWindow();
  // The forward (true) and backward (false) buttons.
  void DirectionForward(bool forward);
  // Completes the crossing; also the window's listener of the shortfall panel's outcome.
  void Paid(bool success, AccountType accountType, int amount);
  void Finish(AccountType accountType, int amount);
  void MovePlayer();
  // Back to the choice: the shortfall panel closes.
  void BackToMainWindow();
  void ReturnFromBankruptcy(bool success);
  void ForceFinish() override;
  bool Reusable() const override { return true; }
  // What is still owed for crossing without a car (the fee, less what a bankruptcy raised).
  int getCost() const { return noCarCost; }

  ui::Button* ForwardButton() const { return forwardButton; }
  ui::Button* BackwardButton() const { return backwardButton; }

  // Remote replays on the devices that watch.
  void RPC_BridgeMovePlayer(int steps, bool forward);
  void RPC_BridgeShowPayOptionWindow();
  void RPC_BridgeBackToWindow();
  void RPC_BridgeBankrupted(int amount);

  Sprite payPanelSprite{"bridge_picture", nullptr};
  ui::Text* bridgeText = nullptr;
  ui::Text* extraText = nullptr;
  ui::Text* feeText = nullptr;
  ui::Button* forwardButton = nullptr;
  ui::Button* backwardButton = nullptr;
  PayOptionWindow* payOptionWindow = nullptr;
  Window* noEnoughMoneyWindow = nullptr;
  bool moveForward = true;
  bool hasCar = false;
  int noCarCost = kFee;
  float beginTime = 0;
  int lastCash = 0;
  int lastSavings = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A kept window taken again: no choice made, forward by default, the whole fee owed.
  void OnReuse() override;

 private:
  void ShowPayPanel();
  void Pay(int amount);
  Routine SurrenderLater();
  int payListener_ = -1;
  bool busy_ = false;  // a choice is being paid for or the window is done
  // The main text as built: a language without the text's key keeps showing it.
  std::string mainTextAsBuilt_;
};

}  // namespace coinpath
