// The progress cycle of a turn and the other logs. An action waits (one routine per action, no
// limit) until its turn's progress entry has an id from the service, and then carries that id.
#include "service/LogAPIs.h"

#include <cctype>

#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "protocol/LogRecords.h"
#include "service/API_Handler.h"
#include "service/MultiplayerStatus.h"
#include "service/Reply.h"
#include "service/SessionAPIs.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {

// Sends the logs of a person's turn and ties its actions to the turn's progress entry. LogProgress
// posts the entry, and the accepted answer stores currProgressID and raises progressIdUpdated.
// LogAction sends at once when that flag is up; otherwise it hands its arguments to
// WaitForProgressID, which calls it again later. LogEndProgress lowers the flag, so the next
// turn's actions wait for a new id. Where a seat must be allowed to send, an online match asks
// CanSendAPI about seat 0 instead of the match seat.
bool OnlineMatch() {
  GameManager* gm = GameManager::instance();
  return gm && gm->isOnline;
}

bool IsBlank(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isspace(c)) return false;
  return true;
}

void Event(const std::string& name) { FirebaseManager::LogEvent(name); }

}  // namespace

LogAPIs* LogAPIs::instance() { return InstanceOf<LogAPIs>(); }

void LogAPIs::LogProgress(int steps, int cellID, std::string cellName, int playerNum) {
  // Raised ahead of the handler check, so the station event is logged even when no progress entry
  // can be sent.
  Event("progress_station_" + std::to_string(cellID) + "_" + cellName);
  if (!handler_ || !handler_->CanSendAPI(OnlineMatch() ? 0 : playerNum)) return;
  LogProgressRequest request;
  request.player_id = handler_->GetPlayerID();
  request.station_id = cellID;
  request.last_toss = steps;
  // Without a match or a current inventory, the wallet, savings and score keep the request's
  // defaults.
  if (GameManager* gm = GameManager::instance())
    if (PlayerInventory* inventory = gm->CurrentPlayerInventory()) {
      request.wallet = inventory->Cash();
      request.savings = inventory->Savings();
      request.score = inventory->TotalProductsBought();
    }
  handler_->Post(
      request, url + "log_progress",
      [this](std::string text) {
        // An answer that is not accepted leaves the flag as it was, so waiting actions go on
        // waiting until a later entry is accepted.
        if (auto reply = ReadAccepted<LogProgressResponse>(text)) {
          currProgressID = reply->Result.progress_id;
          progressIdUpdated = true;
        }
      },
      {});
}

void LogAPIs::LogEndProgress(std::array<int, 5> scores) {
  // Only the flag is lowered. The id stays, because the request below and LogProfitLoss still need
  // to name this turn's entry.
  progressIdUpdated = false;
  if (!handler_) return;
  LogEndProgressRequest request{currProgressID, scores[0], scores[1], scores[2], scores[3], scores[4]};
  handler_->Post(request, url + "end_progress", {}, {});
}

void LogAPIs::LogAction(int playerNum, std::string stationType, int amount, AccountType accountType,
                        float decisionTime, int objID, std::string objCategory, std::string objName,
                        bool isOppurtunity, std::string dir, std::function<void(bool)> callback) {
  if (!handler_) return;
  if (OnlineMatch()) playerNum = 0;
  if (!handler_->CanSendAPI(playerNum)) {
    Debug::LogWarning("Cannot send API");
    return;
  }
  ActionArgs args{playerNum, std::move(stationType), amount, accountType, decisionTime, objID,
                  std::move(objCategory), std::move(objName), isOppurtunity, std::move(dir), std::move(callback)};
  // The wait branch comes before the request is built and the events are raised, so an action that
  // had to wait raises its analytics events once, on its second pass.
  if (!progressIdUpdated) {
    Debug::Log("!progressIdUpdated");
    handler_->StartRoutine(WaitForProgressID(std::move(args)));
    return;
  }
  LogActionRequest request;
  request.player_id = handler_->GetPlayerID();
  request.progress_id = currProgressID;
  request.type = args.stationType;
  request.obj_id = args.objID;
  request.obj_name = args.objName;
  request.obj_category = args.objCategory;
  request.amount = args.amount;
  request.transaction_account = std::string(ToString(args.accountType));
  request.is_opportunity = args.isOppurtunity;
  request.time = args.decisionTime;
  request.direction = args.dir;
  request.ping = MultiplayerStatus::CurrentPing();
  logActionCallback = std::move(args.callback);
  RaiseActionEvents(args);
  handler_->Post(
      request, url + "log_action",
      [this](std::string text) {
        if (logActionCallback) logActionCallback(ReadAccepted<LogActionResponse>(text).has_value());
      },
      [this](std::string) {
        if (logActionCallback) logActionCallback(false);
      });
}

Routine LogAPIs::WaitForProgressID(ActionArgs args) {
  Debug::Log("ProgressID is not ready!!!");
  while (!progressIdUpdated) co_await NextFrame();
  Debug::Log("ProgressID is NOW ready!!!");
  // This second pass repeats the checks of LogAction, so the action is still dropped if CanSendAPI
  // no longer accepts the seat.
  LogAction(args.playerNum, std::move(args.stationType), args.amount, args.accountType, args.decisionTime, args.objID,
            std::move(args.objCategory), std::move(args.objName), args.isOppurtunity, std::move(args.dir),
            std::move(args.callback));
}

void LogAPIs::RaiseActionEvents(const ActionArgs& a) {
  const std::string type = a.stationType;
  const std::string base = "action_" + type;
  // Three events from general to particular: prefix "action_Luck", category "A" and id 7 give
  // "action_Luck", "action_Luck_A" and "action_Luck_A_7".
  auto luck = [&](const std::string& prefix) {
    Event(prefix);
    Event(prefix + "_" + a.objCategory);
    Event(prefix + "_" + a.objCategory + "_" + std::to_string(a.objID));
  };
  // Viewing an item is still posted to the service by LogAction; it just raises no analytics
  // event.
  if (type == "ViewItemInfo") return;
  if (type == "Buy") {
    Event(base);
    Event(base + "_" + a.objCategory);
    Event(base + "_" + a.objName);
  } else if (type == "SellItem") {
    Event(base);
    Event(base + "_" + a.objCategory);
  } else if (type == "Luck") {
    luck(base);
  } else if (type == "Charity Work" || type == "SendHelp") {
    Event(base);
    // The sign is turned for the event name: an amount of -50 under "SendHelp" gives
    // "action_SendHelp_50".
    Event(base + "_" + std::to_string(-a.amount));
  } else if (type == "Switch") {
    Event(base);
    Event(base + "_" + a.dir);
  } else if (type == "HoldMoney") {
    // Held money counts as a luck event as well, so the three luck names are raised before its
    // own.
    luck("action_Luck");
    Event(base);
  } else {
    Event(base);
  }
}

void LogAPIs::LogProfitLoss(int _house, int _car, int _mobile, int _business, int _charity, int _books, int _total) {
  if (!handler_) return;
  // The values go in by position, with the car before the house and the books before the business,
  // unlike the parameters above. All are integers, so a swapped pair would still compile.
  LogProfitLossRequest request{currProgressID, _car, _house, _mobile, _books, _business, _charity, _total};
  handler_->Post(request, url + "log_pl", {}, {});
}

void LogAPIs::LogPurchasePlan(int playerNum, std::span<const PlanItemData> pplan) {
  if (!handler_) return;
  if (OnlineMatch()) playerNum = 0;
  if (!handler_->CanSendAPI(playerNum)) return;
  // currPlayers is read here without a check of its own, so this line has to stay after
  // CanSendAPI.
  const int playerID = (*handler_->SessionAPIs().currPlayers)[static_cast<size_t>(playerNum)].player_id;
  LogPurchasePlanRequest request;
  int count = 0;
  for (const PlanItemData& slot : pplan) {
    if (IsBlank(slot.itemName)) {
      // A blank slot is sent as an empty item rather than skipped, so the request keeps one item
      // per slot in the plan's order.
      request.items.push_back({playerID, 0, "", ""});
    } else {
      request.items.push_back({playerID, slot.itemIndex, slot.itemName, slot.itemType});
      ++count;
    }
  }
  // Two filled slots raise "purchase_plan" and "purchase_plan_2_products"; an empty plan raises
  // just "purchase_plan_0_products".
  if (count > 0) Event("purchase_plan");
  Event("purchase_plan_" + std::to_string(count) + "_products");
  handler_->Post(request, url + "log_plan", {}, {});
}

void LogAPIs::LogConfidence(int playerNum, ConfidenceLevel confidenceLevel) {
  if (!handler_) return;
  if (!handler_->CanSendAPI(OnlineMatch() ? 0 : playerNum)) return;
  const std::string level(ToString(confidenceLevel));
  Event("confidence_" + level);
  handler_->Post(LogConfidenceRequest{handler_->GetPlayerID(), level}, url + "log_confidance",
                 {}, {});
}

}  // namespace coinpath
