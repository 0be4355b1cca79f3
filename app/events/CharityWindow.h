// The window of the Charity square: the player picks an amount, then one of the three causes of
// that amount's tier, and gives it from the wallet (savings covering a shortfall after the
// shortfall panel), or leaves without giving. A gift adds to the donations total, which returns as
// charity income on the Bills and Profits square. The window carries the charity mentor.
//
// Online, the deciding device relays "RPC_ChooseAmount" (int money) and "RPC_CharityBack"; the
// choice of a cause is not relayed (the window closes with it).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "events/Window.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"

namespace coinpath {

class PayOptionWindow;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The amount tiers in tier order: 10 (and any other amount), 30, 50, 100.
struct AllCharities {
  std::vector<Charity> charities;
  static constexpr auto Fields() { return std::tuple{Field("charities", &AllCharities::charities)}; }
  static const AllCharities& Get();  // content/data/charities.json
};

class CharityWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/CharityWindow";
  static constexpr std::array<int, 4> kAmounts{10, 30, 50, 100};

  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  using Window::Hide;
  // Hides the sub-panel on show, then the window.
  void Hide() override;
  void ChooseAmount(int money);
  void ChooseOption(int index);
  // Completes a gift; also the window's listener of the shortfall panel's outcome.
  void Donated(bool success, AccountType accountType, int amount);
  void Back();
  // After a gift: logs it and closes the window, ending the turn.
  void Finish(AccountType accountType, int amount);
  // The leave control: no gift, no log.
  void Finish();
  void ForceFinish() override;
  bool Reusable() const override { return true; }
  const Charity& getCurrentCharity() const { return currentCharity; }
  // The tier an amount uses: 30, 50 and 100 their own, any other amount the first.
  static int TierOf(int money);
  // Share of the player's money (at most 200 counted) a gift of `amount` is, rounded halves to even.
  static int DonationPercentageOf(int amount, int moneyBefore);

  // Controls the computer players' driver presses.
  ui::Button* AmountButton(int money) const;
  ui::Button* OptionButton(int index) const;
  ui::Button* LeaveButton() const { return leaveButton; }

  void RPC_ChooseAmount(int money) { ChooseAmount(money); }
  void RPC_CharityBack() { Back(); }

  int amount = 0;
  Window* amountsWindow = nullptr;
  Window* optionsWindow = nullptr;
  Window* menuWindow = nullptr;
  Window* noEnoughMoneyWindow = nullptr;
  PayOptionWindow* confirmWindow = nullptr;
  std::vector<Charity> charities;
  ui::Text* confirmText = nullptr;
  Window* currentWindow = nullptr;
  std::array<ui::Image*, 3> OptionsImages{};
  std::array<ui::Text*, 3> OptionsTexts{};
  Charity currentCharity;
  float beginTime = 0;
  float optionsViewTime = 0;
  int charityOptionIndex = 0;
  ui::Button* leaveButton = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // A kept window taken again: no amount or cause chosen (the causes are written with the amount).
  void OnReuse() override;

 private:
  void FindParts();
  int payListener_ = -1;
  bool found_ = false;
  bool closing_ = false;
};

}  // namespace coinpath
