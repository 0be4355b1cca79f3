// Progress and action logs of a human player's turns, sent to the web service: the progress entry
// when the token stops, the actions of the turn (each waits for that entry's id), the turn's end
// with the badge scores, the bills square's detail, purchase plans and confidence answers. Most
// logs also raise analytics events.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "match/ContentRecords.h"
#include "match/Enums.h"
#include "platform/Routine.h"

namespace coinpath {

class API_Handler;

class LogAPIs {
 public:
  LogAPIs() = default;
  explicit LogAPIs(API_Handler* handler) : handler_(handler) {}
  virtual ~LogAPIs() = default;
  // The current App's log client; null when the app runs without one (a match opened directly).
  static LogAPIs* instance();

  virtual void LogAction(int playerNum, std::string stationType, int amount, AccountType accountType,
                         float decisionTime, int objID, std::string objCategory, std::string objName,
                         bool isOppurtunity = false, std::string dir = "",
                         std::function<void(bool)> callback = {});
  virtual void LogEndProgress(std::array<int, 5> scores);
  virtual void LogProgress(int steps, int cellID, std::string cellName, int playerNum);
  virtual void LogProfitLoss(int _house, int _car, int _mobile, int _business, int _charity, int _books, int _total);
  virtual void LogPurchasePlan(int playerNum, std::span<const PlanItemData> pplan);
  virtual void LogConfidence(int playerNum, ConfidenceLevel confidenceLevel);

  std::string url = "tamsa/home/";
  int currProgressID = 0;
  bool progressIdUpdated = false;
  std::function<void(bool)> logActionCallback;

 private:
  struct ActionArgs {
    int playerNum;
    std::string stationType;
    int amount;
    AccountType accountType;
    float decisionTime;
    int objID;
    std::string objCategory;
    std::string objName;
    bool isOppurtunity;
    std::string dir;
    std::function<void(bool)> callback;
  };
  Routine WaitForProgressID(ActionArgs args);
  static void RaiseActionEvents(const ActionArgs& a);

  API_Handler* handler_ = nullptr;
};

}  // namespace coinpath
