// The outdoor scenery behind the intro and the main menu (sky, sun, drifting clouds, hills, a
// meadow with houses and trees), and the background animator whose integer "State" chooses which
// of its scene children shows.
#pragma once

#include <map>
#include <string>

#include "platform/Component.h"

namespace coinpath {

class Node;

// The scenery under `canvas` as its first children ("Scenery").
Node* BuildMenuScenery(Node* canvas);

// Shows the child "State" + n for the state n (fading between them); states without a child
// show the nearest lower one ("State3" also serves 4 and 6). A negative state shows its absolute
// value's scene.
class BackgroundAnimator : public Component {
 public:
  static constexpr float kFade = 0.4f;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // The scene child showing for the current state (null before any state).
  Node* ShownScene() const;
  void Play() { playing_ = true; }
  bool Playing() const { return playing_; }

 protected:
  void Update() override;

 private:
  Node* SceneFor(int state) const;
  std::map<std::string, int> values_;
  bool playing_ = false;
};

// Slides a node slowly to one side and back, for clouds.
class Drift : public Component {
 public:
  float range = 80;
  float period = 24;

 protected:
  void Start() override;
  void Update() override;

 private:
  float originX_ = 0;
  float t_ = 0;
};

}  // namespace coinpath
