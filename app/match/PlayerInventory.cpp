// Money movements, purchases and sales, with their score counters, screen updates and logs.
#include "match/PlayerInventory.h"

#include <algorithm>

#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerMover.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

namespace {
// Keeps a player's accounts and owned products, and passes each change on to the score counters,
// the canvas and the logs. The pay methods empty the named account before drawing on the other,
// then report a fall below kLowCashLine. Purchases and sales change only ownership records and
// scores, except that a sale can also credit cash through ReceiveCash. The score reads the number
// of owned products while it handles a purchase or sale, so a purchase must be stored before it is
// reported and a sale cleared only afterwards.
constexpr int kLowCashLine = 30;
constexpr int kBusinessCost[4] = {100, 150, 300, 200};
constexpr int kBooksCost[4] = {40, 40, 30, 30};
}  // namespace

// The starting amounts are written straight into the fields, not through ReceiveCash, so they do
// not count towards totalIncome.
void PlayerInventory::Awake() {
  const SeatStart& start = Catalogue::Get().seatStart;
  playerCash = start.cash;
  playerSavings = start.savings;
  playerDonations = start.donations;
}

void PlayerInventory::Bind(PlayerScript* owner) {
  playerScript = owner;
  myPlayerID = owner ? owner->PlayerID() : 0;
}

PlayerScore* PlayerInventory::Score() const { return GetComponent<PlayerScore>(); }
bool PlayerInventory::IsPerson() const { return playerScript && !playerScript->isBot; }

void PlayerInventory::NotifyMoney() {
  if (auto* canvas = GameCanvas::instance()) canvas->UpdatePlayerMoney(myPlayerID, playerCash + playerSavings);
}

// Both pay methods call this before they touch the balances, because the amount logged is the
// negative gap: 50 in the wallet and 80 to pay gives -30. The account passed is the one that
// covers the gap.
void PlayerInventory::LogShortfall(const char* type, int amount, AccountType account) {
  auto* logs = LogAPIs::instance();
  if (!logs) return;
  auto* mover = playerScript ? playerScript->Mover() : nullptr;
  std::string station = API_Handler::CellName(mover ? mover->CurrentCellType() : CellType::None);
  logs->LogAction(myPlayerID, type, amount, account, 0.0f, -1, station, "");
}

void PlayerInventory::ReceiveCash(int money) {
  playerCash += money;
  if (auto* s = Score()) s->totalIncome += money;
  NotifyMoney();
}

void PlayerInventory::ReceiveSavings(int money) {
  playerSavings += money;
  if (auto* s = Score()) s->totalIncome += money;
  NotifyMoney();
}

// A shortfall in one account is taken from the other once; what both cannot cover is not
// collected (the windows check both accounts before they pay, so this only guards the rule).
void PlayerInventory::PayCash(int money) {
  // The old balance is kept so that LowCash fires only on the payment that crosses the line. With
  // 50 cash and 100 savings, paying 80 leaves 0 cash and 70 savings and reports once; a further
  // payment starts below 30 and reports nothing.
  const int before = playerCash;
  if (playerCash >= money) {
    playerCash -= money;
  } else {
    if (IsPerson()) LogShortfall("TookFromSavings", playerCash - money, AccountType::Saving);
    // The min stops savings from going below zero when both accounts together hold too little.
    // playerCash must still hold its old value here, so it is cleared on the next line.
    playerSavings -= std::min(playerSavings, money - playerCash);
    playerCash = 0;
  }
  if (before >= kLowCashLine && playerCash < kLowCashLine)
    if (auto* s = Score()) s->LowCash();
  NotifyMoney();
}

void PlayerInventory::PaySavings(int money) {
  if (playerSavings >= money) {
    playerSavings -= money;
    NotifyMoney();
    return;
  }
  if (IsPerson()) LogShortfall("TookFromWallet", playerSavings - money, AccountType::Wallet);
  // With 20 in savings and 45 in cash, paying 50 leaves a rest of 30: savings drop to 0 and cash
  // to 15, which also crosses the low cash line.
  const int rest = money - playerSavings;
  playerSavings = 0;
  const int before = playerCash;
  playerCash -= std::min(playerCash, rest);
  if (before >= kLowCashLine && playerCash < kLowCashLine)
    if (auto* s = Score()) s->LowCash();
  NotifyMoney();
}

// Only the totals grow here; no account is charged, so the payment is a separate call. The charity
// total must be raised before DonationChanged, which reads it.
void PlayerInventory::GaveDonation(int money) {
  playerDonations += money;
  if (auto* s = Score()) {
    s->totalSpentCharity += money;
    s->DonationChanged();
  }
}

// Takes no money: `cost` is only recorded and scored. Each category holds one product, so a second
// purchase in it replaces the number and price stored before.
void PlayerInventory::PurchasedProduct(int category, int productIndex, int cost) {
  auto* score = Score();
  if (category == CategoryIndex(ProductType::Business) && score) score->PurchasedBusiness(cost);
  acquiredProducts[static_cast<size_t>(category)] = productIndex;
  acquiredProductsPrices[static_cast<size_t>(category)] = cost;
  ++productChanges_;
  if (auto* catalogue = ProductsManager::instance()) catalogue->Purchased(category, productIndex);
  if (score) score->PurchasedProduct(CategoryType(category), cost);
}

// The credit and its log depend on IsMyTurn, but the catalogue, the score and the ownership
// records are updated either way.
void PlayerInventory::SellProduct(int category, int sellingPrice, float decisionTime) {
  const int owned = acquiredProducts[static_cast<size_t>(category)];
  auto* gm = GameManager::instance();
  if (gm && gm->IsMyTurn()) {
    ReceiveCash(sellingPrice);
    if (IsPerson())
      if (auto* logs = LogAPIs::instance()) {
        std::string name(ToString(CategoryType(category)));
        logs->LogAction(myPlayerID, "SellItem", sellingPrice, AccountType::Wallet, decisionTime, owned, name,
                        name + "_" + std::to_string(owned));
      }
  }
  if (auto* catalogue = ProductsManager::instance(); catalogue && owned > 0) catalogue->Sold(category, owned);
  // Must run before the slot is cleared: the score decides whether the product was a need from the
  // number of products owned, and the sold one still has to be in that count.
  if (auto* s = Score()) s->SoldProducts(CategoryType(category), sellingPrice);
  acquiredProducts[static_cast<size_t>(category)] = 0;
  acquiredProductsPrices[static_cast<size_t>(category)] = 0;
  ++productChanges_;
}

void PlayerInventory::SyncInventory(int cash, int savings, int donations, std::vector<int> purchasedProducts,
                                    std::vector<int> ppPrices) {
  playerCash = cash;
  playerSavings = savings;
  playerDonations = donations;
  // Shorter lists are padded with 0, meaning nothing owned, and longer ones cut, so indexing by
  // category stays within ten entries. The lists are parameters taken by value, so the caller's
  // own are not resized.
  purchasedProducts.resize(10, 0);
  ppPrices.resize(10, 0);
  acquiredProducts = std::move(purchasedProducts);
  acquiredProductsPrices = std::move(ppPrices);
  ++productChanges_;
  NotifyMoney();
}

int PlayerInventory::TotalProductsBought() const {
  int n = 0;
  for (int p : acquiredProducts)
    if (p > 0) ++n;
  return n;
}

int PlayerInventory::TotalImportantProducts() const {
  int n = 0;
  for (ProductType t : {ProductType::Books, ProductType::Car, ProductType::House, ProductType::Business})
    if (GetPurchasedProduct(t) > 0) ++n;
  return n;
}

// None gives -1, which differs from the 0 of a category where nothing is owned.
int PlayerInventory::GetPurchasedProduct(ProductType type) const {
  return type == ProductType::None ? -1 : GetPurchasedProduct(CategoryIndex(type));
}
int PlayerInventory::GetPurchasedProduct(int category) const { return acquiredProducts[static_cast<size_t>(category)]; }
int PlayerInventory::GetPurchasedProductPrice(ProductType type) const {
  return GetPurchasedProductPrice(CategoryIndex(type));
}
int PlayerInventory::GetPurchasedProductPrice(int category) const {
  return acquiredProductsPrices[static_cast<size_t>(category)];
}

std::vector<bool> PlayerInventory::CategoriesAquiredArray() const {
  std::vector<bool> out;
  for (int p : acquiredProducts) out.push_back(p > 0);
  return out;
}

// Product numbers start at 1 and the table at 0, so business 3 reads entry 2, which is 300.
int PlayerInventory::BusinessCost() const { return kBusinessCost[GetPurchasedProduct(ProductType::Business) - 1]; }
int PlayerInventory::BooksCost() const { return kBooksCost[GetPurchasedProduct(ProductType::Books) - 1]; }

int PlayerInventory::GetPlayerScore() const {
  int worth = playerCash + playerSavings + playerDonations;
  auto* catalogue = ProductsManager::instance();
  // Uses the catalogue's price, not the price paid, and shifts the product number to a zero-based
  // index. Without a catalogue the loop does not run and the result is the money alone.
  for (int c = 0; c < kCategoryCount && catalogue; ++c)
    if (int owned = acquiredProducts[static_cast<size_t>(c)]; owned > 0) worth += catalogue->GetProductCost(c, owned - 1);
  return worth;
}

}  // namespace coinpath
