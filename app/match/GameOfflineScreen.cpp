// The off-line match screen and the layout of the match interface (1920 × 1080 reference units,
// mirrored for right-to-left languages).
#include "match/GameOfflineScreen.h"

#include <string>

#include "events/OnboardingInGameWindow.h"
#include "events/PlayerMoneyWindow.h"
#include "events/PopupWindow.h"
#include "events/SurrenderWindow.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/BadgeWindow.h"
#include "match/BoardWorld.h"
#include "match/GameCanvas.h"
#include "match/ScoreDebugDisplay.h"
#include "match/ScoreManager.h"
#include "match/WheelWindow.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace coinpath {

namespace {

using namespace ui;

// The seats' colours on the rings.
const char* const kSeatColours[4] = {"#3C8DDB", "#E96434", "#8E5CC9", "#2FA37A"};

// Lets the builders below pass any node with the language flag, without a branch at each call.
void MirrorIfRtl(Node* n, bool rtl) {
  if (rtl) MirrorHorizontally(n);
}

// One player's ring: the avatar in a frame of the seat's colour, the name, the total score on its
// background, five badge slots and the hold-money tag with one marker per turn of holding.
Node* MakeRing(Node* row, int seat) {
  Node* ring = MakeRect(row, "Ring" + std::to_string(seat), {206, 350});
  // The glow is 17 units larger than the card on every side: (240 - 206) / 2 and (384 - 350) / 2.
  // That border is what shows around the card.
  MakePanel(ring, "Highlight", {240, 384}, {0, 0}, "frame_glow")->GetComponent<ui::Image>()->raycastTarget = false;
  MakePanel(ring, "Card", {206, 350}, {0, 0}, "panel_white");
  MakeImage(ring, "Frame", "ring_frame", {168, 168}, {0, 76})->color = Color::FromHex(kSeatColours[seat]);
  // The avatar shares the frame's centre and is 32 units smaller, which leaves a 16-unit rim in
  // the seat's colour.
  MakeImage(ring, "Avatar", "avatar_default", {136, 136}, {0, 76});
  Text* name = MakeText(ring, "Name", "", 30, {186, 44}, {0, -30});
  name->bold = true;
  name->wrap = false;
  // With wrapping off, a long name shrinks towards size 16 instead of breaking into a second line.
  name->enableAutoSizing = true;
  name->fontSizeMin = 16;
  Node* mask = MakeRect(ring, "Mask", {176, 54}, {0, -80});
  mask->AddComponent<Mask>()->showMaskGraphic = false;
  mask->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
  Node* bg = MakePanel(mask, "MoneyBG", {176, 54}, {0, 0}, "score_bg");
  MakeImage(bg, "Star", "star", {40, 40}, {-58, 1});
  Text* score = MakeText(bg, "TotalMoneyText", "0", 34, {110, 48}, {18, 2}, Palette::White);
  score->bold = true;
  score->wrap = false;
  score->enableAutoSizing = true;
  Node* badges = MakeRect(ring, "Badges", {190, 38}, {0, -130});
  for (int k = 0; k < 5; ++k) {
    // The slot centres fall at -72, -36, 0, 36 and 72. At 34 units wide they leave gaps of 2 and
    // end at 89 on either side, inside the 190-unit row.
    Node* slot = MakeRect(badges, "Slot" + std::to_string(k), {34, 34}, {-72.0f + 36.0f * static_cast<float>(k), 0});
    slot->AddComponent<ui::Image>()->SetSprite("badge_slot");
    auto* mark = MakeImage(slot, "Mark", "badge_" + std::to_string(k), {40, 40});
    // The mark starts hidden, so a new ring shows five empty slots.
    mark->node()->SetActive(false);
    Animate(mark->node(), UiElementTweenType::Popup, 1.4f, RepeatType::Once);
  }
  Node* hold = MakePanel(ring, "HoldMoney", {196, 58}, {0, 182}, "hold_tag");
  MakeImage(hold, "Icon", "savings", {44, 44}, {-70, 2});
  Text* held = MakeText(hold, "HoldMoneyText", "0", 28, {74, 40}, {-14, 3}, Palette::Ink);
  held->bold = true;
  held->wrap = false;
  held->enableAutoSizing = true;
  Node* bar = MakeRect(hold, "Bar", {60, 20}, {54, 2});
  for (int i = 0; i < 3; ++i) {
    // The marker centres are -20, 0 and 20, which keeps the three within the 60-unit bar. Each
    // holds an inactive "On" picture over the "off" one.
    Node* marker = MakeRect(bar, "Marker" + std::to_string(i), {18, 18}, {-20.0f + 20.0f * static_cast<float>(i), 0});
    marker->AddComponent<ui::Image>()->SetSprite("marker_off");
    MakeImage(marker, "On", "marker_on", {18, 18})->node()->SetActive(false);
  }
  return ring;
}

void BuildHud(Node* screen, bool rtl) {
  Node* hud = MakeWindowSurface(screen, "HUD", 0, UiTweenType::SlideDown);
  hud->GetComponent<Canvas>()->SetEnabled(true);
  hud->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  hud->AddComponent<Window>();
  // Four rings and three gaps are 4 * 206 + 3 * 14 = 866 units wide. Half of that plus 30 puts the
  // centre at 463 and the left edge 30 units from the screen's edge. The spacing set below has to
  // stay equal to the 14 used here.
  Node* rings = MakeRect(hud, "PlayersRings", {4 * 206 + 3 * 14, 350}, {30 + (4 * 206 + 3 * 14) * 0.5f, -226}, {0, 1});
  auto* row = rings->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 14;
  row->childAlignment = ChildAlignment::MiddleLeft;
  // Right-to-left needs two changes: the order of the rings within the strip here, and the
  // mirroring of the strip itself below.
  row->reverseArrangement = rtl;
  for (int k = 0; k < 4; ++k) MakeRing(rings, k);
  MirrorIfRtl(rings, rtl);
  // The sponsor's mark; shown only in the edition that carries it.
  Node* logo = MakeRect(hud, "ZEMO Logo", {220, 110}, {-150, -80}, {1, 1});
  // The picture is fully transparent as well as inactive, so showing the mark takes both a visible
  // colour and an active node.
  logo->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
  logo->SetActive(false);
  MirrorIfRtl(logo, rtl);
}

void BuildSettingsButton(Node* screen, bool rtl) {
  // Anchored to the top right corner. The centre is 84 units in and half the button is 59, which
  // leaves a margin of 25 on both sides.
  Node* n = MakeRect(screen, "SettingsButton", {118, 118}, {-84, -84}, {1, 1});
  n->AddComponent<ui::Image>()->SetSprite("button_round");
  n->AddComponent<Button>();
  MakeImage(n, "Icon", "icon_door", {70, 70}, {0, 4})->raycastTarget = false;
  MirrorIfRtl(n, rtl);
}

void BuildCover(Node* screen) {
  Node* cover = screen->AddChild("SceneSplash");
  cover->transform.rect.Stretch();
  cover->AddComponent<Canvas>();
  // The group covers the background and the coin, so the whole cover can be faded as one.
  cover->AddComponent<CanvasGroup>();
  cover->AddComponent<ui::Image>()->color = Color::FromHex("#BFE6FA");
  MakeImage(cover, "Coin", "coin", {220, 220}, {0, 40})->raycastTarget = false;
}

// Gives null when the template yields no node, so callers that go on to use the result have to
// check it.
Node* Attach(Node* parent, const char* templatePath) {
  auto built = Templates::Build(templatePath);
  return built ? parent->AddChild(std::move(built)) : nullptr;
}

}  // namespace

GameCanvas* BuildMatchCanvas(Node* screen) {
  // The direction is read once, while building. A later change of language does not move what is
  // already laid out.
  bool rtl = LocalizationManager::InterfaceIsArabic();
  screen->transform.rect.Stretch();
  screen->AddComponent<Canvas>()->sortingOrder = 10;
  screen->AddComponent<CanvasScaler>();
  screen->AddComponent<GraphicRaycaster>();
  screen->AddComponent<CanvasGroup>();
  BuildHud(screen, rtl);
  // Only the inner panel is mirrored, not the window's root node.
  if (Node* wheel = Attach(screen, WheelWindow::kTemplate)) MirrorIfRtl(wheel->Find("Panel"), rtl);
  if (Node* money = Attach(screen, PlayerMoneyWindow::kTemplate)) {
    // The money panel belongs to the permanent interface, so its canvas is switched on here; the
    // popups attached below are left as their templates made them.
    money->GetComponent<Canvas>()->SetEnabled(true);
    MirrorIfRtl(money->Find("Panel"), rtl);
  }
  BuildSettingsButton(screen, rtl);
  Node* personal = screen->AddChild("PersonalCanvas");
  personal->transform.rect.Stretch();
  personal->AddComponent<Canvas>();
  Attach(screen, PopupWindow::kTemplate);
  Attach(screen, SurrenderWindow::kTemplate);
  Attach(screen, BadgeWindow::kTemplate);
  Attach(screen, OnboardingInGameWindow::kTemplate);
  // The cover is added after the other children, so it comes last in the sibling order, over the
  // rest of the interface.
  BuildCover(screen);
  // GameCanvas is added last, when the nodes it drives are all in place under the screen.
  return screen->AddComponent<GameCanvas>();
}

MatchSpineOptions MatchScreenOptions(const BoardPath* board) {
  MatchSpineOptions o;
  o.board = board;
  o.makeCanvas = BuildMatchCanvas;
  return o;
}

MatchSpine BuildGameOffline(Node* parent, const BoardPath* board) {
  // Must come before the spine, because BuildMatchCanvas asks for the interface language while the
  // spine is being built. An existing manager is kept.
  if (!LocalizationManager::instance()) parent->AddChild("LocalizationManager")->AddComponent<LocalizationManager>();
  MatchSpine spine = BuildMatchSpine(parent, MatchScreenOptions(board));
  // The board pictures need the finished spine, so they follow it.
  BuildBoardWorld(spine);
  if (spine.scores) spine.scores->node()->AddComponent<ScoreDebugDisplay>();
  return spine;
}

namespace {
// Registers the screen during static initialisation under the name "GameOffline". The returned
// spine is dropped, as the node tree under the root keeps the match.
const ScreenRegistration kGameOffline("GameOffline", [](Node* root) { BuildGameOffline(root); });
}  // namespace

}  // namespace coinpath
