// The platform sign-in page and its one-time codes: a right password gives a link with a code,
// the code is traded once for that user's session token, and nothing else signs anyone in.
#include <gtest/gtest.h>

#include <regex>

#include "protocol/SignInCodeRecords.h"
#include "server/ServiceClient.h"

namespace coinpath::test {
namespace {

// Posts the sign-in form to the service as a browser would, finds the code in the returned page,
// and trades it through the JSON route as the game does. LinkOf turns a page into a user id and
// code, and Exchange puts such a pair into the request body. A page without a link gives an empty
// optional, which is how the tests see that no code was handed out.
HttpAnswer PostForm(ServiceClient& s, const std::string& form) {
  return Call("POST", s.web.Root() + "link/app/tamsa", form, {"Content-Type: application/x-www-form-urlencoded"});
}

struct Link {
  std::string userId, code;
};

// The user id and code in the page's link back into the game.
std::optional<Link> LinkOf(const std::string& page) {
  std::smatch m;
  // Searched in the raw HTML, so the ampersand between the parameters has to appear in its escaped
  // form. A code shorter than 43 characters gives no link.
  if (!std::regex_search(page, m, std::regex("coinpath://signin\\?user_id=([0-9]+)&amp;code=([A-Za-z0-9_-]{43})")))
    return std::nullopt;
  // The matches point into the page text; turning them into strings copies them, so a Link may
  // outlive a temporary page body.
  return Link{m[1], m[2]};
}

Json Exchange(int userId, const std::string& code) { return Json{{"user_id", userId}, {"code", code}}; }

TEST(ServiceSignInPage, ARightPasswordGivesALinkWhoseCodeSignsThatUserInOnce) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com", "secret1", "Lina Haddad");

  HttpAnswer form = Call("GET", s.web.Root() + "link/app/tamsa");
  EXPECT_EQ(form.status, 200);
  EXPECT_NE(form.body.find("name=\"password\""), std::string::npos);

  // Registered in small letters and typed here in capitals, so the lookup must ignore case. %40 is
  // the form encoding of @.
  HttpAnswer page = PostForm(s, "email=LINA%40example.com&password=secret1");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_EQ(page.headers["cache-control"], "no-store");
  auto link = LinkOf(page.body);
  ASSERT_TRUE(link) << page.body;
  EXPECT_EQ(link->userId, std::to_string(lina.id));

  Reply first = s.Post(routes::kSignInCode, Exchange(lina.id, link->code));
  ASSERT_TRUE(first.Status()) << first.json.dump();
  EXPECT_EQ(first.Result()["user_id"], lina.id);
  EXPECT_EQ(first.Result()["name"], "Lina Haddad");
  const std::string token = first.headers["session-token"];
  ASSERT_EQ(token.size(), 43u);
  // Using the token on an ordinary route shows that it opens a session for this user, not merely
  // that it has the right length.
  EXPECT_TRUE(s.Post("tamsa/home/getPlayerData", Json{{"user_id", lina.id}}, "device-a", token).Status());

  Reply again = s.Post(routes::kSignInCode, Exchange(lina.id, link->code));
  EXPECT_FALSE(again.Status());
  EXPECT_EQ(again.headers.count("session-token"), 0u);
}

TEST(ServiceSignInPage, AWrongPasswordGivesNoCodeAndEscapesWhatWasTyped) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  s.SignUp("lina@example.com");
  HttpAnswer wrong = PostForm(s, "email=lina%40example.com&password=secret2");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_FALSE(LinkOf(wrong.body));
  // The page repeats the typed address. The first check alone would also pass if the address were
  // left out; the second shows that it is there in escaped form.
  HttpAnswer script = PostForm(s, "email=%3Cscript%3E%40x.com&password=secret1");
  EXPECT_EQ(script.body.find("<script>"), std::string::npos);
  EXPECT_NE(script.body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(PostForm(s, "email=&password=").status, 400);
}

TEST(ServiceSignInPage, ACodeIsRefusedForAnotherUserMadeUpOrMalformedAndIsSpentByAWrongTry) {
  ServiceClient s;
  ASSERT_TRUE(s.web.Started());
  auto lina = s.SignUp("lina@example.com");
  auto omar = s.SignUp("omar@example.com");
  auto link = LinkOf(PostForm(s, "email=lina%40example.com&password=secret1").body);
  ASSERT_TRUE(link);
  struct Case {
    Json body;
    long http;
  };
  // Has the length and alphabet of a real code, so it passes the format check and is refused with
  // 200, while "short" gets 400.
  const std::string madeUp(43, 'A');
  for (const Case& c : {Case{Exchange(omar.id, link->code), 200}, Case{Exchange(lina.id, madeUp), 200},
                        Case{Exchange(lina.id, "short"), 400}, Case{Exchange(0, link->code), 400},
                        Case{Json{{"user_id", lina.id}}, 400}}) {
    Reply r = s.Post(routes::kSignInCode, c.body);
    EXPECT_EQ(r.http, c.http) << c.body.dump();
    EXPECT_FALSE(r.Status()) << c.body.dump();
    EXPECT_EQ(r.headers.count("session-token"), 0u);
  }
  // The try with Omar's id spent Lina's code.
  EXPECT_FALSE(s.Post(routes::kSignInCode, Exchange(lina.id, link->code)).Status());
}

}  // namespace
}  // namespace coinpath::test
