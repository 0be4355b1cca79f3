// Demo screens: a fixed scenario replayed on the match screen.
#pragma once

#include "platform/Component.h"

namespace coinpath {

class DemoController : public Component {
 public:
  static DemoController* instance();
  // True when a scenario other than none is running.
  bool RunsScenario() const { return runsScenario; }
  void ShowOptionsWindow();

  bool runsScenario = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace coinpath
