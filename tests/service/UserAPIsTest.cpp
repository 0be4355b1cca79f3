// The account part against a real coinpath-web: what each accepted answer changes in the save
// record, what a refusal leaves alone, where the session token is kept, and the country lookup.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/Files.h"
#include "server/WebServerProcess.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

// Keeps one reply for a later check. "called" is separate from "success" so that a refusal can be
// told from no answer yet. The callbacks hold the object's address, so it has to stay in place
// until the reply has come.
struct Answer {
  bool called = false, success = false;
  std::string reason;
  UserAPIs::ReasonCallback Reason() {
    return [this](bool ok, std::string why) {
      called = true;
      success = ok;
      reason = std::move(why);
    };
  }
  UserAPIs::BoolCallback Bool() {
    return [this](bool ok) {
      called = true;
      success = ok;
    };
  }
};

// Counts the calls the account code makes on the main menu. A test registers it with the app to
// play the part of an open menu.
class MenuStandIn : public AccountMenu {
 public:
  void PlayerNameChanged() override { ++nameChanges; }
  void ShowPlatformProfile() override { ++profiles; }
  int nameChanges = 0, profiles = 0;
};

// Reads the record as it lies on disk and undoes the scrambling, because a search in the raw file
// would not find a secret even if one had been stored.
std::string SaveFileText(WebClient& c) {
  return SaveLoad::Scramble(Files::ReadAll(c.t.dir().string() + SaveLoad::kSaveFile).value_or(""), build::kSaveCodeword);
}

TEST(UserAPIs, SignUpSavesTheAccountAndKeepsTheTokenOutOfTheSaveRecordAndTheLog) {
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  WebClient c(web.Root());
  // Set before the sign-up, which passes an empty user name and so has to fall back to this one.
  SaveLoad::GetPlayer(0)->playerName = "Lina";
  Answer a;
  c.api->UserAPIs().CreateUser(a.Reason(), "", "lina@example.com", "secret1");
  ASSERT_TRUE(c.Until([&] { return a.called; }));
  ASSERT_TRUE(a.success) << a.reason;
  EXPECT_EQ(a.reason, "");
  const GameData& d = SaveLoad::gameData();
  EXPECT_GT(d.userID, 0);
  EXPECT_EQ(d.username, "Lina");  // an empty user name takes seat record 0's
  EXPECT_EQ(d.email, "lina@example.com");
  EXPECT_TRUE(d.onlineAccountReady);
  EXPECT_TRUE(c.t->Log().Contains("User Created Successfully. userID: " + std::to_string(d.userID)));
  EXPECT_TRUE(c.t->Log().Contains(R"("version":"v3.0")"));

  // The token is kept in its own file, so it must not turn up in the save record or in the log.
  // The same goes for the password in the save record.
  const std::string token = API_Handler::SessionToken();
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(SaveFileText(c).find(token), std::string::npos);
  EXPECT_EQ(SaveFileText(c).find("secret1"), std::string::npos);
  EXPECT_FALSE(c.t->Log().Contains(token));
  // Masks out the group's read bit and expects nothing left, so other accounts in the file's group
  // cannot read the token.
  auto perms = std::filesystem::status(c.t.dir() / "session_token").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::group_read, std::filesystem::perms::none);

  // The same address again is refused with the whole reply; the record stays.
  Answer again;
  // Only the capitals differ from the first address, so the service compares addresses without
  // regard to case.
  c.api->UserAPIs().CreateUser(again.Reason(), "Other", "LINA@example.com", "secret1");
  ASSERT_TRUE(c.Until([&] { return again.called; }));
  EXPECT_FALSE(again.success);
  EXPECT_NE(again.reason.find(R"("Status":false)"), std::string::npos);
  EXPECT_EQ(SaveLoad::gameData().username, "Lina");
}

TEST(UserAPIs, SignInTakesTheAccountAndARefusalLeavesTheRecordUnchanged) {
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  WebClient c(web.Root());
  MenuStandIn menu;
  c.t->Set<AccountMenu>(&menu);
  Answer up;
  c.api->UserAPIs().CreateUser(up.Reason(), "Lina Haddad", "lina@example.com", "secret1");
  ASSERT_TRUE(c.Until([&] { return up.called; }));
  const int id = SaveLoad::gameData().userID;
  // Clearing id and token signs the device out without touching the account on the service. The id
  // was saved first so that the later sign-in can be shown to reach the same account.
  SaveLoad::gameData().userID = 0;
  API_Handler::SetSessionToken("");

  Answer wrong;
  c.api->UserAPIs().Login("lina@example.com", "nope123", wrong.Reason());
  ASSERT_TRUE(c.Until([&] { return wrong.called; }));
  EXPECT_FALSE(wrong.success);
  EXPECT_NE(wrong.reason.find("wrong e-mail or password"), std::string::npos);
  // The refusal must not fill in either of the two values cleared above.
  EXPECT_EQ(SaveLoad::gameData().userID, 0);
  EXPECT_EQ(API_Handler::SessionToken(), "");

  Answer in;
  c.api->UserAPIs().Login("lina@example.com", "secret1", in.Reason());
  ASSERT_TRUE(c.Until([&] { return in.called; }));
  EXPECT_TRUE(in.success);
  EXPECT_EQ(SaveLoad::gameData().userID, id);
  EXPECT_EQ(SaveLoad::gameData().username, "Lina Haddad");
  EXPECT_FALSE(API_Handler::SessionToken().empty());
  // One change comes from the sign-up and one from the accepted sign-in; the refused attempt adds
  // none.
  EXPECT_EQ(menu.nameChanges, 2);
  EXPECT_TRUE(c.t->Log().Contains("Login Successful! UserID: " + std::to_string(id)));
  c.t->Clear<AccountMenu>(&menu);
}

TEST(UserAPIs, ProfilePushIdResetAndDeletionUseTheSignedInUsersToken) {
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  WebClient c(web.Root());
  Answer up;
  c.api->UserAPIs().CreateUser(up.Reason(), "Lina Haddad", "lina@example.com", "secret1");
  ASSERT_TRUE(c.Until([&] { return up.called; }));

  // The profile arrives before the main menu exists: the record at once, the menu when it shows.
  Answer profile;
  c.api->UserAPIs().UserData(profile.Bool());
  ASSERT_TRUE(c.Until([&] { return profile.called; }));
  EXPECT_TRUE(profile.success);
  // The profile keeps the full name, while the user name becomes its first word: "Lina Haddad"
  // gives "Lina".
  EXPECT_EQ(SaveLoad::gameData().profileName, "Lina Haddad");
  EXPECT_EQ(SaveLoad::gameData().username, "Lina");
  MenuStandIn menu;
  c.t->RunFor(1.0);
  EXPECT_EQ(menu.profiles, 0);
  c.t->Set<AccountMenu>(&menu);
  // The profile's menu update has been waiting since the answer came, and it reaches the menu
  // within two seconds of its being registered, with no second request.
  ASSERT_TRUE(c.Until([&] { return menu.profiles == 1; }, 2));
  EXPECT_EQ(menu.nameChanges, 1);
  c.t->Clear<AccountMenu>(&menu);

  Answer push, reset;
  // Both requests are under way together. Each has its own Answer, so the replies may come in
  // either order.
  c.api->UserAPIs().UpdateOneSignalID("push-7", push.Bool());
  c.api->UserAPIs().ResetPassword("lina@example.com", reset.Bool());
  ASSERT_TRUE(c.Until([&] { return push.called && reset.called; }));
  EXPECT_TRUE(push.success);
  EXPECT_TRUE(reset.success);
  EXPECT_TRUE(c.t->Log().Contains("ResetPasswordRequest(): lina@example.com"));
  // The reset leaves exactly one message in the service's outbox.
  EXPECT_EQ(web.Count("outbox"), 1);

  Answer gone;
  c.api->UserAPIs().DeleteData(gone.Bool());
  ASSERT_TRUE(c.Until([&] { return gone.called; }));
  EXPECT_TRUE(gone.success);
  EXPECT_TRUE(c.t->Log().Contains("OnDeleteDataSuccess"));
  EXPECT_EQ(API_Handler::SessionToken(), "");
  EXPECT_EQ(web.Count("users"), 0);

  // Without the token the profile is refused.
  Answer after;
  c.api->UserAPIs().UserData(after.Bool());
  ASSERT_TRUE(c.Until([&] { return after.called; }));
  // The refusal is reported through the callback as false, so a caller is not left waiting.
  EXPECT_FALSE(after.success);
}

TEST(UserAPIs, TheCountryLookupStoresTheTwoLetterCodeAndAWrongTokenChangesNothing) {
  // The service is told which country to answer with, so the result does not depend on where the
  // test runs.
  WebServerProcess web({"--country-default", "SA"});
  ASSERT_TRUE(web.Started());
  {
    // This client ends with the block before the next one starts. The next has a data folder of
    // its own, so its country code begins empty.
    WebClient c(web.Root());
    Answer country;
    c.api->UserAPIs().CountryCode(country.Bool());
    ASSERT_TRUE(c.Until([&] { return country.called; }));
    EXPECT_TRUE(country.success);
    EXPECT_EQ(SaveLoad::gameData().countryCode, "SA");  // "SA\n" without its line end
    EXPECT_TRUE(c.t->Log().Contains("[CountryCode] SA"));
  }
  WebClient c(web.Root());
  c.t->GetSettings().Set("country.token", "ffffffffffffff");
  Answer country;
  c.api->UserAPIs().CountryCode(country.Bool());
  // A failed lookup never calls back, so the test waits for the log line; waiting for the callback
  // would use up the whole minute.
  ASSERT_TRUE(c.Until([&] { return c.t->Log().Contains("ProtocolError"); }));
  EXPECT_FALSE(country.called);
  EXPECT_EQ(SaveLoad::gameData().countryCode, "");
}

}  // namespace
}  // namespace coinpath::test
