// The language part with its caches, and the tournament part, against a real coinpath-web.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Files.h"
#include "platform/Http.h"
#include "server/CannedHttpServer.h"
#include "server/WebServerProcess.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

// Makes the game's language and tournament requests through a WebClient and checks what the
// callbacks receive and which files are kept. Ask starts both language requests and records each
// delivery in a Delivered; Settle runs frames until no transfer is open. The callbacks hold the
// Delivered by reference, so Settle has to finish before it goes out of scope. Several clients
// opened in turn on one data folder stand for restarts of the game, while the tournament test
// takes one client from no tournament to a joined round.
struct Delivered {
  int langs = 0, tables = 0;
  std::vector<Lang> lastLangs;
  std::map<std::string, std::string> lastTable;
};

void Ask(WebClient& c, Delivered& d, const std::string& lang = "arabic") {
  // Counted, not just flagged, because one call can deliver twice: the cached copy and then the
  // network answer.
  c.api->LangAPIs().GetLangs([&d](std::vector<Lang> l) {
    ++d.langs;
    d.lastLangs = std::move(l);
  });
  c.api->LangAPIs().GetStrings(lang, [&d](std::map<std::string, std::string> t) {
    ++d.tables;
    d.lastTable = std::move(t);
  });
}

// Runs until the two requests have been answered (or failed).
void Settle(WebClient& c) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_TRUE(c.Until([&] { return HttpClient::Of(c.t.app()).InFlight() == 0; }));
  c.t->Step();
}

TEST(LangAPIs, TheCachesAreDeliveredFirstAndTheNetworkAnswerAfterAndKept) {
  auto strings = NewTempFolder("strings");
  std::ofstream(strings / "Text_Localization_arabic.json") << R"([{"key":"wallet","value":"المحفظة"}])";
  std::ofstream(strings / "Text_Localization_english.json") << R"([{"key":"wallet","value":"Wallet"}])";
  WebServerProcess web({"--strings", strings.string()});
  ASSERT_TRUE(web.Started());
  auto data = NewTempFolder("data");
  // Nothing listens on this port, so the first and the last client below run without a network.
  const int closed = ClosedPort();
  {
    // First start without network: nothing at all.
    WebClient c("http://127.0.0.1:" + std::to_string(closed) + "/", data);
    Delivered d;
    Ask(c, d);
    Settle(c);
    // With neither cache nor network no callback runs at all, not even with an empty list.
    EXPECT_EQ(d.langs + d.tables, 0);
  }
  {
    WebClient c(web.Root(), data);
    Delivered d;
    Ask(c, d);
    Settle(c);
    // The failed first start left no cache, so this single delivery can only come from the
    // network.
    EXPECT_EQ(d.langs, 1);
    EXPECT_EQ(d.tables, 1);
    ASSERT_EQ(d.lastLangs.size(), 2u);
    EXPECT_EQ(d.lastTable["wallet"], "المحفظة");
    EXPECT_TRUE(Files::Exists(data / "GetLangs.json"));
    EXPECT_TRUE(Files::Exists(data / "arabic_LangStrings.json"));
  }
  {
    WebClient c(web.Root(), data);
    Delivered d;
    Ask(c, d);
    // Checked before any frame has run since Ask, so the cached copy must have been delivered
    // inside the call itself.
    EXPECT_EQ(d.langs, 1);  // from the cache, at once
    EXPECT_EQ(d.tables, 1);
    Settle(c);
    // One from the cache and one from the network, even though the content is the same.
    EXPECT_EQ(d.langs, 2);  // and from the network
    EXPECT_EQ(d.tables, 2);
  }
  {
    // A later start without network still has the texts.
    WebClient c("http://127.0.0.1:" + std::to_string(closed) + "/", data);
    Delivered d;
    Ask(c, d);
    Settle(c);
    // Only the cached copy counts; the failed transfer adds no delivery and does not clear what
    // was shown.
    EXPECT_EQ(d.langs, 1);
    EXPECT_EQ(d.tables, 1);
    EXPECT_EQ(d.lastTable["wallet"], "المحفظة");
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(strings);
}

TEST(LangAPIs, ATableThatRepeatsAKeyIsNotUsedNorKept) {
  CannedHttpServer canned(200, R"({"Status":true,"Result":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})");
  WebClient c(canned.Root());
  Delivered d;
  Ask(c, d, "english");
  Settle(c);
  // The canned server gives the same body to the language list request, so only the table count
  // says something about the repeated key.
  EXPECT_EQ(d.tables, 0);
  EXPECT_FALSE(Files::Exists(c.t.dir() / "english_LangStrings.json"));
  EXPECT_TRUE(c.t->Log().Contains("repeats the key 'a'"));
}

TEST(LangAPIs, ALanguageCodeThatCannotNameAFileIsNotAskedFor) {
  CannedHttpServer canned(200, "{}");
  WebClient c(canned.Root());
  Delivered d;
  // Called directly because Ask would also request the language list, and then the number of open
  // transfers would not be zero.
  c.api->LangAPIs().GetStrings("../../etc/passwd", [&d](std::map<std::string, std::string>) { ++d.tables; });
  c.t->Step();
  EXPECT_EQ(HttpClient::Of(c.t.app()).InFlight(), 0u);
  EXPECT_EQ(LangAPIs::StringsCacheFile("english"), "/english_LangStrings.json");
  EXPECT_EQ(LangAPIs::StringsCacheFile("en/x"), "");
}

TEST(TournamentAPIs, APlayersRoundIsShownAndJoinedAndOthersAreToldNo) {
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  WebClient c(web.Root());
  bool up = false;
  c.api->UserAPIs().CreateUser([&](bool ok, std::string) { up = ok; }, "Lina", "lina@example.com", "secret1");
  ASSERT_TRUE(c.Until([&] { return up; }));

  // Not (yet) in a tournament.
  bool answered = false, has = true;
  c.api->TournamentAPIs().IsTournamentPlayer([&](bool h, std::string name, std::string url) {
    answered = true;
    // Starts as true and stays so if a name or an address comes along, so the check below needs a
    // plain no with empty texts.
    has = h || !name.empty() || !url.empty();
  });
  bool roomAnswered = false, roomAccepted = true;
  c.api->TournamentAPIs().CheckTournamentRoom([&](bool ok, std::string, std::optional<TournamentRoom> room) {
    roomAnswered = true;
    roomAccepted = ok || room.has_value();
  });
  ASSERT_TRUE(c.Until([&] { return answered && roomAnswered; }));
  EXPECT_FALSE(has);
  EXPECT_FALSE(roomAccepted);

  int status = -1;
  // Runs as a second process on the database the service has open. The negative --start-in puts
  // the start in the past, which is why the round is already "running" below.
  std::string room = web.Admin({"add-tournament", "--name", "Spring Cup", "--url", "https://example.com/cup", "--users",
                                std::to_string(SaveLoad::gameData().userID), "--start-in", "-1", "--wait", "600"},
                               &status);
  ASSERT_EQ(status, 0);
  // The room id is the first line of the command's output; the line end must go before it is sent
  // or compared.
  room = room.substr(0, room.find('\n'));

  std::string name, status2;
  std::optional<TournamentRoom> got;
  bool canJoin = false;
  // The three requests are open together and may be answered in any order, so the test waits for
  // the count, not for a particular callback.
  int answers = 0;
  c.api->TournamentAPIs().IsTournamentPlayer([&](bool h, std::string n, std::string) {
    ++answers;
    has = h;
    name = n;
  });
  c.api->TournamentAPIs().CheckTournamentRoom([&](bool, std::string s, std::optional<TournamentRoom> r) {
    ++answers;
    status2 = s;
    got = r;
  });
  c.api->TournamentAPIs().TournamentCanJoinRound(room, [&](bool ok) {
    ++answers;
    canJoin = ok;
  });
  ASSERT_TRUE(c.Until([&] { return answers == 3; }));
  EXPECT_TRUE(has);
  EXPECT_EQ(name, "Spring Cup");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->room_id, room);
  EXPECT_EQ(got->status, "running");
  // The player's own standing, separate from the status of the round in got.
  EXPECT_EQ(status2, "registered");
  EXPECT_TRUE(canJoin);

  // Joining and starting take no callback, so the log is where their outcome is looked for below.
  c.api->TournamentAPIs().TournamentJoinRound(room);
  c.api->TournamentAPIs().TournamentStartRound(room);
  bool previous = false;
  std::optional<std::vector<Match>> matches;
  c.api->TournamentAPIs().PreviousTournamentRounds([&](bool ok, std::optional<std::vector<Match>> m) {
    previous = ok;
    matches = std::move(m);
  });
  ASSERT_TRUE(c.Until([&] { return previous && c.t->Log().Contains("Success"); }));
  ASSERT_TRUE(matches);
  // An empty list still counts as an answer: the only round is running and so is not a previous
  // one.
  EXPECT_TRUE(matches->empty());
  EXPECT_FALSE(c.t->Log().Contains("TournamentStartRoundFailure"));
}

}  // namespace
}  // namespace coinpath::test
