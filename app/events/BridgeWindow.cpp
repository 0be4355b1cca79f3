// The bridge: the direction, the fee and its shortfall or bankruptcy, the walk, and the template.
#include "events/EventWindowKit.h"
#include "events/BridgeWindow.h"

#include "bots/BotScript.h"
#include "events/PayOptionWindow.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

using eventkit::At;
using eventkit::Now;
using eventkit::PlaySFX;

// The paths here must match the node names BuildBridgeWindow gives its parts; renaming a node
// there breaks the lookup without a compile error. The button handlers are added once here, so a
// reused window needs no new ones.
void BridgeWindow::AfterAwake() {
  Node* n = node();
  bridgeText = At<ui::Text>(n, "Panel/BridgeText");
  extraText = At<ui::Text>(n, "Panel/ExtraText");
  feeText = At<ui::Text>(n, "Panel/Fee/Text");
  forwardButton = At<ui::Button>(n, "Panel/ForwardButton");
  backwardButton = At<ui::Button>(n, "Panel/BackwardButton");
  payOptionWindow = At<PayOptionWindow>(n, "PayOptionWindow");
  noEnoughMoneyWindow = At<Window>(n, "NoEnoughMoneyWindow");
  if (forwardButton) forwardButton->onClick.AddListener([this] { DirectionForward(true); });
  if (backwardButton) backwardButton->onClick.AddListener([this] { DirectionForward(false); });
  // Kept before SetWindow first writes over it, so that OnReuse can put the built text back as the
  // fallback for a missing key.
  if (bridgeText) mainTextAsBuilt_ = bridgeText->text;
}

void BridgeWindow::OnReuse() {
  Window::OnReuse();
  // The rest of what a visit sets, the texts, the backward button and the money, Show sets again.
  moveForward = true;
  // ReturnFromBankruptcy lowers this with each instalment, so without the reset the next visitor
  // would owe only what the last one had left.
  noCarCost = kFee;
  // A finished visit leaves this true, and DirectionForward would then ignore both buttons.
  busy_ = false;
  if (bridgeText) bridgeText->text = mainTextAsBuilt_;
}

void BridgeWindow::OnEnable() {
  // The payment event is shared by the windows that use a shortfall panel, so an outcome counts
  // here only while this window's own panel is showing.
  payListener_ = PayOptionWindow::OnPayingSuccess().AddListener([this](bool ok, AccountType account, int amount) {
    if (payOptionWindow && payOptionWindow->startedShowing) Paid(ok, account, amount);
  });
}

void BridgeWindow::OnDisable() {
  // A negative id means that nothing is registered, which makes a second disable harmless.
  if (payListener_ >= 0) PayOptionWindow::OnPayingSuccess().RemoveListener(payListener_);
  payListener_ = -1;
}

void BridgeWindow::SetWindow() {
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  const bool usedBackward = seat && seat->UsedStepBackward;
  const bool ownsCar = seat && seat->Inventory() && seat->Inventory()->GetPurchasedProduct(ProductType::Car) > 0;
  if (extraText) extraText->text = Tr("switch_extraTxt", extraText->text);
  // Despite its name this means "crosses free": it is true for a car owner and also for a player
  // who has already used the backward move.
  hasCar = ownsCar || usedBackward;
  if (bridgeText)
    bridgeText->text = Tr(hasCar ? "switch_withCar_mainTxt" : "switch_withoutCar_mainTxt", bridgeText->text);
  // With a car or a used backward move the box shows the free text; otherwise it shows the sum
  // still owed, 20 on a fresh visit.
  if (feeText)
    feeText->text = hasCar ? Tr("bridge_free") : Tr("bridge_fee") + " <sprite=0> " + LocalizeNumbers::LocalizeNumber(noCarCost);
  // The backward move is offered once per player, so its button goes dead after use while forward
  // stays available.
  if (backwardButton) backwardButton->interactable = !usedBackward;
}

void BridgeWindow::Show() {
  SetWindow();
  Window::Show();
  PlaySFX(SFXType::AttentionJingle);
  beginTime = Now();
  if (auto* canvas = GameCanvas::instance()) {
    if (isMyTurn && !IsBot()) canvas->ShowConfidenceWindow();
    else if (isOnline && !isMyTurn) canvas->ShowAdviceWindow();
  }
  if (isTraining && IsBot()) StartRoutine(BotScript::Bridge(this));
  auto* gm = GameManager::instance();
  // A device that isn't deciding judges the later choice from these two amounts rather than from
  // live balances, so it takes the same branch as the deciding device saw on opening.
  lastCash = gm ? gm->GetPlayerCash() : 0;
  lastSavings = gm ? gm->GetPlayerSavings() : 0;
}

void BridgeWindow::DirectionForward(bool forward) {
  // One choice at a time: a second press is dropped until BackToMainWindow clears the flag.
  if (busy_) return;
  if (auto* canvas = GameCanvas::instance()) canvas->ResetTimer(40);
  auto* gm = GameManager::instance();
  moveForward = forward;
  if (!forward)
    if (PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr) seat->UsedStepBackward = true;
  Debug::Log(std::string("hasCar => ") + (hasCar ? "True" : "False"));
  busy_ = true;
  // A free crossing is logged with amount 0 and no account. The window is closed first, then the
  // token walks.
  if (hasCar) {
    Finish(AccountType::Null, 0);
    MovePlayer();
    return;
  }
  // With a fee of 20, cash 25 pays straight from the wallet. Cash 5 and savings 10 make 15, which
  // is too little even together, so bankruptcy opens. Cash 5 and savings 30 make 35, so the player
  // is asked through the shortfall panel.
  const int cash = isMyTurn && gm ? gm->GetPlayerCash() : lastCash;
  const int savings = isMyTurn && gm ? gm->GetPlayerSavings() : lastSavings;
  if (cash >= noCarCost) {
    Debug::Log("Wallet is enough");
    if (isMyTurn && gm) gm->PlayerPayCash(noCarCost);
    Paid(true, AccountType::Wallet, noCarCost);
  } else if (cash + savings < noCarCost) {
    Debug::Log("DirectionForward(bool forward)");
    // The relay reaches the watching devices only, so the same method is also called here directly
    // to open the bankruptcy window on this device.
    if (isOnline && isMyTurn) RelayAction("RPC_BridgeBankrupted", {int32_t{noCarCost}});
    RPC_BridgeBankrupted(noCarCost);
  } else {
    Debug::Log("Wallet + Savings are enough");
    ShowPayPanel();
    RelayAction("RPC_BridgeShowPayOptionWindow");
  }
}

void BridgeWindow::ShowPayPanel() {
  PlaySFX(SFXType::AttentionJingle);
  if (!payOptionWindow) return;
  // The panel's outcome comes back through the listener added in OnEnable, which passes it to
  // Paid.
  payOptionWindow->SetPayWindow(noCarCost, payPanelSprite, AccountType::Wallet);
  payOptionWindow->Show();
}

// Takes no money itself: callers that charge the wallet do so beforehand, and the panel reports
// its payment through the event. A failed payment returns to the choice of direction, a successful
// one ends the visit and starts the walk.
void BridgeWindow::Paid(bool success, AccountType accountType, int amount) {
  if (!success) {
    BackToMainWindow();
    return;
  }
  PlaySFX(SFXType::Buy);
  if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
  // Negated because the log records spending as a negative amount, so a fee of 20 is logged as
  // -20.
  Finish(accountType, -amount);
  MovePlayer();
}

void BridgeWindow::Finish(AccountType accountType, int amount) {
  isDone = true;
  // Watching devices stop after marking the window done; logging and closing belong to the device
  // whose turn it is.
  if (!isMyTurn) return;
  if (!IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, API_Handler::CellName(CellType::Bridge), amount, accountType, Now() - beginTime, -1, "",
                      "", false, moveForward ? "Forward" : "Backward");
  // The false keeps the turn open, since the token still has to walk and the square it reaches
  // opens its own window.
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Bridge, false);
}

void BridgeWindow::MovePlayer() {
  // Watching devices get the step count and direction, and RPC_BridgeMovePlayer accepts no more
  // than the two steps sent here.
  if (isOnline && isMyTurn) RelayAction("RPC_BridgeMovePlayer", {int32_t{2}, moveForward});
  if (auto* gm = GameManager::instance()) gm->MovePlayer(2, moveForward);
}

void BridgeWindow::BackToMainWindow() {
  PlaySFX(SFXType::ClickBack);
  if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
  if (noEnoughMoneyWindow && noEnoughMoneyWindow->startedShowing) noEnoughMoneyWindow->Hide();
  // Frees the buttons again, so the player can pick the same or the other direction after backing
  // out of the payment.
  busy_ = false;
  RelayAction("RPC_BridgeBackToWindow");
}

void BridgeWindow::Pay(int amount) {
  // Guarded by the turn, so a watching device that replays the payment doesn't charge the player a
  // second time.
  if (auto* gm = GameManager::instance(); gm && isMyTurn) gm->PlayerPayCash(amount);
}

void BridgeWindow::ReturnFromBankruptcy(bool success) {
  auto* gm = GameManager::instance();
  // Giving up closes the window with true, which ends the turn; no fee is paid and the token
  // doesn't walk.
  if (!success) {
    Debug::Log("ReturnFromBankruptcy(false)");
    isDone = true;
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Bridge, true);
    return;
  }
  // Wallet and savings count together, because money raised in bankruptcy may sit in either.
  const int total = gm ? gm->GetPlayerCash() + gm->GetPlayerSavings() : 0;
  if (total >= noCarCost) {
    Pay(noCarCost);
    Paid(true, AccountType::Wallet, noCarCost);
  } else {
    // Everything the player raised goes towards the fee; both windows stay open for the rest.
    PlaySFX(SFXType::Buy);
    Pay(total);
    // With 20 owed and 12 raised, 12 is paid and 8 stays owed. The next call compares the newly
    // raised money with 8, not with the full fee.
    noCarCost -= total;
  }
}

// Settles the visit without waiting for the player, using the direction held in moveForward, which
// is forward unless a choice was already made. The busy flag is set first so that a late button
// press does nothing.
void BridgeWindow::ForceFinish() {
  isDone = true;
  busy_ = true;
  auto* gm = GameManager::instance();
  if (hasCar) {
    Finish(AccountType::Null, 0);
    MovePlayer();
    return;
  }
  const int cash = gm ? gm->GetPlayerCash() : 0, savings = gm ? gm->GetPlayerSavings() : 0;
  if (cash >= noCarCost) {
    Pay(noCarCost);
    Paid(true, AccountType::Wallet, noCarCost);
  } else if (cash + savings >= noCarCost) {
    Pay(noCarCost);
    Paid(true, AccountType::Wallet, cash);
  } else {
    auto* canvas = GameCanvas::instance();
    // A bankruptcy window that is already open is kept rather than opened twice; either way
    // SurrenderLater then ends it.
    if (canvas && !canvas->GetBankruptcyWindow())
      canvas->Bankrupted(this, noCarCost, [this](bool ok) { ReturnFromBankruptcy(ok); }, AccountType::Saving);
    StartRoutine(SurrenderLater());
  }
}

Routine BridgeWindow::SurrenderLater() {
  // The bankruptcy window may not exist yet right after Bankrupted is called, so this waits for
  // it. A vanished canvas also ends the wait, which is why both are looked up again below.
  co_await Until([] { return !GameCanvas::instance() || GameCanvas::instance()->GetBankruptcyWindow(); });
  co_await Wait(0.2);
  // The bankruptcy window's own default outcome is giving up.
  if (auto* canvas = GameCanvas::instance())
    if (Window* bankruptcy = canvas->GetBankruptcyWindow()) bankruptcy->ForceFinish();
}

void BridgeWindow::RPC_BridgeMovePlayer(int steps, bool forward) {
  // The bridge moves two squares; another count from the room is refused, not walked.
  if (steps < 1 || steps > 2) {
    Debug::LogWarning("RPC_BridgeMovePlayer: refused " + std::to_string(steps) + " steps");
    return;
  }
  if (auto* gm = GameManager::instance()) gm->MovePlayer(steps, forward);
}

void BridgeWindow::RPC_BridgeShowPayOptionWindow() { ShowPayPanel(); }

void BridgeWindow::RPC_BridgeBackToWindow() {
  // Hides the panels without calling BackToMainWindow, which would play the sound and relay the
  // step again.
  if (payOptionWindow && payOptionWindow->startedShowing) payOptionWindow->Hide();
  if (noEnoughMoneyWindow && noEnoughMoneyWindow->startedShowing) noEnoughMoneyWindow->Hide();
}

void BridgeWindow::RPC_BridgeBankrupted(int amount) {
  if (auto* canvas = GameCanvas::instance())
    canvas->Bankrupted(this, amount, [this](bool ok) { ReturnFromBankruptcy(ok); }, AccountType::Wallet);
}

// --- template ---------------------------------------------------------------------------------

namespace {

using namespace ui;

std::unique_ptr<Node> BuildBridgeWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  // Horizontal offsets are multiplied by this, so the layout mirrors for a right-to-left
  // interface.
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("BridgeWindow");
  auto* w = window->AddComponent<BridgeWindow>();
  w->isRoot = true;
  Node* card = MakeWindowCard(window.get(), "Panel", {1120, 800});
  MakeKeyText(card, "Title", "bridge_title", 56, {900, 80}, {0, 336})->bold = true;
  Node* picture = MakeImage(card, "Picture", "bridge_picture", {580, 272}, {0, 150})->node();
  if (rtl) picture->transform.SetLocalScale({-1, 1, 1});
  Text* main = MakeText(card, "BridgeText", Tr("switch_withoutCar_mainTxt"), 42, {960, 80}, {0, -30});
  main->bold = true;
  main->enableAutoSizing = true;
  MakeText(card, "ExtraText", Tr("switch_extraTxt"), 34, {960, 60}, {0, -95});
  Node* fee = MakePanel(card, "Fee", {300, 70}, {0, -165}, "score_bg");
  // Left empty here; SetWindow writes the free text or the fee before the window is shown.
  Text* feeText = MakeText(fee, "Text", "", 34, {280, 60}, {0, 2}, Palette::White);
  feeText->bold = true;
  feeText->wrap = false;
  feeText->enableAutoSizing = true;
  Button* back = MakeKeyButton(card, "BackwardButton", "bridge_backward", {440, 116}, {side * -250, -290}, "button_blue");
  MakeImage(back->node(), "Arrow", "arrow_back", {60, 60}, {side * -170, 4})->raycastTarget = false;
  Button* forward = MakeKeyButton(card, "ForwardButton", "bridge_forward", {440, 116}, {side * 250, -290});
  MakeImage(forward->node(), "Arrow", "arrow_forward", {60, 60}, {side * 170, 4})->raycastTarget = false;
  for (Button* b : {back, forward})
    if (Node* label = b->node()->FindOrNull("Text")) {
      // Narrowed and shifted away from the arrow. On the forward button, left to right, the label
      // covers -174 to 126 and the arrow 140 to 200, so the two don't overlap.
      label->transform.rect.sizeDelta.x = 300;
      label->transform.rect.anchoredPosition.x = b == back ? side * 24 : side * -24;
      label->GetComponent<Text>()->enableAutoSizing = true;
    }
  if (rtl)
    for (Button* b : {back, forward})
      if (Node* arrow = b->node()->FindOrNull("Arrow")) arrow->transform.SetLocalScale({-1, 1, 1});
  // Added as a direct child of the window, because AfterAwake looks for PayOptionWindow there and
  // not under the card.
  if (auto pay = Templates::Build(PayOptionWindow::kTemplate)) window->AddChild(std::move(pay));
  return window;
}

const TemplateRegistration kBridge("Game/UI/BridgeWindow", BuildBridgeWindow);

}  // namespace

}  // namespace coinpath
