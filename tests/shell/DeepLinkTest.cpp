// Deep links, push notifications and the local inbox they come through: the platform sign-in's
// return with its one-time code, links that change nothing, the tournament notification while the
// intro shows, and the inbox's checks of what it takes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "ShellFixture.h"
#include "platform/Files.h"
#include "server/HttpCall.h"
#include "service/API_Handler.h"
#include "shell/LocalInbox.h"
#include "shell/OneSignalManager.h"
#include "shell/OnlineSeams.h"
#include "shell/ProcessDeepLinkMngr.h"

namespace coinpath::test {
namespace {

TEST(DeepLinks, ALinkIsReadAsPairsAfterTheQuestionMarkAndLoggedWithItsCodeMasked) {
  using P = std::vector<std::pair<std::string, std::string>>;
  // The text after the question mark is split into pairs, and each pair into a key and a value.
  EXPECT_EQ(ProcessDeepLinkMngr::Pairs("coinpath://signin?user_id=5&code=abc"), (P{{"user_id", "5"}, {"code", "abc"}}));
  // A second question mark parts pairs just as an ampersand does, and a value keeps any equals
  // sign after the first: code=a=b gives the key code with the value a=b.
  EXPECT_EQ(ProcessDeepLinkMngr::Pairs("coinpath://signin?user_id=5?code=a=b"), (P{{"user_id", "5"}, {"code", "a=b"}}));
  EXPECT_TRUE(ProcessDeepLinkMngr::Pairs("coinpath://signin").empty());
  // A key with no equals sign gives no pair at all, not a pair with an empty value.
  EXPECT_TRUE(ProcessDeepLinkMngr::Pairs("coinpath://signin?user_id").empty());
  // The ten characters of secretcode become eight stars, so the log line does not give away the
  // code's length either, while the user id stays readable.
  EXPECT_EQ(ProcessDeepLinkMngr::Masked("coinpath://signin?user_id=5&code=secretcode"),
            "coinpath://signin?user_id=5&code=********");
}

// Starts a device, by default without the web service, and runs it for 0.2 s so that the link
// manager exists before links() dereferences it.
struct LinkTest : ::testing::Test {
  explicit LinkTest(bool web = false) : d(web) {
    d.Start();
    d.t->RunFor(0.2);
  }
  ProcessDeepLinkMngr& links() { return *ProcessDeepLinkMngr::Instance(); }
  // Counts the sign-in code requests in the device's log. Tests use it both to show that a link
  // sent nothing and to know that a further request has gone out.
  int Exchanges() { return d.t->Log().Count("POST tamsa/home/signin_code"); }
  ShellDevice d;
};

TEST_F(LinkTest, ALinkWithoutAValidCodeSignsNobodyInAndSendsNothing) {
  // The last three links carry this long code, so what they vary is the user id: a word, a
  // negative number, and a 5 followed by a line break.
  const std::string code(43, 'A');
  const std::vector<std::string> cases{"coinpath://signin", "coinpath://signin?user_id", "coinpath://signin?user_id5",
                                       "coinpath://signin?user_id=5", "coinpath://signin?user_id=5&code=short",
                                       "coinpath://signin?user_id=five&code=" + code,
                                       "coinpath://signin?user_id=-3&code=" + code,
                                       "coinpath://signin?user_id=5\n&code=" + code};
  for (const std::string& link : cases) {
    links().OnDeepLinkActivated(link);
    // Gives a request or a sign-in time to happen before the checks. All the links run on one
    // device, so a sign-in caused by one of them would also fail the checks of those after it.
    d.t->RunFor(0.1);
    EXPECT_EQ(SaveLoad::gameData().userID, 0) << link;
    EXPECT_FALSE(SaveLoad::gameData().onlineAccountReady) << link;
  }
  // Checked once after the loop, because the log gathers the requests of all eight links.
  EXPECT_EQ(Exchanges(), 0);
  EXPECT_TRUE(d.Logged("A sign-in link without a valid one-time code signs nobody in"));
}

struct LinkWithServiceTest : LinkTest {
  LinkWithServiceTest() : LinkTest(true) {}
  // Signs up on the service, then signs in on its sign-in page; returns the page's link.
  std::string PageLink(const std::string& email) {
    // The answer to the sign-up is not looked at here; if it failed, the sign-in page below would
    // give no link and the caller's check for an empty link would stop the test.
    Call("POST", d.web->BaseURL() + "tamsa/home/create_user",
         Json{{"playfab_id", "x"}, {"name", "Sara Ali"}, {"email", email}, {"password", "secret1"}, {"language", "en"},
              {"version", "v3.0"}}
             .dump(),
         {"Content-Type: application/json"});
    // The email goes into the form body without escaping, so pass only addresses free of
    // characters such as & or +, which have a meaning of their own there.
    HttpAnswer page = Call("POST", d.web->Root() + "link/app/tamsa", "email=" + email + "&password=secret1",
                           {"Content-Type: application/x-www-form-urlencoded"});
    std::smatch m;
    // This has to be EXPECT and not ASSERT, because ASSERT returns without a value and this method
    // returns a string. The first group takes the link up to the closing quote.
    EXPECT_TRUE(std::regex_search(page.body, m, std::regex("href=\"(coinpath://signin\\?[^\"]+)\"")));
    // Inside HTML the ampersand is written as an entity. Left as it is, the second key would read
    // amp;code and the code would not be found. With no match the result is an empty string.
    return std::regex_replace(m.size() > 1 ? m[1].str() : std::string(), std::regex("&amp;"), "&");
  }
};

TEST_F(LinkWithServiceTest, TheSignInPagesLinkSignsThatUserInOnceThroughTheInbox) {
  const std::string link = PageLink("sara@example.com");
  ASSERT_FALSE(link.empty());
  std::string why;
  // The link is only put in the inbox folder; the running game has to pick it up by itself while
  // RunUntil steps it.
  ASSERT_TRUE(LocalInbox::Deliver(d.t->DataPath(), LocalInbox::Kind::DeepLink, link, &why)) << why;
  ASSERT_TRUE(d.RunUntil([] { return SaveLoad::gameData().onlineAccountReady; }, 10));
  EXPECT_GT(SaveLoad::gameData().userID, 0);
  EXPECT_EQ(SaveLoad::gameData().email, "");
  EXPECT_FALSE(API_Handler::SessionToken().empty());
  EXPECT_TRUE(d.Logged("Changed userID from: 0, to: " + std::to_string(SaveLoad::gameData().userID)));
  EXPECT_FALSE(d.Logged(link.substr(link.find("code=") + 5)));  // the code is never logged
  // The name gets a wait of its own, since the account may be ready before the profile has come
  // in.
  ASSERT_TRUE(d.RunUntil([] { return SaveLoad::gameData().profileName == "Sara Ali"; }, 10));

  // The same link again, after signing out: refused by the service, nobody signed in.
  SaveLoad::gameData().userID = 0;
  // The user id, the ready flag and the session token are all cleared, so each check at the end
  // would show a second sign-in.
  SaveLoad::gameData().onlineAccountReady = false;
  API_Handler::SetSessionToken("");
  links().OnDeepLinkActivated(link);
  // CheckingCode alone could be false before the request has begun. The count of 2, one from the
  // inbox link and one from this one, shows that the second request was really made.
  ASSERT_TRUE(d.RunUntil([&] { return !links().CheckingCode() && Exchanges() == 2; }, 10));
  d.t->RunFor(0.2);
  EXPECT_EQ(SaveLoad::gameData().userID, 0);
  EXPECT_FALSE(SaveLoad::gameData().onlineAccountReady);
  EXPECT_TRUE(API_Handler::SessionToken().empty());
}

TEST_F(LinkWithServiceTest, AMadeUpCodeOrAnotherUsersIdSignsNobodyIn) {
  const std::string link = PageLink("sara@example.com");
  const std::string code = link.substr(link.find("code=") + 5);
  // The first link pairs an invented code with a user id; the second pairs the real code from the
  // page with the id 999 in place of its owner's.
  const std::vector<std::string> cases{"coinpath://signin?user_id=1&code=" + std::string(43, 'Q'),
                                       "coinpath://signin?user_id=999&code=" + code};
  for (const std::string& bad : cases) {
    links().OnDeepLinkActivated(bad);
    ASSERT_TRUE(d.RunUntil([&] { return !links().CheckingCode(); }, 10));
    EXPECT_EQ(SaveLoad::gameData().userID, 0) << bad;
    EXPECT_TRUE(API_Handler::SessionToken().empty()) << bad;
  }
}

// --- notifications ---

struct RecordingLobby : LobbyMenu {
  // Counts the openings, so the test can tell a window opened twice from one opened once.
  int tournaments = 0;
  void OpenLobby() override {}
  void OpenTournament() override { ++tournaments; }
  void PrepareRoomNameWindow() override {}
};

TEST(Notifications, ATournamentNotificationOpenedDuringTheIntroOpensTheWindowWhenTheMenuStarts) {
  auto dir = MakeTempFolder("notify");
  {
    // This device finishes the intro and is gone before the next one uses the same folder, which
    // then starts as a returning user and moves on to the menu without any taps.
    ShellDevice first(false, dir);
    first.FinishIntro();
  }
  ShellDevice d(false, dir);
  RecordingLobby lobby;
  d.t->Set<LobbyMenu>(&lobby);
  SaveLoad::Load();
  SaveLoad::Load();
  // The user must be signed in and saved before Start, because a signed-out user's tournament
  // notification is ignored.
  SaveLoad::gameData().userID = 7;
  SaveLoad::Save();
  d.Start();
  d.t->RunFor(0.2);
  std::string why;
  ASSERT_TRUE(LocalInbox::Deliver(d.t->DataPath(), LocalInbox::Kind::Notification, R"({"action":"open_tournament"})", &why));
  OneSignalManager::instance()->PollInbox();
  // While the intro shows, the action is kept by name and the lobby is not called.
  EXPECT_EQ(OneSignalManager::instance()->savedActions(), std::vector<std::string>{"open_tournament"});
  EXPECT_EQ(lobby.tournaments, 0);
  ASSERT_TRUE(d.UntilScene(SaveLoad::MainSceneName, 3));
  // One more step lets the menu carry out the kept action. The list must be empty afterwards, or
  // the window would open again at a later start of the menu.
  d.t->Step();
  EXPECT_EQ(lobby.tournaments, 1);
  EXPECT_TRUE(OneSignalManager::instance()->savedActions().empty());
  // At the menu it opens at once; signed out it is ignored, and so is anything malformed.
  OneSignalManager::instance()->NotificationOpened(R"({"action":"open_tournament"})");
  EXPECT_EQ(lobby.tournaments, 2);
  SaveLoad::gameData().userID = 0;
  // The first entry is the same message that has just opened the window, so only the cleared user
  // id makes the difference for it.
  for (const char* data : {R"({"action":"open_tournament"})", "not json", "[1,2]", R"({"action":5})", R"({"action":"format_disk"})"})
    OneSignalManager::instance()->NotificationOpened(data);
  EXPECT_EQ(lobby.tournaments, 2);
  // The lobby is declared after the device and so is destroyed before it; without this the device
  // would keep a pointer to a dead object.
  d.t->Clear<LobbyMenu>(&lobby);
  std::filesystem::remove_all(dir);
}

// --- the inbox ---

TEST(LocalInbox, MessagesArriveInOrderAndTheFolderIsTheUsersAlone) {
  auto dir = MakeTempFolder("inbox");
  std::string why;
  ASSERT_TRUE(LocalInbox::Deliver(dir, LocalInbox::Kind::DeepLink, "coinpath://a", &why)) << why;
  ASSERT_TRUE(LocalInbox::Deliver(dir, LocalInbox::Kind::Notification, "{}", &why)) << why;
  struct stat st{};
  ASSERT_EQ(::stat(LocalInbox::Folder(dir).c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: 0700 lets the owner in and
  // nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  auto got = LocalInbox::Collect(dir);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].text, "coinpath://a");
  EXPECT_EQ(got[1].kind, LocalInbox::Kind::Notification);
  EXPECT_TRUE(LocalInbox::Collect(dir).empty());  // taken once
  // The sender's side already refuses a text of 5000 characters, and an empty one.
  EXPECT_FALSE(LocalInbox::Deliver(dir, LocalInbox::Kind::DeepLink, std::string(5000, 'x'), &why));
  EXPECT_FALSE(LocalInbox::Deliver(dir, LocalInbox::Kind::DeepLink, "", &why));
  std::filesystem::remove_all(dir);
}

TEST(LocalInbox, FilesThatAreNotPlainSmallMessagesAreRemovedUnreadAndAnOpenFolderIsRefused) {
  auto dir = MakeTempFolder("inbox");
  std::string why;
  ASSERT_TRUE(LocalInbox::Deliver(dir, LocalInbox::Kind::DeepLink, "coinpath://ok", &why));
  const auto folder = LocalInbox::Folder(dir);
  // One byte over the limit. The stream is a temporary, so the file is written and closed before
  // Collect runs.
  std::ofstream(folder / "big.deeplink") << std::string(LocalInbox::kMaxMessageBytes + 1, 'x');
  std::ofstream(dir / "secret.txt") << "not for the game";
  // The link's name ends like a notification, so it has to be refused for being a link and not for
  // its ending.
  std::filesystem::create_symlink(dir / "secret.txt", folder / "link.notify");
  std::ofstream(folder / "other.txt") << "x";
  std::vector<std::string> refused;
  auto got = LocalInbox::Collect(dir, &refused);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, "coinpath://ok");
  // The three are the oversized file, the symbolic link and the file with an ending that is no
  // message kind.
  EXPECT_EQ(refused.size(), 3u);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_TRUE(std::filesystem::exists(dir / "secret.txt"));  // the link went, not what it named

  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  // By its name and size this would be a good message; it is refused because the folder is now
  // open to everyone.
  std::ofstream(folder / "x.deeplink") << "coinpath://x";
  // Emptied so that the count below is of the second call alone.
  refused.clear();
  EXPECT_TRUE(LocalInbox::Collect(dir, &refused).empty());
  EXPECT_EQ(refused.size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(LocalInbox, TheRunningGamesLockTellsSendersWhetherAnyoneListens) {
  auto dir = MakeTempFolder("lock");
  EXPECT_FALSE(InstanceLock::IsHeld(dir));
  {
    InstanceLock lock;
    ASSERT_TRUE(lock.Acquire(dir));
    EXPECT_TRUE(InstanceLock::IsHeld(dir));
    // A second lock object is refused even inside the same process. Asking IsHeld beforehand does
    // not take the lock, or the first Acquire would have failed.
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(dir));
  }
  // Leaving the block destroyed the holder, which is what frees the lock.
  EXPECT_FALSE(InstanceLock::IsHeld(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace coinpath::test
