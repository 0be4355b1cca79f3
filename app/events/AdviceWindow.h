// The advice quiz: a question with a few priced choices, shown once per match to a player who is
// watching another player's turn online; the answer is logged ("Advice"), none is marked right or
// wrong. Created on the match screen's personal layer; it is not the current window, so the turn's
// own window stays in charge while it is open. The questions are content (advices.json).
#pragma once

#include <vector>

#include "events/Window.h"
#include "match/ContentRecords.h"

namespace coinpath {

class ProductToggle;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct AllAdvices {
  std::vector<Advice> advices;
  static constexpr auto Fields() { return std::tuple{Field("advices", &AllAdvices::advices)}; }
  static const AllAdvices& Get();  // content/data/advices.json
};

class AdviceWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/AdviceWindow";

  using Window::Show;
  void Show() override;
  void Init();
  // Draws a question and fills the choices.
  void Set();
  void PickChoice(ProductToggle& toggle);
  // Logs the answer and closes the quiz (usable once a choice is picked).
  void Confirm();

  Node* toggleGroup = nullptr;
  ui::Text* questionText = nullptr;
  std::vector<ProductToggle*> choices;
  std::vector<ui::Image*> choicesImages;
  std::vector<ui::Text*> choicesPrices;
  std::vector<ui::Text*> choicesNames;
  int choicesTotal = 0;
  int choicePicked = -1;
  std::vector<Advice> allAdvices;
  Advice advice;
  int adviceID = 0;
  float decisionTime = 0;
  ui::Button* confirmButton = nullptr;

 private:
  bool initialised_ = false;
  bool answered_ = false;
};

}  // namespace coinpath
