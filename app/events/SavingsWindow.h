// The challenge's savings panel: the prize split between wallet and savings in steps of 10, never
// more than the prize nor below 0. It exists only inside the challenge window, which pays.
#pragma once

#include "events/Window.h"

namespace coinpath {

class ChallengeWindow;
namespace ui {
class Button;
class Text;
}  // namespace ui

class SavingsWindow : public Window {
 public:
  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  void SetWindow(int totPoints);
  void IncreasePoints();
  void DecreasePoints();
  // The saving text and the profile preview.
  void UpdatePointsText(int amount);
  // Saves the chosen part (0 goes back to the win panel).
  void AddToSavings();
  void Cancel();
  // The deciding device's choice, replayed: only the text and the preview change.
  void RPC_ChangeSavingsAmount(int amount);

  ui::Button* IncreaseButton() const { return increaseButton_; }
  ui::Button* AddToSavingsButton() const { return addToSavingsButton_; }

  ChallengeWindow* challengeWindow = nullptr;
  int totalPoints = 0;
  int savingPoints = 0;
  ui::Text* pointsText = nullptr;
  ui::Text* savingPointsText = nullptr;
  float decisionTime = 0;

 protected:
  // Kept with the challenge for another visit: no prize and nothing chosen (its texts are written
  // by SetWindow before the panel shows).
  void OnReuse() override;

 private:
  void Step(int by);
  ui::Button* increaseButton_ = nullptr;
  ui::Button* addToSavingsButton_ = nullptr;
};

}  // namespace coinpath
