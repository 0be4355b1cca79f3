// Window template pieces.
#include "events/WindowLayout.h"

#include <utility>

#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/UITween_Element.h"
#include "presentation/UITween_Window.h"

namespace coinpath {

// Assembles the common parts of window templates: a hidden full-size surface, a card, localised
// texts and buttons, and element animations. A template starts with a surface, puts a card on it
// and fills the card with keyed widgets. Those widgets get their words at once and carry a
// LocalizedText, which holds the key for later refills.
std::unique_ptr<Node> NewWindowSurface(std::string_view name, float shade, UiTweenType tweenType, bool withTween,
                                       bool fades) {
  auto w = std::make_unique<Node>(name);
  w->transform.rect.Stretch();
  // Window::Awake takes this switched-off canvas as the state to return to on reuse; one left on
  // here would make a reused window visible before Show.
  w->AddComponent<ui::Canvas>()->SetEnabled(false);
  w->AddComponent<ui::GraphicRaycaster>()->SetEnabled(false);
  if (fades) w->AddComponent<ui::CanvasGroup>();
  if (shade > 0) {
    auto* veil = w->AddComponent<ui::Image>();
    veil->color = {0.10f, 0.14f, 0.26f, shade};
  }
  if (withTween) {
    auto* t = w->AddComponent<UITween_Window>();
    t->tweenType = tweenType;
    t->ResetCurve();
  }
  return w;
}

Node* MakeWindowSurface(Node* parent, std::string_view name, float shade, UiTweenType tweenType, bool withTween) {
  // The parent takes over the node, and the returned pointer does not own it. The fades argument
  // keeps its default, so a child surface gets a CanvasGroup.
  return parent->AddChild(NewWindowSurface(name, shade, tweenType, withTween));
}

Node* MakeWindowCard(Node* surface, std::string_view name, Vec2 size, Vec2 position, std::string_view sprite) {
  return ui::MakePanel(surface, name, size, position, sprite);
}

ui::Text* MakeKeyText(Node* parent, std::string_view name, std::string key, float fontSize, Vec2 size,
                      Vec2 position) {
  // Created empty because WriteInto below supplies the words; the key has to be set before that
  // call.
  ui::Text* t = ui::MakeText(parent, name, {}, fontSize, size, position);
  auto* localized = t->node()->AddComponent<LocalizedText>();
  localized->key = std::move(key);
  localized->WriteInto(*t);
  return t;
}

ui::Button* MakeKeyButton(Node* parent, std::string_view name, std::string key, Vec2 size, Vec2 position,
                          std::string_view sprite) {
  ui::Button* b = ui::MakeButton(parent, name, {}, size, position, sprite);
  // Relies on MakeButton giving the button a child called "Text" that has a text component; both
  // are used without a null test.
  Node* label = b->node()->Find("Text");
  auto* localized = label->AddComponent<LocalizedText>();
  localized->key = std::move(key);
  localized->WriteInto(*label->GetComponent<ui::Text>());
  return b;
}

void Animate(Node* n, UiElementTweenType type, float strength, RepeatType repeat) {
  auto* t = n->AddComponent<UITween_Element>();
  t->tweenType = type;
  t->repeatType = repeat;
  t->strength = strength;
  t->ResetCurve();
}

}  // namespace coinpath
