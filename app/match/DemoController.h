// Demo screens: a match screen that presents one board event. The purchase plan is skipped, the
// wheel stops at the scenario's fixed angle so that the first move reaches the square shown, and
// then the options window lets the viewer watch again or pick another demo.
//
// Contract: at most one controller per screen (`instance()`; a newer one replaces an older one).
// The screen that carries it sets `scenario` and `DemoOptions` before its first frame; the match
// manager consults it (no plan, no wheel after the first turn, the options window when the camera
// reaches a seat other than 0 and when the session ends).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/Enums.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace coinpath {

class Window;

enum class Scenario : int32_t { None = 0, FreeMoney = 1, Buy = 2, Charity = 3, SwitchToPin = 4, Challenge = 5 };

class DemoController : public Component {
 public:
  static constexpr const char* kOptionsTemplate = "Game/UI/DemoOptions";

  static DemoController* instance();
  // The wheel's fixed stop angle for a scenario; none where the wheel spins as usual.
  static std::optional<float> WheelAngle(Scenario scenario);

  // True when a scenario other than None is running.
  bool RunsScenario() const { return scenario != Scenario::None; }
  // Shows the options window (on its first page unless it was switched).
  void ShowDemoWindow();
  // Reloads the screen being shown.
  void RepeatScenario();
  // Switches the options window from page "First" to page "Second", the list of demos.
  void ChangeScenario();
  // Loads the screen of that name; an unknown name is logged and changes nothing.
  void ChooseScenario(const std::string& scenarioName);

  Scenario scenario = Scenario::None;
  Weak<Window> DemoOptions;  // the options window: "Panel" with the pages "First" and "Second"

  // A demo screen plays two family seats of its own (never saved); the user's play mode is given
  // back when it closes.
  std::optional<PlayMode> usersPlayMode;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace coinpath
