// The account windows: the field checks and the buttons they free, sign-up, sign-out and sign-in
// against a real web service, the password reset, and the settings' volume and language rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShellFixture.h"
#include "platform/Files.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "shell/LanguageMirror.h"
#include "shell/MenuWindows.h"
#include "shell/SettingsWindow.h"
#include "shell/SignInUpWindow.h"

namespace coinpath::test {
namespace {

// The path of the window's panel in the menu scene. It ends in a slash so that the tests can
// append the path of a field or button.
const std::string kWin = "MenuCanvas/SignInUpWindow/Panel/";

// Every test built on this starts with the intro finished, the main menu open and the sign-in
// window on top. The half second lets the window finish opening before its fields are used.
struct AccountTest : ::testing::Test {
  // The default value makes this a default constructor, which TEST_F needs, and it means no web
  // service. Tests that need one derive from this and pass true.
  explicit AccountTest(bool web = false) : d(web) {
    d.FinishIntro("Lina");
    d.ToMainMenu();
    d.menu()->CheckSignInWithQuorvi();
    d.t->RunFor(0.5);
  }
  SignInUpWindow& win() { return *d.menu()->signInUpWindow; }
  bool ErrorShown(const std::string& path) { return d.Find(kWin + path)->ActiveSelf(); }
  ShellDevice d;
};

// The domain needs a dot with something after it, so "lina@example" and "lina@example." both fail.
// Spaces and a second at-sign are refused, while dots and a plus in the local part are fine.
TEST(SignInUpWindowRules, AnEmailNeedsALocalPartAnAtSignAndADomain) {
  struct Case {
    const char* email;
    bool valid;
  };
  for (const Case& c : {Case{"lina@example.com", true}, Case{"l.haddad+x@mail.example.org", true},
                        Case{"lina@", false}, Case{"lina", false}, Case{"@example.com", false},
                        Case{"lina@example", false}, Case{"li na@example.com", false}, Case{"", false},
                        Case{"a@b@c.com", false}, Case{"lina@example.", false}})
    EXPECT_EQ(SignInUpWindow::IsEmailValid(c.email), c.valid) << c.email;
}

TEST_F(AccountTest, TheWindowOpensOnSignInWithItsButtonsWaitingForCompleteInput) {
  EXPECT_TRUE(d.Shown(win().signInWindow));
  EXPECT_FALSE(d.Shown(win().signUpWindow));
  EXPECT_TRUE(win().isSignIn);
  EXPECT_EQ(win().username, "Lina");  // the saved user name is taken over
  EXPECT_EQ(d.Get<ui::InputField>(kWin + "SignUp/Username")->text(), "Lina");
  EXPECT_FALSE(d.Usable(kWin + "SignIn/SignInButton"));

  // Fields are checked as they are typed, so the message appears without the button being pressed.
  d.Type(kWin + "SignIn/Email", "lina@");
  EXPECT_TRUE(ErrorShown("SignIn/ErrorEmail"));
  EXPECT_EQ(d.TextOf(kWin + "SignIn/ErrorEmail"), d.Tr("incorrect_email"));
  EXPECT_TRUE(d.Logged("InvalidEmail"));
  d.Type(kWin + "SignIn/Email", "lina@example.com");
  EXPECT_FALSE(ErrorShown("SignIn/ErrorEmail"));
  // Five characters are refused and six accepted. The button becomes usable only when address and
  // password are both valid, which is why it is still locked here with a good address.
  d.Type(kWin + "SignIn/Password", "12345");
  EXPECT_TRUE(ErrorShown("SignIn/ErrorPassword"));
  EXPECT_EQ(d.TextOf(kWin + "SignIn/ErrorPassword"), d.Tr("incorrect_password"));
  EXPECT_FALSE(d.Usable(kWin + "SignIn/SignInButton"));
  d.Type(kWin + "SignIn/Password", "123456");
  EXPECT_FALSE(ErrorShown("SignIn/ErrorPassword"));
  EXPECT_TRUE(d.Usable(kWin + "SignIn/SignInButton"));

  // The sign-up panel: a one-letter user name is refused, two letters are accepted.
  win().SwitchWindow();
  EXPECT_FALSE(win().isSignIn);
  EXPECT_TRUE(d.Shown(win().signUpWindow));
  // Changing panels clears a typed password, so it does not wait in the panel that is now hidden.
  EXPECT_EQ(d.Get<ui::InputField>(kWin + "SignIn/Password")->text(), "");
  d.Type(kWin + "SignUp/Username", "L");
  EXPECT_TRUE(ErrorShown("SignUp/ErrorUsername"));
  EXPECT_TRUE(d.Logged("InvalidUsername"));
  d.Type(kWin + "SignUp/Username", "Li");
  EXPECT_FALSE(ErrorShown("SignUp/ErrorUsername"));
  d.Type(kWin + "SignUp/Email", "li@example.com");
  // User name and address are both valid by now; the missing password alone keeps the button
  // locked.
  EXPECT_FALSE(d.Usable(kWin + "SignUp/SignUpButton"));
  d.Type(kWin + "SignUp/Password", "secret1");
  EXPECT_TRUE(d.Usable(kWin + "SignUp/SignUpButton"));
}

TEST_F(AccountTest, WithoutTheServiceSignInShowsTheNoInternetMessage) {
  d.Type(kWin + "SignIn/Email", "lina@example.com");
  d.Type(kWin + "SignIn/Password", "secret1");
  ASSERT_TRUE(d.Press(kWin + "SignIn/SignInButton"));
  // The input passes the field checks, so the request is really tried, and its failure shows the
  // general message window, not an error under a field.
  ASSERT_TRUE(d.RunUntil([&] { return d.Shown(d.menu()->messageWindow); }, 3));
  EXPECT_EQ(d.menu()->messageWindow->Body()->text, d.Tr("no_internet_connection"));
  EXPECT_FALSE(SaveLoad::gameData().onlineAccountReady);
}

struct AccountWithServiceTest : AccountTest {
  AccountWithServiceTest() : AccountTest(true) {}
  // Fills in and sends the sign-up form. SwitchWindow toggles between the panels, so the window
  // must be showing sign-in when this is called. The short run before it lets a window that was
  // just reopened settle.
  void SignUp(const std::string& email) {
    d.t->RunFor(0.3);
    win().SwitchWindow();
    d.Type(kWin + "SignUp/Username", "Lina");
    d.Type(kWin + "SignUp/Email", email);
    d.Type(kWin + "SignUp/Password", "secret1");
    ASSERT_TRUE(d.Press(kWin + "SignUp/SignUpButton"));
  }
};

TEST_F(AccountWithServiceTest, ANewUserSignsUpSignsOutAndSignsInAgain) {
  SignUp("lina@example.com");
  // onlineAccountReady is set only once an answer has been accepted, so it marks the end of the
  // sign-up better than a fixed wait would.
  ASSERT_TRUE(d.RunUntil([] { return SaveLoad::gameData().onlineAccountReady; }, 10));
  MainMenu& m = *d.menu();
  // An accepted sign-up closes the window by itself, swaps the login button for the logout button
  // and unlocks multiplayer, which needs an account.
  EXPECT_EQ(m.currWindow, m.mainWindow);
  EXPECT_FALSE(m.loginButtonGO->ActiveSelf());
  EXPECT_TRUE(m.logoutButtonGO->ActiveSelf());
  EXPECT_TRUE(m.multiplayerButton->IsInteractable());
  EXPECT_GT(SaveLoad::gameData().userID, 0);
  EXPECT_FALSE(API_Handler::SessionToken().empty());
  // Kept because sign-out sets the stored id to 0; the later sign-in must bring this same number
  // back.
  const int user = SaveLoad::gameData().userID;

  ASSERT_TRUE(d.Press("MenuCanvas/MainWindow/Account/SignOut"));
  d.t->RunFor(0.3);  // the question pops up
  EXPECT_TRUE(d.Shown(m.confLogOutWindow));
  EXPECT_EQ(m.confLogOutWindow->Title()->text, d.Tr("logout"));
  EXPECT_EQ(m.confLogOutWindow->Body()->text, d.Tr("logout_message"));
  ASSERT_TRUE(d.Press("MenuCanvas/ConfLogOutWindow/Panel/OK"));
  // No frame runs between the press and these checks: record, token and buttons have all changed
  // by the time the press returns.
  EXPECT_FALSE(SaveLoad::gameData().onlineAccountReady);
  EXPECT_EQ(SaveLoad::gameData().userID, 0);
  EXPECT_TRUE(API_Handler::SessionToken().empty());  // nothing on the device signs in any more
  EXPECT_TRUE(m.loginButtonGO->ActiveSelf());
  EXPECT_FALSE(m.logoutButtonGO->ActiveSelf());
  EXPECT_FALSE(m.multiplayerButton->IsInteractable());

  // A wrong password, then the right one.
  m.CheckSignInWithQuorvi();
  d.t->RunFor(0.3);
  d.Type(kWin + "SignIn/Email", "lina@example.com");
  // Long enough to pass the length check, so it is the service that refuses it. Both fields then
  // get a message, which does not tell the user which of the two was wrong.
  d.Type(kWin + "SignIn/Password", "secret2");
  ASSERT_TRUE(d.Press(kWin + "SignIn/SignInButton"));
  ASSERT_TRUE(d.RunUntil([&] { return ErrorShown("SignIn/ErrorPassword"); }, 10));
  EXPECT_EQ(d.TextOf(kWin + "SignIn/ErrorEmail"), d.Tr("check_email"));
  EXPECT_EQ(d.TextOf(kWin + "SignIn/ErrorPassword"), d.Tr("check_password"));
  // Only the password is typed again; the address is still in its field after the refusal.
  d.Type(kWin + "SignIn/Password", "secret1");
  ASSERT_TRUE(d.Press(kWin + "SignIn/SignInButton"));
  ASSERT_TRUE(d.RunUntil([] { return SaveLoad::gameData().onlineAccountReady; }, 10));
  EXPECT_EQ(SaveLoad::gameData().userID, user);
  EXPECT_EQ(m.currWindow, m.mainWindow);
  EXPECT_TRUE(m.logoutButtonGO->ActiveSelf());
}

TEST_F(AccountWithServiceTest, ASecondAccountWithTheSameEmailIsRefused) {
  SignUp("lina@example.com");
  ASSERT_TRUE(d.RunUntil([] { return SaveLoad::gameData().onlineAccountReady; }, 10));
  // Calls the confirmed sign-out directly, without the question window, which has its own check
  // above. The sign-in window can then be opened for a second account.
  d.menu()->SignOutConfirm();
  d.menu()->CheckSignInWithQuorvi();
  // The capitals must not make this a new address. The refusal belongs to the address, so it
  // appears under that field.
  SignUp("LINA@example.com");
  ASSERT_TRUE(d.RunUntil([&] { return ErrorShown("SignUp/ErrorEmail"); }, 10));
  EXPECT_EQ(d.TextOf(kWin + "SignUp/ErrorEmail"), d.Tr("email_exists"));
  // The sign-out cleared the flag, and the refused sign-up must not set it again.
  EXPECT_FALSE(SaveLoad::gameData().onlineAccountReady);
}

TEST_F(AccountWithServiceTest, APasswordResetShowsTheAddressItWasSentTo) {
  ASSERT_TRUE(d.Press(kWin + "SignIn/ForgotPassword"));
  EXPECT_TRUE(win().isRecovery);
  EXPECT_TRUE(d.Shown(win().recoveryWindow));
  // The address field is still empty, so there is nothing to send.
  EXPECT_FALSE(d.Usable(kWin + "Recovery/EnterEmail/ResetButton"));
  d.Type(kWin + "Recovery/EnterEmail/Email", "lina@example.com");
  ASSERT_TRUE(d.Press(kWin + "Recovery/EnterEmail/ResetButton"));
  // The button locks as soon as it is pressed, so a second press cannot send another request while
  // the first is unanswered.
  EXPECT_FALSE(d.Usable(kWin + "Recovery/EnterEmail/ResetButton"));
  // The done message takes the place of the address form. No account was signed up in this test,
  // so the message confirms a sent request and not that the address is known.
  ASSERT_TRUE(d.RunUntil([&] { return win().doneMessage->ActiveSelf(); }, 10));
  EXPECT_FALSE(win().enterEmail->ActiveSelf());
  EXPECT_EQ(d.TextOf(kWin + "Recovery/DoneMessage/Email"), "lina@example.com");
}

TEST_F(AccountTest, AResetThatFailsIsShownOnTheResetPanelAndCanBeTriedAgain) {
  win().ShowForgotPasswordPanel();
  d.Type(kWin + "Recovery/EnterEmail/Email", "lina@example.com");
  ASSERT_TRUE(d.Press(kWin + "Recovery/EnterEmail/ResetButton"));
  ASSERT_TRUE(d.RunUntil([&] { return ErrorShown("Recovery/EnterEmail/ErrorEmail"); }, 5));
  EXPECT_EQ(d.TextOf(kWin + "Recovery/EnterEmail/ErrorEmail"), d.Tr("check_email"));
  // The button was locked by the press, and the failed answer has to free it again, or the user
  // would be stuck on this panel.
  EXPECT_TRUE(d.Usable(kWin + "Recovery/EnterEmail/ResetButton"));
}

// --- settings ---

struct SettingsTest : AccountTest {
  // The base fixture leaves the sign-in window open, so the menu goes back to its main window
  // before settings are opened over it.
  SettingsTest() {
    d.menu()->ChangeWindow(d.menu()->mainWindow);
    settings = d.menu()->settingsWindow;
  }
  void Open() {
    settings->Show();
    d.t->RunFor(0.3);  // the window pops up
  }
  SettingsWindow* settings = nullptr;
};

TEST_F(SettingsTest, TheSlidersShowTheVolumesInSixStepsAndStoreThemAtOnce) {
  // A slider runs from 0 to 5 and stores a fifth per step. The level 0.8 shows as 4 and 0.3 as 1.5
  // rounded to 2; in the other direction step 2 stores 0.4 and step 5 stores 1.0.
  SaveLoad::gameData().musicLevel = 0.8f;
  SaveLoad::gameData().sfxLevel = 0.3f;
  Open();
  EXPECT_EQ(settings->musicSlider->value(), 4);
  EXPECT_EQ(settings->sfxSlider->value(), 2);  // 1.5 rounds to 2
  EXPECT_TRUE(settings->isMusicOn);
  EXPECT_FALSE(settings->deleteButtonGO->ActiveSelf());  // nobody signed in
  settings->musicSlider->SetValue(2);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().musicLevel, 0.4f);
  settings->sfxSlider->SetValue(5);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().sfxLevel, 1.0f);

  // Music off then on restores the slider and the volume.
  ASSERT_TRUE(settings->musicToggle->Press());
  EXPECT_FALSE(settings->isMusicOn);
  // Switching off moves the slider to 0 and stores volume 0, so the former step has to be
  // remembered elsewhere for the next press to bring back 2 and 0.4.
  EXPECT_EQ(settings->musicSlider->value(), 0);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().musicLevel, 0);
  ASSERT_TRUE(settings->musicToggle->Press());
  EXPECT_TRUE(settings->isMusicOn);
  EXPECT_EQ(settings->musicSlider->value(), 2);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().musicLevel, 0.4f);
  EXPECT_TRUE(SaveLoad::gameData().playMusic);

  // A slider moved to 0 counts as off; the switch turns it back on at the last level heard.
  settings->musicSlider->SetValue(0);
  EXPECT_FALSE(settings->isMusicOn);
  // The switch follows the slider. If it still read as on, the next press would turn the music off
  // instead of bringing it back.
  EXPECT_FALSE(settings->musicToggle->isOn);
  ASSERT_TRUE(settings->musicToggle->Press());
  // The 0 just set is not taken as the level to return to; otherwise switching on would leave the
  // music silent.
  EXPECT_EQ(settings->musicSlider->value(), 2);

  // Effects: off stores playSFX false, on restores.
  ASSERT_TRUE(settings->sfxToggle->Press());
  EXPECT_FALSE(SaveLoad::gameData().playSFX);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().sfxLevel, 0);
  ASSERT_TRUE(settings->sfxToggle->Press());
  EXPECT_TRUE(SaveLoad::gameData().playSFX);
  EXPECT_FLOAT_EQ(SaveLoad::gameData().sfxLevel, 1.0f);

  // Stored, not just shown: a new window reads them back.
  settings->Hide();
  // Closing takes a moment like opening, so the window is gone before it is opened again and has
  // to read the stored levels afresh.
  d.t->RunFor(0.3);
  Open();
  EXPECT_EQ(settings->musicSlider->value(), 2);
  EXPECT_EQ(settings->sfxSlider->value(), 5);
}

TEST_F(SettingsTest, TheLanguageListSwitchesTheInterfaceAtOnceAndTheSameLanguageChangesNothing) {
  Open();
  EXPECT_EQ(settings->languageDropdown->value(), 1);  // English
  int changes = 0;
  LocalizationManager::OnLanguageChange().AddListener([&] { ++changes; });
  // Setting the value it already has may not raise a change at all, so the handler is also called
  // directly to show that it ignores the current language by itself.
  settings->languageDropdown->SetValue(1);
  settings->OnLanguageValueChange();
  EXPECT_EQ(changes, 0);

  auto* mirror = d.Get<LanguageMirror>("MenuCanvas/MainWindow/Character");
  ASSERT_TRUE(mirror);
  EXPECT_FALSE(mirror->Mirrored());
  // Taken before the switch, because mirroring turns the position over: the same distance with the
  // opposite sign is expected afterwards.
  const float x = d.Find("MenuCanvas/MainWindow/Character")->transform.rect.anchoredPosition.x;
  settings->languageDropdown->SetValue(0);
  // How often the event is raised is left open; it only has to be raised.
  EXPECT_GT(changes, 0);
  EXPECT_EQ(PlayerPrefs::GetString("Lang"), "arabic");
  EXPECT_TRUE(mirror->Mirrored());
  EXPECT_FLOAT_EQ(d.Find("MenuCanvas/MainWindow/Character")->transform.rect.anchoredPosition.x, -x);
  EXPECT_EQ(d.TextOf("MenuCanvas/MainWindow/WelcomeText"), "أهلًا Lina!");
  // A language change also leaves the settings. The main window is current at once, while the
  // settings window needs a few frames to disappear.
  EXPECT_EQ(d.menu()->currWindow, d.menu()->mainWindow);
  d.t->RunFor(0.3);
  EXPECT_FALSE(d.Shown(settings));
}

TEST_F(SettingsTest, DeletingTheDataWhileTheServiceIsUnreachableStillSignsOutDeletesAndRestarts) {
  GameData& data = SaveLoad::gameData();
  // There is no service to sign in to, so the signed-in state is written by hand: id, flag and
  // token. Saving puts it on disk too, so the deletion has a real record to clear.
  data.userID = 42;
  data.onlineAccountReady = true;
  SaveLoad::Save();
  API_Handler::SetSessionToken(std::string(43, 'a'));
  // Only the file's presence matters here, so its contents need not be a picture.
  ASSERT_TRUE(Files::WriteAtomic(d.t->DataPath() / "PlayerAvatar0.png", "me"));
  Open();
  // The delete button is on the "others" panel, which has to be the open one before the button can
  // be pressed.
  settings->ChangePanel(settings->othersWindow);
  ASSERT_TRUE(settings->deleteButtonGO->ActiveSelf());
  ASSERT_TRUE(d.Press("MenuCanvas/SettingsWindow/Panel/Others/DeleteData"));
  // The failed request must not stop the rest: the device signs out, deletes its own data and
  // loads the intro scene regardless.
  ASSERT_TRUE(d.UntilScene(SaveLoad::IntroSceneName, 5));
  EXPECT_TRUE(d.Logged("DeleteData Success: False"));
  EXPECT_TRUE(API_Handler::SessionToken().empty());
  EXPECT_FALSE(Files::Exists(d.t->DataPath() / "PlayerAvatar0.png"));
  // The intro needs some frames after its scene has loaded. Once it is at its first step, the
  // record in memory is a new one, with no user and the first setup still to be done.
  ASSERT_TRUE(d.RunUntil([&] { return d.intro() && d.intro()->currSequence == 1; }, 2));
  EXPECT_EQ(SaveLoad::gameData().userID, 0);
  EXPECT_FALSE(SaveLoad::gameData().firstSetup);
}

}  // namespace
}  // namespace coinpath::test
