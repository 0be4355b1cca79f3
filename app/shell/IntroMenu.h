// The "Intro" screen: it starts the app-wide services, reads the save record and either greets a
// returning user for two seconds before the main menu, or guides a new user through the set-up:
// step 1 the language (first tap only), 2 a short scene, 3 the character, 4 the name with the
// gender choice (a swipe to the right goes back: step -3), 6 the first Training match with its
// web session. The screen's layout is in IntroScreen.cpp; child names used here:
//   "BG" (BackgroundAnimator, scenes "State1", "State2", "State3", "State7"), "LanguagePanel",
//   "IntroPanel/ProfilePanel" with "CustomizeCharacter", "ProfileName", "Misc/Title",
//   "Misc/Dots/Dot0|Dot1", and "ZEMO Logo".
#pragma once

#include <string>

#include "avatar/CustomizationHost.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace coinpath {

class BackgroundAnimator;
class NewCustomizeCharacterWindow;
class Node;
class Window;
namespace ui {
class Text;
}

class IntroMenu : public Component, public IntroCustomization {
 public:
  static constexpr float kGreetingSeconds = 2;
  static IntroMenu* instance();

  void ChooseLanguage(const std::string& languageName);
  void FinishCustomization() override;
  void FinishProfileName(const std::string& text);
  // Seat record 0's name and the user name := text, saved (the name step's buttons keep the typed
  // name before the gender choice ends the step).
  void KeepProfileName(const std::string& text);
  void ChooseGender(const std::string& gender);
  void SwipedBack();
  void CheckCountryCode(bool success);
  void OnStartSession(bool success);
  void OnCreatedPlayers(bool success);
  void GoToMainScene();

  BackgroundAnimator* bg_animator = nullptr;
  ui::Text* profileText = nullptr;
  Sprite dotSelected{"dot_selected", nullptr};
  Sprite dotInactive{"dot_inactive", nullptr};
  Node* zemoLogo = nullptr;
  Window* profileWindow = nullptr;
  NewCustomizeCharacterWindow* customizeCharWindow = nullptr;
  Window* profileNameWindow = nullptr;
  Node* profileDots = nullptr;
  int currSequence = 0;
  bool choseLanguage = false;
  bool readyToLoadScene = false;
  // The first match has been started (step 6 runs once).
  bool StartedFirstMatch() const { return startedFirstMatch_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine StartUp();
  Routine Sequence(int n, float wait);
  Routine FirstMatch();
  Routine MainSceneAfter(float seconds);
  Routine FadeOut(Window* window, float seconds);
  void RunSequence(int n, float wait);
  void FindPanels();
  void SetTitle(const std::string& key);
  void SetDot(int index, bool selected);
  void ShowZemoLogo();
  void Click();
  bool registered_ = false;
  bool startedFirstMatch_ = false;
  RoutineHandle fade_;
};

// Builds the intro's tree under the screen root (used by the "Intro" screen).
void BuildIntroScreen(Node* root);

}  // namespace coinpath
