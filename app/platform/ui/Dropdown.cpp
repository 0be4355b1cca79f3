// The drop-down's list is built on the root canvas, so it draws above the dropdown's neighbours.
#include "platform/ui/Dropdown.h"

#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

namespace coinpath::ui {

// Keeps a chosen index and its caption in step, and opens or closes the option list. Show builds a
// full-canvas catcher and a list of buttons under the root canvas; a button leads to Choose, which
// closes the list and then calls SetValue, while the catcher just closes it. The list pointer
// doubles as the open state. SetValue clamps to the options, so 7 with three options becomes 2,
// and it notifies only if the clamped value differs from the old one.
void Dropdown::SetValue(int v, bool notify) {
  if (options.empty()) v = 0;
  else v = std::max(0, std::min(v, static_cast<int>(options.size()) - 1));
  bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
  // An index outside the options, as after the list was shortened or emptied, leaves the old
  // caption standing.
  if (captionText && value_ >= 0 && static_cast<size_t>(value_) < options.size())
    captionText->text = options[static_cast<size_t>(value_)].text;
}

bool Dropdown::Press() {
  if (!IsInteractable()) return false;
  if (IsExpanded()) Hide();
  else Show();
  return true;
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = node()->GetComponentInParent<Canvas>();
  if (!canvas) return;
  Node* root = canvas->RootCanvas()->node();
  auto mine = ComputeGeometry(node());
  auto rootGeo = ComputeGeometry(root);
  if (!mine || !rootGeo) return;
  // The dropdown's lower-left corner in the root canvas's units.
  Vec2 bottomLeft = rootGeo->toScreen.Inverse().Apply(mine->toScreen.Apply({mine->rect.x, mine->rect.y}));
  float width = mine->rect.w;

  // Added before the list, so the list comes later in the tree and stays in front of it.
  Node* blocker = root->AddChild("Blocker");
  blocker->transform.rect.Stretch();
  auto* catcher = blocker->AddComponent<Image>();
  catcher->color = {0, 0, 0, 0.12f};
  auto* closer = blocker->AddComponent<PointerListener>();
  closer->onClick.AddListener([this](PointerEventData&) { Hide(); });
  blocker_ = blocker;

  // The 16 extra units are shared by the margins above the first item and below the last.
  float height = itemHeight * static_cast<float>(options.size()) + 16;
  Node* list = MakePanel(root, "Dropdown List", {width, height}, {0, 0}, "panel_white");
  auto& r = list->transform.rect;
  float centreX = rootGeo->rect.x + rootGeo->rect.w * 0.5f, centreY = rootGeo->rect.y + rootGeo->rect.h * 0.5f;
  // Below the dropdown, or above it when the screen ends first.
  bool below = bottomLeft.y - height - 6 >= rootGeo->rect.y;
  // The pivot is the list's corner nearest the dropdown: top-left when opening downwards,
  // bottom-left when opening upwards. The list therefore grows away from it.
  r.pivot = {0, below ? 1.0f : 0.0f};
  // MakePanel anchors at the root's centre, so the corner is expressed relative to that centre,
  // with a gap of 6 units.
  r.anchoredPosition = {bottomLeft.x - centreX, below ? bottomLeft.y - centreY - 6 : bottomLeft.y + mine->rect.h - centreY + 6};
  for (size_t i = 0; i < options.size(); ++i) {
    // Offsets count down from the list's top once the anchors are moved there below. With items 70
    // high, the first centre is at -43 and the second at -113.
    Button* item = MakeButton(list, "Item " + std::to_string(i), options[i].text, {width - 20, itemHeight - 6},
                              {0, -8 - itemHeight * (static_cast<float>(i) + 0.5f)},
                              static_cast<int>(i) == value_ ? "button_blue" : "button_cream");
    item->node()->transform.rect.anchorMin = item->node()->transform.rect.anchorMax = {0.5f, 1};
    int index = static_cast<int>(i);
    item->onClick.AddListener([this, index] { Choose(index); });
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (Node* l = list_.get()) {
    l->SetActive(false);
    Destroy(l);
  }
  if (Node* b = blocker_.get()) {
    b->SetActive(false);
    Destroy(b);
  }
  // Clearing both pointers makes IsExpanded false at once, so Show can build a new list straight
  // away.
  list_ = nullptr;
  blocker_ = nullptr;
}

bool Dropdown::Choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= options.size()) return false;
  // Closing first means that listeners told of the new value already find the dropdown closed.
  Hide();
  SetValue(index);
  return true;
}

}  // namespace coinpath::ui
