// The request runner: how transfers end (unreachable host, error statuses, bodies that are not
// accepted), the headers it sends, the masked log line, the callback slot of an operation, and
// the station names.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "server/CannedHttpServer.h"
#include "server/WebServerProcess.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

// Points a WebClient at a port where nothing listens or at a canned server with one fixed reply,
// then checks which callback runs, with what text, and what goes over the wire and into the log.
// Requests are routines that advance with the frames, so a test runs frames until the answer or
// the routine's end before it reads a result. Into builds callbacks that count into an Outcome,
// which must therefore live until the routine is done. The remaining tests cover masking, station
// names and the single client instance without waiting for any reply.
struct Outcome {
  int successes = 0, failures = 0;
  std::string text;
};

// Runs one request routine on the client and the frames until it ends.
void RunToEnd(WebClient& c, Routine routine) {
  // Waits on the handle and not on a callback, because a GET that fails may end without calling
  // either one.
  RoutineHandle h = c.api->StartRoutine(std::move(routine));
  EXPECT_TRUE(c.Until([&] { return h.IsDone(); }));
}

API_Handler::Callback Into(Outcome& o, bool success) {
  return [&o, success](std::string text) {
    (success ? o.successes : o.failures)++;
    o.text = std::move(text);
  };
}

TEST(RequestRunner, AnUnreachableHostFailsASignInWithTheTextTheFormsCompare) {
  WebClient c("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
  // Starts as true, so the false below must have come from the callback.
  bool called = false, success = true;
  std::string reason;
  c.api->UserAPIs().Login("lina@example.com", "secret1", [&](bool ok, std::string why) {
    called = true;
    success = ok;
    reason = why;
  });
  ASSERT_TRUE(c.Until([&] { return called; }));
  EXPECT_FALSE(success);
  // The whole text is compared: a reworded transfer error would break callers that test for it.
  EXPECT_EQ(reason, "Cannot connect to destination host");
}

TEST(RequestRunner, AServerErrorFailsAPostAndLeavesAGetWithoutAnswer) {
  CannedHttpServer canned(500, R"({"Status":false})");
  WebClient c(canned.Root());
  Outcome post, get;
  RoutineHandle p = c.api->StartRoutine(
      API_Handler::PostRequest(Json{{"email", "a@b.co"}, {"password", "hunter22"}}, "tamsa/home/login",
                               Into(post, true), Into(post, false)));
  RoutineHandle g =
      c.api->StartRoutine(API_Handler::GetRequest("tamsa/lang/list", Into(get, true), Into(get, false)));
  ASSERT_TRUE(c.Until([&] { return p.IsDone() && g.IsDone(); }));
  EXPECT_EQ(post.failures, 1);
  EXPECT_EQ(post.successes, 0);
  EXPECT_NE(post.text.find("500"), std::string::npos);
  // The sum is zero only if neither callback ran, unlike the POST, which reports its failure.
  EXPECT_EQ(get.failures + get.successes, 0);
  EXPECT_TRUE(c.t->Log().Contains("ProtocolError"));
  // The warning of the failed POST names the route and the body, with the password masked.
  EXPECT_TRUE(c.t->Log().Contains(R"(tamsa/home/login {"email":"a@b.co","password":"********"})"));
  EXPECT_FALSE(c.t->Log().Contains("hunter22"));
}

TEST(RequestRunner, RepliesThatAreEmptyNotJsonOrRefusedCountAsFailure) {
  // All four arrive with HTTP 200, so the body alone decides: nothing, HTML, a refusal, and an
  // accepted envelope whose user_id is text and not a number.
  for (const char* body : {"", "<html>busy</html>", R"({"Status":false,"code":1,"Errors":[],"Message":"","Result":{}})",
                           R"({"Status":true,"Result":{"user_id":"seven"}})"}) {
    CannedHttpServer canned(200, body);
    WebClient c(canned.Root());
    bool called = false, success = true;
    // Not empty on purpose: the first body is "", and an untouched empty reason would pass the
    // comparison below.
    std::string reason = "unset";
    c.api->UserAPIs().Login("lina@example.com", "secret1", [&](bool ok, std::string why) {
      called = true;
      success = ok;
      reason = why;
    });
    ASSERT_TRUE(c.Until([&] { return called; })) << body;
    EXPECT_FALSE(success) << body;
    EXPECT_EQ(reason, body);  // the refusal's reason is the whole reply
    // Even the last reply, with "Status" true, must not leave a user signed in.
    EXPECT_EQ(SaveLoad::gameData().userID, 0);
  }
}

TEST(RequestRunner, APostCarriesTheDeviceAndTheLogLineMasksThePassword) {
  CannedHttpServer canned(200, R"({"Status":true,"Result":{}})");
  WebClient c(canned.Root());
  bool done = false;
  c.api->UserAPIs().Login("lina@example.com", "hunter22", [&](bool, std::string) { done = true; });
  ASSERT_TRUE(c.Until([&] { return done; }));
  // Kept as a copy, because the GET further down replaces the server's last request.
  const std::string request = canned.LastRequest();
  EXPECT_NE(request.find("POST /index.php/tamsa/home/login HTTP/1.1"), std::string::npos);
  EXPECT_NE(request.find("Content-Type: application/json"), std::string::npos);
  EXPECT_NE(request.find("Device: " + API_Handler::DeviceID()), std::string::npos);
  // The service still gets the real password; only the text for the log is masked.
  EXPECT_NE(request.find(R"({"email":"lina@example.com","password":"hunter22"})"), std::string::npos);
  EXPECT_TRUE(c.t->Log().Contains(R"(POST tamsa/home/login {"email":"lina@example.com","password":"********"})"));
  EXPECT_FALSE(c.t->Log().Contains("hunter22"));

  // The device identifier is kept in the data folder and stays the same.
  auto kept = Files::ReadAll(c.t.dir() / "device_id");
  ASSERT_TRUE(kept);
  // Equal as a whole, so the file holds the identifier and nothing else, not even a line end.
  EXPECT_EQ(*kept, API_Handler::DeviceID());
  EXPECT_EQ(kept->size(), 32u);

  // A GET carries neither the device nor a token.
  Outcome get;
  RunToEnd(c, API_Handler::GetRequest("tamsa/lang/list", Into(get, true), Into(get, false)));
  EXPECT_EQ(canned.LastRequest().find("Device:"), std::string::npos);
}

TEST(RequestRunner, MaskingReachesEveryPasswordKeyOfTheBody) {
  // Covers the top level, a nested object and an object in a list. "passwords" stays readable
  // because the key must match exactly. The expected text also relies on Json keeping insertion
  // order; sorted keys would put "inner" first.
  Json body{{"password", "a"}, {"inner", {{"password", "b"}, {"passwords", "c"}}}, {"list", {{{"password", "d"}}}}};
  EXPECT_EQ(API_Handler::MaskedForLog(body),
            R"({"password":"********","inner":{"password":"********","passwords":"c"},"list":[{"password":"********"}]})");
}

TEST(RequestRunner, StationNamesFollowTheSquareKinds) {
  // Only 1 to 9 have names; 0 and the values just outside the range, 10 and -1, give an empty text
  // instead of failing.
  const std::pair<int, const char*> names[] = {{0, ""},      {1, "Buy"},          {2, "+150"},
                                               {3, "+200"},  {4, "Charity Work"}, {5, "Challenge"},
                                               {6, "Luck"},  {7, "Bills and Profits"}, {8, "Switch"},
                                               {9, "Finish"}, {10, ""},           {-1, ""}};
  for (auto [code, name] : names) EXPECT_EQ(API_Handler::CellName(static_cast<CellType>(code)), name) << code;
}

TEST(RequestRunner, OutsideAMatchThereIsNoPlayerToLogFor) {
  WebClient c("http://127.0.0.1:1/");
  EXPECT_EQ(c.api->GetPlayerID(), -1);
  EXPECT_FALSE(c.api->CanSendAPI(0));
}

TEST(RequestRunner, ASecondClientRemovesItselfAndThePartsBelongToTheFirst) {
  WebClient c("http://127.0.0.1:1/");
  API_Handler* first = API_Handler::instance();
  Node* other = c.t->PersistentRoot()->AddChild("More");
  other->AddComponent<API_Handler>();
  // The second client is gone after this frame, so the pointer returned by AddComponent must not
  // be used later.
  c.t->Step();
  EXPECT_EQ(API_Handler::instance(), first);
  // Only the component is removed; the node stays and is used again below.
  EXPECT_EQ(other->GetComponent<API_Handler>(), nullptr);
  EXPECT_EQ(LogAPIs::instance(), &first->LogAPIs());
  // With a client already present, CreateOn returns that one and ignores the node it was given.
  EXPECT_EQ(API_Handler::CreateOn(other), first);
}

}  // namespace
}  // namespace coinpath::test
