// Play sessions and turn logs on the service: ids come from the store, logs are taken only from
// the device that registered the player, pictures are kept and served, concurrent matches are
// safe, and a stop with SIGTERM keeps everything for the next start.
#include <gtest/gtest.h>

#include <thread>

#include "server/ServiceClient.h"

namespace coinpath::test {
namespace {

// The smallest PNG: one transparent pixel.
const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// Walks one turn through each logging route in the order a game sends them, then checks by row
// counts that accepted requests were stored and refused ones left nothing behind.
TEST(ServicePlay, ATurnIsStoredWithItsProgressActionsEndAndDetail) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  int session = s.StartSession();
  EXPECT_GT(session, 0);
  auto players = s.CreatePlayers(session, {0, 0, 0, 0});
  ASSERT_EQ(players.size(), 4u);
  EXPECT_LT(players[0], players[3]);  // in the order sent
  int progress = s.Progress(players[1]);
  EXPECT_GT(progress, 0);
  EXPECT_TRUE(s.Post("tamsa/home/log_action", ServiceClient::Action(players[1], progress)).Status());
  EXPECT_TRUE(s.Post("tamsa/home/end_progress", Json{{"progress_id", progress}, {"priorities_badge", 50},
                                                     {"purchase_plans_badge", 0}, {"saving_badge", 10},
                                                     {"donations_badge", 0}, {"income_sources_badge", 0}})
                  .Status());
  // The figures add up: profits of 30 less expenses of 10 + 20 + 5 = 35 give the total of -5.
  EXPECT_TRUE(s.Post("tamsa/home/log_pl", Json{{"progress_id", progress}, {"car_expence", 10}, {"house_expence", 20},
                                               {"phone_expence", 5}, {"books_profit", 0}, {"bussniess_profit", 30},
                                               {"charity_profit", 0}, {"total", -5}})
                  .Status());
  // A plan is sent as five slots. The first three get item ids 1 to 3; the last two have id 0 and
  // empty texts, standing for slots left free.
  Json items = Json::array();
  for (int slot = 0; slot < 5; ++slot)
    items.push_back(Json{{"player_id", players[1]}, {"item_id", slot < 3 ? slot + 1 : 0},
                         {"item_name", slot < 3 ? "Bike" : ""}, {"item_category", slot < 3 ? "Sports" : ""}});
  EXPECT_TRUE(s.Post("tamsa/home/log_plan", Json{{"items", items}}).Status());
  EXPECT_TRUE(s.Post("tamsa/home/log_confidance", Json{{"player_id", players[1]}, {"confidance", "SoFar"}}).Status());
  // An action that names another player's progress entry is refused.
  EXPECT_FALSE(s.Post("tamsa/home/log_action", ServiceClient::Action(players[2], progress)).Status());
  // The fields give the finishing order by player id; 0 fills the places without a player.
  EXPECT_TRUE(s.Post("tamsa/home/end_session", Json{{"session_id", session}, {"first_player", players[1]},
                                                    {"second_player", 0}, {"third_player", 0}, {"last_player", 0}})
                  .Status());
  // A session ends once, and takes no more players.
  EXPECT_FALSE(s.Post("tamsa/home/end_session", Json{{"session_id", session}, {"first_player", 0},
                                                     {"second_player", 0}, {"third_player", 0}, {"last_player", 0}})
                   .Status());
  EXPECT_FALSE(s.Post("tamsa/home/create_players",
                      Json{{"players", Json::array({Json{{"session_id", session}, {"user_id", 0}, {"player_no", 0},
                                                         {"name", "Late"}, {"version", "v"}, {"image", ""}}})}})
                   .Status());
  // Two actions were posted but only one counts, and the late fifth player is not among the four.
  // The five plan slots make a single plan_logs row.
  for (auto [table, rows] : std::vector<std::pair<const char*, long long>>{
           {"progress_logs", 1}, {"action_logs", 1}, {"progress_ends", 1}, {"profit_loss_logs", 1},
           {"plan_logs", 1}, {"confidence_logs", 1}, {"session_players", 4}})
    EXPECT_EQ(s.web.Count(table), rows) << table;
}

// Separates two refusals: the wrong device gets 403, while the right device without the user's
// token gets 401. Each refused request is repeated with the proper device or token, to show that
// nothing else was wrong with it.
TEST(ServicePlay, LogsAreTakenOnlyFromTheDeviceAndUserThatRegisteredThePlayer) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com");
  int session = s.StartSession("Online", lina.id, "device-a", lina.token, "room-1");
  int linaPlayer = s.CreatePlayers(session, {lina.id}, "device-a", lina.token)[0];
  int guest = s.CreatePlayers(session, {0}, "device-b")[0];  // another device joins the room's session

  EXPECT_EQ(s.Post("tamsa/home/log_progress", Json{{"player_id", guest}, {"station_id", 1}, {"last_toss", 1},
                                                   {"wallet", 0}, {"savings", 0}, {"score", 0}}, "device-a")
                .http,
            403);
  EXPECT_GT(s.Progress(guest, "device-b"), 0);
  EXPECT_EQ(s.Post("tamsa/home/log_progress", Json{{"player_id", linaPlayer}, {"station_id", 1}, {"last_toss", 1},
                                                   {"wallet", 0}, {"savings", 0}, {"score", 0}}, "device-a")
                .http,
            401);  // a signed-in player's logs need that user's token
  EXPECT_GT(s.Progress(linaPlayer, "device-a", lina.token), 0);
  // Only the device that started the session ends it.
  Json end{{"session_id", session}, {"first_player", 0}, {"second_player", 0}, {"third_player", 0}, {"last_player", 0}};
  // The guest's device has a player in this session and is still refused. The refusal must leave
  // the session open, since the next line ends it.
  EXPECT_EQ(s.Post("tamsa/home/end_session", end, "device-b").http, 403);
  EXPECT_TRUE(s.Post("tamsa/home/end_session", end, "device-a").Status());
}

TEST(ServicePlay, AvatarPicturesAreStoredAndServedAtTheReturnedAddress) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  int session = s.StartSession("Online");
  // Posted by hand because CreatePlayers sends an empty image.
  Reply r = s.Post("tamsa/home/create_players",
                   Json{{"players", Json::array({Json{{"session_id", session}, {"user_id", 0}, {"player_no", 2},
                                                      {"name", "Omar"}, {"version", "v"}, {"image", kPixelPng}}})}});
  ASSERT_TRUE(r.Status()) << r.json.dump();
  const std::string image = r.Result()["players"][0]["image"];
  // The picture's address is built from the player id, so it can be predicted from the same reply.
  EXPECT_EQ(image, s.web.Root() + "avatars/" + std::to_string(r.Result()["players"][0]["player_id"].get<int>()) + ".png");
  HttpAnswer picture = Call("GET", image);
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.headers["content-type"], "image/png");
  // A PNG begins with a non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(picture.body.substr(1, 3), "PNG");
  EXPECT_EQ(Call("GET", s.web.Root() + "avatars/999.png").status, 404);
  // With the slash encoded, the name points to web.db one folder above the avatars; it must be
  // answered like a picture that does not exist.
  EXPECT_EQ(Call("GET", s.web.Root() + "avatars/..%2Fweb.db").status, 404);
}

// Runs 8 matches in parallel threads, each with its own device, session and players. With 10 turns
// each, 80 progress rows and 80 action rows must be there at the end.
TEST(ServicePlay, ManyMatchesAtOnceAreAllStored) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  constexpr int kMatches = 8, kTurns = 10;
  std::vector<std::thread> matches;
  std::atomic<int> refused{0};
  for (int m = 0; m < kMatches; ++m)
    matches.emplace_back([&, m] {
      const std::string device = "device-" + std::to_string(m);
      int session = s.StartSession("Family", 0, device);
      auto players = s.CreatePlayers(session, {0, 0, 0, 0}, device);
      for (int turn = 0; turn < kTurns; ++turn) {
        // Turns go round the four seats: turns 0 to 3 use seats 0 to 3, turn 4 is seat 0 again,
        // and turn 9 falls on seat 1.
        int player = players[static_cast<size_t>(turn % 4)];
        int progress = s.Progress(player, device);
        if (!s.Post("tamsa/home/log_action", ServiceClient::Action(player, progress), device).Status()) ++refused;
      }
    });
  // All threads must be joined before the counter and the tables are read, or rows could still be
  // on their way.
  for (auto& t : matches) t.join();
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(s.web.Count("play_sessions"), kMatches);
  EXPECT_EQ(s.web.Count("progress_logs"), kMatches * kTurns);
  EXPECT_EQ(s.web.Count("action_logs"), kMatches * kTurns);
}

TEST(ServicePlay, SigtermClosesTheDatabaseCleanlyAndARestartKeepsTheData) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com");
  int session = s.StartSession("Training", lina.id, "device-a", lina.token);
  int player = s.CreatePlayers(session, {lina.id}, "device-a", lina.token)[0];
  s.Progress(player, "device-a", lina.token);
  // An idle keep-alive connection must not hold the stop up.
  int idle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<uint16_t>(s.web.Port()));
  ASSERT_EQ(connect(idle, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  const std::string ask = "GET /health HTTP/1.1\r\nHost: test\r\n\r\n";
  ASSERT_EQ(write(idle, ask.data(), ask.size()), static_cast<ssize_t>(ask.size()));
  std::string answer;
  char buffer[512];
  // The server keeps the connection open, so there is no end of stream to wait for; reading stops
  // once the body "ok" and its line break have arrived.
  while (answer.find("ok\n") == std::string::npos) {
    ssize_t n = read(idle, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(answer.find("Connection: close"), std::string::npos);  // the connection stays open
  EXPECT_EQ(s.web.Stop(), 0);
  // Closed only after Stop has returned; closing it earlier would take away the idle connection
  // the test is about.
  close(idle);
  EXPECT_NE(s.web.ErrorOutput().find("the database is closed"), std::string::npos);
  // SQLite removes the write-ahead file when the last connection closes properly, so a leftover
  // file would mean the database was not closed.
  EXPECT_FALSE(std::filesystem::exists(s.web.Database().string() + "-wal"));

  s.web.Restart();
  ASSERT_TRUE(s.web.Started());
  // Counted before the last line adds a second entry. The checks after it show that the token and
  // the player's tie to its device also outlive the restart.
  EXPECT_EQ(s.web.Count("progress_logs"), 1);
  EXPECT_TRUE(s.Post("tamsa/home/getPlayerData", Json{{"user_id", lina.id}}, "device-a", lina.token).Status());
  EXPECT_GT(s.Progress(player, "device-a", lina.token), 0);
}

}  // namespace
}  // namespace coinpath::test
