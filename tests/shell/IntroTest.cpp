// The intro as a new and as a returning user: the language (first tap only), the character, the
// name with the gender choice and the swipe back, the first Training match with its session, the
// greeting and the move to the main menu.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/ui/EventSystem.h"
#include "service/API_Handler.h"
#include "service/SessionAPIs.h"
#include "shell/MenuScenery.h"

namespace coinpath::test {
namespace {

const std::string kPanel = "IntroCanvas/IntroPanel/ProfilePanel/";

TEST(Intro, ANewUserGoesFromTheLanguageThroughCharacterAndNameIntoAFirstTrainingMatch) {
  ShellDevice d;
  d.Start();
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 1; }, 2));
  EXPECT_FALSE(SaveLoad::gameData().firstSetup);
  EXPECT_TRUE(d.Find("IntroCanvas/LanguagePanel")->ActiveSelf());
  EXPECT_FALSE(d.Shown(d.intro()->profileWindow));

  ASSERT_TRUE(d.Press("IntroCanvas/LanguagePanel/English"));
  d.intro()->ChooseLanguage("arabic");  // a second tap counts for nothing
  EXPECT_EQ(LocalizationManager::instance()->currentLanguage, "english");
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "english");
  ASSERT_TRUE(d.RunUntil([&] { return d.intro()->bg_animator->GetInteger("State") == 2; }, 1));
  EXPECT_FALSE(d.Shown(d.intro()->customizeCharWindow));
  ASSERT_TRUE(d.RunUntil([&] { return d.intro()->currSequence == 3 && d.Shown(d.intro()->customizeCharWindow); }, 3));
  EXPECT_EQ(d.intro()->profileText->text, "Design your character");

  // Swiping on the character step changes no step.
  d.intro()->SwipedBack();
  d.t->RunFor(0.5);
  EXPECT_EQ(d.intro()->currSequence, 3);

  ASSERT_TRUE(d.Press(kPanel + "CustomizeCharacter/Done"));
  ASSERT_TRUE(d.RunUntil([&] { return d.intro()->currSequence == 4; }, 3));
  d.t->RunFor(0.8);  // 0.2 s, then the character's half-second fade
  EXPECT_TRUE(d.Shown(d.intro()->profileNameWindow));
  EXPECT_FALSE(d.Shown(d.intro()->customizeCharWindow));
  EXPECT_EQ(d.intro()->profileText->text, "What's your name?");
  EXPECT_EQ(d.Get<ui::Image>(kPanel + "Misc/Dots/Dot1")->sprite.name, "dot_selected");

  // The gender buttons wait for a name.
  EXPECT_FALSE(d.Usable(kPanel + "ProfileName/Panel/Girl"));
  d.Type(kPanel + "ProfileName/Panel/Name", "Lina");
  EXPECT_TRUE(d.Usable(kPanel + "ProfileName/Panel/Girl"));
  ASSERT_TRUE(d.Press(kPanel + "ProfileName/Panel/Girl"));
  d.intro()->FinishProfileName("Other");  // the step ends once
  d.t->RunFor(0.3);
  EXPECT_TRUE(SaveLoad::gameData().firstSetup);
  EXPECT_EQ(SaveLoad::gameData().gender, Gender::Female);
  EXPECT_EQ(SaveLoad::gameData().username, "Lina");
  EXPECT_EQ(SaveLoad::gameData().players[0].playerName, "Lina");
  EXPECT_EQ(SaveLoad::currPlayMode(), PlayMode::Training);

  // Nothing answers: the match starts all the same after at most 3 s, with the error logged.
  ASSERT_TRUE(d.UntilScene(SaveLoad::gameOfflineName, 3.2));
  EXPECT_TRUE(d.Logged("Failed to create players"));
  ASSERT_TRUE(d.RunUntil([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript(); }, 5));
  EXPECT_EQ(GameManager::instance()->playMode, PlayMode::Training);
}

TEST(Intro, SwipingRightOnTheNameStepGoesBackToTheCharacter) {
  ShellDevice d;
  d.IntroToNameStep();
  // A short swipe and a swipe to the left do nothing; a swipe to the right goes back.
  ui::EventSystem& input = ui::EventSystem::Get();
  input.Drag({1500, 950}, {1470, 950});
  input.Drag({1500, 950}, {1100, 950});
  d.t->RunFor(0.5);
  EXPECT_EQ(d.intro()->currSequence, 4);
  input.Drag({300, 950}, {900, 950});
  d.t->RunFor(0.5);
  EXPECT_EQ(d.intro()->currSequence, -3);
  EXPECT_FALSE(d.Shown(d.intro()->profileNameWindow));
  EXPECT_TRUE(d.Shown(d.intro()->customizeCharWindow));
  EXPECT_EQ(d.Get<ui::Image>(kPanel + "Misc/Dots/Dot1")->sprite.name, "dot_inactive");
  ASSERT_TRUE(d.Press(kPanel + "CustomizeCharacter/Done"));
  EXPECT_TRUE(d.RunUntil([&] { return d.intro()->currSequence == 4; }, 3));
}

TEST(Intro, TheGenderChoiceMapsItsNames) {
  struct Case {
    const char* choice;
    Gender gender;
    bool error;
  };
  for (const Case& c : {Case{"Boy", Gender::Male, false}, Case{"Girl", Gender::Female, false},
                        Case{"Skip", Gender::NotDefined, false}, Case{"Cat", Gender::NotDefined, true}}) {
    ShellDevice d;
    d.IntroToNameStep();
    d.intro()->ChooseGender(c.choice);
    EXPECT_EQ(SaveLoad::gameData().gender, c.gender) << c.choice;
    EXPECT_EQ(d.Logged("Gender (Cat) is not recognised"), c.error) << c.choice;
  }
}

TEST(Intro, TheFirstMatchWaitsForItsSessionPlayersWhenTheServiceAnswers) {
  ShellDevice d(true);
  ASSERT_TRUE(d.web->Started());
  d.IntroToNameStep();
  d.Type(kPanel + "ProfileName/Panel/Name", "Omar");
  const double pressed = d.t->GetClock().time;
  ASSERT_TRUE(d.Press(kPanel + "ProfileName/Panel/Boy"));
  ASSERT_TRUE(d.UntilScene(SaveLoad::gameOfflineName, 3.5));
  EXPECT_LT(d.t->GetClock().time - pressed, 2.2);  // 0.2 s, then the 1.5 s of the cover
  EXPECT_FALSE(d.Logged("Failed to create players"));
  EXPECT_GT(SessionAPIs::instance()->currentSessionID, 0);
  EXPECT_TRUE(API_Handler::instance()->CanSendAPI(0));
}

TEST(Intro, AReturningUserIsGreetedAndReachesTheMainMenuAfterTwoSeconds) {
  auto dir = MakeTempFolder("returning");
  {
    ShellDevice first(false, dir);
    first.FinishIntro("Sara");
  }
  ShellDevice d(false, dir);
  d.Start();
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 7; }, 1));
  EXPECT_TRUE(SaveLoad::loaded());
  EXPECT_EQ(d.TextOf("IntroCanvas/BG/State7/Welcome"), "Welcome, Sara!");
  d.t->RunFor(1.8);
  EXPECT_EQ(d.t->ActiveSceneName(), SaveLoad::IntroSceneName);
  ASSERT_TRUE(d.UntilScene(SaveLoad::MainSceneName, 0.5));
  std::filesystem::remove_all(dir);
}

TEST(Intro, TheMainMenuOpenedBeforeTheSaveRecordWasReadGoesBackToTheIntro) {
  ShellDevice d;
  d.Start(SaveLoad::MainSceneName);
  // The menu's screen made the services, whose start read the record only once (a first start).
  EXPECT_FALSE(SaveLoad::loaded());
  ASSERT_TRUE(d.UntilScene(SaveLoad::IntroSceneName, 1));
  EXPECT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 1; }, 2));
}

}  // namespace
}  // namespace coinpath::test
