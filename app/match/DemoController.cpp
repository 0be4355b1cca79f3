// Demo controller.
#include "match/DemoController.h"

#include "platform/App.h"

namespace coinpath {

DemoController* DemoController::instance() { return InstanceOf<DemoController>(); }
void DemoController::Awake() { App::Current().Set(this); }
void DemoController::OnDestroy() { App::Current().Clear(this); }
void DemoController::ShowOptionsWindow() {}

}  // namespace coinpath
