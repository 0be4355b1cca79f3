// The mentor button of the buy and charity windows. Asked for help, it recommends a product the
// player can afford (books and a business first, then a house and a car), or says why none is
// affordable, or encourages or discourages a donation; asked again, it closes its advice.
#pragma once

#include <string>

#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class BuyWindow;
class PlayerInventory;
class Window;
namespace ui {
class Image;
class Text;
}  // namespace ui

class MentorAdvices : public Component {
 public:
  // The mentor button.
  void ClickedMentor();
  void BuyAdvice();
  // Recommends a product of `categoryType` when the player owns none there and one is affordable
  // (its price below the player's money less 30); false otherwise. A business below 200 while one
  // of 200 or more is still for sale is kept as the backup recommendation instead.
  bool AnalyzeProduct(ProductType categoryType, BuyWindow& buyWindow);
  void CharityAdvice();
  bool IsShowing() const { return showing; }

  CellType cellType = CellType::Buy;  // Buy for the buy window's mentor, Charity for the charity window's
  Window* messageAdviceWindow = nullptr;
  Window* productAdviceWindow = nullptr;
  ui::Text* messageText = nullptr;
  ui::Text* adviceText = nullptr;
  ui::Text* priceText = nullptr;
  Node* blackTint = nullptr;
  ui::Image* productImage = nullptr;
  PlayerInventory* playerInventory = nullptr;
  bool showing = false;
  AdviceData backupAdvice;

 protected:
  void Awake() override;
  // The window kept for another visit: the advice closed and forgotten, the new player's inventory.
  void OnReuse() override;

 private:
  // The advice closed, for the current player.
  void BeginVisit();
  void ShowMessage(const std::string& key);
};

// A mentor of the game's look at `position` of `parent`: the button ("Mentor", with its tint
// "Tint"), its message bubble ("MessageWindow/Panel/Text") and its product bubble
// ("ProductWindow/Panel/Image", "…/AdviceText", "…/PriceText"), mirrored for right-to-left layouts.
MentorAdvices* MakeMentor(Node* parent, CellType cellType, Vec2 position, bool rtl);

}  // namespace coinpath
