// A device with a loaded save record, the part catalogue, a 1920 × 1080 screen and a character of
// screen elements at the centre of a canvas, for the character tests.
#pragma once

#include <gtest/gtest.h>

#include "TestApp.h"
#include "avatar/BodyPartsContainer.h"
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"
#include "service/SaveLoad.h"

namespace coinpath::test {

class AvatarTest : public ::testing::Test {
 protected:
  AvatarTest() : scope_(app_.Enter()) {
    ui::Screen() = {1920, 1080};
    SaveLoad::Load();
    SaveLoad::Load();  // the second read is of the file the first wrote: the record counts as loaded
    catalogue = BodyPartsContainer::Ensure();
    canvas = ui::MakeCanvas(app_->SceneRoot(), "Canvas");
    character = MakeScreenCharacter(canvas, "Character", 600);
    for (CharacterPartSet* part : character->Parts()) part->customizable = true;
  }
  ui::EventSystem& input() { return ui::EventSystem::Get(); }
  // Screen points where only one layer can be touched: the eye band, the mouth band and the body
  // below the mouth.
  static Vec2 PointOn(int kind) {
    if (kind == 1) return {960, 540 - 60};
    if (kind == 2) return {960, 540 + 98};
    return {960, 540 + 230};
  }
  CharacterPartSet* Part(int kind) const { return character->Parts()[static_cast<size_t>(kind)]; }
  Color ImageColour(int kind) const { return Part(kind)->image->color; }

  TestApp app_;
  App::Scope scope_;
  BodyPartsContainer* catalogue = nullptr;
  Node* canvas = nullptr;
  CharacterSet* character = nullptr;
};

inline bool SameRgb(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

}  // namespace coinpath::test
