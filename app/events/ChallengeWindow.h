// The window of the Challenge square: a reaction game. After Start an amount keeps flipping and a
// time bar runs down; Stop in time wins the amount shown, which goes into the wallet or is split
// with the savings in the savings panel. Letting the time run out wins nothing. The turn ends.
// The match screen may keep it for the next visit (Reusable): the visit finds it as a new one, its
// Start button, full time bar and a first amount drawn when a new window's would be.
#pragma once

#include "events/Window.h"
#include "match/Enums.h"
#include "platform/Image.h"

namespace coinpath {

class NumbersTween;
class SavingsWindow;
namespace ui {
class Button;
class Text;
}  // namespace ui

class ChallengeWindow : public Window {
 public:
  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  // Start: the amount flips and the time runs.
  void Begin();
  // Stop: wins the amount shown (ignored once the time has run out).
  Routine ShowWinWindow();
  void SetWinWindow();
  void ShowSavingsWindow();
  void PutInWallet();
  // `amount` of the prize into savings and the rest into the wallet; 0 goes back to the win panel.
  void SaveAmount(int amount);
  // Previews wallet, savings and total with `savingsShare` of the prize saved.
  void UpdateProfile(int savingsShare);
  int GetMoneyAmount();
  void Finish(AccountType accountType);
  void Finish();
  void ForceFinish() override;
  bool Reusable() const override { return true; }

  Window* ProfileWindow() const { return profileWindow; }
  SavingsWindow* GetSavingsWindow() const { return savingsWindow; }
  ui::Button* MyButton() const { return myButton; }
  // The win panel's choices: the prize into the wallet, or the savings panel.
  ui::Button* ToWalletButton() const { return toWalletButton_; }
  ui::Button* ToSavingsButton() const { return toSavingsButton_; }
  bool Won() const { return won; }
  bool Lost() const { return lost_; }

  // Remote replays on the devices that watch.
  void RPC_ChallengeBegin();
  void RPC_ChallengeShowWinWindow(int amount);
  void RPC_ChallengeShowSavingsWindow();
  void RPC_BackToWinWindow();

  NumbersTween* numbersTween = nullptr;
  ui::Button* myButton = nullptr;
  ui::Text* messageText = nullptr;
  Window* winWindow = nullptr;
  Window* loseWindow = nullptr;
  SavingsWindow* savingsWindow = nullptr;
  Node* timeBar = nullptr;
  float challengeTime = 10;
  std::string stopButtonSprite = "button_cream";
  Color blueColor{0.235f, 0.553f, 0.859f, 1};
  Window* profileWindow = nullptr;
  int moneyAcquired = 0;
  int savingsAmount = 0;
  float beginTime = 0;
  float decisionTime = 0;
  float savingTime = 0;
  float timeBarOrigWidth = 0;
  bool won = false;

 protected:
  // A kept window taken again: the visit's outcome and times forgotten, the bar full, the button
  // back as Start.
  void OnReuse() override;

 private:
  // The flipping number decides and relays as this window does.
  void PassTurnToNumber();
  Routine Countdown();
  void StopStyle();
  void StartStyle();
  void OpenWinPanel();
  ui::Button* toWalletButton_ = nullptr;
  ui::Button* toSavingsButton_ = nullptr;
  ui::Text* myButtonLabel_ = nullptr;
  // The Start button's look and the bar's width as the template made them.
  Sprite startSprite_;
  Color startLabelColor_;
  float timeBarMadeWidth_ = 0;
  bool lost_ = false;
  bool finished_ = false;
  bool begun_ = false;
};

}  // namespace coinpath
