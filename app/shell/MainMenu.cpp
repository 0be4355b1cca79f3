// The main menu's rules.
#include "shell/MainMenu.h"

#include <filesystem>

#include "avatar/CharacterSet.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "protocol/ServiceDefaults.h"
#include "protocol/SignInCodeRecords.h"
#include "service/API_Handler.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"
#include "service/TournamentAPIs.h"
#include "shell/FamilyCustomizeCharacterWindow.h"
#include "shell/FirebaseManager.h"
#include "shell/MenuWindows.h"
#include "shell/OnlineSeams.h"
#include "shell/PersistentServices.h"
#include "shell/SettingsWindow.h"
#include "shell/SignInUpWindow.h"
#include "shell/SplashScreen.h"
#include "shell/SystemBrowser.h"

namespace coinpath {

namespace {


// Runs the main menu: it swaps windows, edits the user's name and character, starts offline
// matches and keeps the account buttons in step with the sign-in state. Awake registers the menu
// and finds its parts, then Start shows the first windows and checks the account once the session
// is ready. The current and previous window are remembered, which decides the click sound and
// where going back leads. The play mode in SaveLoad is shared state, so code that borrows it for a
// lookup puts it back. Leaving goes through GoToScene, whose routine loads the next scene after a
// delay.
std::string DataFile(const char* name) { return App::Current().DataPath().string() + name; }

}  // namespace

MainMenu* MainMenu::instance() { return InstanceOf<MainMenu>(); }

void MainMenu::Awake() {
  Time::SetTimeScale(1);
  // Without a loaded save the menu gives way to the intro. backToIntro_ makes Start return at
  // once, and registered_ stays false, so OnDestroy clears nothing.
  if (!SaveLoad::loaded()) {
    backToIntro_ = true;
    SceneManager::LoadScene(SaveLoad::IntroSceneName);
    return;
  }
  App& app = App::Current();
  // An older menu is destroyed before this one takes over its places in the App.
  if (MainMenu* older = instance(); older && older != this) Destroy(older->node());
  app.Set<MainMenu>(this);
  app.Set<MainMenuCustomization>(this);
  app.Set<AccountMenu>(this);
  app.Set<TournamentOpener>(this);
  registered_ = true;
  // The lobby, when online play exists, registers itself as the App's LobbyMenu. The screen is
  // kept on by the platform while the game runs.
  FindParts();
}

void MainMenu::OnDestroy() {
  if (!registered_) return;
  App& app = App::Current();
  app.Clear<MainMenu>(this);
  app.Clear<MainMenuCustomization>(this);
  app.Clear<AccountMenu>(this);
  app.Clear<TournamentOpener>(this);
  // The listener captures this menu, so it must be removed before the menu is gone.
  if (auto* push = OneSignalManager::instance(); push && subscriptionListener_)
    push->OnSubscriptionChanged().RemoveListener(subscriptionListener_);
}

// The paths must match the node names in the scene. FindOrNull gives null for a missing node, and
// the other methods test a part before they use it.
void MainMenu::FindParts() {
  Node* root = node();
  mainWindow = At<Window>(root, "MainWindow");
  signInUpWindow = At<SignInUpWindow>(root, "SignInUpWindow");
  charCustWindow = At<NewCustomizeCharacterWindow>(root, "CharCustWindow");
  confLogOutWindow = At<ConfirmWindow>(root, "ConfLogOutWindow");
  quitWindow = At<ConfirmWindow>(root, "QuitWindow");
  messageWindow = At<ConfirmWindow>(root, "MessageWindow");
  familyCharCustWindow = At<FamilyCustomizeCharacterWindow>(root, "FamilyCharCustWindow");
  settingsWindow = At<SettingsWindow>(root, "SettingsWindow");
  profileName = At<ui::Text>(root, "MainWindow/Account/Profile/Name");
  welcomePlayerText = At<ui::Text>(root, "MainWindow/WelcomeText");
  playerNameText = At<ui::InputField>(root, "CharCustWindow/Name");
  profileButton = At<ui::Button>(root, "MainWindow/Account/Profile");
  multiplayerButton = At<ui::Button>(root, "MainWindow/FirstMenu/Online");
  charcater = root->FindOrNull("MainWindow/Character");
  loginButtonGO = root->FindOrNull("MainWindow/Account/SignIn");
  logoutButtonGO = root->FindOrNull("MainWindow/Account/SignOut");
  tournamentButtonGO = root->FindOrNull("MainWindow/FirstMenu/Tournament");
  profileImage = At<ui::Image>(root, "MainWindow/Account/Profile/Picture");
  splashScreen = At<SplashScreen>(root, "SplashScreen");
  zemoLogo = root->FindOrNull("MainWindow/ZEMO Logo");
}

void MainMenu::Start() {
  if (backToIntro_) return;
  if (splashScreen) splashScreen->SplashOut();
  const Edition* edition = App::Current().Get<Edition>();
  if (zemoLogo) zemoLogo->SetActive(edition && edition->IsZEMO());
  UpdateWelcomeText();
  // The first window is set directly, because ChangeWindow would play a click.
  currWindow = mainWindow;
  if (mainWindow) mainWindow->Show();
  currButtonWindow = At<Window>(node(), "MainWindow/FirstMenu");
  if (currButtonWindow) currButtonWindow->Show();
  SetCharImage();
  if (auto* audio = AudioManager::instance()) audio->MusicPlay(MusicType::MenuMusic);
  // The menu starts as signed out, which keeps the online button off until CheckIfSignedIn has run
  // with a ready session.
  SetSignedIn(false);
  if (MultiplayerSession::Ready()) {
    CheckIfSignedIn();
  } else {
    if (auto* session = MultiplayerSession::instance()) session->Connect();
    StartRoutine(WaitForConnection());
  }
  if (auto* push = OneSignalManager::instance()) push->CheckSavedActions();
  CheckAndUpdateOneSignalId();
}

// Polls every half second with no time limit. The account check has to wait for this, since the
// online button needs both an account and a ready session.
Routine MainMenu::WaitForConnection() {
  while (!MultiplayerSession::Ready()) co_await Wait(0.5);
  CheckIfSignedIn();
}

void MainMenu::Click(bool back) {
  PlaySFX(back ? SFXType::ClickBack : SFXType::Click);
}

// --- windows ---------------------------------------------------------------------------------

void MainMenu::ChangeWindow(Window* window) {
  // Asking for the open window does nothing, not even a click sound.
  if (!window || window == currWindow) return;
  // Returning to the window that was just left sounds like going back. This must be tested before
  // the next line overwrites previousWindow.
  Click(window == previousWindow);
  previousWindow = currWindow;
  currWindow = window;
  if (charcater) charcater->SetActive(window == mainWindow);
  if (window == roomNameWindow)
    if (auto* lobby = LobbyMenu::instance()) lobby->PrepareRoomNameWindow();
  // Edits made in either customizing window are written to the save file when it is left,
  // whichever window comes next.
  if (previousWindow == static_cast<Window*>(charCustWindow) || previousWindow == static_cast<Window*>(familyCharCustWindow))
    SaveLoad::Save();
  if (previousWindow) previousWindow->Hide();
  window->Show();
}

// Swaps the button groups with their own current and previous pair, so changing a group leaves the
// window history alone.
void MainMenu::ChangeButtonWindow(Window* window) {
  if (!window || window == currButtonWindow) return;
  Click(window == previousButtonWindow);
  previousButtonWindow = currButtonWindow;
  currButtonWindow = window;
  if (previousButtonWindow) previousButtonWindow->Hide();
  window->Show();
}

void MainMenu::GoBackToWindow(Window* window) {
  // When the family window was the one before, it wins over the window asked for. For example,
  // CustomizePlayer(2) called from the family window makes it the previous one, so finishing leads
  // back there although FinishCustomization asks for the main window.
  if (previousWindow && previousWindow == static_cast<Window*>(familyCharCustWindow)) {
    familyCharCustWindow->Setup(SaveLoad::currPlayMode());
    ChangeWindow(familyCharCustWindow);
    return;
  }
  // Naming the target as the previous window makes ChangeWindow play the back sound; ChangeWindow
  // then replaces it with the window being left.
  previousWindow = window;
  ChangeWindow(window);
}

void MainMenu::GoBackToButtonsWindow(Window* window) {
  previousButtonWindow = window;
  ChangeButtonWindow(window);
}

// --- the user's character and name -----------------------------------------------------------

void MainMenu::CustomizePlayer(int playerID) {
  if (!charCustWindow) return;
  // ChangePlayerName uses this seat later to know whose record gets the typed name.
  currentCustomizingCharacter = playerID;
  // The play mode is switched only for the record lookup and restored before anything else runs.
  const PlayMode saved = SaveLoad::currPlayMode();
  if (playerID == 0) SaveLoad::currPlayMode() = PlayMode::Family;  // seat 0 is the user in every mode
  if (playerNameText)
    if (const Player* record = SaveLoad::GetPlayer(playerID)) playerNameText->SetText(record->playerName, false);
  SaveLoad::currPlayMode() = saved;
  Click();
  // The swap is done here instead of in ChangeWindow because this Show takes the seat. Setting
  // previousWindow lets GoBackToWindow find the way back.
  previousWindow = currWindow;
  currWindow = charCustWindow;
  if (charcater) charcater->SetActive(false);
  if (previousWindow) previousWindow->Hide();
  charCustWindow->Show(playerID);
}

void MainMenu::FinishCustomization() {
  // The name is stored at once, while the window changes half a second later.
  ChangePlayerName();
  Click();
  StartRoutine(BackToMainWindowAfter(0.5f));
}

Routine MainMenu::BackToMainWindowAfter(float seconds) {
  co_await Wait(seconds);
  GoBackToWindow(mainWindow);
}

void MainMenu::ChangePlayerName() {
  if (!playerNameText) return;
  const int seat = currentCustomizingCharacter;
  if (Player* record = SaveLoad::GetPlayer(seat)) record->playerName = playerNameText->text();
  // Seat 0 is the user, so the saved username and the online nickname follow the typed name. For
  // seat 2 only its own record changes.
  if (seat == 0) {
    SaveLoad::gameData().username = playerNameText->text();
    MultiplayerSession::NickName(playerNameText->text());
  }
  SaveLoad::Save();
  UpdateWelcomeText();
}

// Copies the other way from ChangePlayerName: the saved username is the source, and seat 0's
// record and the online nickname take it over.
void MainMenu::PlayerNameChanged() {
  if (Player* record = SaveLoad::GetPlayer(0)) record->playerName = SaveLoad::gameData().username;
  MultiplayerSession::NickName(SaveLoad::gameData().username);
  SaveLoad::Save();
  UpdateWelcomeText();
}

void MainMenu::UpdateWelcomeText() {
  if (!welcomePlayerText) return;
  const Player* seat = SaveLoad::GetPlayer(0);
  auto* m = LocalizationManager::instance();
  std::string name = seat ? seat->playerName : "";
  // Without a localization manager the bare name is shown, and without a seat record the name is
  // empty.
  welcomePlayerText->text = m ? m->GetLocalizedTextValueArgs("welcome_name", {name}) : name;
}

void MainMenu::SetCharImage() {
  if (!charcater) return;
  if (auto* set = charcater->GetComponentInChildren<CharacterSet>(true)) {
    // The user's look is read from seat 0 under the Family mode, whatever mode is selected. The
    // old mode comes back even when there is no record.
    const PlayMode saved = SaveLoad::currPlayMode();
    SaveLoad::currPlayMode() = PlayMode::Family;
    if (const Player* record = SaveLoad::GetPlayer(0))
      set->SetCharacter({record->partsIds[0], record->partsIds[1], record->partsIds[2]}, record->characterColorId);
    SaveLoad::currPlayMode() = saved;
  }
}

// --- matches ---------------------------------------------------------------------------------

void MainMenu::SetupTrainingGame() {
  // The mode is stored before the window is tested because PlayOffline later reads it from there
  // to start the session.
  SaveLoad::currPlayMode() = PlayMode::Training;
  if (!familyCharCustWindow) return;
  familyCharCustWindow->Setup(PlayMode::Training);
  ChangeWindow(familyCharCustWindow);
}

void MainMenu::SetupFamilyGame() {
  SaveLoad::currPlayMode() = PlayMode::Family;
  if (!familyCharCustWindow) return;
  familyCharCustWindow->Setup(PlayMode::Family);
  ChangeWindow(familyCharCustWindow);
}

void MainMenu::PlayOffline() {
  // Cleared before the request, so a success left from earlier cannot end the wait in SceneChange
  // and a quick answer is not overwritten.
  readyToLoadScene = false;
  const PlayMode mode = SaveLoad::currPlayMode();
  if (SessionAPIs* sessions = SessionAPIs::instance())
    sessions->StartSession(mode, [this](bool ok) { OnStartSession(ok); }, "");
  // The scene change starts without waiting for the session's answer; SceneChange does the waiting
  // behind the splash.
  GoToScene(SaveLoad::gameOfflineName, true);
}

// The second step of the chain: players are created only after the session has started. A failure
// leaves readyToLoadScene false, so SceneChange waits out its limit.
void MainMenu::OnStartSession(bool success) {
  if (!success) return;
  if (SessionAPIs* sessions = SessionAPIs::instance())
    sessions->CreatePlayers(SaveLoad::currPlayMode(), [this](bool ok) { OnCreatedPlayers(ok); });
}

void MainMenu::OnCreatedPlayers(bool success) { readyToLoadScene = success; }

void MainMenu::GoToScene(const std::string& sceneName, bool checkAPI) {
  // The first request to leave wins; further presses are ignored, so two scene changes cannot
  // overlap.
  if (leaving_) return;
  leaving_ = true;
  Click();
  // LoadScene reads the name from this field, not from the routine's argument.
  sceneToLoad = sceneName;
  LeavingScene();
  StartRoutine(SceneChange(sceneName, checkAPI));
}

void MainMenu::LeavingScene() {
  if (splashScreen) splashScreen->SplashIn();
}

Routine MainMenu::SceneChange(std::string, bool checkAPI) {
  co_await Wait(kSceneDelay);
  if (checkAPI) {
    // Adds up frame times until the players exist or kPlayersWait has passed. A timeout is only
    // logged and the scene still loads, so an offline match does not depend on the service.
    for (double waited = 0; !readyToLoadScene && waited < kPlayersWait; waited += Time::deltaTime()) co_await NextFrame();
    if (!readyToLoadScene) Debug::LogError("Failed to create players");
  }
  LoadScene();
}

void MainMenu::LoadScene() { SceneManager::LoadScene(sceneToLoad); }

// --- online and tournaments ------------------------------------------------------------------

void MainMenu::OpenLobby() {
  if (auto* lobby = LobbyMenu::instance()) lobby->OpenLobby();
  else Debug::Log("Online play is not part of this build yet");
}

void MainMenu::OpenTournamentWindow() {
  if (auto* lobby = LobbyMenu::instance()) lobby->OpenTournament();
  else Debug::Log("The tournament window comes with online play");
}

void MainMenu::AskTournament() {
  TournamentAPIs* api = TournamentAPIs::instance();
  if (!api) return;
  // The answer may come after the menu is destroyed. The weak pointer is then empty and the menu
  // is not touched.
  Weak<Component> self = this;
  api->IsTournamentPlayer([self, this](bool flag, std::string name, std::string url) {
    if (self) IsTournamentPlayer(flag, name, url);
  });
}

void MainMenu::IsTournamentPlayer(bool isTournamentPlayer, const std::string& tournamentName,
                                  const std::string& tournament_url) {
  SaveLoad::currentTournamentName() = tournamentName;
  SaveLoad::savedTournamentURL() = tournament_url;
  if (tournamentButtonGO) {
    if (!tournamentName.empty())
      if (auto* label = At<ui::Text>(tournamentButtonGO, "Text")) {
        // The localized text is switched off so that it does not put a translation over the
        // tournament's own name.
        if (auto* lt = label->GetComponent<LocalizedText>()) lt->SetEnabled(false);
        label->text = tournamentName;
      }
    // SetSignedIn hides this button on signing out but does not show it on signing in; that waits
    // for this answer.
    tournamentButtonGO->SetActive(isTournamentPlayer);
  }
}

// --- accounts --------------------------------------------------------------------------------

void MainMenu::SetSignedIn(bool signedIn) {
  // An account alone is not enough: with the session not ready the online button stays off.
  if (multiplayerButton) multiplayerButton->interactable = signedIn && MultiplayerSession::Ready();
  if (loginButtonGO) loginButtonGO->SetActive(!signedIn);
  // Signing in shows none of these by itself; the callers choose between the profile and the
  // sign-out button.
  if (!signedIn) {
    if (logoutButtonGO) logoutButtonGO->SetActive(false);
    if (profileButton) profileButton->node()->SetActive(false);
    if (tournamentButtonGO) tournamentButtonGO->SetActive(false);
  }
}

void MainMenu::ShowProfileButton() {
  auto picture = SaveLoad::GetProfileSprite();
  // Only one of the two buttons is shown: the profile button when there is a picture, otherwise
  // the sign-out button.
  if (picture && profileButton) {
    if (profileName) profileName->text = SaveLoad::gameData().profileName;
    if (profileImage) profileImage->sprite = *picture;
    profileButton->node()->SetActive(true);
    if (logoutButtonGO) logoutButtonGO->SetActive(false);
  } else {
    if (profileButton) profileButton->node()->SetActive(false);
    if (logoutButtonGO) logoutButtonGO->SetActive(true);
  }
}

void MainMenu::CheckIfSignedIn() {
  const bool ready = SaveLoad::gameData().onlineAccountReady;
  // The buttons are set first, so the tournament answer and the profile picture build on the
  // signed-in state.
  SetSignedIn(ready);
  if (!ready) return;
  AskTournament();
  ShowProfileButton();
}

// The check is repeated because the online button depends on whether the session is ready.
void MainMenu::ReconnectedToPhoton() { CheckIfSignedIn(); }

void MainMenu::SignInSuccess() {
  ChangeWindow(mainWindow);
  SetSignedIn(true);
  if (logoutButtonGO) logoutButtonGO->SetActive(true);
  AskTournament();
  FirebaseManager::Check();
}

void MainMenu::SignedUp() {
  SetSignedIn(true);
  if (logoutButtonGO) logoutButtonGO->SetActive(true);
  ChangeWindow(mainWindow);
}

void MainMenu::ShowPlatformProfile() {
  SetSignedIn(true);
  if (logoutButtonGO) logoutButtonGO->SetActive(true);
  // The sign-out button stands in until the picture has been fetched and saved, when
  // ShowProfileButton swaps it for the profile.
  GetImageFromURL();
  AskTournament();
}

void MainMenu::CheckSignInWithQuorvi() {
  if (!signInUpWindow) return;
  Click();
  ChangeWindow(signInUpWindow);
}

void MainMenu::LogInWithQuorvi() {
  Click();
  const std::string fallback = "http://127.0.0.1:" + std::to_string(defaults::kWebPort) + "/" + routes::kSignInPage;
  // The setting takes precedence; the fallback is a page served on this machine.
  SystemBrowser::Open(App::Current().GetSettings().Get("platform.signInUrl", fallback));
}

void MainMenu::SignOut() {
  if (!confLogOutWindow) return;
  Click();
  // Nothing is cleared until the user confirms.
  confLogOutWindow->Ask("logout", "logout_message", [this] { SignOutConfirm(); });
}

void MainMenu::SignOutConfirm() {
  GameData& data = SaveLoad::gameData();
  // User 0 stands for nobody signed in, and UpdateOneSignalId sends no push id for it.
  data.userID = 0;
  data.email.clear();
  data.profileName.clear();
  data.profileImageURL.clear();
  data.onlineAccountReady = false;
  SaveLoad::Save();
  // The downloaded picture goes too, so that it does not stay behind for the next account.
  Files::Remove(DataFile(SaveLoad::kProfileImageFile));
  // The device keeps no way back into the account once it is signed out.
  API_Handler::SetSessionToken("");
  // This must follow the clearing of userID, because the push code reads the user from the saved
  // data.
  CheckAndUpdateOneSignalId();
  SetSignedIn(false);
  if (confLogOutWindow) confLogOutWindow->Hide();
}

void MainMenu::GetImageFromURL() {
  const std::string url = SaveLoad::gameData().profileImageURL;
  if (url.empty()) return;
  if (!SystemBrowser::IsOpenable(url)) {
    Debug::LogWarning("The profile picture's address is not an http or https address; it was not fetched");
    return;
  }
  StartRoutine(DownloadProfileImage(url));
}

// Takes the address by value, because the routine can outlive the local string in GetImageFromURL
// that it came from.
Routine MainMenu::DownloadProfileImage(std::string url) {
  HttpRequest request;
  request.url = url;
  auto transfer = HttpClient::Of(App::Current()).Send(std::move(request));
  co_await transfer->done;
  if (transfer->outcome != HttpOutcome::Success) {
    Debug::LogWarning("The profile picture could not be fetched");
    co_return;
  }
  auto picture = Images::DecodePng(transfer->body);
  // The limit is 4096 pixels a side: a picture 4096 wide passes, one 4097 wide is dropped.
  if (!picture || picture->width <= 0 || picture->width > 4096 || picture->height > 4096) {
    Debug::LogWarning("The profile picture is not a PNG picture; it was not kept");
    co_return;
  }
  // The decoded picture is written out again as PNG. The button is refreshed only after that
  // succeeds, since it asks SaveLoad for the saved picture.
  if (!Images::SavePng(DataFile(SaveLoad::kProfileImageFile), *picture)) co_return;
  ShowProfileButton();
}

// --- push id ---------------------------------------------------------------------------------

void MainMenu::CheckAndUpdateOneSignalId() {
  OneSignalManager* push = OneSignalManager::instance();
  if (!push) return;
  push->Initialize();
  // An id that is already known is used at once; otherwise the listener below waits for it.
  if (!push->SubscriptionId().empty()) {
    UpdateOneSignalId();
    return;
  }
  Debug::LogWarning("The push id will be sent when the subscription changes");
  // A zero listener id means none was added yet, so calls from both Start and SignOutConfirm add
  // just one.
  if (!subscriptionListener_) subscriptionListener_ = push->OnSubscriptionChanged().AddListener([this] { UpdateOneSignalId(); });
}

void MainMenu::UpdateOneSignalId() {
  OneSignalManager* push = OneSignalManager::instance();
  if (!push) return;
  const std::string id = push->SubscriptionId();
  const int user = SaveLoad::gameData().userID;
  // The service gets the id only for a signed-in user. The external user id is set in either case
  // and becomes "0" after signing out.
  if (!id.empty() && user != 0)
    if (UserAPIs* api = UserAPIs::instance()) api->UpdateOneSignalID(id);
  push->SetExternalUserId(std::to_string(user));
}

// --- restart and quit ------------------------------------------------------------------------

void MainMenu::Restart() {
  PersistentServices::Remove();
  // The false skips the wait for created players, which only PlayOffline's requests bring about.
  GoToScene(SaveLoad::IntroSceneName, false);
}

void MainMenu::DeleteRestart() {
  // The save, picture, session token and preferences are all erased before Restart, so the intro
  // does not start from them.
  SaveLoad::DeleteSaveFile();
  Files::Remove(DataFile(SaveLoad::kProfileImageFile));
  API_Handler::SetSessionToken("");
  PlayerPrefs::DeleteAll();
  Restart();
}

void MainMenu::Quit() { App::Current().Quit(); }

void MainMenu::ShowMessage(const std::string& key) {
  // The callback needs no null test of its own, since it is handed over only when the window
  // exists.
  if (messageWindow) messageWindow->Ask("oops_message", key, [this] { messageWindow->Hide(); });
}

}  // namespace coinpath
