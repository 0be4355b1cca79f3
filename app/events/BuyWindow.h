// The window of the Buy square, and of the one discounted purchase some chance cards grant. The
// player browses the ten categories, sees each category's four products with price, profit and
// bill, and buys at most one product per category: from the wallet, from the wallet topped up by
// savings (the shortfall panel), or not at all when both accounts together fall short. Products
// are one stock for the whole match: a product any player bought shows its sold mark to all.
//
// The purchase-plan window derives from this one and reuses its browsing: the categories panel,
// the four product slots and the virtual operations below. Its template finds the same children
// (BuildProductBrowser makes them).
//
// Online, the deciding device relays "RPC_ChooseProductCategory" (int index),
// "RPC_ChooseProduct" (int index), "RPC_ConfirmProduct" and "RPC_BuyBackToWindow"; a watching
// device replays them through the RPC_ operations and never moves money or logs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "events/Window.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath {

class OnboardingInGameWindow;
class PayOptionWindow;
class ProductToggle;
class SmallProfileWindow;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class BuyWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/BuyWindow";
  static constexpr int kOpeningCategory = 9;  // the window opens on Business

  using Window::Show;
  // Starts the showing routine: waits for the set-up and the current player's inventory.
  void Show() override;
  // Leaves without buying (online time-out).
  void ForceFinish() override;
  bool Reusable() const override { return true; }

  // Fills the four product slots of category `index` (0 House … 9 Business).
  virtual void ChooseProductCategory(int index);
  // Opens the confirmation panel for product `index` (0 to 3) of the shown category.
  virtual void ChooseProduct(int index);
  // Closes the confirmation panel without buying.
  virtual void CancelBuy();
  // Hides the confirmation, shortfall and not-enough-money panels and shows the product list.
  virtual void BackToMainWindow();
  // Runs once the window has shown and opened its first category (the plan window fills it).
  virtual void OnStart() {}

  // The category toggles' handler: the toggle carries the category index.
  void ChooseProductCategory(ProductToggle& toggle);
  // Tries to buy the chosen product (the confirmation panel's Buy).
  void Confirm();
  // Completes a purchase; also the window's listener of the shortfall panel's outcome.
  void Paid(bool success, AccountType accountType, int amount);
  // The "Check" mark on every category where the current player owns a product.
  void UpdateCategoryButtons();
  // The discounted price in discount mode (not clamped: a deduction above the price is negative).
  int ApplyDiscount(int origPrice) const;
  // Turns the window into discount mode for one purchase, at the end of the current frame.
  Routine SetDiscount(DiscountType type, int amount);
  // The close control: ends the visit and the turn.
  void Finished();
  const std::vector<Product>& getProducts() const { return products; }
  bool IsInitialized() const { return isInitialized; }
  bool Ready() const { return ready; }
  bool OnePurchase() const { return onePurchase; }
  // The price charged for product `index` of category `category` now (discount applied, at least 0).
  int ChargedPrice(int category, int index) const;

  // Controls the computer players' driver presses.
  ui::Button* ProductButton(int index) const { return productButtons[static_cast<size_t>(index)]; }
  ui::Button* ConfirmButton() const { return confirmButton; }
  ui::Button* XButton() const { return xButton; }
  ui::Button* DoneButton() const { return doneButton; }
  ProductToggle* CategoryToggle(int category) const;

  // Replays of the deciding device's actions (online).
  void RPC_ChooseProductCategory(int index);
  void RPC_ChooseProduct(int index);
  void RPC_ConfirmProduct();
  void RPC_BuyBackToWindow();

  OnboardingInGameWindow* onboarding = nullptr;
  int selectedCategory = 0;
  int selectedProductIndex = 0;
  int selectedProductCost = 0;
  Sprite selectedProductSprite;
  std::array<ui::Button*, 4> productButtons{};
  std::array<Node*, 4> productSoldImages{};
  std::array<ui::Image*, 4> productImages{};
  std::array<ui::Text*, 4> productPriceTexts{};
  std::array<ui::Text*, 4> productDiscountPriceTexts{};
  std::array<ui::Text*, 4> productDiscountLabelTexts{};
  std::array<ui::Image*, 4> priceBoxes{};
  std::string emptyPriceBox = "price_box";
  std::string chosenPriceBox = "price_box_chosen";
  DiscountType discountType = DiscountType::Percentage;
  int discountAmount = 0;
  bool onePurchase = false;
  Window* mainWindow = nullptr;
  Window* categoriesWindow = nullptr;
  Window* productWindow = nullptr;
  Window* confirmBuyWindow = nullptr;
  Window* noEnoughMoneyWindow = nullptr;
  PayOptionWindow* payOptionWindow = nullptr;
  std::vector<Product> products;
  SmallProfileWindow* profileWindow = nullptr;
  float beginTime = 0;
  float viewItemTime = 0;
  ui::Image* detailsProductImage = nullptr;
  ui::Text* profitsText = nullptr;
  ui::Text* billsText = nullptr;
  ui::Text* confirmPriceTxt = nullptr;
  ui::Text* categoryTitleText = nullptr;
  ui::Button* confirmButton = nullptr;
  ui::Button* xButton = nullptr;
  ui::Button* doneButton = nullptr;
  bool purchased = false;
  bool ready = false;
  int lastCash = 0;
  int lastSavings = 0;

 protected:
  // Each visit: the turn, the catalogue, the browsing panels shown; sets IsInitialized.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // A kept window taken again: the visit's choices, marks and buttons back as the template made them.
  void OnReuse() override;
  // Finds the panels, the product slots and the category toggles and listens to them (once).
  void FindParts();
  Routine ShowRoutine();
  bool isInitialized = false;

 private:
  Routine WaitForDiscount();
  void FillSlot(int k, int owned, const std::array<int32_t, 4>& taken);
  void SetDetails(int index);
  void Snapshot();
  void LogViewItem(bool evenForBots);
  bool ConfirmPanelShown();
  int payListener_ = -1;
  bool partsFound_ = false;
  bool showing_ = false;
  bool closing_ = false;
};

// The browsing part of the buy window's look under `mainWindow`: "CategoriesWindow" (ten
// category toggles, the first Business and the last House) and "ProductWindow" (four product
// slots), placed for the card of `cardSize`, mirrored for right-to-left layouts.
void BuildProductBrowser(Node* mainWindow, Vec2 cardSize, bool rtl);
// The confirmation panel "ConfirmBuyWindow" (children "Panel/Picture", "Panel/PriceRow/Value",
// "Panel/ProfitRow/Value", "Panel/BillRow/Value", "Panel/Confirm", "Panel/Back") under `window`.
void BuildConfirmPanel(Node* window, bool rtl, const std::string& titleKey, const std::string& confirmKey,
                       const std::string& confirmSprite);

}  // namespace coinpath
