// Accounts on the service: unique e-mails, Argon2id hashes, session tokens for user-scoped routes,
// the sign-in throttle, the one-time reset link and the removal of a user's data.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "server/ServiceClient.h"

namespace coinpath::test {
namespace {

// Runs the account routes of a started service over HTTP and checks the answers, the stored rows
// and the raw database bytes. Each test starts its own ServiceClient, signs users up and then
// sends the returned token with requests that name a user. Refusals come in two forms: a failed
// sign-in answers 200 with a false status in the body, while token, throttle and reset-link
// refusals use HTTP codes such as 401, 403, 429 and 410. This helper builds the sign-in body that
// the tests share.
Json SignIn(const std::string& email, const std::string& password) {
  return Json{{"email", email}, {"password", password}};
}

TEST(ServiceAccounts, SignUpAndSignInAnswerWithATokenAndEmailsAreUniqueWhateverTheirCase) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("Lina@Example.com", "secret1", "Lina Haddad");
  EXPECT_GT(lina.id, 0);
  EXPECT_EQ(lina.token.size(), 43u);

  // The same address in different letter case must count as taken, although the name and password
  // differ.
  Reply again = s.Post("tamsa/home/create_user", Json{{"playfab_id", "x"}, {"name", "L"}, {"email", "lina@EXAMPLE.com"},
                                                      {"password", "secret2"}, {"language", "en"}, {"version", "v3.0"}});
  EXPECT_FALSE(again.Status());
  EXPECT_NE(again.Message().find("already exists"), std::string::npos);

  Reply in = s.Post("tamsa/home/login", SignIn("LINA@example.com", "secret1"));
  ASSERT_TRUE(in.Status());
  EXPECT_EQ(in.Result()["user_id"], lina.id);
  EXPECT_EQ(in.Result()["name"], "Lina Haddad");
  EXPECT_EQ(in.headers["session-token"].size(), 43u);
  // Signing in issues a fresh token instead of repeating the one from sign-up.
  EXPECT_NE(in.headers["session-token"], lina.token);

  Reply wrong = s.Post("tamsa/home/login", SignIn("lina@example.com", "secret2"));
  EXPECT_FALSE(wrong.Status());
  EXPECT_EQ(wrong.headers.count("session-token"), 0u);
  Reply unknown = s.Post("tamsa/home/login", SignIn("nobody@example.com", "secret1"));
  EXPECT_EQ(unknown.Message(), wrong.Message());  // nothing tells which addresses have accounts

  // Only an Argon2id hash of the password and hashes of the tokens are stored.
  std::string bytes;
  // Recent writes may still be only in SQLite's write-ahead log, so searching the main file alone
  // could miss a leaked secret.
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream in(s.web.Database().string() + suffix, std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(bytes.find("secret1"), std::string::npos);
  EXPECT_EQ(bytes.find(lina.token), std::string::npos);
  // This also proves that the files were really read; with empty bytes the two checks above would
  // pass for nothing.
  EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

TEST(ServiceAccounts, UserRoutesRefuseARequestWithoutThatUsersToken) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com");
  auto omar = s.SignUp("omar@example.com");
  const Json mine{{"user_id", lina.id}};
  struct Case {
    std::string token;
    long http;
  };
  // No token or an unknown one is 401, since nobody is identified; Omar's valid token is 403,
  // since it identifies someone other than the user named in the body.
  for (const Case& c : {Case{"", 401}, Case{"not-a-token", 401}, Case{omar.token, 403}, Case{lina.token, 200}}) {
    EXPECT_EQ(s.Post("tamsa/home/getPlayerData", mine, "device-a", c.token).http, c.http) << c.token;
    EXPECT_EQ(s.Post("tamsa/Tournament/check", mine, "device-a", c.token).http, c.http) << c.token;
    EXPECT_EQ(s.Post("tamsa/home/start_session",
                     Json{{"user_id", lina.id}, {"room_id", ""}, {"type", "Training"}, {"version", "v"}}, "device-a",
                     c.token)
                  .http,
              c.http);
  }
  Reply data = s.Post("tamsa/home/getPlayerData", mine, "device-a", lina.token);
  EXPECT_EQ(data.Result()["first_name"], "Lina");
  EXPECT_EQ(s.Post("tamsa/home/update_onesignal", Json{{"user_id", lina.id}, {"onesignal_user", "push-1"}}, "d",
                   lina.token)
                .Status(),
            true);
}

TEST(ServiceAccounts, TooManyFailedSignInsBlockTheAddressForAWhile) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  s.SignUp("lina@example.com");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.Post("tamsa/home/login", SignIn("lina@example.com", "wrong!!")).http, 200);
  // The password is right this time, so the refusal comes from the ten failures before it and not
  // from the credentials.
  Reply blocked = s.Post("tamsa/home/login", SignIn("lina@example.com", "secret1"));
  EXPECT_EQ(blocked.http, 429);
  EXPECT_FALSE(blocked.Status());
  // Another address from the same client still gets an ordinary answer, so the block belongs to
  // the address that failed.
  EXPECT_TRUE(s.Post("tamsa/home/login", SignIn("other@example.com", "x123456")).http == 200);
}

TEST(ServiceAccounts, APasswordResetLinkSetsANewPasswordOnceAndEndsTheOldSessions) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com", "secret1");
  EXPECT_TRUE(s.Post("tamsa/home/restpass", Json{{"email", "lina@example.com"}}).Status());
  // An unknown address gets the same answer, and no mail.
  EXPECT_TRUE(s.Post("tamsa/home/restpass", Json{{"email", "nobody@example.com"}}).Status());
  // Both requests reported success, so the single row is what shows that the unknown address was
  // sent nothing.
  EXPECT_EQ(s.web.Count("outbox"), 1);

  std::smatch link;
  // The text needs a named variable: the match results hold iterators into it, so it must live
  // until the token has been copied out.
  std::string outbox = s.web.Admin({"outbox"});
  ASSERT_TRUE(std::regex_search(outbox, link, std::regex("reset_password\\?token=([A-Za-z0-9_-]{43})")));
  const std::string token = link[1];
  HttpAnswer page = Call("GET", s.web.BaseURL() + "tamsa/home/reset_password?token=" + token);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<form"), std::string::npos);

  auto submit = [&](const std::string& a, const std::string& b) {
    return Call("POST", s.web.BaseURL() + "tamsa/home/reset_password",
                "token=" + token + "&password=" + a + "&confirm=" + b,
                {"Content-Type: application/x-www-form-urlencoded"});
  };
  // A mismatch must not use up the link, because the next submission relies on the same token.
  EXPECT_EQ(submit("newpass1", "different").status, 400);
  EXPECT_EQ(submit("newpass1", "newpass1").status, 200);
  EXPECT_EQ(submit("another1", "another1").status, 410);  // the link works once

  EXPECT_FALSE(s.Post("tamsa/home/login", SignIn("lina@example.com", "secret1")).Status());
  EXPECT_TRUE(s.Post("tamsa/home/login", SignIn("lina@example.com", "newpass1")).Status());
  // The token from sign-up was valid until the reset; changing the password revokes it, so whoever
  // held it has to sign in again.
  EXPECT_EQ(s.Post("tamsa/home/getPlayerData", Json{{"user_id", lina.id}}, "d", lina.token).http, 401);
  // A malformed token gets the same 410 as a spent one.
  EXPECT_EQ(Call("GET", s.web.BaseURL() + "tamsa/home/reset_password?token=<script>").status, 410);
}

TEST(ServiceAccounts, DeleteDataRemovesTheUserAndEverythingRecordedForThem) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com");
  auto omar = s.SignUp("omar@example.com");
  // Both users get the same records, so the counts after the deletion show that Lina's rows went
  // and that Omar's stayed.
  for (auto* who : {&lina, &omar}) {
    int session = s.StartSession("Family", who->id, "device-a", who->token);
    auto players = s.CreatePlayers(session, {who->id, 0}, "device-a", who->token);
    int progress = s.Progress(players[0], "device-a", who->token);
    EXPECT_TRUE(s.Post("tamsa/home/log_action", ServiceClient::Action(players[0], progress), "device-a", who->token).Status());
  }
  ASSERT_EQ(s.web.Count("action_logs"), 2);
  // The deletion is sent with the user's own token, like the other routes that name a user.
  Reply gone = s.Post("tamsa/home/deleteData", Json{{"user_id", lina.id}}, "device-a", lina.token);
  EXPECT_TRUE(gone.Status());
  EXPECT_FALSE(gone.json.contains("Result"));
  EXPECT_EQ(s.web.Count("users"), 1);
  EXPECT_EQ(s.web.Count("play_sessions"), 1);
  // Two players were created in each session, so four rows shrink to the two of Omar's session.
  EXPECT_EQ(s.web.Count("session_players"), 2);
  EXPECT_EQ(s.web.Count("action_logs"), 1);
  EXPECT_FALSE(s.Post("tamsa/home/login", SignIn("lina@example.com", "secret1")).Status());
}

}  // namespace
}  // namespace coinpath::test
