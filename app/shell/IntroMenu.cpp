// The intro's sequence.
#include "shell/IntroMenu.h"

#include <algorithm>

#include "avatar/NewCustomizeCharacterWindow.h"
#include "events/Window.h"
#include "localisation/LocalizationManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"
#include "service/UserAPIs.h"
#include "shell/DDOL.h"
#include "shell/MenuScenery.h"
#include "shell/OnlineSeams.h"

namespace coinpath {

// Runs the intro as numbered steps, each a coroutine started by RunSequence. Start hands over to
// StartUp, which finds the panels and picks either the greeting (step 7) or the set-up (step 1).
// After that the handlers called by the screen's controls drive it: they check currSequence and
// startedFirstMatch_, save what was entered and start the next step after a short delay. Step 6
// opens the web session, whose callbacks report through readyToLoadScene to FirstMatch, and that
// loads the match scene.
IntroMenu* IntroMenu::instance() { return InstanceOf<IntroMenu>(); }

// Registers the component under both of its types, so it can also be looked up as
// IntroCustomization alone. The save record is loaded here because StartUp reads it to choose its
// branch.
void IntroMenu::Awake() {
  App& app = App::Current();
  app.Set<IntroMenu>(this);
  app.Set<IntroCustomization>(this);
  registered_ = true;
  SaveLoad::Load();
  const auto& badges = SaveLoad::TotBadgesWon();
  std::string counts;
  for (size_t i = 0; i < badges.size(); ++i) counts += (i ? ", " : "") + std::to_string(badges[i]);
  Debug::Log("Badges won so far: " + counts);
}

void IntroMenu::OnDestroy() {
  if (!registered_) return;
  App::Current().Clear<IntroMenu>(this);
  App::Current().Clear<IntroCustomization>(this);
}

void IntroMenu::Start() { StartRoutine(StartUp()); }

// Without the profile panel this returns early and leaves the background and logo pointers null as
// well, so the methods that use these fields test them first.
void IntroMenu::FindPanels() {
  Node* panel = node()->FindOrNull("IntroPanel/ProfilePanel");
  if (!panel) {
    Debug::LogError("The intro has no IntroPanel/ProfilePanel");
    return;
  }
  profileWindow = panel->GetComponent<Window>();
  if (Node* n = panel->Find("CustomizeCharacter")) customizeCharWindow = n->GetComponent<NewCustomizeCharacterWindow>();
  if (Node* n = panel->Find("ProfileName")) profileNameWindow = n->GetComponent<Window>();
  profileDots = panel->Find("Misc/Dots");
  if (Node* t = panel->Find("Misc/Title")) profileText = t->GetComponent<ui::Text>();
  if (Node* bg = node()->FindOrNull("BG")) bg_animator = bg->GetComponent<BackgroundAnimator>();
  zemoLogo = node()->FindOrNull("ZEMO Logo");
}

Routine IntroMenu::StartUp() {
  FindPanels();
  // The cast gives the braced list one element type; with mixed pointer types the loop would not
  // compile.
  for (Window* w : {profileWindow, static_cast<Window*>(customizeCharWindow), profileNameWindow})
    if (w) w->EditorHide();
  if (bg_animator) bg_animator->Play();
  const GameData& data = SaveLoad::gameData();
  // Despite its name, firstSetup is true once the set-up has been finished: step 6 sets it. So
  // this branch is for a returning user, who is connected before the greeting.
  if (data.firstSetup)
    if (auto* session = MultiplayerSession::instance()) session->Connect();
  co_await NextFrame();

  if (SaveLoad::gameData().countryCode.empty()) {
    if (UserAPIs* user = UserAPIs::instance()) user->CountryCode([this](bool ok) { CheckCountryCode(ok); });
  } else {
    Debug::Log("Already have country code: " + SaveLoad::gameData().countryCode);
    ShowZemoLogo();
  }
  if (auto* audio = AudioManager::instance()) audio->MusicPlay(MusicType::MenuMusic);
  if (SaveLoad::gameData().firstSetup) {
    RunSequence(7, 0);
    StartRoutine(MainSceneAfter(kGreetingSeconds));
  } else {
    SaveLoad::InitializeData();
    RunSequence(1, 0);
  }
}

void IntroMenu::CheckCountryCode(bool success) {
  if (success) ShowZemoLogo();
}

void IntroMenu::ShowZemoLogo() {
  const Edition* edition = App::Current().Get<Edition>();
  if (zemoLogo) zemoLogo->SetActive(edition && edition->IsZEMO());
}

// Does not stop steps that are already waiting, so two calls in a row overlap; ChooseLanguage
// depends on that.
void IntroMenu::RunSequence(int n, float wait) { StartRoutine(Sequence(n, wait)); }

void IntroMenu::SetTitle(const std::string& key) {
  if (!profileText) return;
  profileText->text = Tr(key, profileText->text);
}

// The steps change dot 1 alone: step 4 fills it and step -3 empties it, while dot 0 keeps its
// selected sprite from the layout.
void IntroMenu::SetDot(int index, bool selected) {
  if (!profileDots) return;
  if (Node* dot = profileDots->FindOrNull("Dot" + std::to_string(index)))
    if (auto* image = dot->GetComponent<ui::Image>()) image->sprite = selected ? dotSelected : dotInactive;
}

void IntroMenu::Click() {
  PlaySFX(SFXType::Click);
}

// Lowers alpha in a straight line; with 0.5 seconds it is 0.5 at t = 0.25. A window without a
// canvas group is hidden at once. Alpha returns to 1 after the hide, so the window doesn't flash
// and is opaque when next shown.
Routine IntroMenu::FadeOut(Window* window, float seconds) {
  auto* group = window->MyCanvasGroup();
  for (float t = 0; group && t < seconds; t += Time::deltaTime()) {
    group->alpha = 1 - t / seconds;
    co_await NextFrame();
  }
  window->EditorHide();
  if (group) group->alpha = 1;
}

Routine IntroMenu::Sequence(int n, float wait) {
  // The step number is set before the delay, so the handlers' checks go by the step being entered,
  // while the background and windows change after the delay.
  currSequence = n;
  if (wait > 0) co_await Wait(wait);
  if (bg_animator) bg_animator->SetInteger("State", n);
  switch (n) {
    case 3:
      if (profileWindow) profileWindow->EditorShow();
      if (customizeCharWindow) {
        customizeCharWindow->Show(0);
        customizeCharWindow->EditorShow();
      }
      SetTitle("customize_character");
      break;
    case 4:
      SaveLoad::Save();
      fade_.Stop();
      if (customizeCharWindow) fade_ = StartRoutine(FadeOut(customizeCharWindow, 0.5f));
      if (profileNameWindow) profileNameWindow->EditorShow();
      // The title changes about halfway through the 0.5 second fade of the character window.
      co_await Wait(0.25);
      SetTitle("name_your_profile");
      SetDot(1, true);
      break;
    case 6: {
      // Saved before the match starts, so a user who leaves during it is greeted at the next start
      // and not sent through the set-up again.
      SaveLoad::gameData().firstSetup = true;
      SaveLoad::Save();
      if (auto* audio = AudioManager::instance()) audio->MusicStop();
      if (profileNameWindow) profileNameWindow->EditorHide();
      SaveLoad::currPlayMode() = PlayMode::Training;
      // Reset before the request goes out; a reset after it could wipe out the answer that
      // FirstMatch polls for.
      readyToLoadScene = false;
      if (SessionAPIs* sessions = SessionAPIs::instance())
        sessions->StartSession(PlayMode::Training, [this](bool ok) { OnStartSession(ok); }, "");
      StartRoutine(FirstMatch());
      break;
    }
    case -3:
      if (profileNameWindow) profileNameWindow->EditorHide();
      // A fade still running would go on to hide the window this step shows. Stopping it can leave
      // alpha partway, hence the reset to 1.
      fade_.Stop();
      if (customizeCharWindow) {
        if (auto* group = customizeCharWindow->MyCanvasGroup()) group->alpha = 1;
        customizeCharWindow->EditorShow();
      }
      SetTitle("customize_character");
      SetDot(1, false);
      break;
    case 7:
      if (Node* scene = node()->FindOrNull("BG/State7/Welcome"))
        if (auto* text = scene->GetComponent<ui::Text>(); text && LocalizationManager::instance()) {
          const Player* seat = SaveLoad::GetPlayer(0);
          text->text = LocalizationManager::instance()->GetLocalizedTextValueArgs("welcome_name", {seat ? seat->playerName : ""});
        }
      break;
    default:  // 1 and 2: the background alone
      break;
  }
}

void IntroMenu::ChooseLanguage(const std::string& languageName) {
  if (choseLanguage) return;
  choseLanguage = true;
  Click();
  if (auto* m = LocalizationManager::instance()) m->ChangeLanguage(languageName);
  if (Node* panel = node()->FindOrNull("LanguagePanel")) panel->SetActive(false);
  // Both steps are started now and differ in their delays: scene 2 appears after 0.2 seconds and
  // the character step replaces it at 2.0, which leaves it on screen for about 1.8 seconds.
  RunSequence(2, 0.2f);
  RunSequence(3, 2.0f);
}

void IntroMenu::FinishCustomization() {
  if (currSequence != 3 && currSequence != -3) return;  // a snapshot outside the character step
  Click();
  RunSequence(4, 0.2f);
}

void IntroMenu::FinishProfileName(const std::string& text) {
  // Submitting the name and choosing a gender both end step 4. The shared startedFirstMatch_ flag
  // lets the first of them through, so one match is started. This path leaves the gender as it
  // was.
  if (startedFirstMatch_ || currSequence != 4) return;
  Click();
  KeepProfileName(text);
  startedFirstMatch_ = true;
  RunSequence(6, 0.2f);
}

void IntroMenu::KeepProfileName(const std::string& text) {
  if (Player* seat = SaveLoad::GetPlayer(0)) seat->playerName = text;
  SaveLoad::gameData().username = text;
  SaveLoad::Save();
}

// "Skip" and an unknown value both store NotDefined; the unknown one is also logged, and the step
// still goes on to the match.
void IntroMenu::ChooseGender(const std::string& gender) {
  if (startedFirstMatch_ || currSequence != 4) return;
  Click();
  Gender g = Gender::NotDefined;
  if (gender == "Boy") g = Gender::Male;
  else if (gender == "Girl") g = Gender::Female;
  else if (gender != "Skip") Debug::LogError("Gender (" + gender + ") is not recognised");
  SaveLoad::gameData().gender = g;
  SaveLoad::Save();
  startedFirstMatch_ = true;
  RunSequence(6, 0.2f);
}

void IntroMenu::SwipedBack() {
  if (currSequence == 4 && !startedFirstMatch_) RunSequence(-3, 0.2f);
}

// On failure readyToLoadScene stays false, and FirstMatch goes on once its waiting time is over.
void IntroMenu::OnStartSession(bool success) {
  if (!success) return;
  if (SessionAPIs* sessions = SessionAPIs::instance())
    sessions->CreatePlayers(PlayMode::Training, [this](bool ok) { OnCreatedPlayers(ok); });
}

void IntroMenu::OnCreatedPlayers(bool success) { readyToLoadScene = success; }

Routine IntroMenu::FirstMatch() {
  Click();
  co_await Wait(1.5);
  // The scene loads between about 1.5 and 3 seconds after the start. Players ready at 0.8 seconds
  // still wait until 1.5, players ready at 2.1 load it then, and with no success by 3 the error is
  // logged and the match opens anyway.
  for (double waited = 0; !readyToLoadScene && waited < 1.5; waited += Time::deltaTime()) co_await NextFrame();
  if (!readyToLoadScene) Debug::LogError("Failed to create players");
  SceneManager::LoadScene(SaveLoad::gameOfflineName);
}

Routine IntroMenu::MainSceneAfter(float seconds) {
  co_await Wait(seconds);
  GoToMainScene();
}

void IntroMenu::GoToMainScene() { SceneManager::LoadScene(SaveLoad::MainSceneName); }

}  // namespace coinpath
