// Every body from outside is checked before anything is stored: a bad request gets the envelope
// with "Status" false and a message naming the reason, and changes nothing.
#include <gtest/gtest.h>

#include "server/ServiceClient.h"

namespace coinpath::test {
namespace {

// Sends a table of bad requests to a running service and compares the HTTP status, the envelope
// and part of the message for each. Row counts taken before and after show whether a refused
// request still stored something. The action lambda starts from a complete log action and changes
// one key, so that the refusal can be put down to that key. The second test covers the request
// around the body: device header, method and size.
struct BadCase {
  const char* route;
  // Owns its text, because action() returns a temporary string that a plain pointer would not keep
  // alive.
  std::string body;
  long http;
  const char* reason;  // a part of the message
};

TEST(ServiceValidation, BadRequestsAreRefusedWithTheirReasonAndChangeNothing) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  // The actions refer to a real player and progress entry; otherwise a missing entry could be the
  // reason for a refusal instead of the changed key.
  int session = s.StartSession();
  int player = s.CreatePlayers(session, {0})[0];
  int progress = s.Progress(player);
  auto action = [&](const char* key, Json value) {
    Json a = ServiceClient::Action(player, progress);
    a[key] = std::move(value);
    return a.dump();
  };
  // Counted after the set-up, so that rows it stores are not blamed on a bad request.
  const long long actionsBefore = s.web.Count("action_logs");
  const long long sessionsBefore = s.web.Count("play_sessions");
  const long long usersBefore = s.web.Count("users");

  // An amount of 3000000000 is a valid JSON number but exceeds 2147483647, the largest 32-bit int,
  // so it must be refused and not wrapped. The literal "a\x01" "b" is split because \x01b would be
  // read as one longer escape. Progress 999999 is well formed and fails only when it is looked up,
  // hence 200 where malformed bodies get 400.
  const BadCase cases[] = {
      {"tamsa/home/log_action", "{not json", 400, "not valid JSON"},
      {"tamsa/home/log_action", "[1,2]", 400, "must be a JSON object"},
      {"tamsa/home/log_action", R"({"player_id":1})", 400, "missing key 'progress_id'"},
      {"tamsa/home/log_action", action("amount", "ten"), 400, "amount: expected a number, got string"},
      {"tamsa/home/log_action", action("amount", 3000000000LL), 400, "amount: number out of range"},
      {"tamsa/home/log_action", action("transaction_account", "Pocket"), 400, "transaction_account"},
      {"tamsa/home/log_action", action("direction", "Up"), 400, "direction"},
      {"tamsa/home/log_action", action("time", -1), 400, "time"},
      {"tamsa/home/log_action", action("type", ""), 400, "type: must not be empty"},
      {"tamsa/home/log_action", action("obj_name", std::string(300, 'x')), 400, "obj_name: longer than"},
      {"tamsa/home/log_action", action("obj_name", "a\x01" "b"), 400, "control character"},
      {"tamsa/home/log_action", action("progress_id", 999999), 200, "no progress entry"},
      {"tamsa/home/start_session", R"({"user_id":0,"room_id":"","type":"Solo","version":"v"})", 400, "type"},
      {"tamsa/home/create_players", R"({"players":[]})", 400, "one to four players"},
      {"tamsa/home/create_players",
       R"({"players":[{"session_id":1,"user_id":0,"player_no":7,"name":"A","version":"v","image":""}]})", 400,
       "player_no"},
      {"tamsa/home/create_players",
       R"({"players":[{"session_id":1,"user_id":0,"player_no":0,"name":"A","version":"v","image":"bm90IGEgcGljdHVyZQ=="}]})",
       400, "PNG"},
      {"tamsa/home/create_user",
       R"({"playfab_id":"d","name":"A","email":"no-at-sign","password":"secret1","language":"en","version":"v3.0"})",
       400, "not an e-mail address"},
      {"tamsa/home/create_user",
       R"({"playfab_id":"d","name":"A","email":"a@b.co","password":"five5","language":"en","version":"v3.0"})", 400,
       "at least 6 characters"},
      {"tamsa/home/log_confidance", R"({"player_id":1,"confidance":"Maybe"})", 400, "confidance"},
      {"tamsa/home/log_plan", R"({"items":[]})", 400, "one to ten"},
      {"tamsa/lang/strings", R"({"lang":"../etc"})", 400, "not a language code"},
      {"tamsa/home/no_such_route", "{}", 404, "no route"},
  };
  for (const BadCase& c : cases) {
    Reply r = s.Post(c.route, c.body);
    EXPECT_EQ(r.http, c.http) << c.route << " " << c.body;
    EXPECT_FALSE(r.Status()) << c.route << " " << c.body;
    EXPECT_NE(r.Message().find(c.reason), std::string::npos) << r.Message();
    EXPECT_TRUE(r.json.contains("code") && r.json.contains("Errors") && r.json.contains("Result"));
  }
  // Compared once after the whole table: a difference shows that some case stored a row, but not
  // which one.
  EXPECT_EQ(s.web.Count("action_logs"), actionsBefore);
  EXPECT_EQ(s.web.Count("play_sessions"), sessionsBefore);
  EXPECT_EQ(s.web.Count("users"), usersBefore);
}

TEST(ServiceValidation, LogsNeedTheDeviceHeaderAndTheRightMethodAndSize) {
  ServiceClient s({"--max-body", "2048"});
  ASSERT_TRUE(s.web.Started());
  // The last argument leaves the device empty while the body is complete, so the header is the
  // reason for the 400.
  Reply noDevice = s.Post("tamsa/home/start_session", R"({"user_id":0,"room_id":"","type":"Family","version":"v"})", "");
  EXPECT_EQ(noDevice.http, 400);
  EXPECT_NE(noDevice.Message().find("Device"), std::string::npos);

  Reply get = ServiceClient::Read(Call("GET", s.web.BaseURL() + "tamsa/home/login"));
  EXPECT_EQ(get.http, 405);
  EXPECT_FALSE(get.Status());

  // 4096 spaces exceed the limit of 2048 set above. The answer is 413, not the 400 for invalid
  // JSON, so size is judged before content.
  Reply big = s.Post("tamsa/home/login", std::string(4096, ' '));
  EXPECT_EQ(big.http, 413);
  EXPECT_NE(big.Message().find("larger than 2048"), std::string::npos);

  // The connection after a refused body still works for the next request.
  EXPECT_EQ(s.Post("tamsa/home/login", R"({"email":"a@b.co","password":"secret1"})").http, 200);
}

}  // namespace
}  // namespace coinpath::test
