// The match screen: the window flow of each turn, the rings in ranking order, the wheel, the money
// panel, the hold-money popup, the bankruptcy route and leaving the match.
#include "match/GameCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "avatar/CharacterPartSet.h"
#include "avatar/CharacterSet.h"
#include "events/BuyWindow.h"
#include "events/EventWindowKit.h"
#include "events/OnboardingInGameWindow.h"
#include "events/PlayerMoneyWindow.h"
#include "events/PopupWindow.h"
#include "events/PurchasePlanWindow.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "match/GameCamera.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ScoreManager.h"
#include "match/WheelWindow.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {

// Looks up a component on a child by path. A null start, a missing child and an absent component
// all give null, so FindParts can chain lookups and leave the null test to the place where each
// part is used.
template <class T>
T* ComponentAt(Node* from, const char* path) {
  Node* n = from ? from->Find(path) : nullptr;
  return n ? n->GetComponent<T>() : nullptr;
}

constexpr int kKeyD = 'd';

}  // namespace

GameCanvas* GameCanvas::instance() { return InstanceOf<GameCanvas>(); }

// The newest canvas takes over: an older one found through instance() is destroyed before this one
// registers with the App. The play mode is read once, here; without a GameManager both flags stay
// false, so the canvas behaves as in an ordinary off-line match.
void GameCanvas::Awake() {
  if (GameCanvas* older = instance(); older && older != this) Destroy(older);
  App::Current().Set(this);
  if (auto* gm = GameManager::instance()) {
    isTraining = gm->playMode == PlayMode::Training;
    isOnline = gm->playMode == PlayMode::Online;
  }
  // Comes last so that an override of this hook finds the mode flags already set.
  AfterAwake();
}

void GameCanvas::OnEnable() {
  // The returned id is kept because OnDisable needs it to remove this very listener; the lambda
  // holds `this` and must not stay registered beyond that.
  keyListener_ = ui::EventSystem::Get().onKeyDown.AddListener([this](int key) {
    if (key == kKeyD) ToggleScoreBackgrounds();
  });
}

void GameCanvas::OnDisable() { ui::EventSystem::Get().onKeyDown.RemoveListener(keyListener_); }

void GameCanvas::OnDestroy() { App::Current().Clear(this); }

// The parts are found before isInitialized is set, because PurchasePlanRoutine waits for that flag
// and then uses hudWindow. The AfterStart hook comes last, when parts, flag and winning score are
// in place.
void GameCanvas::Start() {
  FindParts();
  isInitialized = true;
  if (isTraining) winningScore = SaveLoad::gameData().winningScore;
  if (hasScreen_) StartRoutine(FadeCover(false));
  if (zemoLogo) {
    const Edition* edition = App::Current().Get<Edition>();
    zemoLogo->SetActive(edition && edition->IsZEMO());
  }
  AfterStart();
}

// Fills the pointers to the screen's parts. The "HUD" child decides whether there is a screen at
// all; without it everything stays null, which is why the other methods test each part before
// using it.
void GameCanvas::FindParts() {
  Node* hud = node()->FindOrNull("HUD");
  hasScreen_ = hud != nullptr;
  if (!hasScreen_) return;  // a headless match: no pictures to find
  hudWindow = hud->GetComponent<Window>();
  if (hudWindow) hudWindow->startedShowing = true;  // the HUD starts on screen
  zemoLogo = hud->Find("ZEMO Logo");
  auto* gm = GameManager::instance();
  if (Node* rings = hud->Find("PlayersRings")) {
    // Here a child's index is still its seat number. PlaceRings later reorders the rings by rank,
    // so they have to be stored by seat now, and later code must go through playerRings or RingOf,
    // not through the child index.
    for (size_t k = 0; k < playerRings.size(); ++k) {
      Node* ring = rings->Child(k);
      playerRings[k] = ring;
      if (!ring) continue;
      playerNameText[k] = ComponentAt<ui::Text>(ring, "Name");
      playerBadgeMarks[k].clear();
      // A seat the manager does not list has its ring switched off, and its money, hold-money and
      // badge entries stay empty.
      bool takesPart = gm && gm->AllPlayerScript().count(static_cast<int>(k));
      ring->SetActive(takesPart);
      if (!takesPart) continue;
      if (Node* glow = ring->Find("Highlight")) glow->SetActive(isTraining && k == 0);
      ShowAvatar(ComponentAt<ui::Image>(ring, "Avatar"), static_cast<int>(k));
      // A slot without a "Mark" still adds a null entry, so that an index in this list remains the
      // badge's index; RecalculateScore compares the two by position.
      if (Node* badges = ring->Find("Badges"))
        for (size_t slot = 0; slot < badges->ChildCount(); ++slot) playerBadgeMarks[k].push_back(badges->Child(slot)->FindOrNull("Mark"));
      playerTotalMoneyText[k] = ComponentAt<ui::Text>(ring, "Mask/MoneyBG/TotalMoneyText");
      playerHoldMoneyText[k] = ComponentAt<ui::Text>(ring, "HoldMoney/HoldMoneyText");
      playerHoldMoneyBar[k] = ring->Find("HoldMoney/Bar");
      if (Node* hold = ring->Find("HoldMoney")) hold->SetActive(false);
    }
  }
  wheelWindow = ComponentAt<WheelWindow>(node(), "Wheel");
  moneyWindow = ComponentAt<PlayerMoneyWindow>(node(), "PlayerMoney");
  if (moneyWindow) moneyWindow->startedShowing = true;
  popupWindow = ComponentAt<PopupWindow>(node(), "PopupWindow");
  surrenderWindow = ComponentAt<Window>(node(), "SurrenderWindow");
  badgeWindow = ComponentAt<BadgeWindow>(node(), "BadgeWindow");
  personalCanvas = node()->Find("PersonalCanvas");
  splashScreen = node()->Find("SceneSplash");
  settingsButton = node()->Find("SettingsButton");
  if (auto* button = settingsButton ? settingsButton->GetComponent<ui::Button>() : nullptr)
    button->onClick.AddListener([this] { ShowSettingsWindow(surrenderWindow); });
  canvasGroup = GetComponent<ui::CanvasGroup>();
  // Has to follow the ring loop, which fills the labels written here.
  RefreshRingNames();
}

void GameCanvas::RefreshRingNames() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  LocalizationManager* texts = LocalizationManager::instance();
  for (auto& [id, seat] : gm->AllPlayerScript()) {
    // There are four ring slots, so an id outside 0 to 3 has no label and would index past the
    // arrays.
    if (id < 0 || id >= 4) continue;
    ui::Text* label = playerNameText[static_cast<size_t>(id)];
    if (!label) continue;
    std::optional<RingName>& last = ringNames_[static_cast<size_t>(id)];
    // Without a texts manager the language is read from the preferences: always made again.
    if (texts && last && last->seatName == seat->playerName && last->table == texts->TableVersion() &&
        last->language == texts->currentLanguage && last->ready == texts->isReady && label->text == last->shown)
      continue;
    eventkit::Write(label, PlayerName(id));
    // The text is read back from the label after the write instead of being taken from PlayerName,
    // so the next comparison is with what the label really holds. Without a texts manager the
    // record is dropped, which forces a new write next time.
    if (texts) last = RingName{seat->playerName, texts->TableVersion(), texts->currentLanguage, texts->isReady, label->text};
    else last.reset();
  }
}

std::string GameCanvas::PlayerName(int playerID) {
  std::string name;
  if (auto* gm = GameManager::instance())
    if (auto it = gm->AllPlayerScript().find(playerID); it != gm->AllPlayerScript().end()) name = it->second->playerName;
  return SeatDisplayName(name, playerID);
}

// Reads the saved snapshot off-line only; online every seat gets the default here. The default has
// a null image, and ShowAvatar relies on that to tell a saved picture from none. An id outside 0
// to 3 gets the default without touching the cache.
Sprite GameCanvas::Avatar(int playerID) {
  if (playerID < 0 || playerID > 3) return Sprite{"avatar_default", nullptr};
  auto& cached = avatars_[static_cast<size_t>(playerID)];
  // The default is cached as well, so a seat without a snapshot does not go back to the save data
  // on each call.
  if (!cached) {
    auto saved = isOnline ? std::nullopt : SaveLoad::GetPlayerSprite(playerID);
    if (saved && saved->image) saved->image = std::make_shared<const Image>(Images::RoundCrop(*saved->image));  // round frames
    cached = saved ? *saved : Sprite{"avatar_default", nullptr};
  }
  return *cached;
}

// Chooses between three cases: a saved picture is shown in the slot's image; a known seat without
// one gets a drawn character; an id with no seat falls back to the default sprite. It may be
// called again for the same slot, so each branch also undoes what the other left visible.
void GameCanvas::ShowAvatar(ui::Image* slot, int playerID) {
  if (!slot) return;
  Sprite picture = Avatar(playerID);
  PlayerScript* seat = nullptr;
  if (auto* gm = GameManager::instance())
    if (auto it = gm->AllPlayerScript().find(playerID); it != gm->AllPlayerScript().end()) seat = it->second;
  Node* drawn = slot->node()->FindOrNull("Character");
  const bool saved = picture.image != nullptr;
  slot->sprite = picture;
  // The flat image is switched off when a character is drawn, otherwise the default face would
  // show together with it.
  slot->SetEnabled(saved || !seat);
  if (saved || !seat) {
    if (drawn) drawn->SetActive(false);
    return;
  }
  // A character made by an earlier call is found by its name "Character" and used again; a new one
  // is built only the first time, at the slot's width.
  CharacterSet* character = drawn ? drawn->GetComponent<CharacterSet>()
                                  : MakeScreenCharacter(slot->node(), "Character", slot->node()->transform.rect.sizeDelta.x);
  character->node()->SetActive(true);
  // The parts give up pointer hits so that the drawn face does not take taps meant for what it
  // lies on.
  for (CharacterPartSet* part : character->Parts())
    if (part && part->image) part->image->raycastTarget = false;
  character->SetCharacter(seat->MySprite(), seat->MyColor());
}

Node* GameCanvas::RingOf(int playerID) const {
  return playerID >= 0 && playerID < 4 ? playerRings[static_cast<size_t>(playerID)] : nullptr;
}

// Each ring flips its own state, so rings whose backgrounds differ go on differing.
void GameCanvas::ToggleScoreBackgrounds() {
  for (Node* ring : playerRings)
    if (Node* bg = ring ? ring->FindOrNull("Mask/MoneyBG") : nullptr) bg->SetActive(!bg->ActiveSelf());
}

// --- the plan phase and the wheel ---------------------------------------------------------------

void GameCanvas::ShowPurchasePlan() {
  if (hasScreen_) StartRoutine(PurchasePlanRoutine());
}

// Runs the opening of the plan phase in steps: wait for Start, find or build the window, wait
// until it is ready, wait for a current player, then show it. Things can change during each wait,
// so the state is looked at again before it is used.
Routine GameCanvas::PurchasePlanRoutine() {
  co_await Until([this] { return isInitialized; });
  Node* planNode = node()->FindOrNull("PurchasePlanWindow");
  if (!planNode)
    if (auto built = Templates::Build(PurchasePlanWindow::kTemplate)) planNode = node()->AddChild(std::move(built));
  // Held weakly because the window may be destroyed during the waits below; the `!plan` test then
  // ends the next wait instead of leaving it hanging.
  Weak<BuyWindow> plan = planNode ? planNode->GetComponent<BuyWindow>() : nullptr;
  if (plan) co_await Until([&plan] { return !plan || (plan->IsInitialized() && plan->Ready()); });
  co_await Until([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript(); });
  co_await Wait(0.2);
  auto* gm = GameManager::instance();
  if (!gm) co_return;
  PlaySFX(SFXType::ChangePart);
  PlayerScript* first = gm->CurrentPlayerScript();
  if (first && (first->IsMyTurn() || first->IsFlipping())) {
    if (plan) Destroy(plan->node());  // the turns have begun already
    co_return;
  }
  // With no window nobody could confirm a plan, so the phase is reported as finished here and the
  // match goes on to its turns.
  if (!plan) {
    Debug::Log("No purchase plan window: the turns begin");
    gm->FinishedPurchasePlan();
    co_return;
  }
  if (hudWindow) hudWindow->Hide();
  plan->Show();
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->PurchasePlanShow();
}

// The wheel and the money panel take turns on screen: showing one hides the other.
void GameCanvas::ShowWheel(bool show) {
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  // Stands before the wheelWindow test so that the score's colour is reset even in a match without
  // a wheel.
  if (!show && seat && seat->Score()) seat->Score()->ResetColor();
  if (!wheelWindow) return;
  if (show) {
    // On a computer player's turn the canvas takes no input and the dial is half transparent. Both
    // are set again at each showing and not when the wheel is hidden, so the next showing decides
    // them anew.
    bool bot = seat && seat->isBot;
    if (canvasGroup) canvasGroup->interactable = !bot;
    if (auto* dial = wheelWindow->wheel ? wheelWindow->wheel->GetComponent<ui::Image>() : nullptr)
      dial->color = bot ? halfTransparent : Color{1, 1, 1, 1};
    wheelWindow->SetPlayerName(seat ? PlayerName(seat->PlayerID()) : "");
    PlaySFX(SFXType::ChangePart);
    if (moneyWindow) moneyWindow->Hide();
    wheelWindow->Show();
  } else {
    wheelWindow->Hide();
    if (moneyWindow) moneyWindow->Show();
  }
}

void GameCanvas::ClickWheel() {
  if (!wheelWindow || wheelWindow->IsSpinning()) return;
  // 720° is two full turns, so the draw adds 1° to 359° to them: 900° means two turns and a half.
  // The wheel therefore does not stop exactly where it started.
  wheelRotAmount = Random::Range(721.0f, 1079.0f);
  wheelWindow->StartRoutine(wheelWindow->RotateWheel(wheelRotAmount));
}

void GameCanvas::ShowAdviceWindow() {
  if (adviceShown) return;
  adviceShown = true;
  ShowWindow(std::string("AdviceWindow"));
}

void GameCanvas::ShowConfidenceWindow() {
  if (confidenceShown) return;
  confidenceShown = true;
  Node* n = node()->FindOrNull("ConfidenceWindow");
  // Only a match with a screen builds the window; a headless one uses it only if the child is
  // already there.
  if (!n && hasScreen_) {
    // The question joins the screen the first time it is asked.
    if (auto built = Templates::Build(std::string(kWindowFolder) + "ConfidenceWindow")) n = node()->AddChild(std::move(built));
  }
  if (auto* window = n ? n->GetComponent<Window>() : nullptr) StartRoutine(ShowLater(window));
}

Routine GameCanvas::ShowLater(Weak<Window> window) {
  co_await NextFrame();  // a window added this frame has come alive by the next one
  if (window) window->Show();
}

void GameCanvas::SetDemo(float wheelAngle) {
  if (!wheelWindow) wheelWindow = ComponentAt<WheelWindow>(node(), "Wheel");  // asked before Start
  if (wheelWindow) wheelWindow->SetDemo(wheelAngle);
}

// --- the window flow ----------------------------------------------------------------------------

std::string GameCanvas::CellName(CellType type) {
  // These names are also the template names under kWindowFolder. If only one side is renamed,
  // ShowWindow(CellType) finds no template and ends the turn without opening anything. None gives
  // an empty name, with the same result.
  switch (type) {
    case CellType::Buy: return "BuyWindow";
    case CellType::Cell150: return "FreeMoney150Window";
    case CellType::Cell200: return "FreeMoney200Window";
    case CellType::Charity: return "CharityWindow";
    case CellType::Challenge: return "ChallengeWindow";
    case CellType::Chance: return "ChanceWindow";
    case CellType::BillsProfits: return "BillsProfitsWindow";
    case CellType::Bridge: return "BridgeWindow";
    case CellType::Finish: return "FinishWindow";
    case CellType::None: break;
  }
  return "";
}

void GameCanvas::ShowWindow(CellType type) {
  auto* gm = GameManager::instance();
  // While others are still playing, a player reaching Finish only hears the jingle and the turn
  // ends. Like the missing-template case below, this path opens no window that could end the turn
  // later, so it must call TurnFinished itself.
  if (type == CellType::Finish && gm && !gm->AllPlayersFinished()) {
    PlaySFX(SFXType::GoodJingle);
    gm->TurnFinished();
    return;
  }
  const std::string name = CellName(type);
  if (name.empty() || !Templates::Exists(kWindowFolder + name)) {
    // A square's window is one template registered under its name; a square whose window is not
    // part of the game yet ends the turn here.
    Debug::Log("No " + (name.empty() ? std::string("window") : name) + " yet: the turn ends");
    if (gm) gm->TurnFinished();
    return;
  }
  if (isTraining && type != CellType::Bridge)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->CheckOnboarding(type);
  ShowWindow(name);
}

void GameCanvas::ShowWindow(const std::string& name) { StartRoutine(WindowRoutine(name)); }

void GameCanvas::ShowBuyWindowWithDiscout(DiscountType type, int amount) {
  // The discount is started through `prepare`, so it begins before the window is shown. The cast
  // is needed because WindowRoutine knows its windows only as Window.
  StartRoutine(WindowRoutine("BuyWindow", [type, amount](Window& window) {
    if (auto* buy = dynamic_cast<BuyWindow*>(&window)) buy->StartRoutine(buy->SetDiscount(type, amount));
  }));
}

// Takes a kept window or builds one, registers it, prepares it and shows it after a pause. `name`
// is passed by value because the routine outlives the call that started it, and a reference to the
// caller's string could dangle after the wait.
Routine GameCanvas::WindowRoutine(std::string name, std::function<void(Window&)> prepare) {
  // Closing the wheel through ShowWheel also resets the score colour and brings the money panel
  // back.
  if (wheelWindow && wheelWindow->IsCanvasEnabled()) ShowWheel(false);
  if (auto* audio = AudioManager::instance()) audio->TurnDownMusic();
  Node* parent = name == "AdviceWindow" && personalCanvas ? personalCanvas : node();
  // The parent is chosen first because a kept window is matched by parent as well as by name.
  Node* created = TakeKeptWindow(name, parent);
  if (!created) created = Templates::Instantiate(kWindowFolder + name, parent);
  if (!created) co_return;
  Weak<Window> window = created->GetComponent<Window>();
  // Only a root window becomes the current one, which HideWindowRoutine closes, and joins the list
  // that NextPlayer sweeps.
  if (window && window->IsRoot()) {
    currentWindowObject = created;
    instantiatedWindows.push_back(window);
  }
  if (window && prepare) prepare(*window.get());
  co_await Wait(0.2);
  // The window may have been destroyed during the pause; the HUD and the settings button are then
  // left as they are.
  if (!window) co_return;
  if (hudWindow) hudWindow->Hide();
  if (settingsButton) settingsButton->SetActive(false);
  window->Show();
}

void GameCanvas::HideWindow(CellType, bool finishTurn) { StartRoutine(HideWindowRoutine(finishTurn)); }

// Closes the current window, brings the HUD, settings button and music back and, if asked, ends
// the turn. PutAway is not awaited, so off-line the turn ends at once while the closed window
// still exists for another second.
Routine GameCanvas::HideWindowRoutine(bool finishTurn) {
  auto* gm = GameManager::instance();
  if (gm && gm->AllPlayersFinished()) co_return;  // the finish window stays
  if (Node* current = currentWindowObject.get()) {
    Window* closing = current->GetComponent<Window>();
    // The closing window must leave the list, because NextPlayer destroys whatever it finds there
    // and this window may be kept for reuse. Entries whose window is already gone are dropped too.
    std::erase_if(instantiatedWindows, [&](const Weak<Window>& w) { return !w || w.get() == closing; });
    if (closing) closing->Hide();
    if (hudWindow) hudWindow->Show();
    if (settingsButton) settingsButton->SetActive(true);
    // A bankruptcy window open beside the current one is closed with it and always destroyed. When
    // it is itself the current window it takes the ordinary way through PutAway.
    if (Window* bankruptcy = bankruptcyWindow.get(); bankruptcy && bankruptcy != closing) {
      bankruptcy->Hide();
      Destroy(bankruptcy->node(), 1.0f);
      bankruptcyWindow = {};
    }
    if (isTraining)
      if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->HideIfShown();
    PutAway(current, closing);
    currentWindowObject = {};
    if (isOnline) co_await Wait(0.5);
    if (auto* audio = AudioManager::instance()) audio->TurnUpMusic();
  }
  // Outside the block above, so the turn ends even when there was no window to close. The manager
  // is fetched again because the online wait may have passed since the first look.
  if (finishTurn)
    if (auto* manager = GameManager::instance()) manager->TurnFinished();
}

void GameCanvas::PutAway(Node* window, Window* root) {
  // Online, the relay's slots follow a window's life, so there every window goes.
  if (isOnline || !root || root->isOnline || !root->Reusable()) {
    Destroy(window, 1.0f);
    return;
  }
  StartRoutine(KeepLater(window));
}

// Adds a closed window to the kept list one second after closing, unless it was destroyed in the
// meantime.
Routine GameCanvas::KeepLater(Weak<Node> window) {
  co_await Wait(1.0);
  if (!window || window->IsDestroying()) co_return;
  std::erase_if(keptWindows_, [](const Weak<Node>& kept) { return !kept; });
  // Two windows of one name can arrive here. If a window closes at 0 s and its square is reached
  // again at 0.5 s, the first is not in the list yet, so a second is built. Whichever arrives
  // while the other is listed is destroyed, which holds the list to one of each name.
  const bool haveOne = std::any_of(keptWindows_.begin(), keptWindows_.end(),
                                   [&](const Weak<Node>& kept) { return kept->Name() == window->Name(); });
  if (haveOne) {
    Destroy(window.get());
    co_return;
  }
  window->Keep();
  keptWindows_.push_back(window);
}

// Looks for a kept window with the same name and parent, skipping those that are gone or going.
Node* GameCanvas::TakeKeptWindow(const std::string& name, Node* parent) {
  for (auto it = keptWindows_.begin(); it != keptWindows_.end(); ++it) {
    Node* kept = it->get();
    if (!kept || kept->IsDestroying() || kept->Name() != name || kept->Parent() != parent) continue;
    // A window in use must not stay in the list, or it could be handed out twice. The erase
    // invalidates the iterator, so the loop has to be left right after it.
    keptWindows_.erase(it);
    kept->SetAsLastSibling();  // where a new window would be put
    kept->Reuse();
    return kept;
  }
  return nullptr;
}

void GameCanvas::SetCurrentWindow(Node* window) { currentWindowObject = window; }
void GameCanvas::SetBankruptcyWindow(Window* window) { bankruptcyWindow = window; }

// --- rings and ranking --------------------------------------------------------------------------

std::vector<Winner> GameCanvas::RankWinners(std::vector<Winner> winners) {
  // Badges come first and score only breaks ties: 2 badges with 500 rank above 1 badge with 9000.
  // The sort must be stable for fully equal players to keep their order.
  std::stable_sort(winners.begin(), winners.end(), [](const Winner& a, const Winner& b) {
    if (a.totalBadges != b.totalBadges) return a.totalBadges > b.totalBadges;
    return a.totalScore > b.totalScore;
  });
  return winners;
}

std::vector<Winner> GameCanvas::CurrentRanking(const std::map<int, int>& totals) const {
  std::vector<Winner> winners;
  winners.reserve(totals.size());
  auto* scores = ScoreManager::instance();
  // The map runs through ids in ascending order, so after the stable sort the lower seat number
  // stands first among equals. A seat with no badge entry keeps the default count of Winner.
  for (auto [id, total] : totals) {
    Winner w;
    w.playerID = id;
    w.totalScore = total;
    if (scores)
      if (auto it = scores->PlayersTotalBadges().find(id); it != scores->PlayersTotalBadges().end()) w.totalBadges = it->second;
    winners.push_back(w);
  }
  return RankWinners(std::move(winners));
}

void GameCanvas::PlaceRings(const std::vector<Winner>& ranked, const std::map<int, int>& totals) {
  // Ranks are placed from the first upwards, so a later move does not disturb the places already
  // set. With rings 0, 1, 2, 3 and ranking 2, 0, 1 the order becomes 2, 0, 1, and ring 3, which is
  // not ranked, ends up last.
  for (size_t i = 0; i < ranked.size(); ++i) {
    int id = ranked[i].playerID;
    if (Node* ring = RingOf(id)) ring->SetSiblingIndex(static_cast<int>(i));
  }
  for (auto [id, total] : totals)
    if (id >= 0 && id < 4) eventkit::Write(playerTotalMoneyText[static_cast<size_t>(id)], LocalizeNumbers::LocalizeNumber(total));
  RefreshRingNames();
}

void GameCanvas::NextPlayer() {
  if (auto* gm = GameManager::instance()) {
    auto totals = gm->TotalScoresInOrder();
    PlaceRings(CurrentRanking(totals), totals);
  }
  // Sweeps up windows that were not closed through HideWindow. Kept windows are not affected,
  // since HideWindowRoutine takes them off this list before they are put away.
  for (auto& listed : instantiatedWindows) {
    Window* window = listed.get();
    if (!window) {
      Debug::Log("instantiatedWindows doesn't exist. Cannot hide & destroy");
      continue;
    }
    window->Hide();
    Destroy(window->node(), 0.5f);
  }
  instantiatedWindows.clear();
}

float GameCanvas::RecalculateScore() {
  auto* gm = GameManager::instance();
  if (!gm) return 0;
  auto totals = gm->TotalScoresInOrder();
  // holders[k] is the seat that holds badge k. With holders 2, 0 the first mark is lit on seat 2's
  // ring and the second on seat 0's, and the same marks are off on the other rings.
  auto holders = gm->Badges();
  PlaceRings(CurrentRanking(totals), totals);
  // A seat's badge marks show the badges it holds now; a mark that stays on is not switched off first.
  for (size_t seat = 0; seat < playerBadgeMarks.size(); ++seat)
    for (size_t k = 0; k < playerBadgeMarks[seat].size(); ++k)
      if (Node* mark = playerBadgeMarks[seat][k]) mark->SetActive(k < holders.size() && holders[k] == static_cast<int>(seat));
  // Without a badge window there is no animation, so the result is 0 seconds.
  return badgeWindow ? badgeWindow->SetBadges(holders) : 0;
}

// --- hold money ---------------------------------------------------------------------------------

void GameCanvas::ShowHoldMoney(int playerID, int amount) {
  if (playerID < 0 || playerID > 3) return;
  // The markers are cleared first so that a new hold does not start with those lit during an
  // earlier one.
  if (Node* bar = playerHoldMoneyBar[static_cast<size_t>(playerID)])
    for (size_t i = 0; i < bar->ChildCount(); ++i)
      if (Node* on = bar->Child(i)->FindOrNull("On")) on->SetActive(false);
  eventkit::Write(playerHoldMoneyText[static_cast<size_t>(playerID)], LocalizeNumbers::LocalizeNumber(amount));
  if (Node* ring = RingOf(playerID))
    if (Node* hold = ring->FindOrNull("HoldMoney")) hold->SetActive(true);
}

// Turns count from 1 and the bar's children from 0, so turn 3 lights child 2. Markers lit before
// stay on, and the bar fills up until ShowHoldMoney clears it.
void GameCanvas::HoldMoneyTurn(int playerID, int turn) {
  if (playerID < 0 || playerID > 3 || turn < 1) return;
  Node* bar = playerHoldMoneyBar[static_cast<size_t>(playerID)];
  if (Node* marker = bar ? bar->Child(static_cast<size_t>(turn - 1)) : nullptr)
    if (Node* on = marker->FindOrNull("On")) on->SetActive(true);
}

void GameCanvas::HideHoldMoney(int playerID) {
  if (Node* ring = RingOf(playerID))
    if (Node* hold = ring->FindOrNull("HoldMoney")) hold->SetActive(false);
}

void GameCanvas::ShowPopup(const std::string& name) {
  if (name != "HoldMoneyReward") return;
  if (!popupWindow) {
    // Without the popup (a headless match) the reward is still paid.
    auto* gm = GameManager::instance();
    if (PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr) {
      seat->HoldMoneyFinished();
      HideHoldMoney(seat->PlayerID());
    }
    return;
  }
  // The content is set now, and ShowPopupLater shows it 0.1 s later.
  popupWindow->SetHoldMoneyReward();
  StartRoutine(ShowPopupLater());
}

Routine GameCanvas::ShowPopupLater() {
  co_await Wait(0.1);
  if (popupWindow) popupWindow->Show();
}

void GameCanvas::UpdateMoneyWindow() {
  if (moneyWindow) moneyWindow->UpdateMoney();
}

// --- bankruptcy, settings and leaving -----------------------------------------------------------

void GameCanvas::Bankrupted(Window*, int amount, std::function<void(bool)> after, AccountType accountType) {
  PlaySFX(SFXType::BadJingle);
  // Stored for BackToBankruptcy, which passes the outcome on once it is known; it has to be in
  // place before the window opens.
  AfterBankruptcy = std::move(after);
  // The amount may come with either sign, and the price is kept positive for the sum below.
  bankruptcyItemPrice = std::abs(amount);
  auto* gm = GameManager::instance();
  int cash = gm ? gm->GetPlayerCash() : 0, savings = gm ? gm->GetPlayerSavings() : 0;
  // What would remain after paying from wallet and savings together; a negative value is the
  // shortfall. With 300 in cash, 200 in savings and an amount of -800 the price is 800 and the
  // result -300.
  bankruptcyAmount = cash + savings - bankruptcyItemPrice;
  ShowWindow(std::string("BankruptcyWindow"));
  decisionTime = static_cast<float>(Time::time());
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  // Only a human player's own turn is logged, neither a computer player's nor another player's.
  if (gm && gm->IsMyTurn() && seat && !seat->isBot)
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(seat->PlayerID(), "Bankruptcy", bankruptcyItemPrice, accountType, 0, -1,
                      "Wallet: " + std::to_string(cash), ", Savings: " + std::to_string(savings));
}

void GameCanvas::BackToBankruptcy(bool escapedBankruptcy) {
  Debug::Log(std::string("BackToBankruptcy() escapedBankruptcy: ") + (escapedBankruptcy ? "True" : "False"));
  auto* gm = GameManager::instance();
  // The outcome is passed on only during this player's own turn, and only if Bankrupted has stored
  // a callback.
  if (gm && gm->IsMyTurn() && AfterBankruptcy) AfterBankruptcy(escapedBankruptcy);
}

void GameCanvas::ShowSettingsWindow(Window* settingsWindow) {
  if (!settingsWindow) return;
  // The board must not be dragged while the settings are open: a false canMove makes
  // GameCamera::DragAllowed() false. Closing them lifts only this condition; the camera's
  // isFollowing and interactable still have their say.
  auto* camera = GameCamera::instance();
  if (settingsWindow->IsCanvasEnabled() && settingsWindow->startedShowing) {
    PlaySFX(SFXType::ClickBack);
    settingsWindow->Hide();
    if (settingsButton) settingsButton->SetActive(true);
    if (camera) camera->SetCanMove(true);
  } else {
    PlaySFX(SFXType::Click);
    settingsWindow->Show();
    if (settingsButton) settingsButton->SetActive(false);
    if (camera) camera->SetCanMove(false);
  }
}

void GameCanvas::BackToMainMenu(bool) {
  // A second request while leaving would start another fade and another scene load, so only the
  // first one counts.
  if (leaving_) return;
  leaving_ = true;
  StartRoutine(LeaveMatch());
}

// Fades the cover in or out over half a second; without a splash screen it ends at once.
Routine GameCanvas::FadeCover(bool in) {
  if (!splashScreen) co_return;
  auto* canvas = splashScreen->GetComponent<ui::Canvas>();
  auto* group = splashScreen->GetComponent<ui::CanvasGroup>();
  // As the last sibling the cover is drawn over everything else on the canvas.
  if (in) splashScreen->SetAsLastSibling();
  if (canvas) canvas->SetEnabled(true);
  constexpr float kFade = 0.5f;
  // Goes by frame time, not by a number of frames: 0.25 s into the fade alpha is 0.5 in either
  // direction.
  for (float t = 0; t < kFade; t += Time::deltaTime()) {
    if (group) group->alpha = in ? t / kFade : 1 - t / kFade;
    co_await NextFrame();
  }
  // The last step of the loop stops short of the end value, so it is set exactly here.
  if (group) group->alpha = in ? 1.0f : 0.0f;
  // Once faded out the canvas is switched off as well; after fading in it must stay on to hide the
  // scene change.
  if (canvas && !in) canvas->SetEnabled(false);
}

// The fade is started but not awaited. It takes 0.5 s of the 1 s wait, so the screen has been
// fully covered for about half a second when the main menu loads.
Routine GameCanvas::LeaveMatch() {
  // A match whose gameFinished flag is set was played to its end and does not count as abandoned.
  if (!gameFinished) FirebaseManager::LogEvent("game_abandon");
  StartRoutine(FadeCover(true));
  co_await Wait(1.0);
  if (Screens::Exists(SaveLoad::MainSceneName)) {
    SceneManager::LoadScene(SaveLoad::MainSceneName);
  } else {
    Debug::LogWarning("The main menu is not part of this build yet: the game closes");
    App::Current().Quit();
  }
}

}  // namespace coinpath
