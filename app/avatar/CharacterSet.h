// A whole character: body, eyes and mouth drawn from a seat's record or from given part numbers,
// and the two ways of making one (screen elements for windows, board pictures for the match).
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath {

class CharacterPartSet;
class Node;

// Where the layers sit, in the body picture's pixels (y up, origin at the picture's centre). The
// part pictures are drawn to these frames, so any eyes and mouth fit any body.
namespace CharacterLayout {
inline constexpr Vec2 kBodySize{512, 512};
inline constexpr Vec2 kEyesSize{320, 150};
inline constexpr Vec2 kEyesCentre{0, 51};
inline constexpr Vec2 kMouthSize{256, 128};
inline constexpr Vec2 kMouthCentre{0, -84};
inline constexpr float kFeet = -234;  // the line the figures stand on
}  // namespace CharacterLayout

class CharacterSet : public Component {
 public:
  CharacterPartSet* body = nullptr;
  CharacterPartSet* eyes = nullptr;
  CharacterPartSet* mouth = nullptr;
  std::array<CharacterPartSet*, 3> Parts() const { return {body, eyes, mouth}; }

  // From the seat's save record: waits for the record while the view is active, else at once.
  void SetCharacter(int playerIndex);
  // From given part numbers (body, eyes, mouth first) and a colour: at once.
  void SetCharacter(const std::array<int, 10>& parts, int colorID);

 protected:
  void Awake() override;
};

// A character as screen elements in a square of `size` reference units at `position`; children
// "Body", "Eyes" and "Mouth" (each a touchable Image with its CharacterPartSet).
CharacterSet* MakeScreenCharacter(Node* parent, const std::string& name, float size, Vec2 position = {0, 0});
// A character as board pictures standing on its node's origin, `height` world units for the body
// picture; the layers draw at `sortingOrder`, +1 and +2. Children "Figure/Body", "Figure/Eyes",
// "Figure/Mouth".
CharacterSet* MakeBoardCharacter(Node* parent, const std::string& name, float height, int sortingOrder);

}  // namespace coinpath
