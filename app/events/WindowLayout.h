// Pieces the window templates are built from, in the game's look: the window surface (its own
// canvas, touch input, fading group, tween and a shade that dims and blocks what lies behind), the
// card that the pop-up animation scales, and texts and buttons filled from localisation keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "localisation/LocalizationManager.h"  // Tr
#include "match/Enums.h"
#include "platform/Math.h"

namespace coinpath {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui

// A hidden window that fills its parent: Canvas and GraphicRaycaster switched off, a CanvasGroup,
// a UITween_Window of `tweenType` (none when `withTween` is false) and, when `shade` > 0, a dark
// veil of that opacity that catches every touch behind the window. Without `fades` there is no
// CanvasGroup: the window appears and leaves opaque. The first form makes the root of a template,
// the second a child of `parent`.
std::unique_ptr<Node> NewWindowSurface(std::string_view name, float shade = 0.45f,
                                       UiTweenType tweenType = UiTweenType::Popup, bool withTween = true,
                                       bool fades = true);
Node* MakeWindowSurface(Node* parent, std::string_view name, float shade = 0.45f,
                        UiTweenType tweenType = UiTweenType::Popup, bool withTween = true);
// The window's card, a 9-sliced frame; make it the surface's first child (the pop-up scales it).
Node* MakeWindowCard(Node* surface, std::string_view name, Vec2 size, Vec2 position = {0, 0},
                     std::string_view sprite = "window_frame");
// A text filled from `key` now and again whenever the language changes.
ui::Text* MakeKeyText(Node* parent, std::string_view name, std::string key, float fontSize, Vec2 size,
                      Vec2 position = {0, 0});
// A button whose label ("Text") follows `key`.
ui::Button* MakeKeyButton(Node* parent, std::string_view name, std::string key, Vec2 size,
                          Vec2 position = {0, 0}, std::string_view sprite = "button_green");

// A UITween_Element on `n`: a hover, growth or pop that runs while it is shown (`repeat` Once plays
// it each time the node is switched on).
void Animate(Node* n, UiElementTweenType type, float strength, RepeatType repeat = RepeatType::Loop);

}  // namespace coinpath
