// Random bounds, rounding, JSON records, preferences, UTF and Base64, events.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestApp.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Math.h"
#include "platform/Preferences.h"
#include "platform/Utf.h"
#include "protocol/JsonRecord.h"

namespace coinpath {
namespace {

// The seed is fixed, so every run makes the same 2000 draws, and with four possible values that
// many draws leave practically no chance of missing one.
TEST(Random, IntegerDrawsExcludeTheUpperBoundAndRealDrawsReachBoth) {
  RandomSource r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // Equal bounds leave an empty integer range, and the bound itself comes back.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(RandomSource::UnitFromBits(0), 0.0f);
  // A float holds a 24-bit whole number exactly, so all 24 bits set can map to 1 itself and not to
  // a value just below it.
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFF), 1.0f);
  for (int i = 0; i < 1000; ++i) {
    float v = r.Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
}

// The draws of the two sources alternate, so state shared between them would split one sequence in
// two and break the match.
TEST(Random, TheSameSeedReplaysTheSameDraws) {
  RandomSource a(9), b(9);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case { float in; int out; };
  // Halves are exact in a float, so these are true ties: 22.5 goes down to 22 and 37.5 up to 38,
  // where rounding away from zero would give 23 for the first.
  for (auto c : {Case{37.5f, 38}, Case{22.5f, 22}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.4f, 2},
                 Case{2.6f, 3}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{25 * 1.5f, 38}, Case{15 * 1.5f, 22}})
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

struct Inner {
  std::string name;
  int count = 0;
  // The order of this tuple is the order of the keys in the text, and each entry ties a key to its
  // member.
  static constexpr auto Fields() { return std::tuple{Field("name", &Inner::name), Field("count", &Inner::count)}; }
};
enum class Kind : int32_t { A = 0, B = 1 };
struct Outer {
  int id = 0;
  float level = 0;
  bool on = false;
  Kind kind = Kind::A;
  std::vector<Inner> items;
  std::array<int, 3> fixed{};
  static constexpr auto Fields() {
    return std::tuple{Field("id", &Outer::id), Field("level", &Outer::level), Field("on", &Outer::on),
                      Field("kind", &Outer::kind), Field("items", &Outer::items), Field("fixed", &Outer::fixed)};
  }
};

// Widened to a double, 0.8f would print as 0.800000011920929, so the writer must work from the
// float's own shortest digits. The enum is written as its number.
TEST(JsonRecords, KeysFollowDeclarationOrderAndFloatsKeepTheirShortForm) {
  Outer o{5, 0.8f, true, Kind::B, {{"x", 2}}, {1, 2, 3}};
  EXPECT_EQ(ToJsonText(o),
            R"({"id":5,"level":0.8,"on":true,"kind":1,"items":[{"name":"x","count":2}],"fixed":[1,2,3]})");
}

TEST(JsonRecords, ReadingKeepsMissingFieldsIgnoresUnknownOnesAndRefusesBadInput) {
  Outer o;
  // Differs from the member's default of 0, so a kept value can be told from a reset one.
  o.level = 0.5f;
  ASSERT_TRUE(FromJsonText(R"({"id":3,"extra":{"a":1},"items":[{"name":"n"}]})", o));
  EXPECT_EQ(o.id, 3);
  EXPECT_EQ(o.level, 0.5f);
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].count, 0);

  struct Bad { const char* text; const char* error; };
  for (auto c : {Bad{"{\"id\":", "not valid JSON"}, Bad{"[1,2]", "expected an object"},
                 Bad{R"({"items":[{"name":5}]})", "items[0].name: expected a string"},
                 Bad{R"({"id":1.5})", "id: expected a whole number"},
                 Bad{R"({"id":99999999999})", "id: number out of range"}}) {
    // The record still holds the id and the item read above, so a read that fails halfway would
    // show up in the comparison.
    Outer before = o;
    JsonError e;
    EXPECT_FALSE(FromJsonText(c.text, o, &e)) << c.text;
    EXPECT_NE(e.Describe().find(c.error), std::string::npos) << e.Describe();
    EXPECT_EQ(ToJsonText(o), ToJsonText(before));  // a refused text changes nothing
  }
}

TEST(Preferences, ValuesSurviveARestartAndDeleteAllClearsThem) {
  auto dir = test::MakeTempFolder("prefs");
  {
    // No save is called, so the values must be in the file by the time this object leaves its
    // block.
    Preferences p(dir / "prefs.json");
    p.SetString("Lang", "ar");
    p.SetInt("n", 4);
    p.SetFloat("v", 0.25f);
  }
  Preferences p(dir / "prefs.json");
  EXPECT_EQ(p.GetString("Lang"), "ar");
  EXPECT_EQ(p.GetInt("n"), 4);
  EXPECT_EQ(p.GetFloat("v"), 0.25f);
  EXPECT_EQ(p.GetInt("Lang", -1), -1);  // wrong kind reads as the fallback
  p.DeleteAll();
  // A new object reads the file while `p` is still alive, so the deletion must not wait for `p` to
  // be destroyed.
  EXPECT_FALSE(Preferences(dir / "prefs.json").HasKey("Lang"));
  std::filesystem::remove_all(dir);
}

TEST(TextAndBytes, Utf16AndBase64RoundTrip) {
  std::string s = "Ahmed أحمد 123 🙂";
  EXPECT_EQ(Utf::ToUtf8(Utf::ToUtf16(s)), s);
  // The character lies beyond the 16-bit range and takes a surrogate pair.
  EXPECT_EQ(Utf::ToUtf16("🙂").size(), 2u);
  // Lengths 0 to 4 cover both sizes of padding and none. The last string gets its length
  // explicitly because it starts with a zero byte.
  for (const std::string& b : std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\0\xff\x10", 3)})
    EXPECT_EQ(Files::Base64Decode(Files::Base64Encode(b)).value(), b);
  EXPECT_EQ(Files::Base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_FALSE(Files::Base64Decode("Zm9v!").has_value());
}

TEST(Events, ACallReachesTheListenersPresentWhenItBeganInTheirOrderLessThoseRemovedMeanwhile) {
  Event<int> event;
  std::vector<int> heard;
  std::vector<int> ids;
  for (int k = 0; k < 10; ++k) ids.push_back(event.AddListener([&heard, k](int) { heard.push_back(k); }));
  // Most of them leave, one by one, as the texts of a closed window do.
  for (int k : {0, 2, 3, 5, 6, 8}) event.RemoveListener(ids[static_cast<size_t>(k)]);
  event.RemoveListener(ids[0]);  // a second removal changes nothing
  EXPECT_EQ(event.ListenerCount(), 4u);
  event.Invoke(0);
  EXPECT_EQ(heard, (std::vector<int>{1, 4, 7, 9}));
  // During a call: one listener removes a later one and adds another, which waits for the next call.
  heard.clear();
  int later = 0;
  event.AddListener([&](int round) {
    // Without this check the later round would add yet another listener and the final count would
    // be 6.
    if (round != 2) return;
    event.RemoveListener(later);
    event.AddListener([&heard](int) { heard.push_back(100); });
  });
  // The remover captured `later` by reference, as this id exists only once the remover has been
  // added. Being behind it in order, this listener is gone before its turn and 200 is never heard.
  later = event.AddListener([&heard](int) { heard.push_back(200); });
  event.RemoveListener(ids[1]);
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{4, 7, 9}));
  heard.clear();
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{4, 7, 9, 100}));
  EXPECT_EQ(event.ListenerCount(), 5u);  // 4, 7, 9, the one that removed and the one it added
}

TEST(Events, AListenerThatTakesItselfOffWhileItRunsFinishesItsCall) {
  Event<> event;
  std::vector<std::string> heard;
  // Declared ahead of the listener, which captures it by reference and reads the id assigned after
  // `AddListener` returns.
  int id = 0;
  // The only listener, with a capture too large to be kept inside the handler: it is still
  // there for the rest of its call, and gone for the next.
  id = event.AddListener([&event, &id, &heard, word = std::string(40, 'w')] {
    event.RemoveListener(id);
    // `word` lives in the handler that was just removed, so the event must keep that handler alive
    // until the call returns.
    heard.push_back(word);
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{std::string(40, 'w')}));
  EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace coinpath
