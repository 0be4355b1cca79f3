// Characters and their two builders.
#include "avatar/CharacterSet.h"

#include <algorithm>

#include "avatar/CharacterPartSet.h"
#include "platform/Node.h"
#include "platform/ui/Board.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"

namespace coinpath {

namespace {
// Builds characters from three layers and hands part numbers to them. Both builders go through
// kLayers in kind order (0 body, 1 eyes, 2 mouth), scale its pixel layout to the wanted size, and
// put each layer's CharacterPartSet into its slot with Assign. SetCharacter reaches the layers
// through those slots and skips empty ones. For a character not made by the builders, Awake fills
// the slots from its children by bodyPartId.
struct Layer {
  const char* name;
  Vec2 size, centre;
};
constexpr Layer kLayers[3] = {{"Body", CharacterLayout::kBodySize, {0, 0}},
                              {"Eyes", CharacterLayout::kEyesSize, CharacterLayout::kEyesCentre},
                              {"Mouth", CharacterLayout::kMouthSize, CharacterLayout::kMouthCentre}};

// Every kind other than 0 and 1 lands in the mouth slot, so callers must keep kind within 0 to 2;
// Awake checks this before calling.
void Assign(CharacterSet* set, int kind, CharacterPartSet* part) {
  (kind == 0 ? set->body : kind == 1 ? set->eyes : set->mouth) = part;
}
}  // namespace

void CharacterSet::Awake() {
  if (body && eyes && mouth) return;
  for (CharacterPartSet* part : node()->GetComponentsInChildren<CharacterPartSet>(true))
    if (part->bodyPartId >= 0 && part->bodyPartId < 3) Assign(this, part->bodyPartId, part);
}

void CharacterSet::SetCharacter(int playerIndex) {
  bool active = node()->ActiveInHierarchy();
  for (CharacterPartSet* part : Parts()) {
    if (!part) continue;
    if (active) part->StartInitialize(playerIndex, node()->Name());
    else part->QuickInitialize(playerIndex);
  }
}

void CharacterSet::SetCharacter(const std::array<int, 10>& parts, int colorID) {
  for (int kind = 0; kind < 3; ++kind) {
    CharacterPartSet* part = Parts()[static_cast<size_t>(kind)];
    if (!part) continue;
    // Without this, a draw still waiting for the save record could later replace these parts, or a
    // running slide could keep moving the layer.
    part->StopChanges();
    part->SetupPart(parts[static_cast<size_t>(kind)], colorID);
  }
}

CharacterSet* MakeScreenCharacter(Node* parent, const std::string& name, float size, Vec2 position) {
  Node* root = ui::MakeRect(parent, name, {size, size}, position);
  // One factor for sizes and centres keeps the face in place on the body. A size of 560 gives 560
  // / 512 = 1.09375, so the eyes become 350 wide and sit about 55.8 above the centre.
  const float scale = size / CharacterLayout::kBodySize.x;
  auto* set = root->AddComponent<CharacterSet>();
  for (int kind = 0; kind < 3; ++kind) {
    const Layer& layer = kLayers[kind];
    ui::Image* image = ui::MakeImage(root, layer.name, "", layer.size * scale, layer.centre * scale);
    image->SetEnabled(false);  // nothing to draw until a part is set
    auto* part = image->node()->AddComponent<CharacterPartSet>();
    part->bodyPartId = kind;
    part->image = image;
    Assign(set, kind, part);
  }
  return set;
}

CharacterSet* MakeBoardCharacter(Node* parent, const std::string& name, float height, int sortingOrder) {
  Node* root = parent->AddChild(name);
  // Picture pixels per world unit: a height of 4 gives 512 / 4 = 128. The height must not be zero,
  // since everything below divides by this result.
  const float ppu = CharacterLayout::kBodySize.y / height;
  Node* figure = root->AddChild("Figure");
  // Lifts the figure so that the feet line, not the picture's centre, lies on the root's origin:
  // at 128 pixels per unit, by 234 / 128, about 1.83.
  figure->transform.SetLocalPosition({0, -CharacterLayout::kFeet / ppu, 0});
  auto* set = root->AddComponent<CharacterSet>();
  for (int kind = 0; kind < 3; ++kind) {
    const Layer& layer = kLayers[kind];
    Node* n = figure->AddChild(layer.name);
    n->transform.SetLocalPosition({layer.centre.x / ppu, layer.centre.y / ppu, 0});
    auto* sr = n->AddComponent<ui::SpriteRenderer>();
    sr->pixelsPerUnit = ppu;
    // Puts the eyes above the body and the mouth above the eyes. A character takes up three
    // orders, so neighbours that overlap need values at least 3 apart.
    sr->sortingOrder = sortingOrder + kind;
    sr->SetEnabled(false);
    auto* part = n->AddComponent<CharacterPartSet>();
    part->bodyPartId = kind;
    part->sr = sr;
    Assign(set, kind, part);
  }
  return set;
}

}  // namespace coinpath
