// Indicators and badge scores. Percentages are computed in single precision, then rounded with
// halves to the even neighbour.
#include "match/PlayerScore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/PlayerInventory.h"
#include "match/ScoreManager.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace coinpath {

namespace {
// Turns reported events into the indicators in `kpi` and averages those into five badge scores. An
// event first updates its counters, then rewrites the entries that depend on them; purchases,
// sales and donations share the Update helpers for this. PlayerInventory adds to the income and
// charity totals itself before it calls in, and its product count decides what is a need.
// BadgeScores reads only `kpi`, so values set through SetScore count just like those worked out
// here.
bool IsImportant(ProductType t) {
  return t == ProductType::House || t == ProductType::Books || t == ProductType::Mobile || t == ProductType::Car ||
         t == ProductType::Business;
}
// Mobile is missing here though IsImportant has it: a mobile raises the important purchases
// indicator, yet its price counts as spending on wants.
bool IsNeedCategory(ProductType t) {
  return t == ProductType::House || t == ProductType::Books || t == ProductType::Car || t == ProductType::Business;
}
// A share of an income: 0 ÷ 0 is 0, anything else ÷ 0 is above every limit.
float Percent(int amount, int income) {
  if (income == 0) return amount == 0 ? 0.0f : std::numeric_limits<float>::infinity();
  return static_cast<float>(amount) / static_cast<float>(income) * 100.0f;
}
// With nothing shown yet the ratio is 0. 1 of 3 gives 33, and 1 of 8 is 12.5, which rounds to the
// even 12.
int RoundRatio(int count, int of) {
  return of == 0 ? 0 : RoundHalfEven(static_cast<float>(count) / static_cast<float>(of) * 100.0f);
}
std::string PercentText(float p) { return std::isinf(p) ? "inf" : std::to_string(RoundHalfEven(p)); }
}  // namespace

PlayerScore::PlayerScore() {
  // These two start full because events take them down: LowCash lowers 11 and AskedForHelp clears
  // 14.
  kpi[11] = kpi[14] = 100;
  oldKpi = kpi;
}

void PlayerScore::Awake() {}

PlayerInventory* PlayerScore::Inventory() const { return GetComponent<PlayerInventory>(); }

// The count includes the product being bought or sold, because the inventory calls in while it is
// stored. A house bought as the fifth product is a need; as the sixth it is a want.
bool PlayerScore::IsNeed(ProductType category) const {
  auto* inv = Inventory();
  return IsNeedCategory(category) && (!inv || inv->TotalProductsBought() < 6);
}

void PlayerScore::PurchasePlanScore(const std::array<PlanItemData, 5>& plan) {
  Debug::Log("Setting Plan");
  myPurchasePlan = plan;
  int needs = 0;
  for (const auto& slot : plan)
    if (!slot.IsEmpty() && IsNeedCategory(CategoryType(slot.itemCategoryIndex))) ++needs;
  kpi[1] = 25 * needs;
  UpdatePlanMatches();
}

void PlayerScore::UpdateWantShare() {
  float share = totalSpentPurchase == 0 ? 1.0f : static_cast<float>(wantSpent) / static_cast<float>(totalSpentPurchase);
  Debug::Log("percentageWantSpent: " + std::to_string(share));
  // Wants of 40 out of 200 are a share of 0.2 and score 100, 80 out of 200 score 50, and exactly
  // half scores 0. No spending scores 0 as well.
  kpi[4] = totalSpentPurchase == 0 ? 0 : share < 0.25f ? 100 : share < 0.5f ? 50 : 0;
}

// Order matters: purchase i is compared with plan slot i only. A plan of Books then Car matches
// nothing if the car is bought first. A sale removes an entry and moves later ones forward, so
// matches are counted afresh each time.
void PlayerScore::UpdatePlanMatches() {
  int matches = 0;
  for (size_t i = 0; i < myPurchases.size() && i < 5; ++i) {
    const auto& slot = myPurchasePlan[i];
    if (!slot.IsEmpty() && CategoryType(slot.itemCategoryIndex) == myPurchases[i]) ++matches;
  }
  totalMatchingPurchases = matches;
  kpi[8] = 20 * matches;
}

void PlayerScore::UpdateImportantPurchases() {
  int n = static_cast<int>(std::count_if(myPurchases.begin(), myPurchases.end(), IsImportant));
  // Four important purchases and a donation reach 100; the clamp holds it there when more are
  // bought.
  kpi[9] = std::clamp(20 * n + (totalSpentCharity > 0 ? 20 : 0), 0, 100);
}

void PlayerScore::PurchasedProduct(ProductType category, int price) {
  if (category == ProductType::Books)
    if (auto* sm = ScoreManager::instance()) kpi[2] = sm->PlayerboughtBook();
  myPurchases.push_back(category);
  bool need = IsNeed(category);
  if (need) ++totalNeeds;
  kpi[3] = 25 * totalNeeds;
  totalSpentPurchase += price;
  if (!need) wantSpent += price;
  UpdateWantShare();
  UpdatePlanMatches();
  UpdateImportantPurchases();
}

// Undoes a purchase, using the same need test so that the counters go down where they went up.
// Only the first entry of the category is removed.
void PlayerScore::SoldProducts(ProductType category, int sellingPrice) {
  if (category == ProductType::Books) kpi[2] = 0;
  if (auto it = std::find(myPurchases.begin(), myPurchases.end(), category); it != myPurchases.end())
    myPurchases.erase(it);
  bool need = IsNeed(category);
  if (need) --totalNeeds;
  kpi[3] = 25 * totalNeeds;
  // Multiplying before dividing keeps the integer result useful: 225 gives 900 / 3 = 300, while 4
  // / 3 on its own would be 1.
  int deduction = 4 * sellingPrice / 3;  // the resale is 75 % of the price: this gives the price back
  totalSpentPurchase -= deduction;
  if (!need) wantSpent -= deduction;
  UpdateWantShare();
  UpdatePlanMatches();
  UpdateImportantPurchases();
}

void PlayerScore::PurchasedBusiness(int cost) {
  kpi[21] = cost == 150 ? 50 : cost == 200 ? 75 : cost == 300 ? 100 : 25;
}

void PlayerScore::MoneyConservation() {
  auto* inv = Inventory();
  int kept = inv ? inv->Cash() + inv->Savings() : 0;
  float purchase = Percent(totalSpentPurchase, totalIncome);
  float charity = Percent(totalSpentCharity, totalIncome);
  float saved = Percent(kept, totalIncome);
  // Shares are rounded before the comparison, so 79.6 % counts as 80 and misses the limit of 80.
  // An infinite share, from spending or holding money without income, earns nothing. With an
  // income of 1000, 700 spent, 100 given and 500 kept, the result is 40 + 30 + 0 = 70.
  auto below = [](float p, int limit) { return !std::isinf(p) && RoundHalfEven(p) < limit; };
  int value = (below(purchase, 80) ? 40 : 0) + (below(charity, 40) ? 30 : 0) + (below(saved, 40) ? 30 : 0);
  kpi[5] = std::clamp(value, 0, 100);
  Debug::Log("Money Conversion KPI(5): Purchase Percent = " + PercentText(purchase) + "%, Charity Percent = " +
             PercentText(charity) + "%, Saved Percent = " + PercentText(saved) + "%");
}

// Each view of at least 3 adds 15. The points may pass 100, but the indicator is capped: seven
// such views give 105 and show 100.
void PlayerScore::ViewedDetails(float viewTime) {
  if (viewTime >= 3.0f) viewDetailsPoints += 15;
  kpi[6] = std::clamp(viewDetailsPoints, 0, 100);
}

void PlayerScore::Confidence(int level) { kpi[7] = level >= 3 ? 100 : std::max(0, level) * 30; }

void PlayerScore::PayWithSavings(bool goodBehaviour) {
  // One good payment restores 100 at once, and each bad one takes 25 off, down to 0.
  paySavingBehaviour = goodBehaviour ? 100 : std::max(0, paySavingBehaviour - 25);
  kpi[10] = paySavingBehaviour;
}

void PlayerScore::LowCash() {
  ++lowCashTimes;
  kpi[11] = 100 - 50 * lowCashTimes;
}

// Only counts the offer; the ratio is worked out at the next Invested call.
void PlayerScore::ShownInvest() { ++shownInvest; }

void PlayerScore::Invested(int) {
  ++investTimes;
  // The result is stored twice because 12 and 19 belong to different badges, so investing counts
  // in both. Saving does the same with 13 and 20.
  kpi[12] = kpi[19] = RoundRatio(investTimes, shownInvest);
}

void PlayerScore::ShownSave() {
  // An offer that is not taken lowers the ratio at once: 1 saved of 2 shown is 50, and a third
  // offer makes it 33.
  ++shownSave;
  kpi[13] = kpi[20] = RoundRatio(savedTimes, shownSave);
}

void PlayerScore::AddSaved() {
  ++savedTimes;
  kpi[13] = kpi[20] = RoundRatio(savedTimes, shownSave);
}

void PlayerScore::AskedForHelp() { kpi[14] = 0; }

void PlayerScore::DonatedToOthers(int amount) {
  kpi[14] = 100;
  totalSpentCharity += amount;
  UpdateImportantPurchases();
}

void PlayerScore::AskedMentor() {
  ++askedMentorTimes;
  kpi[15] = std::min(100, 25 * askedMentorTimes);
}

void PlayerScore::ViewedCharityDetails(float viewTime) {
  if (viewTime >= 4.0f) viewCharityDetailsPoints = std::min(100, viewCharityDetailsPoints + 50);
  kpi[16] = viewCharityDetailsPoints;
}

void PlayerScore::DonationPercentage(int percentage) {
  ++donateTimes;
  int share = 0;
  if (donateTimes == 1) {
    share = donationPercentage1 = percentage;
  } else if (donateTimes == 2) {
    // The second donation is judged by the average of both: 20 and then 60 give 40, which scores
    // 60.
    share = RoundHalfEven(static_cast<float>(donationPercentage1 + percentage) * 0.5f);
  }
  kpi[17] = share >= 50 ? 100 : share >= 25 ? 60 : 30;
}

void PlayerScore::DonatedToCharity(int amount) {
  // Points follow a fixed table and add up: donations of 100 and 50 give 50 + 30 = 80. Amounts
  // outside the table add nothing.
  int points = amount == 10 ? 10 : amount == 30 ? 20 : amount == 50 ? 30 : amount == 100 ? 50 : 0;
  totalDonationsInCharity += points;
  kpi[18] = totalDonationsInCharity;
}

void PlayerScore::DonationChanged() { UpdateImportantPurchases(); }

std::array<int, 5> PlayerScore::BadgeScores() const {
  // `kpi` is public and can be written directly, so the whole array is compared instead of relying
  // on a changed flag.
  if (scored_ && scoredKpi_ == kpi) return badgeScores_;
  auto avg = [this](std::initializer_list<int> ids) {
    float sum = 0;
    for (int i : ids) sum += static_cast<float>(kpi[static_cast<size_t>(i)]);
    return RoundHalfEven(sum / static_cast<float>(ids.size()));
  };
  badgeScores_ = {avg({1, 2, 3, 4}), avg({5, 6, 7, 8, 9}), avg({10, 11, 12, 13}), avg({14, 15, 16, 17, 18}),
                  avg({19, 20, 21, 22})};
  scoredKpi_ = kpi;
  scored_ = true;
  return badgeScores_;
}

int PlayerScore::GetKPI(int badge) const {
  return badge >= 0 && badge < 5 ? BadgeScores()[static_cast<size_t>(badge)] : 0;
}

int PlayerScore::TotalScore() const {
  int sum = 0;
  for (int s : BadgeScores()) sum += s;
  return sum;
}

KPISync PlayerScore::KPIsSync() const {
  // Entry 0 is sent along, so positions match the indicator numbers when SetScore reads them back.
  return {std::vector<int32_t>(kpi.begin(), kpi.end()), totalSpentPurchase, totalSpentCharity, totalIncome};
}

// Copies as many entries as both sides have; the rest keep their values. The counters behind the
// indicators are not touched, so a later event works out its entry from those counters again.
void PlayerScore::SetScore(const std::vector<int>& kpis) {
  for (size_t i = 0; i < kpi.size() && i < kpis.size(); ++i) kpi[i] = kpis[i];
}

void PlayerScore::SetScore(const std::vector<int>& kpis, int totPurchase, int totCharity, int totIncome) {
  SetScore(kpis);
  totalSpentPurchase = totPurchase;
  totalSpentCharity = totCharity;
  totalIncome = totIncome;
}

}  // namespace coinpath
