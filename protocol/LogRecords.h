// Progress-log records of the web service: a human player's turn (progress entry, its actions and
// its end with the badge scores), the bills square's detail, purchase plans and confidence answers.
// Keys keep the service's own spelling ("car_expence", "bussniess_profit", "confidance").
#pragma once

#include <string>
#include <vector>

#include "protocol/WebEnvelope.h"

namespace coinpath {

// Defines the bodies exchanged while one turn is logged, as plain structs whose Fields() tuples
// drive ToJson and FromJson. A LogProgressRequest opens the entry and its response returns a
// progress_id; the action, profit-and-loss and end requests carry a progress_id of their own to
// name the entry they belong to, so the opening answer has to arrive before they can be filled.
// Plans and confidence answers carry a player_id instead. A member left out of Fields() still
// compiles but is neither written nor read.
struct LogProgressRequest {
  int32_t player_id = 0;
  int32_t station_id = 0;
  int32_t last_toss = 0;
  int32_t wallet = 0;
  int32_t savings = 0;
  int32_t score = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("player_id", &LogProgressRequest::player_id),
                      Field("station_id", &LogProgressRequest::station_id),
                      Field("last_toss", &LogProgressRequest::last_toss), Field("wallet", &LogProgressRequest::wallet),
                      Field("savings", &LogProgressRequest::savings), Field("score", &LogProgressRequest::score)};
  }
};

struct LogProgressResult {
  // Stays 0 when the answer omits the key or sends null, because reading leaves the member
  // untouched in both cases.
  int32_t progress_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("progress_id", &LogProgressResult::progress_id)}; }
};
using LogProgressResponse = WebResponse<LogProgressResult>;

// Closes an entry: progress_id selects it and the five badge values travel in the same body. Each
// is read as int32_t, so 3 and 3.0 are both accepted, while "3" in quotes is refused with the
// field's path.
struct LogEndProgressRequest {
  int32_t progress_id = 0;
  int32_t priorities_badge = 0;
  int32_t purchase_plans_badge = 0;
  int32_t saving_badge = 0;
  int32_t donations_badge = 0;
  int32_t income_sources_badge = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("progress_id", &LogEndProgressRequest::progress_id),
                      Field("priorities_badge", &LogEndProgressRequest::priorities_badge),
                      Field("purchase_plans_badge", &LogEndProgressRequest::purchase_plans_badge),
                      Field("saving_badge", &LogEndProgressRequest::saving_badge),
                      Field("donations_badge", &LogEndProgressRequest::donations_badge),
                      Field("income_sources_badge", &LogEndProgressRequest::income_sources_badge)};
  }
};

struct LogActionRequest {
  int32_t player_id = 0;
  int32_t progress_id = 0;
  std::string type;
  // Starts at -1 rather than 0, so a body without this key reads differently from one that sends
  // object 0.
  int32_t obj_id = -1;
  std::string obj_name;
  std::string obj_category;
  int32_t amount = 0;
  std::string transaction_account;
  // Has to be a JSON true or false; 0 or 1 is refused by FromJson.
  bool is_opportunity = false;
  // Written in the shortest decimal form that gives the same float back, so 0.1f goes out as 0.1
  // and not as 0.10000000149.
  float time = 0;
  std::string direction;
  int32_t ping = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("player_id", &LogActionRequest::player_id),
                      Field("progress_id", &LogActionRequest::progress_id), Field("type", &LogActionRequest::type),
                      Field("obj_id", &LogActionRequest::obj_id), Field("obj_name", &LogActionRequest::obj_name),
                      Field("obj_category", &LogActionRequest::obj_category), Field("amount", &LogActionRequest::amount),
                      Field("transaction_account", &LogActionRequest::transaction_account),
                      Field("is_opportunity", &LogActionRequest::is_opportunity), Field("time", &LogActionRequest::time),
                      Field("direction", &LogActionRequest::direction), Field("ping", &LogActionRequest::ping)};
  }
};

struct LogProfitLossRequest {
  int32_t progress_id = 0;
  int32_t car_expence = 0;
  int32_t house_expence = 0;
  int32_t phone_expence = 0;
  int32_t books_profit = 0;
  int32_t bussniess_profit = 0;
  int32_t charity_profit = 0;
  // Carried as its own value: nothing here derives it from the six amounts above, so the sender
  // has to fill it. Being signed, it can also hold a net loss.
  int32_t total = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("progress_id", &LogProfitLossRequest::progress_id),
                      Field("car_expence", &LogProfitLossRequest::car_expence),
                      Field("house_expence", &LogProfitLossRequest::house_expence),
                      Field("phone_expence", &LogProfitLossRequest::phone_expence),
                      Field("books_profit", &LogProfitLossRequest::books_profit),
                      Field("bussniess_profit", &LogProfitLossRequest::bussniess_profit),
                      Field("charity_profit", &LogProfitLossRequest::charity_profit),
                      Field("total", &LogProfitLossRequest::total)};
  }
};

// Has its own player_id because the enclosing request holds nothing but the list. Reading builds
// every item from these defaults, so a key missing in one item gives 0 or "" and never a value
// from a neighbouring item.
struct PlanItem {
  int32_t player_id = 0;
  int32_t item_id = 0;
  std::string item_name;
  std::string item_category;
  static constexpr auto Fields() {
    return std::tuple{Field("player_id", &PlanItem::player_id), Field("item_id", &PlanItem::item_id),
                      Field("item_name", &PlanItem::item_name), Field("item_category", &PlanItem::item_category)};
  }
};

struct LogPurchasePlanRequest {
  // Replaced as a whole once every element has been read; a bad item_id in the third one is
  // reported as "items[2].item_id". An empty array clears the list, whereas null leaves it as it
  // was.
  std::vector<PlanItem> items;
  static constexpr auto Fields() { return std::tuple{Field("items", &LogPurchasePlanRequest::items)}; }
};

struct LogConfidenceRequest {
  int32_t player_id = 0;
  std::string confidance;
  static constexpr auto Fields() {
    return std::tuple{Field("player_id", &LogConfidenceRequest::player_id),
                      Field("confidance", &LogConfidenceRequest::confidance)};
  }
};

// "end_progress", "log_action", "log_pl", "log_plan" and "log_confidance" answer with nothing.
using LogEndProgressResponse = WebResponse<EmptyResult>;
using LogActionResponse = WebResponse<EmptyResult>;
using LogProfitLossResponse = WebResponse<EmptyResult>;
using LogPurchasePlanResponse = WebResponse<EmptyResult>;
using LogConfidenceResponse = WebResponse<EmptyResult>;

}  // namespace coinpath
