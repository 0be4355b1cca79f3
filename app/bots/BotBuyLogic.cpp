// Buying strategies of the three strengths.
#include "bots/BotBuyLogic.h"

#include <algorithm>
#include <string>

#include "events/BuyWindow.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace coinpath {

namespace {

// Plays the buy window for a bot as routines that pause between steps. The three strengths build
// on each other: PlayHard tries its own Books and Business purchases and then runs PlayMedium,
// which hands over to PlayEase once the token is past BorfitCell. They filter categories by
// ownership and price, and BuyCategory does the actual choosing and confirming. A confirmed
// purchase can close the window, so each routine checks IsDone afterwards and calls Finished only
// on a window that is still open.
std::string NameOf(ProductType type) { return std::string(ToString(type)); }

// The empty product is static because a reference to it is returned; it stands in for a category
// index outside the window's list.
const Product& ProductOf(BuyWindow* window, ProductType type) {
  static const Product kNone{};
  const auto& products = window->getProducts();
  const int category = CategoryIndex(type);
  return category >= 0 && category < static_cast<int>(products.size()) ? products[static_cast<size_t>(category)] : kNone;
}

}  // namespace

int BotBuyLogic::Cash() const { return myInventory ? myInventory->Cash() : 0; }
int BotBuyLogic::TotalMoney() const { return myInventory ? myInventory->TotalMoney() : 0; }
bool BotBuyLogic::Owns(ProductType type) const { return myInventory && myInventory->GetPurchasedProduct(type) > 0; }
int BotBuyLogic::OwnedCount() const { return myInventory ? myInventory->TotalProductsBought() : 0; }

int BotBuyLogic::CellNum() const {
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  return seat && seat->Mover() ? seat->Mover()->CurrentCellIndex() : 0;
}

// A zero entry in the catalogue means nobody has taken the product; with no catalogue everything
// counts as free.
bool BotBuyLogic::IsFree(ProductType type, int index) {
  auto* catalogue = ProductsManager::instance();
  return !catalogue || catalogue->GetCategory(type)[static_cast<size_t>(index)] == 0;
}

// Looks at prices only, so products already taken are counted too; BuyCategory sorts those out
// later.
int BotBuyLogic::AffordableCount(const Product& product) const {
  const int cash = Cash();
  return static_cast<int>(std::count_if(product.prices.begin(), product.prices.end(), [cash](int p) { return p <= cash; }));
}

int BotBuyLogic::GetBestPriceIndex(const Product& product, Stratigy stratigy) const {
  const int cash = Cash();
  int best = -1;
  for (int i = 0; i < kProductsPerCategory; ++i) {
    const int price = product.prices[static_cast<size_t>(i)];
    if (price > cash) continue;
    const int bestPrice = best < 0 ? 0 : product.prices[static_cast<size_t>(best)];
    // The strict comparisons keep the first position on a tie. With 50 in cash and prices 20, 40,
    // 40 and 60, MAX skips 60 and gives position 1, while MIN gives position 0.
    if (best < 0 || (stratigy == Stratigy::MAX ? price > bestPrice : price < bestPrice)) best = i;
  }
  if (best < 0) best = 0;  // callers ask only when one is affordable
  Debug::Log("bestPriceIndex  =>  " + std::to_string(best));
  return best;
}

bool BotBuyLogic::CanBuyBeforeBrofit(ProductType type) const {
  return CellNum() > BorfitCell || type == ProductType::House || type == ProductType::Business ||
         type == ProductType::Books || type == ProductType::Car;
}

// The limit itself stops the bot: with 80 in total, a price of 50 leaves 30 and is refused, while
// 49 leaves 31 and passes.
bool BotBuyLogic::ShouldStopBuing(int price) const { return CellNum() <= BorfitCell && TotalMoney() - price <= 30; }

Routine BotBuyLogic::BuyCategory(BuyWindow* window, ProductType type, Stratigy stratigy, bool logTaken, bool* bought) {
  const Product& product = ProductOf(window, type);
  const int best = GetBestPriceIndex(product, stratigy);
  window->ChooseProductCategory(CategoryIndex(type));
  co_await Wait(waitTime);
  // Whether the preferred product is free is asked only after the pause. If it is taken, the loop
  // picks the first free product in list order that the cash covers, whatever the strategy
  // prefers.
  int chosen = IsFree(type, best) ? best : -1;
  for (int i = 0; chosen < 0 && i < kProductsPerCategory; ++i)
    if (IsFree(type, i) && product.prices[static_cast<size_t>(i)] <= Cash()) chosen = i;
  if (chosen < 0) {
    if (logTaken) Debug::Log("dont buy isPurchesed => " + NameOf(type));
    co_return;
  }
  window->ChooseProduct(chosen);
  co_await Wait(waitTime);
  window->Confirm();
  co_await Wait(waitTime);
  Debug::Log("Done Remaining Cash " + std::to_string(Cash()));
  *bought = true;
}

Routine BotBuyLogic::PlayEase(Window* w) {
  auto* window = dynamic_cast<BuyWindow*>(w);
  if (!window) co_return;
  co_await Wait(waitTime);
  Debug::Log("BOT Buy PlayEase");
  // The upper bound is exclusive, so the target is 5 to 10; it is drawn anew on each visit.
  const int purchaseRange = Random::Range(5, 11);
  Debug::Log("###### PurchaseRange = " + std::to_string(purchaseRange));
  for (const auto& entry : productTypes) {
    const ProductType type = entry.first;
    const Stratigy stratigy = entry.second;
    if (OwnedCount() >= purchaseRange) break;
    if (Owns(type) || AffordableCount(ProductOf(window, type)) == 0) continue;
    bool bought = false;
    co_await BuyCategory(window, type, stratigy, false, &bought);
    if (window->IsDone()) co_return;  // a discounted purchase closes the window
  }
  window->Finished();
}

Routine BotBuyLogic::PlayMedium(Window* w) {
  auto* window = dynamic_cast<BuyWindow*>(w);
  if (!window) co_return;
  // Beyond this point the token is at BorfitCell or before, so CanBuyBeforeBrofit lets only its
  // four named categories through.
  if (CellNum() > BorfitCell) {
    co_await PlayEase(window);
    co_return;
  }
  co_await Wait(waitTime);
  Debug::Log("BOT Buy PlayMedium");
  for (const auto& entry : productTypes) {
    const ProductType type = entry.first;
    const Stratigy stratigy = entry.second;
    const std::string name = NameOf(type);
    Debug::Log("product  =>  " + name);
    Debug::Log("CatIndex => " + std::to_string(CategoryIndex(type)));
    if (Owns(type)) {
      Debug::Log("PurchasedProduct  =>  Skip");
      continue;
    }
    if (!CanBuyBeforeBrofit(type)) {
      Debug::Log("dont buy unless reash borfit => " + name);
      continue;
    }
    const Product& product = ProductOf(window, type);
    if (AffordableCount(product) == 0) continue;
    const int best = GetBestPriceIndex(product, stratigy);
    // Tests the preferred price against total money, savings included, although the purchase is
    // paid from cash. Failing it ends the whole round, so later categories are not tried even if
    // they are cheaper.
    if (ShouldStopBuing(product.prices[static_cast<size_t>(best)])) {
      Debug::Log("dont buy keep 30 in cash unless reash borfit => " + name);
      break;
    }
    bool bought = false;
    co_await BuyCategory(window, type, stratigy, true, &bought);
    if (window->IsDone()) co_return;
  }
  window->Finished();
}

Routine BotBuyLogic::PlayHard(Window* w) {
  auto* window = dynamic_cast<BuyWindow*>(w);
  if (!window) co_return;
  co_await Wait(waitTime);
  Debug::Log("BOT Buy PlayHard");
  if (!Owns(ProductType::Books)) {
    const int canBuy = AffordableCount(ProductOf(window, ProductType::Books));
    Debug::Log("pricesCanBuy  =>  " + std::to_string(canBuy));
    if (canBuy > 0) {
      bool bought = false;
      co_await BuyCategory(window, ProductType::Books, Stratigy::MAX, false, &bought);
      if (window->IsDone()) co_return;
    }
  }
  // Cash is read after the Books purchase, so Books has first call on the money. Neither of these
  // two purchases is held back by the reserve that PlayMedium keeps.
  if (!Owns(ProductType::Business) && CellNum() <= 7) {
    const Product& business = ProductOf(window, ProductType::Business);
    const int best = static_cast<int>(std::max_element(business.prices.begin(), business.prices.end()) - business.prices.begin());
    Debug::Log("businessbestPriceIndex => " + std::to_string(best));
    // Once the dearest Business product is taken there is nothing to wait for, and play goes on as
    // medium.
    if (IsFree(ProductType::Business, best)) {
      const int listPrice = business.prices[static_cast<size_t>(best)];
      const int discounted = window->ApplyDiscount(listPrice);
      // A result of 0 from ApplyDiscount means the list price applies. With a list price of 100
      // and a result of 0 the bot needs 100 in cash; with a result of 50 it needs 50.
      const int price = discounted == 0 ? listPrice : discounted;
      Debug::Log("we in min area still have a chance to buy best later price " + std::to_string(price));
      if (Cash() < price) {
        // The bot keeps its cash for that product and buys nothing else on this square.
        Debug::Log("Best product still not sold yet dont buy wait exit");
        window->Finished();
        co_return;
      }
      Debug::Log("we have mony now buy it");
      window->ChooseProductCategory(CategoryIndex(ProductType::Business));
      co_await Wait(waitTime);
      window->ChooseProduct(best);
      co_await Wait(waitTime);
      window->Confirm();
      if (window->IsDone()) co_return;
    }
  }
  co_await PlayMedium(window);
}

}  // namespace coinpath
