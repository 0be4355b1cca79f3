// The character editor with the option grid: the three parts can be swiped, picked from the grid
// of the chosen tab (Body, Eyes, Mouth, Color), randomised; Save stores them into the seat record
// and takes the avatar picture, whose end tells the intro or the main menu to go on.
//
// Template "Shell/NewCustomizeCharacterWindow" (BuildNewCustomizeCharacterWindow): children
// "Character" (the CharacterSet), "Options/Tabs/Body|Eyes|Mouth|Color", "Options/List" (the grid,
// `listParent`), "Random", "Done", "Name" (an input field, hidden unless the screen uses it),
// "Hints/Swipe", "Hints/Color" and "Flash" (the snapshot's white flash).
#pragma once

#include <string>
#include <vector>

#include "events/Window.h"
#include "match/Enums.h"
#include "platform/Image.h"

namespace coinpath {

class CharacterPartSet;
class CharacterSet;
class Node;

class NewCustomizeCharacterWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Shell/NewCustomizeCharacterWindow";
  static constexpr int kColumns = 4;
  // The grid's height for a number of buttons: floor(n / 4) × 160 + 360 units.
  static float GridHeight(int buttons) { return static_cast<float>(buttons / kColumns) * 160.0f + 360.0f; }

  void Show() override;
  void Show(int parameter);
  void ChangePlayerId(int id);
  void SaveChanges();
  void Randomize();
  void ChooseCharacterPart(const std::string& partName);
  void ChooseOption(int index);
  // The Done button: store the parts, then take the avatar picture.
  void Done();

  CharacterPartSet* body = nullptr;
  CharacterPartSet* eyes = nullptr;
  CharacterPartSet* mouth = nullptr;
  std::vector<CharacterPartSet*> parts;
  CharacterPart selectedCharacterPart = CharacterPart::Body;
  std::vector<Sprite> sprites;
  Node* listParent = nullptr;
  int currPlayerId = 0;
  bool canSwipe = true;
  bool isInitialized = false;
  // How many option buttons the grid has now.
  int OptionCount() const;

 protected:
  void AfterAwake() override;

 private:
  void Setup();
  void RebuildGrid();
  void MarkTab();
  CharacterSet* character_ = nullptr;
};

// Builds the window's tree (hidden); `withName` adds the name field under the character.
std::unique_ptr<Node> BuildNewCustomizeCharacterWindow(bool withName);

}  // namespace coinpath
