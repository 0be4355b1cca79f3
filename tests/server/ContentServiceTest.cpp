// Languages, tournaments, analytics and the country lookup on the service.
#include <gtest/gtest.h>

#include <fstream>

#include "GeoIp.h"
#include "server/ServiceClient.h"

namespace coinpath::test {
namespace {

// Drives a running service over HTTP through its content routes and checks what comes back or is
// stored; the last test calls the GeoIp class directly instead. The service tests each start a
// server with the flags they need and stop at once if it did not start, since later steps depend
// on it. Two of them also run admin commands while the server is up, then read the outcome back
// through the routes. Steps within a test are ordered: ids, tokens and the room name returned by
// one call feed the next.
TEST(ServiceContent, LanguageTablesAreSeededFromTheStringFilesAndServed) {
  auto strings = NewTempFolder("strings");
  // The stream is a temporary, so it is flushed and closed at the end of the statement; the file
  // is complete on disk before the service starts with this folder.
  std::ofstream(strings / "Text_Localization_english.json") << R"([{"key":"wallet","value":"Wallet"}])";
  std::ofstream(strings / "Text_Localization_arabic.json") << R"([{"key":"wallet","value":"المحفظة"}])";
  ServiceClient s({"--strings", strings.string()});
  ASSERT_TRUE(s.web.Started());
  Reply list = ServiceClient::Read(Call("GET", s.web.BaseURL() + "tamsa/lang/list"));
  ASSERT_TRUE(list.Status());
  ASSERT_EQ(list.Result().size(), 2u);
  // English was written first, yet arabic must lead, so the list does not follow the order in
  // which the files were made.
  EXPECT_EQ(list.Result()[0]["key"], "arabic");
  EXPECT_TRUE(list.Result()[0]["id"].is_string());
  Reply table = s.Post("tamsa/lang/strings", Json{{"lang", "arabic"}});
  ASSERT_TRUE(table.Status());
  EXPECT_EQ(table.Result()[0]["value"], "المحفظة");
  // No file was given for french, so the route must refuse it rather than answer with an empty
  // table.
  EXPECT_FALSE(s.Post("tamsa/lang/strings", Json{{"lang", "french"}}).Status());

  // The file changes while the service runs. Only the import command comes between this write and
  // the check for "Purse", so the new text must arrive without a restart.
  std::ofstream(strings / "Text_Localization_english.json") << R"([{"key":"wallet","value":"Purse"}])";
  int status = -1;
  s.web.Admin({"import-strings", strings.string()}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.Post("tamsa/lang/strings", Json{{"lang", "english"}}).Result()[0]["value"], "Purse");
  std::filesystem::remove_all(strings);
}

TEST(ServiceContent, ARoundIsShownJoinedStartedAndFinishedWithItsBadges) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com", "secret1", "Lina");
  auto omar = s.SignUp("omar@example.com", "secret1", "Omar");
  auto sara = s.SignUp("sara@example.com", "secret1", "Sara");
  int status = -1;
  // The negative start offset puts the start in the past, which is why the round is expected below
  // as "running" with 0 remaining. All three users land in one room.
  std::string rooms = s.web.Admin({"add-tournament", "--name", "Spring Cup", "--url", "https://example.com/cup",
                                   "--users", std::to_string(lina.id) + "," + std::to_string(omar.id) + "," +
                                                  std::to_string(sara.id),
                                   "--start-in", "-5", "--wait", "600"},
                                  &status);
  ASSERT_EQ(status, 0);
  // The command prints the room id on its first line; the text is cut at the line break because
  // the id is compared and sent back exactly.
  const std::string room = rooms.substr(0, rooms.find('\n'));

  Reply check = s.Post("tamsa/Tournament/check", Json{{"user_id", lina.id}}, "d", lina.token);
  EXPECT_TRUE(check.Result()["has_tournament"].get<bool>());
  EXPECT_EQ(check.Result()["tournament_name"], "Spring Cup");
  EXPECT_FALSE(s.Post("tamsa/Tournament/check", Json{{"user_id", 0}}).Result()["has_tournament"].get<bool>());

  Reply get = s.Post("tamsa/Tournament/get", Json{{"user_id", lina.id}}, "d", lina.token);
  ASSERT_TRUE(get.Status()) << get.json.dump();
  EXPECT_EQ(get.Result()["room"]["room_id"], room);
  EXPECT_EQ(get.Result()["room"]["status"], "running");
  EXPECT_EQ(get.Result()["room"]["remaining"], 0);
  EXPECT_EQ(get.Result()["room"]["players"].size(), 3u);
  EXPECT_EQ(get.Result()["player_status"], "registered");

  Json mine{{"room_id", room}, {"user_id", lina.id}};
  EXPECT_TRUE(s.Post("tamsa/Tournament/can_join", mine, "d", lina.token).Result()["can_join"].get<bool>());
  EXPECT_FALSE(s.Post("tamsa/Tournament/can_join", Json{{"room_id", "t9-r9"}, {"user_id", lina.id}}, "d", lina.token)
                   .Result()["can_join"]
                   .get<bool>());
  EXPECT_TRUE(s.Post("tamsa/Tournament/join", mine, "d", lina.token).Status());
  EXPECT_TRUE(s.Post("tamsa/Tournament/join", Json{{"room_id", room}, {"user_id", omar.id}}, "e", omar.token).Status());
  // No token is sent here, so the answer must be 401; the same request with Lina's device and
  // token passes on the next line.
  EXPECT_EQ(s.Post("tamsa/Tournament/start_match", Json{{"room_id", room}}).http, 401);
  EXPECT_TRUE(s.Post("tamsa/Tournament/start_match", Json{{"room_id", room}}, "d", lina.token).Status());

  // The round's match: Lina's last badge scores win two badges; Sara never came.
  int session = s.StartSession("Online", lina.id, "d", lina.token, room);
  int linaPlayer = s.CreatePlayers(session, {lina.id}, "d", lina.token)[0];
  int omarPlayer = s.CreatePlayers(session, {omar.id}, "e", omar.token)[0];
  // Badge scores belong to a progress entry, so a fresh entry is logged first and its id closes
  // with the scores. Only the priorities (b0) and saving (b2) badges vary; the other three stay 0.
  auto end = [&](int player, const std::string& device, const std::string& token, int b0, int b2) {
    int progress = s.Progress(player, device, token);
    EXPECT_TRUE(s.Post("tamsa/home/end_progress", Json{{"progress_id", progress}, {"priorities_badge", b0},
                                                       {"purchase_plans_badge", 0}, {"saving_badge", b2},
                                                       {"donations_badge", 0}, {"income_sources_badge", 0}},
                       device, token)
                    .Status());
  };
  // Lina leads Omar in both scored badges, 80 to 60 and 55 to 40, so both must go to her and none
  // to him.
  end(linaPlayer, "d", lina.token, 80, 55);
  end(omarPlayer, "e", omar.token, 60, 40);
  EXPECT_TRUE(s.Post("tamsa/home/end_session", Json{{"session_id", session}, {"first_player", linaPlayer},
                                                    {"second_player", omarPlayer}, {"third_player", 0},
                                                    {"last_player", 0}},
                     "d", lina.token)
                  .Status());

  // Ending the session finishes the round: it is no longer offered as the current one and must
  // appear under previous instead.
  EXPECT_FALSE(s.Post("tamsa/Tournament/get", Json{{"user_id", lina.id}}, "d", lina.token).Status());
  Reply previous = s.Post("tamsa/Tournament/previous", Json{{"user_id", lina.id}}, "d", lina.token);
  ASSERT_EQ(previous.Result()["matches"].size(), 1u);
  const Json& match = previous.Result()["matches"][0];
  EXPECT_EQ(match["player_status"], "winner");
  EXPECT_EQ(match["room"]["status"], "finished");
  const Json& players = match["room"]["players"];
  EXPECT_TRUE(players[0]["priorities_badge"].get<bool>());
  EXPECT_TRUE(players[0]["saving_badge"].get<bool>());
  EXPECT_FALSE(players[1]["priorities_badge"].get<bool>());
  // Omar played and lost, which is not a surrender. Sara, third in the --users list, never joined
  // and is the one marked so.
  EXPECT_FALSE(players[1]["surrender"].get<bool>());
  EXPECT_TRUE(players[2]["surrender"].get<bool>());
}

TEST(ServiceContent, AnalyticsBatchesAreStoredAndCheckedEntryByEntry) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  Json batch{{"user_id", 0}, {"version", "1.0"},
             {"entries", Json::array({Json{{"kind", "event"}, {"name", "game_start_Family"}, {"text", ""}, {"time", 1}},
                                      Json{{"kind", "crash"}, {"name", "error"}, {"text", "boom\n"}, {"time", 2}}})}};
  Reply ok = s.Post("tamsa/analytics/batch", batch);
  ASSERT_TRUE(ok.Status()) << ok.json.dump();
  EXPECT_EQ(ok.Result()["accepted"], 2);
  // Only the second entry is spoiled. The count stays at 2 rather than 3, so the valid first entry
  // of a refused batch must not be stored either.
  batch["entries"][1]["kind"] = "gossip";
  EXPECT_EQ(s.Post("tamsa/analytics/batch", batch).http, 400);
  EXPECT_EQ(s.web.Count("analytics_entries"), 2);
}

TEST(ServiceContent, TheCountryLookupWantsItsTokenAndAnswersTheConfiguredDefault) {
  ServiceClient s({"--country-token", "0123456789abcd", "--country-default", "AE"});
  ASSERT_TRUE(s.web.Started());
  HttpAnswer good = Call("GET", s.web.Root() + "country?token=0123456789abcd");
  EXPECT_EQ(good.status, 200);
  EXPECT_EQ(good.body, "AE\n");
  // This token differs from the configured one in its last character only, so a match on length or
  // on a prefix would not pass the test.
  EXPECT_EQ(Call("GET", s.web.Root() + "country?token=0123456789abce").status, 403);
  EXPECT_EQ(Call("GET", s.web.Root() + "country").status, 403);
}

TEST(ServiceContent, TheGeoIpDatabaseNamesTheCountryOfAnAddressWhenInstalled) {
  std::string why;
  auto geo = web::GeoIp::Open(web::GeoIp::kDefaultDatabase, &why);
  // The database may not be installed on the machine; the test is then skipped with the reason
  // from Open, not failed.
  if (!geo) GTEST_SKIP() << why;
  EXPECT_EQ(geo->CountryOf("8.8.8.8").value_or(""), "US");
  EXPECT_FALSE(geo->CountryOf("127.0.0.1"));
  EXPECT_FALSE(geo->CountryOf("not an address"));
}

}  // namespace
}  // namespace coinpath::test
