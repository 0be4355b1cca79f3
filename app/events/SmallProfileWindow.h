// The small profile panel of the match windows (buying, bankruptcy, challenge, purchase plan): one
// player's character and name with a wallet, savings and total line. It draws the current player
// when its match screen starts; windows that show someone else call SetProfileManually, and
// windows that preview money write the three texts themselves.
#pragma once

#include <string>

#include "events/Window.h"
#include "platform/Math.h"

namespace coinpath {

class CharacterSet;
class GameManager;
namespace ui {
class Text;
}

class SmallProfileWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/SmallProfileWindow";

  void AfterAwake() override;
  // Draws `playerID`'s character and name; the money lines show the current player's accounts.
  void SetProfileManually(int playerID);
  // The current player's wallet, savings and their sum.
  void UpdateMoney();
  // Writes the three money lines as given (previews of money after a sale or a gift).
  void ShowMoney(int wallet, int savings, int total);

  ui::Text* WalletText() const { return walletText; }
  ui::Text* SavingsText() const { return savingsText; }
  ui::Text* TotalMoneyText() const { return totalMoneyText; }

  GameManager* gameManager = nullptr;
  CharacterSet* avatar = nullptr;
  ui::Text* playerNameText = nullptr;
  ui::Text* walletText = nullptr;
  ui::Text* savingsText = nullptr;
  ui::Text* totalMoneyText = nullptr;

 protected:
  void Start() override;

 private:
  Routine ShowCurrentPlayer();
  void DrawPlayer(int playerID);
};

}  // namespace coinpath

namespace coinpath {
// A profile panel of the game's look at `position` (children "Avatar", "Name", "Wallet/Text",
// "Savings/Text", "Total/Text"), mirrored for right-to-left layouts.
Node* MakeSmallProfile(Node* parent, const std::string& name, Vec2 position, bool rtl);
}  // namespace coinpath
