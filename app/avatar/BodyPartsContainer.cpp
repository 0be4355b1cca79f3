// Character part catalogue.
#include "avatar/BodyPartsContainer.h"

#include <string>

#include "platform/App.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"

namespace coinpath {

namespace {
// Answers lookups of character pictures and body colours by number. Ensure makes the catalogue
// under a node that outlives screen changes, and Awake fills it from the content and publishes it
// in the App, where instance looks for it. Picture lookups go through List, which turns a kind
// number into one of the three vectors. A number out of range is logged and gives an empty
// picture, null, 0 or colour 0, so callers can pass saved numbers straight in.
constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
const std::array<Color, 4> kColors{Rgb(233, 100, 52), Rgb(158, 147, 198), Rgb(249, 209, 98), Rgb(76, 145, 90)};
}  // namespace

BodyPartsContainer* BodyPartsContainer::instance() { return InstanceOf<BodyPartsContainer>(); }

BodyPartsContainer* BodyPartsContainer::Ensure() {
  if (auto* existing = instance()) return existing;
  Node* holder = App::Current().SceneRoot()->AddChild("BodyPartsContainer");
  auto* catalogue = holder->AddComponent<BodyPartsContainer>();
  DontDestroyOnLoad(holder);
  return catalogue;
}

void BodyPartsContainer::Awake() {
  // The content is read only when all three lists are empty. One list filled beforehand is enough
  // to keep the other two as they are, even if empty.
  if (bodies.empty() && eyes.empty() && mouths.empty()) {
    const auto& content = LoadContent<CharacterCatalogue>("characters.json");
    bodies = content.bodies;
    eyes = content.eyes;
    mouths = content.mouths;
  }
  App::Current().Set(this);  // the newest catalogue is the one every screen uses
}

void BodyPartsContainer::OnDestroy() { App::Current().Clear(this); }

// The pointer leads into this component's own vectors, so it must not be kept longer than the
// catalogue. Nothing is logged here, because each caller words its own message.
const std::vector<Sprite>* BodyPartsContainer::List(int bodyPartID) const {
  switch (bodyPartID) {
    case 0: return &bodies;
    case 1: return &eyes;
    case 2: return &mouths;
    default: return nullptr;
  }
}

Sprite BodyPartsContainer::GetSprite(int bodyPartID, int index) const {
  const std::vector<Sprite>* list = List(bodyPartID);
  if (!list) {
    Debug::Log("BodyPartID(" + std::to_string(bodyPartID) + ") doesn't exist");
    return {};
  }
  if (index < 0 || index >= static_cast<int>(list->size())) {
    // Indexing by bodyPartID is in range here, since List gave a list and does so only for 0, 1
    // and 2.
    static constexpr const char* kWhat[] = {"body", "eyes", "mouth"};
    Debug::Log(std::string("This ") + kWhat[bodyPartID] + " part doesn't exist, index= " + std::to_string(index));
    return {};
  }
  return (*list)[static_cast<size_t>(index)];
}

const std::vector<Sprite>* BodyPartsContainer::GetSpriteList(int bodyPartID) const {
  const std::vector<Sprite>* list = List(bodyPartID);
  if (!list) Debug::Log("BodyPartID(" + std::to_string(bodyPartID) + ") doesn't exist");
  return list;
}

int BodyPartsContainer::GetSpriteArrayLength(int bodyPartID) const {
  const std::vector<Sprite>* list = List(bodyPartID);
  if (!list) {
    Debug::Log("Array[" + std::to_string(bodyPartID) + "] doesn't exist");
    return 0;
  }
  return static_cast<int>(list->size());
}

const std::array<Color, 4>& BodyPartsContainer::GetColors() { return kColors; }

Color BodyPartsContainer::ColorOf(int colorID) {
  if (colorID < 0 || colorID >= static_cast<int>(kColors.size())) {
    Debug::LogWarning("Character colour " + std::to_string(colorID) + " doesn't exist; colour 0 is used");
    return kColors[0];
  }
  return kColors[static_cast<size_t>(colorID)];
}

}  // namespace coinpath
