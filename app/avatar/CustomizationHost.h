// What the screens that open a customisation window do once its avatar picture is made. The main
// menu and the intro register themselves in the App (App::Set) while they run; while neither
// exists (a match screen, a test) the avatar picture is simply made and nothing else happens.
#pragma once

#include "platform/App.h"

namespace coinpath {

class MainMenuCustomization {
 public:
  virtual ~MainMenuCustomization() = default;
  static MainMenuCustomization* instance() { return InstanceOf<MainMenuCustomization>(); }
  // Draws the menu's own character (seat 0) again from the save record.
  virtual void RedrawCharacter() = 0;
  virtual void FinishCustomization() = 0;
};

class IntroCustomization {
 public:
  virtual ~IntroCustomization() = default;
  static IntroCustomization* instance() { return InstanceOf<IntroCustomization>(); }
  virtual void FinishCustomization() = 0;
};

}  // namespace coinpath
