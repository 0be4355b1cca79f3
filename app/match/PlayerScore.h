// A player's score record: the counters that money movements and decisions update, and the five
// badge scores built from them.
#pragma once

#include <array>

#include "match/Enums.h"
#include "platform/Component.h"

namespace coinpath {

class PlayerScore : public Component {
 public:
  // Event entry points used by the accounts.
  void LowCash();
  void PurchasedProduct(ProductType category, int price);
  void SoldProducts(ProductType category, int price);
  void PurchasedBusiness(int cost);
  // Recomputes the expenses-and-income indicator after a donation.
  void DonationChanged();

  std::array<int, 5> BadgeScores() const;
  int TotalScore() const;

  int totalIncome = 0;
  int totalSpentPurchase = 0;
  int totalSpentCharity = 0;
  int lowCashTimes = 0;
  bool showScore = false;
};

}  // namespace coinpath
