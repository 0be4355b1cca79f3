// The confidence question: once per match the deciding person says how sure they feel about
// managing their money (five levels), which goes into their score and the logs. A persistent
// window of the match screen ("ConfidenceWindow"), shown by GameCanvas::ShowConfidenceWindow.
#pragma once

#include <array>

#include "events/Window.h"

namespace coinpath {

class ProductToggle;
namespace ui {
class Button;
}

class ConfidenceWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/ConfidenceWindow";

  void AfterAwake() override;
  using Window::Show;
  // Every level switched off and the confirm button disabled until one is chosen.
  void Show() override;
  void SelectedToggle(ProductToggle& toggle);
  void Confirm();

  std::array<ProductToggle*, 5> toggles{};  // each toggle's price is its level
  ui::Button* confirmButton = nullptr;
  ProductToggle* selectedConfidenceLevel = nullptr;
  int confidence = 0;  // a ConfidenceLevel code
};

}  // namespace coinpath
