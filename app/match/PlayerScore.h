// A player's 22 money-behaviour indicators, the counters behind them and the five badge scores
// built from them. Windows and the accounts report events; the score never moves money.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Component.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

class PlayerInventory;
class PlayerScript;

// One player's score state as it travels to other devices.
struct KPISync {
  std::vector<int32_t> kpis;
  int32_t totalPurchase = 0;
  int32_t totalCharity = 0;
  int32_t totalIncome = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("kpis", &KPISync::kpis), Field("totalPurchase", &KPISync::totalPurchase),
                      Field("totalCharity", &KPISync::totalCharity), Field("totalIncome", &KPISync::totalIncome)};
  }
};

class PlayerScore : public Component {
 public:
  static constexpr int kKpiCount = 23;  // entry 0 unused; 1 to 22 are the indicators

  PlayerScore();

  // --- events ---
  void PurchasePlanScore(const std::array<PlanItemData, 5>& plan);
  void PurchasedProduct(ProductType category, int price);
  void SoldProducts(ProductType category, int sellingPrice);
  void PurchasedBusiness(int cost);
  void MoneyConservation();
  void ViewedDetails(float viewTime);
  void Confidence(int level);
  void PayWithSavings(bool goodBehaviour);
  void LowCash();
  void ShownInvest();
  void Invested(int amount);
  void ShownSave();
  void AddSaved();
  void AskedForHelp();
  void DonatedToOthers(int amount);
  void AskedMentor();
  void ViewedCharityDetails(float viewTime);
  void DonationPercentage(int percentage);
  void DonatedToCharity(int amount);
  // A donation through the accounts: the charity total and the indicator that counts it.
  void DonationChanged();

  // --- reading ---
  int GetKPI(int badge) const;
  // The five badge scores (averages of the indicators), worked out again only when `kpi` changed.
  std::array<int, 5> BadgeScores() const;
  int TotalScore() const;
  const std::array<int, kKpiCount>& KPIs() const { return kpi; }
  int TotalSpentOnPurchase() const { return totalSpentPurchase; }
  int TotalSpentOnCharity() const { return totalSpentCharity; }
  int TotalIncome() const { return totalIncome; }
  KPISync KPIsSync() const;
  void SetScore(const std::vector<int>& kpis, int totPurchase, int totCharity, int totIncome);
  void SetScore(const std::vector<int>& kpis);
  void ResetColor() { oldKpi = kpi; }

  std::array<int, kKpiCount> kpi{};
  std::array<int, kKpiCount> oldKpi{};
  int totalIncome = 0;
  int totalSpentPurchase = 0;
  int wantSpent = 0;
  int totalSpentCharity = 0;
  int totalNeeds = 0;
  int totalDonationsInCharity = 0;
  int lowCashTimes = 0;
  int shownSave = 0, savedTimes = 0;
  int shownInvest = 0, investTimes = 0;
  int askedMentorTimes = 0;
  int donateTimes = 0, donationPercentage1 = 0;
  int paySavingBehaviour = 0;
  int viewDetailsPoints = 0, viewCharityDetailsPoints = 0;
  int totalMatchingPurchases = 0;
  std::array<PlanItemData, 5> myPurchasePlan{};
  std::vector<ProductType> myPurchases;
  std::string playerName;
  bool showScore = false;

 protected:
  void Awake() override;

 private:
  bool IsNeed(ProductType category) const;
  void UpdateWantShare();
  void UpdatePlanMatches();
  void UpdateImportantPurchases();
  PlayerInventory* Inventory() const;

  // The indicators BadgeScores last worked from, and what it found.
  mutable std::array<int, kKpiCount> scoredKpi_{};
  mutable std::array<int, 5> badgeScores_{};
  mutable bool scored_ = false;
};

}  // namespace coinpath
