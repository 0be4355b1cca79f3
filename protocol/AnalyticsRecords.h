// The analytics batch the game's analytics client sends to the web service: events it raised and
// error lines forwarded as crash reports, each with the time it was raised on the device.
#pragma once

#include <string>
#include <vector>

#include "protocol/WebEnvelope.h"

namespace coinpath {

struct AnalyticsEntry {
  std::string kind;  // "event", "crash" or "user"
  std::string name;  // the event name; for "user" the property set ("user_id", "sign_up_method")
  std::string text;  // a crash report's text, a user property's value; "" for an event
  int64_t time = 0;  // milliseconds since 1970 on the device's clock
  static constexpr auto Fields() {
    return std::tuple{Field("kind", &AnalyticsEntry::kind), Field("name", &AnalyticsEntry::name),
                      Field("text", &AnalyticsEntry::text), Field("time", &AnalyticsEntry::time)};
  }
};

struct AnalyticsBatchRequest {
  int32_t user_id = 0;
  std::string version;
  std::vector<AnalyticsEntry> entries;
  static constexpr auto Fields() {
    return std::tuple{Field("user_id", &AnalyticsBatchRequest::user_id),
                      Field("version", &AnalyticsBatchRequest::version),
                      Field("entries", &AnalyticsBatchRequest::entries)};
  }
};

struct AnalyticsBatchResult {
  int32_t accepted = 0;
  static constexpr auto Fields() { return std::tuple{Field("accepted", &AnalyticsBatchResult::accepted)}; }
};
using AnalyticsBatchResponse = WebResponse<AnalyticsBatchResult>;

namespace routes {
inline constexpr const char* kAnalyticsBatch = "batch";
}

}  // namespace coinpath
