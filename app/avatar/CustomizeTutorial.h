// The customisation tutorial's two one-time hints: how to swipe a part and how to pick a colour.
// A hint asked for again after it was shown once stays hidden; the character parts hide the
// swipe hint when the user drags and swap to it when the user picks a colour.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace coinpath {

class Node;

class CustomizeTutorial : public Component {
 public:
  void ShowSwipeTutorial(bool show);
  void ShowColorTutorial(bool show);

  Weak<Node> swipeTut;
  Weak<Node> colorTut;
  bool shownSwipeTut = false;
  bool shownColorTut = false;
};

}  // namespace coinpath
