// Keeps a node laid out for the interface's reading direction: the node is authored for
// left-to-right languages and mirrored about its parent's centre while the language is Arabic,
// flipping again whenever the language changes. Texts it lists are aligned to the reading side.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace coinpath {

namespace ui {
class Text;
class HorizontalLayoutGroup;
}  // namespace ui

class LanguageMirror : public Component {
 public:
  // Texts whose alignment follows the reading side (left in English, right in Arabic).
  std::vector<Weak<ui::Text>> sideTexts;
  // Mirror the rectangle itself (false: only the texts and rows follow).
  bool mirrorRect = true;
  // Rows whose order follows the reading direction.
  std::vector<Weak<ui::HorizontalLayoutGroup>> rows;

  void Apply();
  bool Mirrored() const { return mirrored_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool mirrored_ = false;
  int listener_ = 0;
};

// Adds a LanguageMirror to `node` (or returns its own) and applies it now.
LanguageMirror* FollowReadingDirection(Node* node, bool mirrorRect = true);

}  // namespace coinpath
