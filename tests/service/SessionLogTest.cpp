// Sessions and the progress cycle against a real coinpath-web, in a family match on one device:
// one registration per session, actions that wait for their turn's progress id, the callback slot
// of the action log, and the analytics events each log raises.
#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "server/HttpCall.h"
#include "server/WebServerProcess.h"
#include "service/MultiplayerStatus.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

// Members are destroyed in reverse order: the match spine first, then the client whose scene it
// was built in, and the web service last, so the client never outlives the service it talks to.
// The client is a pointer because it needs the service's address, which is asked for only after
// the start has been checked.
class SessionLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(web.Started());
    c = std::make_unique<WebClient>(web.Root());
    PlayerPrefs::SetString("Lang", "english");
  }

  // A match of `mode` on the board, with its session started and its players registered.
  void StartMatch(PlayMode mode) {
    // The mode is set before the spine is built and the session is started. An ASSERT in this
    // helper leaves only the helper, so after a failed start the calling test still runs on.
    SaveLoad::currPlayMode() = mode;
    SaveLoad::gameData().players[0].playerName = "Lina";
    spine = BuildMatchSpine(c->t->SceneRoot());
    c->t->Step();
    bool started = false, registered = false;
    // The answer to StartSession must be in before CreatePlayers is called, since without a
    // session no players are registered. The callbacks write to locals by reference, so each wait
    // ends before those locals go.
    sessions().StartSession(mode, [&](bool ok) { started = ok; });
    ASSERT_TRUE(c->Until([&] { return started; }));
    sessions().CreatePlayers(mode, [&](bool ok) { registered = ok; });
    ASSERT_TRUE(c->Until([&] { return registered; }));
    events().clear();  // the start's "login"
  }
  SessionAPIs& sessions() { return c->api->SessionAPIs(); }
  LogAPIs& logs() { return c->api->LogAPIs(); }
  std::vector<std::string>& events() { return c->analytics->events; }
  // Opens a turn and waits for its id, so that actions logged afterwards go out at once instead of
  // being held. The second number is the station that appears in the event, as in
  // "progress_station_5_Buy".
  void Progress(int seat = 0) {
    logs().LogProgress(2, 5, "Buy", seat);
    ASSERT_TRUE(c->Until([&] { return logs().progressIdUpdated; }));
  }

  WebServerProcess web;
  std::unique_ptr<WebClient> c;
  MatchSpine spine;
};

TEST_F(SessionLog, AFamilySessionRegistersFourSeatsOnceAndEndsWithZeroRanks) {
  StartMatch(PlayMode::Family);
  EXPECT_GT(sessions().currentSessionID, 0);
  EXPECT_TRUE(sessions().startedSession);
  ASSERT_TRUE(sessions().currPlayers);
  ASSERT_EQ(sessions().currPlayers->size(), 4u);
  EXPECT_EQ((*sessions().currPlayers)[0].name, "Lina");
  // On a shared device the first seat's id also stands for the device's own player.
  EXPECT_EQ(sessions().myPlayerID, (*sessions().currPlayers)[0].player_id);
  EXPECT_TRUE(c->api->finishedCreatingPlayers);
  // Four seats are registered, so 3 is the last one that may send and 4 is refused.
  EXPECT_TRUE(c->api->CanSendAPI(3));
  EXPECT_FALSE(c->api->CanSendAPI(4));
  EXPECT_EQ(c->api->GetPlayerID(), (*sessions().currPlayers)[0].player_id);

  // A repeated registration is dropped without calling back, so nobody may wait for its answer.
  // The half second of frames gives a wrongly sent request time to show up in the counts.
  bool second = false;
  sessions().CreatePlayers(PlayMode::Family, [&](bool) { second = true; });
  c->t->RunFor(0.5);
  EXPECT_FALSE(second);
  EXPECT_EQ(c->PostsTo("tamsa/home/create_players"), 1);
  EXPECT_EQ(web.Count("session_players"), 4);

  // The ranks passed in are 2, 0, 1, 3, but a family match sends four zeros.
  sessions().EndSession({2, 0, 1, 3}, PlayMode::Family, false);
  EXPECT_TRUE(c->t->Log().Contains(R"("first_player":0,"second_player":0,"third_player":0,"last_player":0})"));
  EXPECT_EQ(events().back(), "game_end_Family");
  EXPECT_FALSE(sessions().startedSession);
  // Three answers are due by now: session start, players and session end. Waiting for the third
  // lets the end request finish before the second call is tried.
  ASSERT_TRUE(c->Until([&] { return c->t->Log().Count("Received: ") >= 3; }));
  // A second end sends nothing.
  sessions().EndSession({0}, PlayMode::Family, false);
  // The first end cleared startedSession, and the count stays at one because the second call finds
  // no running session.
  EXPECT_EQ(c->PostsTo("tamsa/home/end_session"), 1);
}

TEST_F(SessionLog, AnActionLoggedBeforeItsProgressEntryIsSentWithThatEntrysId) {
  StartMatch(PlayMode::Family);
  bool accepted = false;
  logs().LogAction(0, "Buy", -120, AccountType::Wallet, 2.5f, 3, "Sports", "Bike", false, "",
                   [&](bool ok) { accepted = ok; });
  EXPECT_TRUE(c->t->Log().Contains("!progressIdUpdated"));
  // Enough frames for a request to leave if the action were not being held back.
  c->t->RunFor(0.5);
  EXPECT_EQ(c->PostsTo("tamsa/home/log_action"), 0);

  // This request brings the id. When it arrives, the held action is sent with it, and only then
  // does the action's own callback run.
  logs().LogProgress(2, 5, "Buy", 0);
  ASSERT_TRUE(c->Until([&] { return accepted; }));
  EXPECT_TRUE(c->t->Log().Contains("ProgressID is NOW ready!!!"));
  const std::string id = std::to_string(logs().currProgressID);
  EXPECT_GT(logs().currProgressID, 0);
  // The expected text joins neighbouring fields, so it also fixes their order in the request body.
  EXPECT_TRUE(c->t->Log().Contains(R"("progress_id":)" + id + R"(,"type":"Buy","obj_id":3,"obj_name":"Bike")"));
  // LogAction was called first, yet its events come after the progress event: a held action holds
  // back its analytics as well as its request.
  EXPECT_EQ(events(), (std::vector<std::string>{"progress_station_5_Buy", "action_Buy", "action_Buy_Sports",
                                                "action_Buy_Bike"}));
  EXPECT_EQ(web.Count("action_logs"), 1);

  // The turn's end closes the cycle: the next action waits for the next entry.
  logs().LogEndProgress({50, 10, 0, 0, 20});
  // The flag drops as soon as the end is logged, before the service has answered, so an action
  // logged in between already belongs to the next turn.
  EXPECT_FALSE(logs().progressIdUpdated);
  // The five answers are session start, players, progress, action and progress end; the profit and
  // loss log below makes the sixth.
  ASSERT_TRUE(c->Until([&] { return c->t->Log().Count("Received: ") >= 5; }));
  EXPECT_EQ(web.Count("progress_ends"), 1);
  logs().LogProfitLoss(20, 10, 5, 30, 0, 0, -5);
  ASSERT_TRUE(c->Until([&] { return c->t->Log().Count("Received: ") >= 6; }));
  EXPECT_EQ(web.Count("profit_loss_logs"), 1);
}

// There is one callback slot for actions. The second call overwrites it while the first request is
// still under way, so both answers run the second callback: it counts 2 and the first stays at 0.
// A caller that needs its own answer has to wait before logging again.
TEST_F(SessionLog, TwoActionsSentBackToBackBothReportToTheSecondCaller) {
  StartMatch(PlayMode::Family);
  Progress();
  int first = 0, second = 0;
  logs().LogAction(0, "+150", 150, AccountType::Wallet, 0, -1, "", "", false, "", [&](bool) { ++first; });
  logs().LogAction(0, "+200", 200, AccountType::Wallet, 0, -1, "", "", false, "", [&](bool) { ++second; });
  ASSERT_TRUE(c->Until([&] { return second == 2; }));
  EXPECT_EQ(first, 0);
}

TEST_F(SessionLog, InATrainingMatchOnlyTheUserLogs) {
  StartMatch(PlayMode::Training);
  // Only the user is registered in training, so the computer seats have no player id to log under.
  ASSERT_EQ(sessions().currPlayers->size(), 1u);
  Progress();
  logs().LogAction(1, "Buy", -10, AccountType::Wallet, 0, 1, "Toys", "Ball");
  EXPECT_TRUE(c->t->Log().Contains("Cannot send API"));
  logs().LogConfidence(2, ConfidenceLevel::Sure);
  // Counts cannot be negative, so a sum of 0 shows that neither route was called.
  EXPECT_EQ(c->PostsTo("tamsa/home/log_action") + c->PostsTo("tamsa/home/log_confidance"), 0);
  logs().LogConfidence(0, ConfidenceLevel::SoFar);
  EXPECT_EQ(events().back(), "confidence_SoFar");
  ASSERT_TRUE(c->Until([&] { return web.Count("confidence_logs") == 1; }));
}

// With the turn's id already there, LogAction raises its events before it returns, so each row is
// compared without running a frame. Amounts lose their sign in event names (-30 gives
// "action_SendHelp_30"), and HoldMoney raises the three Luck events before its own.
TEST_F(SessionLog, EachActionTypeRaisesItsAnalyticsEvents) {
  StartMatch(PlayMode::Family);
  Progress();
  struct Case {
    std::string type;
    int amount;
    int id;
    std::string category, name, dir;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"Buy", -90, 2, "Toys", "Ball", "", {"action_Buy", "action_Buy_Toys", "action_Buy_Ball"}},
      {"SellItem", 60, 2, "Toys", "Ball", "", {"action_SellItem", "action_SellItem_Toys"}},
      {"Luck", 0, 4, "Gift", "", "", {"action_Luck", "action_Luck_Gift", "action_Luck_Gift_4"}},
      {"Charity Work", -30, 1, "", "", "", {"action_Charity Work", "action_Charity Work_30"}},
      {"Switch", 0, -1, "", "", "Backward", {"action_Switch", "action_Switch_Backward"}},
      {"HoldMoney", -50, 6, "Hold", "", "", {"action_Luck", "action_Luck_Hold", "action_Luck_Hold_6", "action_HoldMoney"}},
      {"AskForHelp", 0, -1, "", "", "", {"action_AskForHelp"}},
      {"SendHelp", -30, -1, "", "", "", {"action_SendHelp", "action_SendHelp_30"}},
      {"ViewItemInfo", 0, 1, "Toys", "Ball", "", {}},
      {"Bankruptcy", 0, -1, "", "", "", {"action_Bankruptcy"}},
  };
  for (const Case& k : cases) {
    events().clear();
    logs().LogAction(0, k.type, k.amount, AccountType::Wallet, 1.0f, k.id, k.category, k.name, false, k.dir);
    EXPECT_EQ(events(), k.expected) << k.type;
  }
  // All ten rows are stored by the service, including ViewItemInfo, which raises no event: being
  // logged and being counted in analytics are separate.
  ASSERT_TRUE(c->Until([&] { return web.Count("action_logs") == static_cast<long long>(cases.size()); }));
}

// No progress entry is opened here, so a plan, unlike an action, does not wait for a turn's id.
TEST_F(SessionLog, APurchasePlanSendsEverySlotAndCountsTheFilledOnes) {
  StartMatch(PlayMode::Family);
  std::vector<PlanItemData> plan(5);
  plan[0] = {100, 1, "Toys", "Ball", 4};
  plan[1] = {300, 2, "Sports", "Bike", 6};
  // The second number is 0 here and the slot still counts, so a slot is filled when it has a name.
  // Slots 0, 1 and 3 do, which gives "purchase_plan_3_products".
  plan[3] = {50, 0, "Books", "Atlas", 3};
  plan[4].itemName = "  ";  // white space counts as empty
  logs().LogPurchasePlan(1, plan);
  EXPECT_EQ(events(), (std::vector<std::string>{"purchase_plan", "purchase_plan_3_products"}));
  const int player = (*sessions().currPlayers)[1].player_id;
  // Looks for an empty slot in the request: it is sent with the player's id and blank item fields,
  // not skipped.
  EXPECT_TRUE(c->t->Log().Contains(R"({"player_id":)" + std::to_string(player) +
                                   R"(,"item_id":0,"item_name":"","item_category":""})"));
  events().clear();
  // An empty plan raises only the count event, without "purchase_plan", but it still reaches the
  // service and makes the second stored log.
  logs().LogPurchasePlan(2, std::vector<PlanItemData>(5));
  EXPECT_EQ(events(), (std::vector<std::string>{"purchase_plan_0_products"}));
  ASSERT_TRUE(c->Until([&] { return web.Count("plan_logs") == 2; }));
}

// Stands in for a network room with fixed values. Actor number 3 turns into player_no 2 below,
// because actors are counted from one and players from zero.
class RoomStandIn : public MultiplayerStatus {
 public:
  int LocalActorNumber() const override { return 3; }
  int PingMilliseconds() const override { return 42; }
};

TEST_F(SessionLog, AnOnlinePlayerRegistersAsItsActorWithItsAvatarPicture) {
  RoomStandIn room;
  c->t->Set<MultiplayerStatus>(&room);
  const char* pixel =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
  // The picture has to be in the data folder before the players are created, as registration is
  // what uploads it and brings back its address.
  Files::WriteAtomic(c->t.dir() / "PlayerAvatar0.png", *Files::Base64Decode(pixel));
  bool started = false, registered = false;
  sessions().StartSession(PlayMode::Online, [&](bool ok) { started = ok; }, "room-7");
  ASSERT_TRUE(c->Until([&] { return started; }));
  sessions().CreatePlayers(PlayMode::Online, [&](bool ok) { registered = ok; });
  ASSERT_TRUE(c->Until([&] { return registered; }));
  ASSERT_EQ(sessions().currPlayers->size(), 1u);
  EXPECT_EQ((*sessions().currPlayers)[0].player_no, 2);
  EXPECT_FALSE(c->api->MyAvatarURL.empty());
  EXPECT_EQ(c->api->MyAvatarURL, (*sessions().currPlayers)[0].image);
  // Fetches the picture from the address the service gave and compares it byte for byte with the
  // local file, so upload and download are both covered.
  HttpAnswer picture = Call("GET", c->api->MyAvatarURL);
  EXPECT_EQ(picture.body, *Files::Base64Decode(pixel));
  // The app holds a plain pointer to a local object and outlives this function, so the entry is
  // removed before the object goes.
  c->t->Clear<MultiplayerStatus>(&room);
}

TEST_F(SessionLog, ASignedInUserWithoutATokenGetsNoSessionAndTheMatchGoesOn) {
  // A user id marks the user as signed in, but no token was stored with it, so the service turns
  // the session down. "accepted" starts as true so that only the callback can make it false.
  SaveLoad::gameData().userID = 5;
  bool answered = false, accepted = true;
  sessions().StartSession(PlayMode::Training, [&](bool ok) {
    answered = true;
    accepted = ok;
  });
  ASSERT_TRUE(c->Until([&] { return answered; }));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(sessions().currentSessionID, 0);
  EXPECT_FALSE(sessions().startedSession);
  // Without a session no players are registered and no log is sent.
  sessions().CreatePlayers(PlayMode::Training, {});
  logs().LogProgress(1, 2, "+150", 0);
  c->t->Step();
  EXPECT_EQ(c->PostsTo("tamsa/home/create_players") + c->PostsTo("tamsa/home/log_progress"), 0);
  // The progress request was not sent, but its analytics event was still raised: analytics do not
  // depend on a session.
  EXPECT_EQ(events().back(), "progress_station_2_+150");
}

}  // namespace
}  // namespace coinpath::test
