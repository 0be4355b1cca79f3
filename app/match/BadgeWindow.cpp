// Badge changes, their animations and the badge window's template.
#include "match/BadgeWindow.h"

#include <algorithm>

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

BadgeWindow* BadgeWindow::instance() { return InstanceOf<BadgeWindow>(); }

void BadgeWindow::Awake() {
  App::Current().Set(this);
  Window::Awake();
}

void BadgeWindow::OnDestroy() { App::Current().Clear(this); }

// Finds the nodes by the names that BuildBadgeWindow and PlayerFrame give them, so a node renamed
// there must be renamed here. The members found here may be null, and the methods below test them
// before use.
void BadgeWindow::AfterAwake() {
  Node* panel = node()->Find("Panel");
  if (!panel) return;
  badgesPanel = panel->Find("BadgesPanel");
  playersPanel = panel->Find("PlayersPanel");
  lightRays = panel->Find("LightRays");
  if (Node* n = panel->Find("BadgesPanel/BadgeImage")) badgeImage = n->GetComponent<ui::Image>();
  if (Node* n = panel->Find("BadgesPanel/Ribbon/BadgeName")) badgeName = n->GetComponent<ui::Text>();
  if (Node* n = panel->Find("BadgeName2")) badgeName2 = n->GetComponent<ui::Text>();
  if (Node* n = panel->Find("MessageText")) messageText = n->GetComponent<ui::Text>();
  playerFrom = panel->Find("PlayersPanel/PlayerFrom");
  playerTo = panel->Find("PlayersPanel/PlayerTo");
  // The tuples carry the addresses of the members, so one loop fills the picture and the five
  // marks of both frames.
  for (auto [frame, image, slots] : {std::tuple{playerFrom, &player1Image, &pfBadges}, std::tuple{playerTo, &player2Image, &ptBadges}}) {
    if (!frame) continue;
    if (Node* a = frame->Find("Avatar")) *image = a->GetComponent<ui::Image>();
    for (size_t k = 0; k < 5; ++k) (*slots)[k] = frame->Find("Badges/Slot" + std::to_string(k) + "/Mark");
  }
  // The user whose side a steal is shown from: the person in Training; nobody in Family, where
  // every steal is shown from the winner's side. The online screen sets its own seat.
  myPlayerIndex = isTraining ? 0 : -1;
  if (badgeName2) badgeName2->node()->SetActive(false);
}

// Compares the new holders with those of the last call, lists the differences in badgesChanged,
// starts the animation and returns how long the turn change has to wait for it.
float BadgeWindow::SetBadges(const std::array<int, 5>& newBadges) {
  badgesChanged.clear();
  bool reachedSomebody = false;
  // A badge that only goes back to nobody does not count as reaching a player. If badge 0 goes
  // from player 2 to -1 and nothing else changes, the new holders are saved, nothing is shown and
  // the result is 0.
  for (size_t k = 0; k < 5; ++k) reachedSomebody |= newBadges[k] != savedBadges[k] && newBadges[k] != -1;
  if (!reachedSomebody) {
    savedBadges = newBadges;
    return 0;
  }
  auto* gm = GameManager::instance();
  int current = gm ? gm->CurrentPlayerNumber() : -1;
  for (size_t k = 0; k < 5; ++k) {
    // Once some badge has reached a player, every difference is listed, also a badge that went to
    // nobody, so playerWinNum can be -1 in an entry.
    if (newBadges[k] == savedBadges[k]) continue;
    BadgeChange change{static_cast<int>(k), newBadges[k], -1, BadgeChangeState::FirstWin};
    if (savedBadges[k] != -1) {
      change.playerLoseNum = savedBadges[k];
      // Both states make the window show a steal; they differ in whose turn it is. A badge going
      // from player 1 to player 2 is Steal while player 2 is the current player and Lost while
      // player 0 is.
      change.changeState = newBadges[k] == current ? BadgeChangeState::Steal : BadgeChangeState::Lost;
    }
    badgesChanged.push_back(change);
  }
  bool steal = false, iSteal = true;
  for (const auto& c : badgesChanged) {
    if (c.changeState == BadgeChangeState::FirstWin) continue;
    steal = true;
    // Entries that get here have a real loser, so a myPlayerIndex of -1 matches none of them and
    // iSteal stays true.
    if (c.playerLoseNum == myPlayerIndex) iSteal = false;
  }
  SetupWindowAndShow(steal, iSteal);
  savedBadges = newBadges;
  // These sums must equal the waits in the two routines, or the next turn starts too early or too
  // late. With the default times a steal takes 2 + 3 × 1 = 5 seconds and a first win 2 + 2 × 1 =
  // 4.
  return steal ? waitingTimeFirst + 3 * waitingTimeSecond : waitingTimeFirst + 2 * waitingTimeSecond;
}

std::string BadgeWindow::PlayerName(int playerID) const { return playerID < 0 ? "" : GameCanvas::PlayerName(playerID); }

// Fills a frame with the player's picture, name and badges. For an ID that is not among the
// players, all the marks are off.
void BadgeWindow::SetFrame(Node* frame, ui::Image* avatar, const std::array<Node*, 5>& slots, int playerID) {
  if (!frame) return;
  if (avatar)
    if (auto* canvas = GameCanvas::instance()) canvas->ShowAvatar(avatar, playerID);
  if (Node* n = frame->Find("Name"))
    if (auto* t = n->GetComponent<ui::Text>()) t->text = PlayerName(playerID);
  PlayerScript* seat = nullptr;
  if (auto* gm = GameManager::instance())
    if (auto it = gm->AllPlayerScript().find(playerID); it != gm->AllPlayerScript().end()) seat = it->second;
  for (size_t k = 0; k < 5; ++k) {
    if (!slots[k]) continue;
    // A badge that has just changed hands starts hidden whatever myBadges says; the routine shows
    // or hides it afterwards through ShowChanged.
    bool changed = std::any_of(badgesChanged.begin(), badgesChanged.end(), [&](const BadgeChange& c) { return c.badgeNum == static_cast<int>(k); });
    slots[k]->SetActive(seat && seat->myBadges[k] && !changed);
  }
}

// Passing -1 as loserID or winnerID leaves that side out. The tests for >= 0 are needed because a
// first win has playerLoseNum -1, which would otherwise match a loserID of -1.
void BadgeWindow::ShowChanged(const std::array<Node*, 5>& slots, bool on, int loserID, int winnerID) {
  for (const auto& c : badgesChanged) {
    // Each frame moves only the badges its player gave up or received.
    bool mine = (loserID >= 0 && c.playerLoseNum == loserID) || (winnerID >= 0 && c.playerWinNum == winnerID);
    if (Node* mark = slots[static_cast<size_t>(c.badgeNum)]; mark && mine) mark->SetActive(on);
  }
}

namespace {
void SetHighlight(Node* frame, bool on) {
  if (!frame) return;
  if (Node* glow = frame->FindOrNull("Highlight")) glow->SetActive(on);
}
void Place(Node* frame, float x) {
  if (frame) frame->transform.rect.anchoredPosition.x = x;
}
}  // namespace

// Works from badgesChanged, which must be filled before the call; with an empty list nothing is
// shown. It sets colours, texts and frames, then starts the routine that plays the scene and
// closes the window.
void BadgeWindow::SetupWindowAndShow(bool steal, bool iSteal) {
  if (badgesChanged.empty()) return;
  const BadgeChange& first = badgesChanged.front();
  const auto k = static_cast<size_t>(first.badgeNum);
  if (badgeImage && k < badges.sprites.size()) badgeImage->sprite = badges.sprites[k];
  std::string name = k < badges.namesKeys.size() ? Tr(badges.namesKeys[k]) : "";
  if (badgeName) badgeName->text = name;
  if (badgeName2) badgeName2->text = name;
  // The losing colours and message appear only when the user's own badge was taken; a first win
  // always has the winning ones.
  bool winning = !steal || iSteal;
  if (auto* veil = GetComponent<ui::Image>()) veil->color = winning ? winColor : loseColor;
  if (lightRays) lightRays->SetActive(winning);
  if (messageText) messageText->text = Tr(winning ? "badge_got" : "badge_lost");
  // The panels are put back to the opening scene, because an animation stopped halfway may have
  // left the players' panel showing.
  if (badgesPanel) badgesPanel->SetActive(true);
  if (playersPanel) playersPanel->SetActive(false);
  Node* arrow = playersPanel ? playersPanel->FindOrNull("Arrow") : nullptr;
  // An earlier animation still waiting would otherwise go on to switch the marks and hide the
  // window in the middle of the new one.
  running_.Stop();
  if (steal) {
    // The steal shown is the first change that has a loser (a first win in the same recalculation
    // has nobody to take the badge from); in Training the user's own win comes first.
    const BadgeChange* shown = &first;
    for (const auto& c : badgesChanged)
      if (c.changeState != BadgeChangeState::FirstWin) {
        shown = &c;
        break;
      }
    if (isTraining || isOnline)
      for (const auto& c : badgesChanged)
        if (c.playerWinNum == myPlayerIndex) {
          shown = &c;
          break;
        }
    int fromID = shown->playerLoseNum, toID = shown->playerWinNum;
    // A missing ID is only logged; the animation still runs, and PlayerName gives an empty name
    // for it.
    if (fromID == -1 || toID == -1)
      Debug::Log("ID cannot be -1. pFromID: " + std::to_string(fromID) + ", pToID: " + std::to_string(toID));
    SetFrame(playerFrom, player1Image, pfBadges, fromID);
    SetFrame(playerTo, player2Image, ptBadges, toID);
    SetHighlight(playerFrom, !iSteal);
    SetHighlight(playerTo, iSteal);
    // The badge travels in the reading direction: to the left in Arabic.
    float side = LocalizationManager::InterfaceIsArabic() ? -1.0f : 1.0f;
    // In Arabic `side` is -1, so the loser stands at x = 400 and the winner at -400, and the arrow
    // is mirrored by an x scale of -1. Otherwise the loser is at -400 and the winner at 400.
    Place(playerFrom, -400 * side);
    Place(playerTo, 400 * side);
    if (arrow) {
      arrow->SetActive(true);
      arrow->transform.SetLocalScale(arrow->transform.LocalScale().WithX(side));
    }
    running_ = StartRoutine(StealAnimation(iSteal, fromID, toID));
  } else {
    // A first win uses only the playerTo frame. Its highlight and position are set again each
    // time, since an earlier steal may have switched the glow off and moved the frame to one side.
    SetFrame(playerTo, player2Image, ptBadges, first.playerWinNum);
    SetHighlight(playerTo, true);
    Place(playerTo, 0);
    if (arrow) arrow->SetActive(false);
    running_ = StartRoutine(FirstWinAnimation());
  }
  Show();
}

void BadgeWindow::Show() {
  Window::Show();
  // This second name sits directly under Panel, not in BadgesPanel, so the badge's name stays
  // readable after the routine has changed to the players' panel.
  if (badgeName2) badgeName2->node()->SetActive(true);
}

void BadgeWindow::Hide() {
  Window::Hide();
  if (badgeName2) badgeName2->node()->SetActive(false);
}

namespace {
// Voice profile 0 stands in when there is no game manager or the ID is not among the players.
int VoiceOf(int playerID) {
  auto* gm = GameManager::instance();
  if (!gm) return 0;
  auto it = gm->AllPlayerScript().find(playerID);
  return it == gm->AllPlayerScript().end() ? 0 : it->second->voiceProfile;
}
}  // namespace

// The badge is shown for waitingTimeFirst, then the winner's frame without it; after
// waitingTimeSecond the mark appears, and after another the window closes. With the defaults these
// steps fall at 2, 3 and 4 seconds.
Routine BadgeWindow::FirstWinAnimation() {
  int winner = badgesChanged.front().playerWinNum;
  if (auto* audio = AudioManager::instance()) {
    audio->PlaySFX(SFXType::BadgeJingle);
    audio->PlayVoice(VoiceOf(winner), VoiceType::Happy, 3.3f);
  }
  // The loser's frame stays off after this, so StealAnimation has to switch it on again.
  if (playerFrom) playerFrom->SetActive(false);
  ShowChanged(ptBadges, false, -1, winner);
  co_await Wait(waitingTimeFirst);
  if (badgesPanel) badgesPanel->SetActive(false);
  if (playersPanel) playersPanel->SetActive(true);
  co_await Wait(waitingTimeSecond);
  ShowChanged(ptBadges, true, -1, winner);
  co_await Wait(waitingTimeSecond);
  if (playersPanel) playersPanel->SetActive(false);
  Hide();
}

// After waitingTimeFirst the two frames appear, then the mark leaves the loser, reaches the
// winner, and the window closes, each one waitingTimeSecond after the step before. With the
// defaults that is at 2, 3, 4 and 5 seconds, so for one second neither frame has the badge.
Routine BadgeWindow::StealAnimation(bool iSteal, int fromID, int toID) {
  const BadgeChange first = badgesChanged.front();
  if (auto* audio = AudioManager::instance()) {
    if (iSteal) {
      audio->PlaySFX(SFXType::BadgeJingle);
      audio->PlayVoice(VoiceOf(first.playerWinNum), VoiceType::Happy, 3.3f);
    } else {
      audio->PlaySFX(SFXType::BadJingle);
      audio->PlayVoice(VoiceOf(first.playerLoseNum), VoiceType::Angry, 2.2f);
    }
  }
  if (playerFrom) playerFrom->SetActive(true);
  // SetFrame left the changed marks off in both frames, so the loser's must be switched on here
  // before they can be seen to go.
  ShowChanged(pfBadges, true, fromID, -1);
  ShowChanged(ptBadges, false, -1, toID);
  co_await Wait(waitingTimeFirst);
  if (badgesPanel) badgesPanel->SetActive(false);
  if (playersPanel) playersPanel->SetActive(true);
  // Replaces the general message from SetupWindowAndShow only now, when the frames of the players
  // it names come into view.
  if (messageText)
    messageText->text = iSteal ? Tr("badge_steal_from") + " " + PlayerName(fromID) + "!"
                               : Tr("badge_lost_to") + "\n" + PlayerName(toID);
  co_await Wait(waitingTimeSecond);
  ShowChanged(pfBadges, false, fromID, -1);
  co_await Wait(waitingTimeSecond);
  ShowChanged(ptBadges, true, -1, toID);
  co_await Wait(waitingTimeSecond);
  if (playersPanel) playersPanel->SetActive(false);
  Hide();
}

// --- template ---------------------------------------------------------------------------------

namespace {

void Pop(Node* n, float strength) { Animate(n, UiElementTweenType::Popup, strength, RepeatType::Once); }

// Builds one player's card. AfterAwake, SetFrame and SetHighlight look up "Avatar", "Name",
// "Highlight" and "Badges/Slot0/Mark" to "Badges/Slot4/Mark" by these names.
Node* PlayerFrame(Node* parent, const char* name) {
  Node* frame = ui::MakeRect(parent, name, {440, 560});
  // The glow is 60 units larger than the card each way, so it shows as a border of 30 units around
  // it.
  ui::MakePanel(frame, "Highlight", {500, 620}, {0, 0}, "frame_glow")->GetComponent<ui::Image>()->raycastTarget = false;
  ui::MakePanel(frame, "Card", {440, 560}, {0, 0}, "panel");
  ui::MakeImage(frame, "AvatarRing", "ring_frame", {260, 260}, {0, 110})->color = Color::FromHex("#F2C46B");
  ui::MakeImage(frame, "Avatar", "avatar_default", {210, 210}, {0, 110});
  ui::Text* label = ui::MakeText(frame, "Name", "", 46, {380, 70}, {0, -60});
  label->bold = true;
  label->wrap = false;
  label->enableAutoSizing = true;
  Node* slots = ui::MakeRect(frame, "Badges", {400, 90}, {0, -170});
  for (int k = 0; k < 5; ++k) {
    // The slots stand at x = -160, -80, 0, 80 and 160; being 74 wide, they leave gaps of 6.
    Node* slot = ui::MakeRect(slots, "Slot" + std::to_string(k), {74, 74}, {-160.0f + 80.0f * static_cast<float>(k), 0});
    slot->AddComponent<ui::Image>()->SetSprite("badge_slot");
    // The mark is a child of its slot, so hiding the mark leaves the empty slot in view.
    auto* mark = ui::MakeImage(slot, "Mark", "badge_" + std::to_string(k), {74, 74});
    Pop(mark->node(), 1.3f);
  }
  return frame;
}

std::unique_ptr<Node> BuildBadgeWindow() {
  auto window = NewWindowSurface("BadgeWindow", 0.8f);
  auto* w = window->AddComponent<BadgeWindow>();
  // Sprites and name keys are both indexed by badgeNum, so the two lists must keep the same order:
  // badge 2 has the picture "badge_2" and the name "badge_name_saver".
  for (int k = 0; k < 5; ++k) w->badges.sprites.push_back(Sprite{"badge_" + std::to_string(k), nullptr});
  w->badges.namesKeys = {"badge_name_planner", "badge_name_shopper", "badge_name_saver", "badge_name_giver",
                         "badge_name_investor"};
  w->winColor = {0.10f, 0.36f, 0.25f, 0.82f};
  w->loseColor = {0.20f, 0.22f, 0.33f, 0.86f};
  Node* panel = ui::MakeRect(window.get(), "Panel", {1920, 1080});
  ui::MakeImage(panel, "LightRays", "light_rays", {960, 960}, {0, 20})->raycastTarget = false;
  Node* badgesPanel = ui::MakeRect(panel, "BadgesPanel", {900, 800});
  auto* badge = ui::MakeImage(badgesPanel, "BadgeImage", "badge_0", {340, 340}, {0, 60});
  Pop(badge->node(), 1.4f);
  Node* ribbon = ui::MakeImage(badgesPanel, "Ribbon", "ribbon", {720, 150}, {0, -200})->node();
  ui::Text* bname = ui::MakeText(ribbon, "BadgeName", "", 50, {520, 80}, {0, 14}, ui::Palette::White);
  bname->bold = true;
  bname->wrap = false;
  bname->enableAutoSizing = true;
  Node* playersPanel = ui::MakeRect(panel, "PlayersPanel", {1400, 700});
  // Neither frame gets a position here; SetupWindowAndShow places them at each showing, side by
  // side or one in the middle.
  PlayerFrame(playersPanel, "PlayerFrom");
  PlayerFrame(playersPanel, "PlayerTo");
  ui::MakeImage(playersPanel, "Arrow", "badge_arrow", {240, 140}, {0, 20});
  // Hidden until the routine has shown the badge alone for waitingTimeFirst.
  playersPanel->SetActive(false);
  ui::Text* message = ui::MakeText(panel, "MessageText", "", 58, {1400, 150}, {0, 400}, ui::Palette::White);
  message->bold = true;
  message->enableAutoSizing = true;
  ui::Text* name2 = ui::MakeText(panel, "BadgeName2", "", 40, {900, 70}, {0, -400}, ui::Palette::Sun);
  name2->bold = true;
  return window;
}

// Hands over the builder function itself, not a finished window, under the name kTemplate.
const TemplateRegistration kBadgeWindow(BadgeWindow::kTemplate, BuildBadgeWindow);

}  // namespace

}  // namespace coinpath
