// Small helpers for building interface templates in code, in the game's look. Each returns the
// widget it made; its node carries the given name, and child names are listed with each helper
// (they are part of the template's contract, so game code can Find them).
//   Node* canvas = MakeCanvas(root, "Canvas");
//   Node* panel = MakePanel(canvas, "Panel", {900, 600});
//   Button* ok = MakeButton(panel, "OK", "موافق", {300, 110}, {0, -200});
//   ok->onClick.AddListener([] { ... });
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Text.h"

namespace coinpath {
class Node;
}

namespace coinpath::ui {

class Button;
class Dropdown;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Toggle;
class ToggleGroup;

// The game's colours.
namespace Palette {
inline constexpr Color Gain{0x4C / 255.0f, 0x91 / 255.0f, 0x5A / 255.0f, 1};  // #4C915A
inline constexpr Color Loss{0xE9 / 255.0f, 0x64 / 255.0f, 0x34 / 255.0f, 1};  // #E96434
inline constexpr Color Ink{0x2E / 255.0f, 0x3A / 255.0f, 0x59 / 255.0f, 1};   // #2E3A59
inline constexpr Color Cream{0xFF / 255.0f, 0xF6 / 255.0f, 0xE0 / 255.0f, 1}; // #FFF6E0
inline constexpr Color Sun{0xFD / 255.0f, 0xE5 / 255.0f, 0x82 / 255.0f, 1};   // #FDE582
inline constexpr Color Sky{0x3C / 255.0f, 0x8D / 255.0f, 0xDB / 255.0f, 1};   // #3C8DDB
inline constexpr Color White{1, 1, 1, 1};
}  // namespace Palette

// A screen-filling canvas with a 1920 × 1080 scaler and touch input.
Node* MakeCanvas(Node* parent, std::string_view name, int sortingOrder = 0);
// A bare rectangle: `size` in reference units, `position` from the parent's centre (or anchor).
Node* MakeRect(Node* parent, std::string_view name, Vec2 size, Vec2 position = {0, 0}, Vec2 anchor = {0.5f, 0.5f});
Image* MakeImage(Node* parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position = {0, 0});
// A 9-sliced frame ("panel", "panel_white", "window_frame", ...).
Node* MakePanel(Node* parent, std::string_view name, Vec2 size, Vec2 position = {0, 0},
                std::string_view sprite = "panel");
Text* MakeText(Node* parent, std::string_view name, std::string text, float fontSize, Vec2 size,
               Vec2 position = {0, 0}, Color color = Palette::Ink);
// Children: "Text". Sprites: "button_green", "button_orange", "button_blue", "button_cream".
Button* MakeButton(Node* parent, std::string_view name, std::string label, Vec2 size, Vec2 position = {0, 0},
                   std::string_view sprite = "button_green");
// Children: "Background", "Background/Checkmark", "Label".
Toggle* MakeToggle(Node* parent, std::string_view name, const std::string& label, Vec2 size, Vec2 position = {0, 0},
                   ToggleGroup* group = nullptr);
// Children: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider* MakeSlider(Node* parent, std::string_view name, Vec2 size, Vec2 position = {0, 0});
// Children: "Label", "Arrow".
Dropdown* MakeDropdown(Node* parent, std::string_view name, const std::vector<std::string>& options, Vec2 size,
                       Vec2 position = {0, 0});
// Children: "Text Area/Placeholder", "Text Area/Text", "Text Area/Caret".
InputField* MakeInputField(Node* parent, std::string_view name, const std::string& placeholder, Vec2 size,
                           Vec2 position = {0, 0});
// Children: "Viewport" (masked), "Viewport/Content" (a column that grows with its children).
ScrollRect* MakeScrollView(Node* parent, std::string_view name, Vec2 size, Vec2 position = {0, 0});

// Right-to-left layouts: mirrors a rectangle's horizontal position and anchors about its parent's centre.
void MirrorHorizontally(Node* node);

}  // namespace coinpath::ui
