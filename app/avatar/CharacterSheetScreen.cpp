// The "CharacterSheet" screen: every body in the four colours, every pair of eyes and every mouth
// on a plain body, drawn as the windows draw characters. The catalogue's living picture
// (scripts/board-shots writes it to docs/characters.png).
#include <string>

#include "avatar/BodyPartsContainer.h"
#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace coinpath {

namespace {

void Draw(Node* parent, const std::string& name, float size, Vec2 at, int body, int eyes, int mouth, int colour) {
  std::array<int, 10> parts{body, eyes, mouth};
  MakeScreenCharacter(parent, name, size, at)->SetCharacter(parts, colour);
}

void BuildCharacterSheet(Node* root) {
  BodyPartsContainer* catalogue = BodyPartsContainer::Ensure();
  Node* canvas = ui::MakeCanvas(root, "Canvas");
  canvas->AddComponent<ui::Image>()->color = Color::FromHex("#FFF6E0");
  int bodies = catalogue->GetSpriteArrayLength(0), eyes = catalogue->GetSpriteArrayLength(1),
      mouths = catalogue->GetSpriteArrayLength(2);
  // Bodies, each with a different face, in turn in the four colours.
  for (int i = 0; i < bodies; ++i)
    Draw(canvas, "Body" + std::to_string(i), 140, {-885 + 147.5f * static_cast<float>(i), 440}, i, (i * 5) % eyes,
         (i * 7) % mouths, i % 4);
  for (int i = 0; i < bodies; ++i)
    Draw(canvas, "BodyColour" + std::to_string(i), 140, {-885 + 147.5f * static_cast<float>(i), 290}, i, (i * 3 + 1) % eyes,
         (i * 4 + 2) % mouths, (i + 2) % 4);
  // Every pair of eyes, then every mouth.
  for (int i = 0; i < eyes; ++i)
    Draw(canvas, "Eyes" + std::to_string(i), 118, {-880 + 110 * static_cast<float>(i % 17), 120 - 128 * static_cast<float>(i / 17)},
         0, i, 0, (i / 2) % 4);
  for (int i = 0; i < mouths; ++i)
    Draw(canvas, "Mouth" + std::to_string(i), 124, {-880 + 117 * static_cast<float>(i % 16), -170 - 138 * static_cast<float>(i / 16)},
         1, 1, i, (i / 2 + 1) % 4);
}

const ScreenRegistration kCharacterSheet("CharacterSheet", BuildCharacterSheet);

}  // namespace
}  // namespace coinpath
