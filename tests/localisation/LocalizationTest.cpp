// Language choice, tables, look-ups, Arabic-Indic digits and the localised widgets.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestApp.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "service/LangAPIs.h"

namespace coinpath::test {
namespace {

// A language client that answers at once, as a cached reply does.
class FakeLangs : public LangAPIs {
 public:
  std::vector<Lang> langs;
  std::map<std::string, std::map<std::string, std::string>> tables;
  std::vector<std::string> asked;
  void GetLangs(std::function<void(std::vector<Lang>)> cb) override { cb(langs); }
  void GetStrings(std::string lang, std::function<void(std::map<std::string, std::string>)> cb) override {
    asked.push_back(lang);
    // A language without a table gets no answer at all, though the request is still recorded in
    // asked. A caller therefore cannot count on the callback.
    if (tables.count(lang)) cb(tables[lang]);
  }
};

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() : scope_(app_.Enter()) {}
  LocalizationManager* Make() {
    // The manager joins the live scene, so its language and built-in table can be used as soon as
    // this returns. Its Start, which asks the service, waits for the next Step.
    auto* m = app_->SceneRoot()->AddChild("Localization")->AddComponent<LocalizationManager>();
    return m;
  }
  TestApp app_;
  // Must stay below app_: members are built in order of declaration, so the app exists when it is
  // entered, and the scope is left before the app is destroyed.
  App::Scope scope_;
};

TEST_F(LocalizationTest, StartsInArabicWithTheBuiltInTable) {
  auto* m = Make();
  EXPECT_EQ(m->currentLanguage, "arabic");
  EXPECT_TRUE(m->isReady);
  EXPECT_TRUE(m->IsRTL());
  EXPECT_EQ(m->GetLocalizedTextValue("stop_button", ""), "توقف");
  EXPECT_EQ(m->GetLocalizedTextValue("STOP_BUTTON", ""), "توقف");  // keys are taken in lower case
  EXPECT_EQ(m->GetLocalizedTextValue("no_such_key", "authored"), "authored");
  // An empty key gives this marker and not the fallback passed in, unlike an unknown key.
  EXPECT_EQ(m->GetLocalizedTextValue("", "x"), "'Null'");
  EXPECT_EQ(m->GetLocalizedTextValueArgs("welcome_name", {"Sara"}), "أهلًا Sara!");
  // The form with arguments takes no fallback, so an unknown key leaves an empty text.
  EXPECT_EQ(m->GetLocalizedTextValueArgs("no_such_key", {"a"}), "");
}

TEST_F(LocalizationTest, TheStoredLanguageIsUsedAndAChangeIsStored) {
  // Stored before the manager is made, because the preference is read at its creation.
  PlayerPrefs::SetString("Lang", "english");
  auto* m = Make();
  EXPECT_EQ(m->GetLocalizedTextValue("stop_button", ""), "Stop");
  EXPECT_FALSE(m->IsArabic());
  int told = 0;
  LocalizationManager::OnLanguageChange().AddListener([&] { ++told; });
  // The name is taken in any case and stored in lower case.
  m->ChangeLanguage("Arabic");
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "arabic");
  EXPECT_EQ(m->GetLocalizedTextValue("stop_button", ""), "توقف");
  EXPECT_GE(told, 1);
  EXPECT_TRUE(app_->Log().Contains("Language (arabic) not recognized"));  // no service list
  m->ChangeLanguage("fr");  // no table of its own: the Arabic one
  EXPECT_EQ(m->GetLocalizedTextValue("stop_button", ""), "توقف");
  // The direction follows the language's name, not the table in use: "fr" shows Arabic words here
  // and still counts as left to right.
  EXPECT_FALSE(m->IsRTL());
}

TEST_F(LocalizationTest, ArabicTextsWriteNumbersWithArabicIndicDigits) {
  Make();
  // The first character of each word decides. A word that starts with a digit or a minus has all
  // its digits changed, so "2x" becomes "٢x" and "-x1" becomes "-x١". One that starts with a
  // letter keeps them, as "x1" and "a-1" do. Runs of spaces are kept as they are.
  struct Case {
    const char* in;
    const char* arabic;
  } cases[] = {
      {"A 12 B -3", "A ١٢ B -٣"},
      {"x1 2x", "x1 ٢x"},
      {"  ", "  "},
      {"", ""},
      {"1  2", "١  ٢"},
      {"-x1 a-1 12-3", "-x١ a-1 ١٢-٣"},
      {"no digits here", "no digits here"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizeNumbers::LocalizeNumber(c.in), c.arabic) << c.in;
  EXPECT_EQ(LocalizeNumbers::LocalizeNumber(-450), "-٤٥٠");
  LocalizationManager::instance()->currentLanguage = "AR";  // a code from the service, any case
  EXPECT_EQ(LocalizeNumbers::LocalizeNumber("A 12"), "A ١٢");
  // The field is written directly, with no ChangeLanguage, and the next call already leaves the
  // digits alone: the language is read on every call.
  LocalizationManager::instance()->currentLanguage = "english";
  EXPECT_EQ(LocalizeNumbers::LocalizeNumber("A 12 B -3"), "A 12 B -3");
}

TEST_F(LocalizationTest, LineBreakTagsBecomeLineBreaksInTheTable) {
  auto* m = Make();
  m->SetEntry("two_lines", "one<br>two");
  EXPECT_EQ(m->GetLocalizedTextValue("two_lines", ""), "one\ntwo");
  // Looking into the table itself shows that the tag is replaced in the stored text, not just in
  // the value handed out.
  EXPECT_EQ(m->Table().at("two_lines"), "one\ntwo");
}

TEST_F(LocalizationTest, ServiceTablesReplaceTheBuiltInOne) {
  FakeLangs api;
  api.langs = {Lang{"1", "English", "english"}, Lang{"2", "Arabic", "arabic"}};
  api.tables["arabic"] = {{"stop_button", "قف"}};
  // The service has to be in place before the Step below, when Start looks for it.
  app_->Set<LangAPIs>(&api);
  auto* m = Make();
  app_->Step();  // Start asks the service
  EXPECT_EQ(m->supportedlangs.size(), 2u);
  EXPECT_EQ(m->GetLocalizedTextValue("stop_button", ""), "قف");
  EXPECT_EQ(m->GetLocalizedTextValue("you_got", "-"), "-");  // the service table is the whole table
  m->ChangeLanguage("English");
  // Now the service's list is loaded and holds the language, so the warning seen without a service
  // does not appear.
  EXPECT_FALSE(app_->Log().Contains("not recognized"));
  EXPECT_EQ(api.asked.back(), "english");
  // The fake is a local and the app outlives it, so it is taken out before the test ends.
  app_->Clear<LangAPIs>(&api);
}

TEST_F(LocalizationTest, AnUnknownCurrentLanguageFallsToTheServicesFirst) {
  FakeLangs api;
  api.langs = {Lang{"1", "English", "english"}};
  app_->Set<LangAPIs>(&api);
  PlayerPrefs::SetString("Lang", "klingon");
  auto* m = Make();
  app_->Step();
  // The fake has no table for English and never answers for one, so the switch to the first listed
  // language does not wait for the strings.
  EXPECT_EQ(m->currentLanguage, "english");
  // The replacement is stored as well; otherwise the unknown name would be read again at the next
  // start.
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "english");
  app_->Clear<LangAPIs>(&api);
}

TEST_F(LocalizationTest, ASecondManagerRemovesItself) {
  auto* first = Make();
  Make();
  // The second manager is gone only after a step, so the count below has to wait for it.
  app_->Step();
  EXPECT_EQ(LocalizationManager::instance(), first);
  EXPECT_EQ(app_->World()->GetComponentsInChildren<LocalizationManager>().size(), 1u);
}

TEST_F(LocalizationTest, LocalizedTextsFillThemselvesAndFollowChanges) {
  Node* canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
  ui::Text* t = ui::MakeText(canvas, "Label", "authored", 30, {300, 80});
  auto* lt = t->node()->AddComponent<LocalizedText>();
  lt->key = "total";
  lt->addCoinSprite = true;
  lt->isAligned = true;
  app_->RunFor(0.1);
  // Without a manager the text keeps its authored words and goes on waiting, so the order in which
  // the two are created does not matter.
  EXPECT_EQ(t->text, "authored");  // no manager yet
  auto* m = Make();
  app_->RunFor(0.05);  // within 0.03 s of the first table
  // The coin follows the translated words after three spaces.
  EXPECT_EQ(t->text, "المجموع   <sprite=0>");
  EXPECT_EQ(t->alignment, text::HAlign::Right);
  // The change reaches the text within the call: words and alignment are checked with no step in
  // between, and the alignment moves from right to left.
  m->ChangeLanguage("english");
  EXPECT_EQ(t->text, "Total   <sprite=0>");
  EXPECT_EQ(t->alignment, text::HAlign::Left);
}

TEST_F(LocalizationTest, AChangeRefillsEveryEnabledTextBeforeTheListenersHearOfIt) {
  auto* m = Make();
  Node* canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
  std::vector<ui::Text*> texts;
  // Two keys, each used twice: texts 0 and 2 show the total, 1 and 3 the stop button. One of each
  // pair is taken away below, which leaves 0 and 3 to be refilled.
  for (const char* key : {"total", "stop_button", "total", "stop_button"}) {
    ui::Text* t = ui::MakeText(canvas, key, "authored", 30, {300, 80});
    t->node()->AddComponent<LocalizedText>()->key = key;
    texts.push_back(t);
  }
  app_->Step();
  EXPECT_EQ(texts[0]->text, "المجموع");
  EXPECT_EQ(texts[1]->text, "توقف");
  texts[1]->node()->SetActive(false);  // a hidden text keeps its words until shown again
  // The change below must pass over a text that no longer exists.
  Destroy(texts[2]->node());
  app_->Step();
  std::vector<std::string> heard;
  // The listener copies the words at the moment it is called. Had it been told before the refill,
  // it would have heard the Arabic ones.
  LocalizationManager::OnLanguageChange().AddListener([&] { heard = {texts[0]->text, texts[3]->text}; });
  m->ChangeLanguage("english");
  EXPECT_EQ(heard, (std::vector<std::string>{"Total", "Stop"}));
  EXPECT_EQ(texts[1]->text, "توقف");
  texts[1]->node()->SetActive(true);
  // The text is enabled again by now, so it is among those that a change reaches, even a change to
  // the language already in use.
  m->ChangeLanguage("english");
  EXPECT_EQ(texts[1]->text, "Stop");
}

TEST_F(LocalizationTest, AKeyTextWrittenAtBuildIsKeptAtStartUnlessTheTableTheKeyOrTheTextChanged) {
  struct Case {
    const char* change;
    std::function<void(LocalizationManager&, ui::Text&, LocalizedText&)> apply;
    const char* shown;
  };
  // The table case must stay last: it changes "total" for good, and a text built after it would
  // start as "Sum" and fail the check made before the change.
  const std::vector<Case> cases = {
      {"nothing", [](LocalizationManager&, ui::Text&, LocalizedText&) {}, "المجموع"},
      {"the key", [](LocalizationManager&, ui::Text&, LocalizedText& lt) { lt.key = "stop_button"; }, "توقف"},
      {"the text", [](LocalizationManager&, ui::Text& t, LocalizedText&) { t.text = "typed"; }, "المجموع"},
      {"the table", [](LocalizationManager& m, ui::Text&, LocalizedText&) { m.SetEntry("total", "Sum"); }, "Sum"},
  };
  auto* m = Make();
  Node* canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
  app_->Step();
  for (const Case& c : cases) {
    ui::Text* t = MakeKeyText(canvas, c.change, "total", 30, {300, 80});
    EXPECT_EQ(t->text, "المجموع") << c.change;
    auto* lt = t->node()->GetComponent<LocalizedText>();
    // The change falls between the build, which has already written the words, and the text's
    // Start, which must notice it. Typed words lose to the key's: Start puts the table's text
    // back.
    c.apply(*m, *t, *lt);
    app_->Step();  // the text's Start
    EXPECT_EQ(t->text, c.shown) << c.change;
  }
}

TEST_F(LocalizationTest, NumbersAndPicturesFollowTheLanguage) {
  Make();
  Node* canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
  ui::Text* n = ui::MakeText(canvas, "Cash", "250", 30, {300, 80});
  n->node()->AddComponent<NumberLocalizer>();
  app_->Step();
  EXPECT_EQ(n->text, "٢٥٠");
  // For the Language type the current language decides: the node's own picture in Arabic,
  // spriteGlobal otherwise. The other two rows take spriteGlobal although the language is Arabic.
  struct Case {
    LocalizationType type;
    bool arabic;
    bool alternative;
  } cases[] = {{LocalizationType::Language, true, false},
               {LocalizationType::Language, false, true},
               {LocalizationType::ZEMO, true, true},  // no edition registered: not ZEMO
               {LocalizationType::GCC, true, true}};
  for (const auto& c : cases) {
    LocalizationManager::instance()->currentLanguage = c.arabic ? "arabic" : "english";
    auto node = std::make_unique<Node>("Logo");
    auto* img = node->AddComponent<ui::Image>();
    img->SetSprite("logo_ar");
    auto* loc = node->AddComponent<ImageLocalizer>();
    loc->type = c.type;
    loc->spriteGlobal = Sprite{"logo_en", nullptr};
    // The localizer is set up while its node is still loose, because the picture is chosen as the
    // node joins the scene: the check follows without a step.
    Node* live = canvas->AddChild(std::move(node));
    EXPECT_EQ(live->GetComponent<ui::Image>()->sprite.name, c.alternative ? "logo_en" : "logo_ar");
  }
}

TEST_F(LocalizationTest, BothTablesHoldTheSameKeys) {
  std::map<std::string, std::string> ar, en;
  auto* m = Make();
  // Copied, because the language change below replaces the manager's table.
  ar = {m->Table().begin(), m->Table().end()};
  m->ChangeLanguage("english");
  en = {m->Table().begin(), m->Table().end()};
  // Guards the loop, which would pass without checking anything if the table were empty.
  ASSERT_GT(ar.size(), 90u);
  for (auto& [k, v] : ar) {
    EXPECT_TRUE(en.count(k)) << k;
    EXPECT_FALSE(v.empty()) << k;
    // Look-ups turn the key into lower case, so an entry stored with a capital letter could never
    // be found. The cast to unsigned char is needed because tolower is undefined for negative char
    // values.
    EXPECT_EQ(k, [&] { std::string l = k; for (auto& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); return l; }()) << k;
  }
  // Every Arabic key was found in the English table; with equal sizes the English one can have no
  // extra key either.
  EXPECT_EQ(ar.size(), en.size());
}

}  // namespace
}  // namespace coinpath::test
