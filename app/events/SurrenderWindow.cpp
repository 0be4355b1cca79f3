// Give-up question and its template.
#include "events/SurrenderWindow.h"

#include "events/WindowLayout.h"
#include "match/GameCanvas.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace coinpath {

// Asks whether a player who gives up wants to keep watching or leave, and registers the template
// that builds the question. The builder's button names match the paths looked up here; a renamed
// button would simply get no listener. Both answers go through the game canvas when there is one.
void SurrenderWindow::AfterAwake() {
  if (Node* n = node()->Find("Panel/WatchTheGame"))
    if (auto* b = n->GetComponent<ui::Button>()) b->onClick.AddListener([this] { WatchTheGame(); });
  if (Node* n = node()->Find("Panel/BackToMainMenu"))
    if (auto* b = n->GetComponent<ui::Button>()) b->onClick.AddListener([this] { BackToMainMenu(); });
}

void SurrenderWindow::WatchTheGame() {
  // The window passes itself to the canvas and hides itself only when there is no canvas.
  if (auto* canvas = GameCanvas::instance()) canvas->ShowSettingsWindow(this);
  else Hide();
}

void SurrenderWindow::BackToMainMenu() {
  // Hiding comes first and does not depend on the canvas, so the question closes even where there
  // is no match screen to leave.
  Hide();
  if (auto* canvas = GameCanvas::instance()) canvas->BackToMainMenu(true);
}

namespace {

std::unique_ptr<Node> BuildSurrenderWindow() {
  auto window = NewWindowSurface("SurrenderWindow");
  window->AddComponent<SurrenderWindow>();
  Node* card = MakeWindowCard(window.get(), "Panel", {820, 560});
  ui::MakeImage(card, "Picture", "icon_door", {170, 170}, {0, 150});
  ui::Text* question = MakeKeyText(card, "Text", "surrender_question", 46, {720, 130}, {0, 0});
  question->bold = true;
  MakeKeyButton(card, "WatchTheGame", "surrender_watch", {560, 100}, {0, -130});
  MakeKeyButton(card, "BackToMainMenu", "surrender_leave", {560, 100}, {0, -240}, "button_orange");
  return window;
}

const TemplateRegistration kSurrender(SurrenderWindow::kTemplate, BuildSurrenderWindow);

}  // namespace

}  // namespace coinpath
