// Demo controller: the scenario's wheel, the options window and moving between demo screens.
#include "match/DemoController.h"

#include "events/Window.h"
#include "match/GameCanvas.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Runs one demo on top of a match screen. Start hands the scenario's fixed wheel angle to the game
// canvas, and the options window's buttons then reload the screen, turn to the second page or load
// another screen by name. Awake registers the controller with the app, and OnDestroy withdraws it
// and gives back the play mode it was holding.
DemoController* DemoController::instance() { return InstanceOf<DemoController>(); }

std::optional<float> DemoController::WheelAngle(Scenario scenario) {
  switch (scenario) {
    case Scenario::FreeMoney: return 1000.0f;  // sector 5: one step
    case Scenario::Buy: return 880.0f;         // sector 3: one step
    case Scenario::Charity: return 915.0f;     // sector 4: two steps
    case Scenario::Challenge: return 980.0f;   // sector 5: one step
    // An empty result makes Start skip SetDemo, so the spin stays free.
    case Scenario::None:
    case Scenario::SwitchToPin: break;
  }
  return std::nullopt;
}

void DemoController::Awake() { App::Current().Set(this); }

void DemoController::Start() {
  auto* canvas = GameCanvas::instance();
  if (!canvas) return;
  // Read here and not in Awake, because BuildDemoScreen assigns the scenario after AddComponent
  // has returned.
  if (std::optional<float> angle = WheelAngle(scenario)) canvas->SetDemo(*angle);
}

void DemoController::OnDestroy() {
  App::Current().Clear(this);
  // Empty unless a mode was stored, so other controllers leave the settings alone. The seat choice
  // is cleared, not put back.
  if (usersPlayMode) {
    SaveLoad::currPlayMode() = *usersPlayMode;
    SaveLoad::screenSeats().reset();
    usersPlayMode.reset();
  }
}

void DemoController::ShowDemoWindow() {
  Window* window = DemoOptions.get();
  if (!window) {
    Debug::LogWarning("DemoController: no options window to show");
    return;
  }
  window->Show();
}

void DemoController::RepeatScenario() {
  const std::string& current = SceneManager::ActiveSceneName();
  if (current.empty()) {
    Debug::LogWarning("DemoController: this screen was not loaded by name and cannot be reloaded");
    return;
  }
  SceneManager::LoadScene(current);
}

void DemoController::ChangeScenario() {
  Window* window = DemoOptions.get();
  if (!window) {
    Debug::LogWarning("DemoController: no options window to change");
    return;
  }
  Node* first = window->node()->Find("Panel/First");
  Node* second = window->node()->Find("Panel/Second");
  // Both pages must exist before either is switched, or the window could end up with no page
  // showing.
  if (!first || !second) return;
  first->SetActive(false);
  second->SetActive(true);
}

void DemoController::ChooseScenario(const std::string& scenarioName) {
  if (!Screens::Exists(scenarioName)) {
    Debug::LogError("DemoController: no screen named '" + scenarioName + "'");
    return;
  }
  SceneManager::LoadScene(scenarioName);
}

}  // namespace coinpath
