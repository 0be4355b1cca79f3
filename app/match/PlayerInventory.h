// A player's money accounts (wallet and savings), charity total and owned products. Every money
// movement of a match ends here; paying more than one account holds drains it and takes the rest
// from the other.
#pragma once

#include <vector>

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class PlayerScript;
class PlayerScore;

class PlayerInventory : public Component {
 public:
  int Cash() const { return playerCash; }
  int Savings() const { return playerSavings; }
  int TotalDonations() const { return playerDonations; }
  int TotalMoney() const { return playerCash + playerSavings; }
  const std::vector<int>& AcquiredProducts() const { return acquiredProducts; }
  const std::vector<int>& AcquiredProductsPrices() const { return acquiredProductsPrices; }
  // Counts the changes of the products owned made through PurchasedProduct, SellProduct and
  // SyncInventory, so an observer can tell that nothing changed with one look.
  unsigned ProductChanges() const { return productChanges_; }
  int MyPlayerID() const { return myPlayerID; }
  int TotalProductsBought() const;
  int TotalImportantProducts() const;
  int GetPurchasedProduct(ProductType type) const;
  int GetPurchasedProduct(int category) const;
  int GetPurchasedProductPrice(ProductType type) const;
  int GetPurchasedProductPrice(int category) const;
  std::vector<bool> CategoriesAquiredArray() const;
  // Business income and books amount of the owned product; only valid when one is owned.
  int BusinessCost() const;
  int BooksCost() const;
  // Net worth: catalogue prices of owned products plus cash, savings and donations.
  int GetPlayerScore() const;

  virtual void PayCash(int money);
  virtual void ReceiveCash(int money);
  virtual void PaySavings(int money);
  virtual void ReceiveSavings(int money);
  virtual void GaveDonation(int money);
  // `category` is the category index, `productIndex` the product number 1 to 4.
  virtual void PurchasedProduct(int category, int productIndex, int cost);
  virtual void SellProduct(int category, int sellingPrice, float decisionTime);
  void SyncInventory(int cash, int savings, int donations, std::vector<int> purchasedProducts, std::vector<int> ppPrices);

  // Called by the seat when it is set up.
  void Bind(PlayerScript* owner);

  int playerCash = 0;
  int playerSavings = 0;
  int playerDonations = 0;
  std::vector<int> acquiredProducts = std::vector<int>(10, 0);
  std::vector<int> acquiredProductsPrices = std::vector<int>(10, 0);
  int myPlayerID = 0;
  PlayerScript* playerScript = nullptr;

 protected:
  void Awake() override;
  PlayerScore* Score() const;
  bool IsPerson() const;
  void NotifyMoney();
  void LogShortfall(const char* type, int amount, AccountType account);

 private:
  unsigned productChanges_ = 0;
};

}  // namespace coinpath
