// Score counters. The indicators and badge scores are computed from these counters.
#include "match/PlayerScore.h"

namespace coinpath {

void PlayerScore::LowCash() { ++lowCashTimes; }
void PlayerScore::PurchasedProduct(ProductType, int price) { totalSpentPurchase += price; }
void PlayerScore::SoldProducts(ProductType, int price) { totalSpentPurchase -= price; }
void PlayerScore::PurchasedBusiness(int) {}
void PlayerScore::DonationChanged() {}
std::array<int, 5> PlayerScore::BadgeScores() const { return {0, 0, 0, 0, 0}; }
int PlayerScore::TotalScore() const {
  int sum = 0;
  for (int s : BadgeScores()) sum += s;
  return sum;
}

}  // namespace coinpath
