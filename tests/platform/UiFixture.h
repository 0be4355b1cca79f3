// A device with a 1920 × 1080 screen and a canvas, for tests of widgets and input.
#pragma once

#include <gtest/gtest.h>

#include "TestApp.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"

namespace coinpath::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : scope_(app_.Enter()) {
    ui::Screen() = {1920, 1080};
    canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
  }
  ui::EventSystem& input() { return ui::EventSystem::Get(); }
  void Tap(Node* n) { input().Tap(ui::ScreenCenter(n)); }

  TestApp app_;
  App::Scope scope_;
  Node* canvas = nullptr;
};

}  // namespace coinpath::test
