// What a computer player buys on a Buy square (and in the one discounted purchase of some chance
// cards). It drives the buy window only through its operations, with a pause of `waitTime`
// between steps, so that the user sees the bot open a category, pick a product and confirm.
//
// easy: buys in table order until it owns a random number (5 to 10) of categories;
// medium: before passing cell 18 buys only Business, House, Books and Car and keeps more than 30
//         in total money; past it plays as easy;
// hard: Books first, then waits on the dearest Business product while the token is at cell 7 or
//       before; then plays as medium.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bots/BotLogic.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"

namespace coinpath {

class BuyWindow;

class BotBuyLogic : public BotLogic {
 public:
  enum class Stratigy { MAX = 0, MID = 1, MIN = 2 };

  // The categories in the order the bot walks them, with the price each prefers.
  std::vector<std::pair<ProductType, Stratigy>> productTypes{
      {ProductType::Business, Stratigy::MAX}, {ProductType::House, Stratigy::MAX},
      {ProductType::Books, Stratigy::MAX},    {ProductType::Car, Stratigy::MAX},
      {ProductType::Mobile, Stratigy::MIN},   {ProductType::Electronics, Stratigy::MIN},
      {ProductType::Sweets, Stratigy::MIN},   {ProductType::Sports, Stratigy::MIN},
      {ProductType::Toys, Stratigy::MIN},     {ProductType::VideoGames, Stratigy::MIN}};
  float waitTime = 1;
  static constexpr int BorfitCell = 18;

  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

  // Position in `product.prices` of the dearest (MAX) or cheapest (MIN, MID) price the wallet can
  // pay (savings do not count); the first position on a tie. Callers make sure one is affordable.
  int GetBestPriceIndex(const Product& product, Stratigy stratigy) const;
  // Before the token has passed cell 18 only House, Business, Books and Car may be bought.
  bool CanBuyBeforeBrofit(ProductType type) const;
  // At cell 18 or before, buying at `price` would leave 30 or less in total money.
  bool ShouldStopBuing(int price) const;

 private:
  // The common step: open the category, choose the preferred product (or the first free one the
  // wallet can pay), confirm. Returns whether a product was chosen and confirmed.
  Routine BuyCategory(BuyWindow* window, ProductType type, Stratigy stratigy, bool logTaken, bool* bought);
  int AffordableCount(const Product& product) const;
  int Cash() const;
  int TotalMoney() const;
  int CellNum() const;
  bool Owns(ProductType type) const;
  int OwnedCount() const;
  static bool IsFree(ProductType type, int index);
};

}  // namespace coinpath
