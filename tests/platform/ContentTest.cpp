// Content files: each App reads its own, and a file edited between two Apps is read as edited
// although the parse of unchanged bytes is shared by the process.
#include <gtest/gtest.h>

#include <fstream>

#include "TestApp.h"
#include "platform/Content.h"

namespace coinpath::test {
namespace {

struct Prize {
  int amount = 7;
  static constexpr auto Fields() { return std::tuple{Field("amount", &Prize::amount)}; }
};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : content_(MakeTempFolder("content")), data_(MakeTempFolder("data")) {
    std::filesystem::create_directories(content_ / "data");
  }
  ~ContentTest() override {
    std::error_code ec;
    std::filesystem::remove_all(content_, ec);
    std::filesystem::remove_all(data_, ec);
  }
  void Write(const std::string& text) { std::ofstream(content_ / "data" / "prize.json") << text; }
  // The amount a new App reads, and whether it logged the file as refused.
  std::pair<int, bool> ReadInNewApp() {
    AppOptions options;
    options.dataDir = data_;
    options.contentDir = content_;
    options.echoLog = false;
    App app(options);
    App::Scope scope(app);
    int amount = LoadContent<Prize>("prize.json").amount;
    return {amount, app.Log().Contains("Content prize.json refused")};
  }
  std::filesystem::path content_, data_;
};

TEST_F(ContentTest, EveryAppReadsTheFileAsItStandsWhenItFirstAsks) {
  Write(R"({"amount": 10})");
  EXPECT_EQ(ReadInNewApp(), std::make_pair(10, false));
  EXPECT_EQ(ReadInNewApp(), std::make_pair(10, false));
  Write(R"({"amount": 20})");  // the same size, at once
  EXPECT_EQ(ReadInNewApp(), std::make_pair(20, false));
  Write(R"({"amount": "x"})");
  EXPECT_EQ(ReadInNewApp(), std::make_pair(7, true));
  EXPECT_EQ(ReadInNewApp(), std::make_pair(7, true));  // each App logs the refusal
}

}  // namespace
}  // namespace coinpath::test
