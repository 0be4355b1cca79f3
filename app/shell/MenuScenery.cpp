// Menu scenery and the scene states of the intro's background.
#include "shell/MenuScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace coinpath {

namespace {

// Draws the decorative landscape as layered pictures and runs two independent animations.
// BuildMenuScenery adds the layers back to front and gives each cloud a Drift, which swings it
// around its starting place. BackgroundAnimator stores named integers, of which only "State"
// selects a child scene, and its Update fades the children toward that choice frame by frame. The
// scenery's images ignore raycasts, so they do not take presses meant for the controls.
ui::Image* Picture(Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position) {
  ui::Image* image = ui::MakeImage(parent, name, sprite, size, position);
  image->raycastTarget = false;
  return image;
}

}  // namespace

Node* BuildMenuScenery(Node* canvas) {
  Node* scenery = ui::MakeRect(canvas, "Scenery", {0, 0});
  scenery->transform.rect.Stretch();
  auto* sky = scenery->AddComponent<ui::Image>();
  sky->color = Color::FromHex("#BFE6FA");
  sky->raycastTarget = false;
  Picture(scenery, "Sun", "sun", {240, 240}, {760, 390});
  const struct {
    float x, y, w, alpha, range;
  } clouds[] = {{-720, 400, 300, 0.95f, 90}, {-120, 450, 220, 0.85f, 60}, {420, 330, 260, 0.9f, 110}};
  for (int i = 0; i < 3; ++i) {
    const auto& c = clouds[i];
    ui::Image* cloud = Picture(scenery, "Cloud" + std::to_string(i), "cloud", {c.w, c.w / 2}, {c.x, c.y});
    cloud->color.a = c.alpha;
    auto* drift = cloud->node()->AddComponent<Drift>();
    drift->range = c.range;
    // Periods of 20, 26 and 32 seconds keep the clouds from moving in step.
    drift->period = 20.0f + 6.0f * static_cast<float>(i);
  }
  Picture(scenery, "HillsBack", "hills_1", {2200, 420}, {0, -240})->color = Color::FromHex("#B5E0A0");
  Picture(scenery, "HillsFront", "hills_0", {2100, 380}, {120, -330});
  Node* meadow = ui::MakeRect(scenery, "Meadow", {0, 230}, {0, 115}, {0.5f, 0});
  // With the anchors at both bottom corners, the width of 0 means exactly as wide as the parent.
  // The height of 230 centred at 115 fills the strip from the bottom edge up to 230.
  meadow->transform.rect.anchorMin = {0, 0};
  meadow->transform.rect.anchorMax = {1, 0};
  auto* grass = meadow->AddComponent<ui::Image>();
  grass->color = Color::FromHex("#9ED58B");
  grass->raycastTarget = false;
  Picture(scenery, "Windmill", "windmill", {150, 220}, {-820, -170});
  Picture(scenery, "HouseRed", "house_red", {170, 174}, {-640, -200});
  Picture(scenery, "TreePine", "tree_pine", {100, 190}, {-500, -190});
  Picture(scenery, "Bank", "bank", {200, 184}, {700, -200});
  Picture(scenery, "TreeRound", "tree_round", {130, 180}, {860, -190});
  Picture(scenery, "HouseBlue", "house_blue", {150, 154}, {540, -215});
  Picture(scenery, "Bush", "bush", {160, 104}, {-360, -440});
  Picture(scenery, "Flowers", "flower_pink", {56, 56}, {380, -470});
  return scenery;
}

void BackgroundAnimator::SetInteger(const std::string& name, int value) { values_[name] = value; }

int BackgroundAnimator::GetInteger(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

Node* BackgroundAnimator::SceneFor(int state) const {
  // For -6 this tries State6, State5, State4 and so on down to State1. State 0 never enters the
  // loop and gives null, so every scene fades out.
  for (int s = std::abs(state); s >= 1; --s)
    if (Node* scene = node()->FindOrNull("State" + std::to_string(s))) return scene;
  return nullptr;
}

Node* BackgroundAnimator::ShownScene() const {
  auto it = values_.find("State");
  return it == values_.end() ? nullptr : SceneFor(it->second);
}

void BackgroundAnimator::Update() {
  // States set before Play are kept but change nothing on screen until it is called.
  if (!playing_) return;
  Node* shown = ShownScene();
  // The share of a full fade that fits this frame: at 0.02 s it is 0.05, so 20 frames complete the
  // 0.4 s.
  const float step = Time::deltaTime() / kFade;
  for (const auto& child : node()->Children()) {
    if (child->Name().rfind("State", 0) != 0) continue;
    auto* group = child->GetComponent<ui::CanvasGroup>();
    if (!group) group = child->AddComponent<ui::CanvasGroup>();
    const bool on = child.get() == shown;
    // A scene that was off starts from alpha 0, so it does not flash at full strength. One still
    // fading out is active and simply turns back from its present alpha.
    if (on && !child->ActiveSelf()) {
      group->alpha = 0;
      child->SetActive(true);
    }
    group->alpha = std::clamp(group->alpha + (on ? step : -step), 0.0f, 1.0f);
    // The old scene is switched off only once it is invisible, so during a change both are active
    // and cross-fade.
    if (!on && group->alpha <= 0 && child->ActiveSelf()) child->SetActive(false);
  }
}

// The centre of the swing is read once. Later changes to x from elsewhere are overwritten by the
// next Update.
void Drift::Start() { originX_ = node()->transform.rect.anchoredPosition.x; }

void Drift::Update() {
  t_ += Time::deltaTime();
  // One full sine wave per period: with range 90 and period 20 the node is 90 to the right at 5 s,
  // back at 10 s and 90 to the left at 15 s. The lower limit of 1 prevents division by zero.
  node()->transform.rect.anchoredPosition.x = originX_ + range * std::sin(6.2831853f * t_ / std::max(1.0f, period));
}

}  // namespace coinpath
