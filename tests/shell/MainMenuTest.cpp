// The main menu: its windows and panels, the players set-up rules, starting a match with a web
// session (and without one), the account buttons' states, and restarting.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "match/GameManager.h"
#include "platform/Files.h"
#include "service/API_Handler.h"
#include "service/SessionAPIs.h"
#include "shell/FamilyCustomizeCharacterWindow.h"
#include "shell/OnlineSeams.h"
#include "shell/SplashScreen.h"

namespace coinpath::test {
namespace {

// The seats below this path are numbered from 0 to 3, the same index as in the players,
// familyNumber and botsNumber lists.
const std::string kSeats = "MenuCanvas/FamilyCharCustWindow/Panel/Seats/";

// A returning user at the main menu.
struct MenuTest : ::testing::Test {
  // The intro has to be finished first, since the menu sends a user whose record was not read back
  // to the intro. Every test then starts with the menu open and a user called Lina.
  explicit MenuTest(bool web = false, const std::string& language = "english") : d(web) {
    d.FinishIntro("Lina", language);
    d.ToMainMenu();
  }
  FamilyCustomizeCharacterWindow& players() { return *d.menu()->familyCharCustWindow; }
  // A row can be shown without a character in it, offering its Add button instead, so the row and
  // the character are asked about separately.
  bool SeatShown(int seat) { return d.Find(kSeats + "Seat" + std::to_string(seat))->ActiveSelf(); }
  bool CharacterShown(int seat) { return d.Find(kSeats + "Seat" + std::to_string(seat) + "/Character")->ActiveSelf(); }
  // Reads the text in the field, which can differ from the stored name: a blank name is shown as a
  // numbered player.
  std::string NameShown(int seat) {
    return d.Get<ui::InputField>(kSeats + "Seat" + std::to_string(seat) + "/Character/Name")->text();
  }
  ShellDevice d;
};

TEST_F(MenuTest, TheMenuStartsOnTheMainWindowWithTheWelcomeAndTheSignInButton) {
  MainMenu& m = *d.menu();
  EXPECT_EQ(m.currWindow, m.mainWindow);
  EXPECT_EQ(m.currButtonWindow, d.Get<Window>("MenuCanvas/MainWindow/FirstMenu"));
  EXPECT_EQ(d.TextOf("MenuCanvas/MainWindow/WelcomeText"), "Welcome, Lina!");
  EXPECT_FLOAT_EQ(m.splashScreen->Opacity(), 0);
  // Checked apart from the opacity, because a cover that is invisible but still takes touches
  // would leave the menu dead.
  EXPECT_FALSE(m.splashScreen->BlocksTouches());
  // Not signed in: the sign-in button stays, online is unusable, no tournament.
  EXPECT_TRUE(m.loginButtonGO->ActiveSelf());
  EXPECT_FALSE(m.logoutButtonGO->ActiveSelf());
  EXPECT_FALSE(m.multiplayerButton->IsInteractable());
  EXPECT_FALSE(m.tournamentButtonGO->ActiveSelf());
}

TEST_F(MenuTest, WindowsAndButtonPanelsRememberTheOneBeforeForBackMoves) {
  MainMenu& m = *d.menu();
  Window* first = d.Get<Window>("MenuCanvas/MainWindow/FirstMenu");
  Window* more = d.Get<Window>("MenuCanvas/MainWindow/MoreMenu");
  ASSERT_TRUE(d.Press("MenuCanvas/MainWindow/FirstMenu/Small/More"));
  EXPECT_EQ(m.currButtonWindow, more);
  EXPECT_TRUE(d.Shown(more));
  EXPECT_FALSE(d.Shown(first));
  ASSERT_TRUE(d.Press("MenuCanvas/MainWindow/MoreMenu/Back"));
  EXPECT_EQ(m.currButtonWindow, first);
  // Going back is recorded like any other move, so the panel just left becomes the previous one.
  EXPECT_EQ(m.previousButtonWindow, more);

  m.ChangeWindow(m.mainWindow);  // already current: nothing happens
  // If the current window were stored as its own predecessor, a later back move would lead
  // nowhere.
  EXPECT_EQ(m.previousWindow, nullptr);
  m.SetupFamilyGame();
  EXPECT_EQ(m.currWindow, m.familyCharCustWindow);
  EXPECT_FALSE(m.charcater->ActiveSelf());  // the user's character only on the main window
  // Customising a seat from the set-up comes back to the set-up.
  m.CustomizePlayer(1);
  EXPECT_EQ(m.currWindow, static_cast<Window*>(m.charCustWindow));
  // The window passed in is not always the one reached: after customising a seat from the set-up,
  // the first call returns to the set-up and only the second reaches the main window.
  m.GoBackToWindow(m.mainWindow);
  EXPECT_EQ(m.currWindow, m.familyCharCustWindow);
  m.GoBackToWindow(m.mainWindow);
  EXPECT_EQ(m.currWindow, m.mainWindow);
  EXPECT_TRUE(m.charcater->ActiveSelf());
}

TEST_F(MenuTest, ATrainingSetUpWithSeatsTwoAndThreeOffShowsOneComputerPlayerAndHidesTheThirdRow) {
  // Each entry is a seat. Seat 0 is the user and seat 1 a computer player; seat 2 is off but keeps
  // its row with the Add button, and seat 3 gets no row while seat 2 is off.
  SaveLoad::gameData().botsNumber = {true, true, false, false};
  d.menu()->SetupTrainingGame();
  EXPECT_EQ(d.TextOf("MenuCanvas/FamilyCharCustWindow/Panel/Title"), d.Tr("add_cpu_players_title"));
  EXPECT_TRUE(CharacterShown(0));
  EXPECT_TRUE(CharacterShown(1));
  EXPECT_FALSE(CharacterShown(2));
  EXPECT_TRUE(d.Find(kSeats + "Seat2/Add")->ActiveSelf());
  EXPECT_FALSE(SeatShown(3));
  // The computer player has no name field; the user has.
  EXPECT_FALSE(d.Find(kSeats + "Seat1/Character/Name")->ActiveSelf());
  EXPECT_TRUE(d.Find(kSeats + "Seat1/Character/Computer")->ActiveSelf());
  EXPECT_EQ(d.TextOf(kSeats + "Seat1/Character/Computer/Text"), "Bot 1");
  EXPECT_TRUE(d.Find(kSeats + "Seat0/Character/Name")->ActiveSelf());

  // Filling seat 2 brings up the row of seat 3 with an Add button of its own, and the choice is in
  // the record at once.
  ASSERT_TRUE(d.Press(kSeats + "Seat2/Add"));
  EXPECT_TRUE(CharacterShown(2));
  EXPECT_TRUE(SeatShown(3));
  EXPECT_TRUE(d.Find(kSeats + "Seat3/Add")->ActiveSelf());
  EXPECT_EQ(SaveLoad::gameData().botsNumber, (std::vector<bool>{true, true, true, false}));
}

TEST_F(MenuTest, RemovingSeatTwoWhileSeatThreePlaysMovesSeatThreeIntoItsPlace) {
  auto& data = SaveLoad::gameData();
  data.familyNumber = {true, true, true, true};
  data.players[2].playerName = "Omar";
  data.players[3].playerName = "Sara";
  // The part and the colour are marks to follow: they must arrive at seat 2 together with the
  // name.
  data.players[3].partsIds[0] = 7;
  data.players[3].characterColorId = 2;
  // The avatar picture is stored under the seat's number, so moving a player also means moving the
  // file. The content is plain text, enough to recognise it by.
  ASSERT_TRUE(Files::WriteAtomic(d.t->DataPath() / "PlayerAvatar3.png", "sara"));
  d.menu()->SetupFamilyGame();
  EXPECT_EQ(NameShown(2), "Omar");
  ASSERT_TRUE(d.Press(kSeats + "Seat2/Character/Remove"));
  // Seat 3 is the one that ends up off, though the button pressed was that of seat 2, so the
  // playing seats stay without a gap.
  EXPECT_EQ(data.familyNumber, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(data.players[2].playerName, "Sara");
  EXPECT_EQ(data.players[2].partsIds[0], 7);
  EXPECT_EQ(data.players[2].characterColorId, 2);
  // The two records are swapped, not overwritten: Omar's data waits in seat 3.
  EXPECT_EQ(data.players[3].playerName, "Omar");
  EXPECT_EQ(*Files::ReadAll(d.t->DataPath() / "PlayerAvatar2.png"), "sara");  // the picture went along
  EXPECT_EQ(NameShown(2), "Sara");
  EXPECT_FALSE(CharacterShown(3));
  EXPECT_TRUE(d.Find(kSeats + "Seat3/Add")->ActiveSelf());
  // Removing seat 2 again, with seat 3 off, hides the third row.
  ASSERT_TRUE(d.Press(kSeats + "Seat2/Character/Remove"));
  // This time there is nobody to move up, so seat 2 itself goes off and the row after it
  // disappears.
  EXPECT_FALSE(SeatShown(3));
  EXPECT_EQ(data.familyNumber, (std::vector<bool>{true, true, false, false}));
}

TEST_F(MenuTest, ABlankFamilyNameShowsTheLocalisedPlayerTextWithTheSeatNumber) {
  // A name of spaces only counts as blank. The number shown is the index plus one, so index 2
  // reads Player 3.
  SaveLoad::gameData().players[2].playerName = "  ";
  d.menu()->SetupFamilyGame();
  EXPECT_EQ(NameShown(2), "Player 3");
  LocalizationManager::instance()->ChangeLanguage("arabic");
  // The set-up is run again after the language change so that the names are filled in anew; the
  // digit is then the Arabic one as well.
  players().Setup(PlayMode::Family);
  EXPECT_EQ(NameShown(2), "اللاعب ٣");
}

TEST_F(MenuTest, AMatchStartsWhenTheWebServiceDoesNotAnswerAfterAtMostThreeSeconds) {
  SaveLoad::gameData().familyNumber = {true, true, true, false};
  d.menu()->SetupFamilyGame();
  const double pressed = d.t->GetClock().time;
  ASSERT_TRUE(d.Press("MenuCanvas/FamilyCharCustWindow/Panel/Play"));
  EXPECT_TRUE(d.menu()->splashScreen->BlocksTouches());
  // After 2.9 s the menu must still be there, which shows that the match really waits for the
  // service before giving up.
  d.t->RunFor(2.9);
  EXPECT_EQ(d.t->ActiveSceneName(), SaveLoad::MainSceneName);
  ASSERT_TRUE(d.UntilScene(SaveLoad::gameOfflineName, 0.5));
  // Tighter than the wait above, which would allow 3.4 s in all.
  EXPECT_LE(d.t->GetClock().time - pressed, 3.1);
  EXPECT_TRUE(d.Logged("Failed to create players"));
  EXPECT_EQ(SaveLoad::currPlayMode(), PlayMode::Family);
  // The scene being active does not yet mean a match is running, so this waits until a player has
  // the turn.
  ASSERT_TRUE(d.RunUntil([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript(); }, 5));
}

struct MenuWithServiceTest : MenuTest {
  MenuWithServiceTest() : MenuTest(true) {}
};

TEST_F(MenuWithServiceTest, AFamilyMatchOfThreeStartsWithItsSessionAndPlayers) {
  SaveLoad::gameData().familyNumber = {true, true, true, false};
  d.menu()->SetupFamilyGame();
  const double pressed = d.t->GetClock().time;
  ASSERT_TRUE(d.Press("MenuCanvas/FamilyCharCustWindow/Panel/Play"));
  ASSERT_TRUE(d.UntilScene(SaveLoad::gameOfflineName, 4));
  // Well below the 3 s limit, so the match started because the service answered and not because
  // the wait ran out.
  EXPECT_LT(d.t->GetClock().time - pressed, 2.0);
  EXPECT_FALSE(d.Logged("Failed to create players"));
  // Index 2 is the last of the three players.
  EXPECT_TRUE(API_Handler::instance()->CanSendAPI(2));
  ASSERT_TRUE(d.RunUntil([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript(); }, 5));
  EXPECT_EQ(GameManager::instance()->AllPlayerScript().size(), 3u);
}

TEST_F(MenuTest, RestartGoesBackToTheIntroWithFreshServicesAndDeleteRestartStartsAsANewUser) {
  // A weak reference does not keep the client alive, so it can show that the restart destroyed it.
  Weak<API_Handler> before(API_Handler::instance());
  d.menu()->Restart();
  ASSERT_TRUE(d.UntilScene(SaveLoad::IntroSceneName, 3));
  EXPECT_NE(API_Handler::instance(), nullptr);
  EXPECT_FALSE(before) << "the old client was destroyed (a new one may reuse its address)";
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 7; }, 2));  // still a returning user
  ASSERT_TRUE(d.UntilScene(SaveLoad::MainSceneName, 3));
  d.t->RunFor(0.5);
  d.menu()->DeleteRestart();
  // The language is erased at once, before the scene changes, so the intro has to ask for it
  // again.
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "");
  ASSERT_TRUE(d.UntilScene(SaveLoad::IntroSceneName, 3));
  // Step 1 is the language choice of a new user, where the plain restart above led to step 7, the
  // greeting.
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 1; }, 2));
  EXPECT_FALSE(SaveLoad::gameData().firstSetup);
}

}  // namespace
}  // namespace coinpath::test
