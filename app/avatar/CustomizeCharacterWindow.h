// The simple character editor: the three parts can be swiped and randomised, without the grid.
#pragma once

#include <vector>

#include "events/Window.h"

namespace coinpath {

class CharacterPartSet;

class CustomizeCharacterWindow : public Window {
 public:
  void Show() override;
  void Show(int parameter);
  void ChangePlayerId(int id);
  void SaveChanges();
  void Randomize();

  int currPlayerId = 0;
  std::vector<CharacterPartSet*> parts;

 protected:
  void AfterAwake() override;
};

}  // namespace coinpath
