// The analytics client: events raised once it runs are sent in batches to the service, error log
// lines go along as crash reports, and while the service is away nothing is lost: the queue is
// kept in the data folder and sent at a later start.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "server/WebServerProcess.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

std::unique_ptr<WebClient> Client(const std::string& root, const std::filesystem::path& data) {
  auto c = std::make_unique<WebClient>(root, data, false);
  c->t->GetSettings().Set("analytics.flushSeconds", "1");
  c->t->GetSettings().Set("analytics.retrySeconds", "2");
  FirebaseManager::CreateOn(c->services);
  return c;
}

TEST(Analytics, EventsAndErrorLinesAreSentInBatchesToTheService) {
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  auto c = Client(web.Root(), {});
  FirebaseManager::LogEvent("too_early");  // analytics starts with the first frame
  c->t->Step();
  ASSERT_TRUE(FirebaseManager::instance()->firebaseInitialized);
  FirebaseManager::LogEvent("game_start_Family");
  Debug::LogError("A texture has no _CullMode");  // not a crash report
  Debug::LogError("Could not write the save file");
  ASSERT_TRUE(c->Until([&] { return FirebaseManager::instance()->QueuedCount() == 0; }));
  ASSERT_TRUE(c->Until([&] { return web.Count("analytics_entries") > 0; }));
  // Three user properties, the login event, one event and one crash report.
  EXPECT_EQ(web.Count("analytics_entries"), 6);
  EXPECT_FALSE(c->t->Log().Contains("too_early\""));
}

TEST(Analytics, AQueueThatCouldNotBeSentIsKeptAndSentAtTheNextStart) {
  auto data = NewTempFolder("analytics");
  {
    auto c = Client("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", data);
    c->t->Step();
    for (int i = 0; i < 5; ++i) FirebaseManager::LogEvent("action_Buy");
    ASSERT_TRUE(c->Until([&] { return Files::Exists(data / "analytics_queue.json"); }));
    EXPECT_EQ(FirebaseManager::instance()->QueuedCount(), 9u);
    c->t->RunFor(3);  // a retry fails as well and loses nothing
    EXPECT_EQ(FirebaseManager::instance()->QueuedCount(), 9u);
    FirebaseManager::LogEvent("game_abandon");
  }
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  auto c = Client(web.Root(), data);
  EXPECT_GE(FirebaseManager::instance()->QueuedCount(), 10u);
  ASSERT_TRUE(c->Until([&] { return FirebaseManager::instance()->QueuedCount() == 0; }));
  EXPECT_FALSE(Files::Exists(data / "analytics_queue.json"));
  EXPECT_EQ(web.Count("analytics_entries"), 14);  // ten kept, and the new start's four
  c.reset();
  std::filesystem::remove_all(data);
}

TEST(Analytics, ADamagedKeptQueueIsSetAsideWithAWarning) {
  auto data = NewTempFolder("analytics");
  Files::WriteAtomic(data / "analytics_queue.json", "[{\"kind\":");
  {
    auto c = Client("http://127.0.0.1:1/", data);
    EXPECT_EQ(FirebaseManager::instance()->QueuedCount(), 0u);
    EXPECT_TRUE(c->t->Log().Contains("The kept analytics queue cannot be read"));
    EXPECT_TRUE(Files::Exists(data / "analytics_queue.json.damaged"));
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace coinpath::test
