// The character part catalogue: the body, eyes and mouth pictures by part number, and the four
// body colours. One for the whole run, kept across screens; a later catalogue replaces an earlier
// one. The pictures are content (content/data/characters.json names them).
#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace coinpath {

// content/data/characters.json: the part pictures in part-number order.
struct CharacterCatalogue {
  std::vector<Sprite> bodies, eyes, mouths;
  static constexpr auto Fields() {
    return std::tuple{Field("bodies", &CharacterCatalogue::bodies), Field("eyes", &CharacterCatalogue::eyes),
                      Field("mouths", &CharacterCatalogue::mouths)};
  }
};

class BodyPartsContainer : public Component {
 public:
  static BodyPartsContainer* instance();
  // The App's catalogue; made from the content under the kept root when there is none yet.
  static BodyPartsContainer* Ensure();

  // The picture of part `index` of a kind (CharacterPart Body 0, Eyes 1, Mouth 2); none, with a
  // log line, for an index outside the kind's pictures or an unknown kind.
  Sprite GetSprite(int bodyPartID, int index) const;
  // The pictures of a kind; null, with a log line, for an unknown kind.
  const std::vector<Sprite>* GetSpriteList(int bodyPartID) const;
  // How many pictures a kind has; 0, with a log line, for an unknown kind.
  int GetSpriteArrayLength(int bodyPartID) const;
  // The body colours 0 to 3, fully opaque.
  static const std::array<Color, 4>& GetColors();
  // A colour number's colour; colour 0 (with a log line) for a number outside 0 to 3, such as a
  // damaged save record would give.
  static Color ColorOf(int colorID);

  std::vector<Sprite> bodies, eyes, mouths;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const std::vector<Sprite>* List(int bodyPartID) const;
};

}  // namespace coinpath
