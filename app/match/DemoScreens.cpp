// The demo screens, one per scenario, and their options window. Each is the off-line match screen
// with two family seats and a DemoController; the seats start on the square from which the
// scenario's fixed wheel angle reaches the square shown (board of content/data/board.json):
//
//   screen            scenario     start  steps  reaches
//   "DemoFreeMoney"   FreeMoney    1      1      2, +150
//   "DemoBuy"         Buy          0      1      1, Buy
//   "DemoCharity"     Charity      1      2      3, Charity
//   "DemoSwitchToPin" SwitchToPin  0      1-2    1 or 2, both plain on this screen's board
//   "DemoChallenge"   Challenge    5      1      6, Challenge
//
// The switch-to-pin demo spins freely, so its board has plain squares where either spin ends: the
// turn ends at once and the token flips back to its pin.
#include "match/DemoScreens.h"

#include "events/Window.h"
#include "events/WindowLayout.h"
#include "match/Board.h"
#include "match/DemoController.h"
#include "match/GameCanvas.h"
#include "match/GameOfflineScreen.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "service/SaveLoad.h"

namespace coinpath {

const std::array<DemoScreen, 5>& DemoScreens() {
  static const std::array<DemoScreen, 5> screens{{
      {"DemoFreeMoney", Scenario::FreeMoney, 1, "demo_free_money"},
      {"DemoBuy", Scenario::Buy, 0, "demo_buy"},
      {"DemoCharity", Scenario::Charity, 1, "demo_charity"},
      {"DemoSwitchToPin", Scenario::SwitchToPin, 0, "demo_switch_to_pin"},
      {"DemoChallenge", Scenario::Challenge, 5, "demo_challenge"},
  }};
  return screens;
}

namespace {

using namespace ui;

// The game's board with squares 1 and 2 plain, for the demo whose spin is not fixed.
const BoardPath& SwitchToPinBoard() {
  static const BoardPath board = [] {
    BoardPath path = BoardPath::Get();
    for (size_t i = 1; i <= 2 && i < path.points.size(); ++i) {
      path.points[i].cellType = CellType::None;
      path.points[i].cellName = "Plain " + std::to_string(i);
    }
    return path;
  }();
  return board;
}

void OnPress(Button* button, std::function<void(DemoController&)> f) {
  button->onClick.AddListener([f] {
    if (auto* demo = DemoController::instance()) f(*demo);
  });
}

Text* Title(Node* page, const std::string& key) {
  Text* title = MakeKeyText(page, "Title", key, 60, {860, 90}, {0, 318});
  title->bold = true;
  return title;
}

// "Panel" with two pages: "First" (watch again, other demos, main menu) and "Second" (the demos).
std::unique_ptr<Node> BuildDemoOptions() {
  auto window = NewWindowSurface("DemoOptions");
  window->AddComponent<Window>();
  Node* card = MakeWindowCard(window.get(), "Panel", {1000, 820});

  Node* first = MakeRect(card, "First", {1000, 820});
  Title(first, "demo_options_title");
  Animate(MakeImage(first, "Picture", "coins_stack", {260, 190}, {0, 170})->node(), UiElementTweenType::Hover, 8);
  Text* message = MakeKeyText(first, "Message", "demo_options_message", 36, {860, 80}, {0, 36});
  message->enableAutoSizing = true;
  message->fontSizeMin = 24;
  OnPress(MakeKeyButton(first, "Repeat", "demo_repeat", {560, 104}, {0, -84}), [](DemoController& d) { d.RepeatScenario(); });
  OnPress(MakeKeyButton(first, "Change", "demo_other", {560, 104}, {0, -204}, "button_blue"),
          [](DemoController& d) { d.ChangeScenario(); });
  OnPress(MakeKeyButton(first, "MainMenu", "demo_main_menu", {560, 104}, {0, -324}, "button_cream"),
          [](DemoController& d) { d.ChooseScenario(SaveLoad::MainSceneName); });

  Node* second = MakeRect(card, "Second", {1000, 820});
  Title(second, "demo_choose_title");
  const char* sprites[] = {"button_green", "button_orange", "button_blue", "button_cream", "button_green"};
  float y = 196;
  size_t i = 0;
  for (const DemoScreen& demo : DemoScreens()) {
    std::string name = demo.screen;
    OnPress(MakeKeyButton(second, name, demo.titleKey, {600, 104}, {0, y}, sprites[i++ % 5]),
            [name](DemoController& d) { d.ChooseScenario(name); });
    y -= 128;
  }
  second->SetActive(false);
  return window;
}

const TemplateRegistration kDemoOptions(DemoController::kOptionsTemplate, BuildDemoOptions);

}  // namespace

DemoController* BuildDemoScreen(Node* root, const DemoScreen& demo) {
  if (!SaveLoad::loaded()) SaveLoad::Load();
  const PlayMode usersMode = SaveLoad::currPlayMode();
  SaveLoad::currPlayMode() = PlayMode::Family;
  SaveLoad::screenSeats() = {true, true, false, false};

  MatchSpine spine = BuildGameOffline(root, demo.scenario == Scenario::SwitchToPin ? &SwitchToPinBoard() : nullptr);
  for (PlayerScript* seat : spine.seats)
    if (seat && seat->Mover()) seat->Mover()->currentCellNum = demo.startSquare;  // read when the token starts

  auto* controller = root->AddChild("DemoController")->AddComponent<DemoController>();
  controller->scenario = demo.scenario;
  controller->usersPlayMode = usersMode;
  // The options window has a layer of its own above the match screen: it is for the viewer, and
  // stays touchable whoever's turn the match screen is showing.
  Node* layer = MakeCanvas(root, "DemoCanvas", 20);  // above the match screen (10)
  if (Node* options = Templates::Instantiate(DemoController::kOptionsTemplate, layer))
    controller->DemoOptions = options->GetComponent<Window>();
  return controller;
}

namespace {

struct DemoScreenRegistrations {
  DemoScreenRegistrations() {
    for (const DemoScreen& demo : DemoScreens())
      Screens::Register(demo.screen, [&demo](Node* root) { BuildDemoScreen(root, demo); });
  }
};
const DemoScreenRegistrations kDemoScreens;

}  // namespace

}  // namespace coinpath
