// Template helpers.
#include "platform/ui/Build.h"

#include <utility>

#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace coinpath::ui {

// Builds ready-made widgets as small node trees. MakeRect lays the base for most of them,
// MakePanel adds a sliced frame on top of it, and the larger helpers nest further rectangles,
// images and texts inside. In the composite widgets the behaviour component comes after its child
// nodes, because it is then handed pointers to those children. Ownership stays with the node tree;
// the returned pointers are plain references into it.
Node* MakeCanvas(Node* parent, std::string_view name, int sortingOrder) {
  Node* n = parent->AddChild(name);
  n->transform.rect.Stretch();
  n->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  n->AddComponent<CanvasScaler>();
  n->AddComponent<GraphicRaycaster>();
  return n;
}

Node* MakeRect(Node* parent, std::string_view name, Vec2 size, Vec2 position, Vec2 anchor) {
  Node* n = parent->AddChild(name);
  auto& r = n->transform.rect;
  // With both anchors on one point, sizeDelta is the rectangle's actual size. Helpers below that
  // later pull the anchors apart turn the same sizeDelta into a difference from the parent's size,
  // so a negative value becomes an inset.
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = size;
  r.anchoredPosition = position;
  return n;
}

Image* MakeImage(Node* parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position) {
  auto* img = MakeRect(parent, name, size, position)->AddComponent<Image>();
  // An empty name leaves the image without a sprite, for callers that assign one later.
  if (!sprite.empty()) img->SetSprite(sprite);
  img->preserveAspect = true;
  return img;
}

Node* MakePanel(Node* parent, std::string_view name, Vec2 size, Vec2 position, std::string_view sprite) {
  Node* n = MakeRect(parent, name, size, position);
  auto* img = n->AddComponent<Image>();
  img->SetSprite(sprite);
  img->type = Image::Type::Sliced;
  return n;
}

Text* MakeText(Node* parent, std::string_view name, std::string text, float fontSize, Vec2 size,
               Vec2 position, Color color) {
  auto* t = MakeRect(parent, name, size, position)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* MakeButton(Node* parent, std::string_view name, std::string label, Vec2 size, Vec2 position,
                   std::string_view sprite) {
  Node* n = MakePanel(parent, name, size, position, sprite);
  auto* b = n->AddComponent<Button>();
  // The label colour hangs on this exact sprite name: dark ink on the cream button, white on any
  // other. A new light button sprite has to be added here or its label will be white.
  bool light = sprite == "button_cream";
  // The font follows the height up to a cap: a button 110 high would give 46.2 and gets 44, while
  // one 60 high gets 25.2. The label sits 4 units above the centre.
  Text* t = MakeText(n, "Text", std::move(label), std::min(44.0f, size.y * 0.42f), {size.x - 40, size.y - 16}, {0, 4},
                     light ? Palette::Ink : Palette::White);
  t->bold = true;
  t->enableAutoSizing = true;
  t->fontSizeMin = 16;
  t->wrap = false;
  return b;
}

Toggle* MakeToggle(Node* parent, std::string_view name, const std::string& label, Vec2 size, Vec2 position,
                   ToggleGroup* group) {
  Node* n = MakeRect(parent, name, size, position);
  auto* hit = n->AddComponent<Image>();  // the whole row is touchable
  hit->color = {1, 1, 1, 0};
  float box = std::min(size.y, 72.0f);
  // Anchored to the middle of the row's left edge, so an offset of half the box puts the box flush
  // with that edge.
  Node* bg = MakeRect(n, "Background", {box, box}, {box * 0.5f, 0}, {0, 0.5f});
  bg->AddComponent<Image>()->SetSprite("toggle_box");
  Node* check = MakeRect(bg, "Checkmark", {box, box});
  check->AddComponent<Image>()->SetSprite("toggle_check");
  // The label takes what the box leaves, less a gap of 20. In a 400 × 60 row the box is 60 wide
  // and the label 320, shifted right by 40, so it runs from 80 units after the left edge to the
  // right edge.
  Text* t = MakeText(n, "Label", label, 36, {size.x - box - 20, size.y}, {(box + 20) * 0.5f, 0});
  t->alignment = text::HAlign::Left;
  t->wrap = false;
  t->enableAutoSizing = true;
  t->fontSizeMin = 16;
  auto* toggle = n->AddComponent<Toggle>();
  toggle->graphic = check;
  toggle->targetGraphic = bg->GetComponent<Image>();
  if (group) toggle->SetGroup(group);
  return toggle;
}

Slider* MakeSlider(Node* parent, std::string_view name, Vec2 size, Vec2 position) {
  Node* n = MakeRect(parent, name, size, position);
  auto* hit = n->AddComponent<Image>();
  // Fully transparent, yet it gives the slider's whole rectangle a graphic to touch, beyond the
  // track and the handle.
  hit->color = {1, 1, 1, 0};
  float track = std::min(size.y * 0.45f, 36.0f);
  // The zero width counts as "same as the parent" once the anchors below span it from side to
  // side; the height stays fixed at the track's thickness.
  Node* bg = MakeRect(n, "Background", {0, track});
  bg->transform.rect.anchorMin = {0, 0.5f};
  bg->transform.rect.anchorMax = {1, 0.5f};
  auto* bgImg = bg->AddComponent<Image>();
  bgImg->SetSprite("slider_track");
  bgImg->type = Image::Type::Sliced;
  Node* area = MakeRect(n, "Fill Area", {0, track});
  area->transform.rect.anchorMin = {0, 0.5f};
  area->transform.rect.anchorMax = {1, 0.5f};
  Node* fill = area->AddChild("Fill");
  auto* fillImg = fill->AddComponent<Image>();
  fillImg->SetSprite("slider_fill");
  fillImg->type = Image::Type::Sliced;
  // Stretched over the slider but narrower by 0.6 of its height: at a height of 50 the area loses
  // 30 units, 15 at either end. Its zero height delta keeps it as tall as the slider.
  Node* slide = MakeRect(n, "Handle Slide Area", {-size.y * 0.6f, 0});
  slide->transform.rect.anchorMin = {0, 0};
  slide->transform.rect.anchorMax = {1, 1};
  Node* handle = MakeRect(slide, "Handle", {size.y * 1.1f, size.y * 1.1f});
  handle->AddComponent<Image>()->SetSprite("slider_handle");
  auto* s = n->AddComponent<Slider>();
  s->fillRect = fill;
  s->handleRect = handle;
  s->targetGraphic = handle->GetComponent<Image>();
  s->SetValue(0.5f, false);
  return s;
}

Dropdown* MakeDropdown(Node* parent, std::string_view name, const std::vector<std::string>& options, Vec2 size,
                       Vec2 position) {
  Node* n = MakePanel(parent, name, size, position, "button_cream");
  // The label is shortened and moved left to clear the arrow. For a 300 × 80 dropdown it is 190
  // wide and centred at -28, so it ends at 67, and the arrow covers 90 to 130.
  Text* label = MakeText(n, "Label", "", 36, {size.x - size.y - 30, size.y - 10}, {-size.y * 0.35f, 3});
  label->enableAutoSizing = true;
  label->wrap = false;
  MakeImage(n, "Arrow", "arrow_down", {size.y * 0.5f, size.y * 0.5f}, {size.x * 0.5f - size.y * 0.5f, 0});
  auto* d = n->AddComponent<Dropdown>();
  for (auto& o : options) d->options.push_back({o, {}});
  // The caption must be set before the refresh, which writes the first option's text into it. With
  // no options the label stays empty.
  d->captionText = label;
  d->RefreshShownValue();
  return d;
}

InputField* MakeInputField(Node* parent, std::string_view name, const std::string& placeholder, Vec2 size,
                           Vec2 position) {
  Node* n = MakePanel(parent, name, size, position, "input_field");
  // After the anchors are stretched this is an inset of 24 units at the left and right and 8 at
  // the top and bottom, which keeps text off the frame. Placeholder, text and caret share this
  // area.
  Node* area = MakeRect(n, "Text Area", {-48, -16});
  area->transform.rect.anchorMin = {0, 0};
  area->transform.rect.anchorMax = {1, 1};
  Text* ph = MakeText(area, "Placeholder", placeholder, 34, {0, 0}, {0, 0}, Color{0.55f, 0.58f, 0.66f, 1});
  ph->node()->transform.rect.Stretch();
  ph->wrap = false;
  Text* t = MakeText(area, "Text", "", 36, {0, 0});
  t->node()->transform.rect.Stretch();
  t->wrap = false;
  Node* caret = MakeRect(area, "Caret", {4, size.y * 0.55f}, {0, 0});
  auto* caretImg = caret->AddComponent<Image>();
  caretImg->color = Palette::Ink;
  caretImg->raycastTarget = false;
  // The caret starts hidden and has to be activated by whoever drives the field.
  caret->SetActive(false);
  auto* f = n->AddComponent<InputField>();
  f->textComponent = t;
  f->placeholder = ph->node();
  f->caret = caret;
  return f;
}

ScrollRect* MakeScrollView(Node* parent, std::string_view name, Vec2 size, Vec2 position) {
  Node* n = MakePanel(parent, name, size, position, "panel_white");
  Node* viewport = MakeRect(n, "Viewport", {-24, -24});
  viewport->transform.rect.anchorMin = {0, 0};
  viewport->transform.rect.anchorMax = {1, 1};
  auto* vpImg = viewport->AddComponent<Image>();
  vpImg->color = {1, 1, 1, 0.01f};
  viewport->AddComponent<Mask>()->showMaskGraphic = false;
  Node* content = viewport->AddChild("Content");
  auto& r = content->transform.rect;
  // Pinned along the viewport's top edge with the pivot at the top, so when the column grows with
  // its children it extends downwards and the first child stays in place.
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.sizeDelta = {0, 0};
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 12;
  column->padding = {12, 12, 12, 12};
  column->childControlWidth = true;
  column->fitContent = true;
  auto* s = n->AddComponent<ScrollRect>();
  s->content = content;
  s->viewport = viewport;
  return s;
}

// Changes this one rectangle and leaves its children as they are. The size needs no change, since
// the distance between the anchors is the same after mirroring; calling it twice restores the
// start.
void MirrorHorizontally(Node* node) {
  auto& r = node->transform.rect;
  // Mirroring swaps the roles of the two anchors: a span of 0 to 0.25 becomes 0.75 to 1. Both
  // results are worked out before either is stored, because each depends on the other's old value.
  float minX = 1 - r.anchorMax.x, maxX = 1 - r.anchorMin.x;
  r.anchorMin.x = minX;
  r.anchorMax.x = maxX;
  r.pivot.x = 1 - r.pivot.x;
  r.anchoredPosition.x = -r.anchoredPosition.x;
}

}  // namespace coinpath::ui
