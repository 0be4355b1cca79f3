// The "MainScene" screen: the hub between matches. It shows the user's character and name, lets
// them edit seats, set up a Training or Family match and start it with a web session (waiting
// at most 3 s for the session's players), go online or to their tournament (through the lobby,
// when online play exists), sign up, in and out, change the settings, restart, delete their data
// and quit. Exactly one window is current, and one button panel inside the main window; the
// previous of each is kept for "back" moves. Layout and child names: MainMenuScreen.cpp.
#pragma once

#include <string>

#include "avatar/CustomizationHost.h"
#include "platform/Component.h"
#include "service/UserAPIs.h"
#include "shell/OneSignalManager.h"

namespace coinpath {

class CharacterSet;
class ConfirmWindow;
class FamilyCustomizeCharacterWindow;
class NewCustomizeCharacterWindow;
class SettingsWindow;
class SignInUpWindow;
class SplashScreen;
class Window;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui

class MainMenu : public Component, public MainMenuCustomization, public AccountMenu, public TournamentOpener {
 public:
  static constexpr float kSceneDelay = 1.5f;  // the cover's time before a screen is left
  static constexpr float kPlayersWait = 1.5f;  // the most the menu then waits for the session's players
  static MainMenu* instance();

  void ChangeWindow(Window* window);
  void ChangeButtonWindow(Window* window);
  void GoBackToWindow(Window* window);
  void GoBackToButtonsWindow(Window* window);
  void CustomizePlayer(int playerID);
  void FinishCustomization() override;
  void RedrawCharacter() override { SetCharImage(); }
  void ChangePlayerName();
  void PlayerNameChanged() override;
  void ShowPlatformProfile() override;
  void UpdateWelcomeText();
  void SetupTrainingGame();
  void SetupFamilyGame();
  void PlayOffline();
  void GoToScene(const std::string& sceneName, bool checkAPI);
  void LoadScene();
  void IsTournamentPlayer(bool isTournamentPlayer, const std::string& tournamentName, const std::string& tournament_url);
  void SignInSuccess();
  // After an accepted sign-up: online usable, sign-in hidden, sign-out shown, the main window.
  void SignedUp();
  void LogInWithQuorvi();
  void CheckSignInWithQuorvi();
  void SignOut();
  void SignOutConfirm();
  void Restart();
  void DeleteRestart();
  void Quit();
  void CheckIfSignedIn();
  void ReconnectedToPhoton();
  void SetCharImage();
  void GetImageFromURL();
  void CheckAndUpdateOneSignalId();
  void UpdateOneSignalId();
  void LeavingScene();
  void OpenTournamentWindow() override;
  void OpenLobby();
  void OnStartSession(bool success);
  void OnCreatedPlayers(bool success);
  // A message window with OK (the lobby's no-internet message while there is no lobby).
  void ShowMessage(const std::string& key);

  Window* mainWindow = nullptr;
  SignInUpWindow* signInUpWindow = nullptr;
  NewCustomizeCharacterWindow* charCustWindow = nullptr;
  ConfirmWindow* confLogOutWindow = nullptr;
  Window* roomNameWindow = nullptr;
  ConfirmWindow* quitWindow = nullptr;
  FamilyCustomizeCharacterWindow* familyCharCustWindow = nullptr;
  SettingsWindow* settingsWindow = nullptr;
  ConfirmWindow* messageWindow = nullptr;
  ui::Text* profileName = nullptr;
  ui::Text* welcomePlayerText = nullptr;
  ui::InputField* playerNameText = nullptr;
  ui::Button* profileButton = nullptr;
  ui::Button* multiplayerButton = nullptr;
  Node* charcater = nullptr;
  Node* loginButtonGO = nullptr;
  Node* logoutButtonGO = nullptr;
  Node* tournamentButtonGO = nullptr;
  ui::Image* profileImage = nullptr;
  SplashScreen* splashScreen = nullptr;
  Node* zemoLogo = nullptr;
  Window* currWindow = nullptr;
  Window* previousWindow = nullptr;
  Window* currButtonWindow = nullptr;
  Window* previousButtonWindow = nullptr;
  bool readyToLoadScene = false;
  int currentCustomizingCharacter = 0;
  std::string sceneToLoad;
  // The menu found the save record unread and went back to the intro.
  bool WentBackToIntro() const { return backToIntro_; }
  bool Leaving() const { return leaving_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  Routine WaitForConnection();
  Routine SceneChange(std::string sceneName, bool checkAPI);
  Routine BackToMainWindowAfter(float seconds);
  Routine DownloadProfileImage(std::string url);
  void ShowProfileButton();
  void SetSignedIn(bool signedIn);
  void AskTournament();
  void Click(bool back = false);
  bool registered_ = false;
  bool backToIntro_ = false;
  bool leaving_ = false;
  int subscriptionListener_ = 0;
};

// Builds the main menu's tree under the screen root (the "MainScene" screen).
void BuildMainMenuScreen(Node* root);

}  // namespace coinpath
