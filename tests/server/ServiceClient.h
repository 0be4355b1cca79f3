// A test's view of a running coinpath-web: JSON posts to its routes, and the few steps most
// tests begin with (an account, a session with its players, a progress entry).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/JsonRecord.h"
#include "server/HttpCall.h"
#include "server/WebServerProcess.h"

namespace coinpath::test {

// Wraps a server process in calls that post JSON and turn each answer into a parsed reply. The
// Post overloads all end in the one taking text, which adds the device and token headers, sends
// through Call and parses with Read. The step helpers build on Post and chain by ids: a session id
// is needed to create players, and a player id to log progress. They report a refusal as a test
// failure but do not stop the test, returning 0 or an empty value instead.
struct Reply {
  long http = 0;
  Json json;
  std::map<std::string, std::string> headers;
  // False also for a body that is not a JSON object or has no Status, so a test can check it
  // without looking at the body first.
  bool Status() const { return json.is_object() && json.value("Status", false); }
  std::string Message() const { return json.is_object() ? json.value("Message", std::string()) : ""; }
  // Needs a reply that carries a Result, because a const lookup cannot add a missing key. The
  // reference lives only as long as the reply, so keep the reply in a variable when holding on to
  // it.
  const Json& Result() const { return json["Result"]; }
};

class ServiceClient {
 public:
  explicit ServiceClient(std::vector<std::string> flags = {}) : web(std::move(flags)) {}

  // POST of a JSON text to a route under "index.php/"; the device and token go as headers.
  Reply Post(const std::string& route, const std::string& body, const std::string& device = "device-a",
             const std::string& token = "") {
    std::vector<std::string> headers{"Content-Type: application/json"};
    // An empty device or token leaves its header out altogether, which is how tests send requests
    // without a token.
    if (!device.empty()) headers.push_back("Device: " + device);
    if (!token.empty()) headers.push_back("Authorization: Bearer " + token);
    return Read(Call("POST", web.BaseURL() + route, body, headers));
  }
  Reply Post(const std::string& route, const Json& body, const std::string& device = "device-a",
             const std::string& token = "") {
    return Post(route, body.dump(), device, token);
  }
  // Without this overload a string literal would be ambiguous, as it converts equally well to
  // std::string and to Json.
  Reply Post(const std::string& route, const char* body, const std::string& device = "device-a",
             const std::string& token = "") {
    return Post(route, std::string(body), device, token);
  }
  static Reply Read(const HttpAnswer& a) {
    Reply r;
    r.http = a.status;
    // The false turns off exceptions: text that is not JSON gives a discarded value, and the HTTP
    // status can still be checked.
    r.json = Json::parse(a.body, nullptr, false);
    r.headers = a.headers;
    return r;
  }

  struct Account {
    int id = 0;
    std::string token;
  };
  Account SignUp(const std::string& email, const std::string& password = "secret1", const std::string& name = "Lina") {
    Reply r = Post("tamsa/home/create_user", Json{{"playfab_id", "dev"}, {"name", name}, {"email", email},
                                                  {"password", password}, {"language", "english"}, {"version", "v3.0"}});
    EXPECT_TRUE(r.Status()) << r.json.dump();
    if (!r.Status()) return {};
    // The token comes in a response header, not in the body; Call stores header names in lower
    // case, so it is looked up that way.
    return {r.Result()["user_id"].get<int>(), r.headers["session-token"]};
  }
  int StartSession(const std::string& type = "Family", int userId = 0, const std::string& device = "device-a",
                   const std::string& token = "", const std::string& room = "") {
    Reply r = Post("tamsa/home/start_session",
                   Json{{"user_id", userId}, {"room_id", room}, {"type", type}, {"version", "v.1.0"}}, device, token);
    EXPECT_TRUE(r.Status()) << r.json.dump();
    return r.Status() ? r.Result()["session_id"].get<int>() : 0;
  }
  // Registers players (user id per seat; 0 for a family player) and returns their player ids.
  std::vector<int> CreatePlayers(int session, std::vector<int> users, const std::string& device = "device-a",
                                 const std::string& token = "") {
    // The position in the users list becomes the seat number, so {0, 0} registers P0 and P1 at
    // seats 0 and 1.
    Json players = Json::array();
    for (size_t seat = 0; seat < users.size(); ++seat)
      players.push_back(Json{{"session_id", session}, {"user_id", users[seat]}, {"player_no", seat},
                             {"name", "P" + std::to_string(seat)}, {"version", "v.1.0"}, {"image", ""}});
    Reply r = Post("tamsa/home/create_players", Json{{"players", players}}, device, token);
    EXPECT_TRUE(r.Status()) << r.json.dump();
    std::vector<int> ids;
    if (r.Status())
      for (auto& p : r.Result()["players"]) ids.push_back(p["player_id"].get<int>());
    return ids;
  }
  int Progress(int player, const std::string& device = "device-a", const std::string& token = "") {
    Reply r = Post("tamsa/home/log_progress",
                   Json{{"player_id", player}, {"station_id", 3}, {"last_toss", 2}, {"wallet", 150}, {"savings", 20},
                        {"score", 1}},
                   device, token);
    EXPECT_TRUE(r.Status()) << r.json.dump();
    return r.Status() ? r.Result()["progress_id"].get<int>() : 0;
  }
  // Only builds the body of a purchase, with a negative amount for money spent; the caller posts
  // it, so tests can also send mismatched ids.
  static Json Action(int player, int progress, const std::string& type = "Buy") {
    return Json{{"player_id", player}, {"progress_id", progress}, {"type", type}, {"obj_id", 2},
                {"obj_name", "Bike"}, {"obj_category", "Sports"}, {"amount", -120}, {"transaction_account", "Wallet"},
                {"is_opportunity", false}, {"time", 2.5}, {"direction", ""}, {"ping", 0}};
  }

  WebServerProcess web;
};

}  // namespace coinpath::test
