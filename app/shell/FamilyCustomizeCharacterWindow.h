// The players set-up window of Training and Family matches: four seats, seat 0 the user. Seats 0
// and 1 always take part; seats 2 and 3 show their character when they take part and an "add"
// button when not, and the row of seat 3 shows only while seat 2 takes part. Removing a seat
// whose next seat takes part moves the next seat's record into it, so the players stay in
// consecutive seats. In Training the computer players' names are not edited.
// Children: "Panel/Title", "Panel/Seats/Seat0..3" with "Character" (its "Avatar", "Name",
// "Remove", "Computer") and "Add"; "Panel/Play", "Panel/Back".
#pragma once

#include <array>

#include "events/Window.h"
#include "match/Enums.h"

namespace coinpath {

class CharacterSet;
namespace ui {
class InputField;
class Text;
}  // namespace ui

class FamilyCustomizeCharacterWindow : public Window {
 public:
  void Setup(PlayMode playMode);
  void SetupCharacter(int playerIndex);
  void ChangePlayerName(int playerID);
  void AddPlayer(int index);
  void RemovePlayer(int index);
  void OnDone();

  // The participation flags of the current mode (GameData.botsNumber or familyNumber).
  std::vector<bool>& Flags() const;
  bool RowShown(int seat) const;

  ui::Text* titleText = nullptr;
  std::array<CharacterSet*, 4> playersAvatars{};
  std::array<ui::InputField*, 4> playersNameTexts{};
  std::array<Node*, 4> characters{};
  std::array<Node*, 4> addCharacters{};
  PlayMode playMode = PlayMode::Training;

 protected:
  void AfterAwake() override;

 private:
  Node* Row(int seat) const;
};

Node* BuildFamilyCustomizeCharacterWindow(Node* parent);

}  // namespace coinpath
