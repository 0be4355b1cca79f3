// The challenge and its template (with the savings panel's look).
#include "events/EventWindowKit.h"
#include "events/OnboardingInGameWindow.h"
#include "events/ChallengeWindow.h"

#include <algorithm>

#include "bots/BotScript.h"
#include "events/NumbersTween.h"
#include "events/SavingsWindow.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScore.h"
#include "platform/Clock.h"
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

namespace {


// A path with no button is skipped silently, so the template may leave a control out. The action
// is added to the button's listeners and replaces none.
void OnClick(Node* from, const char* path, std::function<void()> action) {
  if (auto* b = At<ui::Button>(from, path)) b->onClick.AddListener(std::move(action));
}

// Does nothing when there is no LogAPIs instance, so callers need no check of their own.
void Log(int player, int amount, AccountType account, float decisionTime, const char* station) {
  if (auto* logs = LogAPIs::instance()) logs->LogAction(player, station, amount, account, decisionTime, -1, "", "");
}

}  // namespace

// Finds the parts by the node names BuildChallengeWindow gives them; a renamed node leaves its
// pointer null, and the code that uses it then skips that step. OnReuse does not repeat this
// wiring, so the panel buttons keep the listeners added here, while MyButton gets its listener
// from Show.
void ChallengeWindow::AfterAwake() {
  Node* n = node();
  numbersTween = At<NumbersTween>(n, "Panel/NumberArea/Number");
  myButton = At<ui::Button>(n, "Panel/MyButton");
  winWindow = At<Window>(n, "WinWindow");
  loseWindow = At<Window>(n, "LoseWindow");
  savingsWindow = At<SavingsWindow>(n, "SavingsWindow");
  profileWindow = At<Window>(n, "ProfileWindow");
  messageText = At<ui::Text>(n, "WinWindow/Panel/MessageText");
  timeBar = n->FindOrNull("Panel/TimeBarBG/TimeBar");
  // Taken before a countdown can shrink the bar, so that OnReuse has the full width to put back.
  if (timeBar) timeBarMadeWidth_ = timeBar->transform.rect.sizeDelta.x;
  if (myButton) {
    myButtonLabel_ = At<ui::Text>(myButton->node(), "Text");
    // StopStyle overwrites the picture and the label colour; the copies taken here are what
    // StartStyle restores.
    if (auto* picture = myButton->GetComponent<ui::Image>()) startSprite_ = picture->sprite;
  }
  if (myButtonLabel_) startLabelColor_ = myButtonLabel_->color;
  if (numbersTween) numbersTween->window = this;
  PassTurnToNumber();
  if (savingsWindow) savingsWindow->challengeWindow = this;
  OnClick(n, "WinWindow/Panel/ToWallet", [this] { PutInWallet(); });
  OnClick(n, "WinWindow/Panel/ToSavings", [this] { ShowSavingsWindow(); });
  toWalletButton_ = At<ui::Button>(n, "WinWindow/Panel/ToWallet");
  toSavingsButton_ = At<ui::Button>(n, "WinWindow/Panel/ToSavings");
  OnClick(n, "LoseWindow/Panel/OK", [this] { Finish(); });
}

// Clears the visit's results and guards. A flag left set would block the next visit: begun_ stops
// Begin, lost_ stops the win, and finished_ stops the payment.
void ChallengeWindow::OnReuse() {
  Window::OnReuse();
  PassTurnToNumber();
  moneyAcquired = savingsAmount = 0;
  beginTime = decisionTime = savingTime = timeBarOrigWidth = 0;
  won = lost_ = finished_ = begun_ = false;
  // Must happen before Show, which reads the current width as the full one. After a lost challenge
  // the bar is at 0, and without this it would stay empty for the whole next countdown.
  if (timeBar) timeBar->transform.rect.sizeDelta.x = timeBarMadeWidth_;
  StartStyle();
}

// The number holds copies of the two flags, so a later change of turn or mode reaches it only
// through another call. AfterAwake and OnReuse both make one.
void ChallengeWindow::PassTurnToNumber() {
  if (!numbersTween) return;
  numbersTween->isOnline = isOnline;
  numbersTween->isMyTurn = isMyTurn;
}

void ChallengeWindow::Show() {
  if (timeBar) timeBarOrigWidth = timeBar->transform.rect.sizeDelta.x;
  if (myButton) {
    // On a kept window the button still carries the previous visit's stop action, which has to go
    // before the start action is added.
    myButton->onClick.RemoveAllListeners();
    myButton->onClick.AddListener([this] { Begin(); });
  }
  Window::Show();
  PlaySFX(SFXType::AttentionJingle);
  if (isTraining && IsBot()) StartRoutine(BotScript::Challenge(this));
}

// First press of the button. The begun_ guard lets one visit start a single countdown, and the
// same button then becomes the stop control.
void ChallengeWindow::Begin() {
  if (begun_) return;
  begun_ = true;
  PlaySFX(SFXType::Click);
  if (numbersTween) numbersTween->Begin();
  StartRoutine(Countdown());
  StopStyle();
  if (myButton) {
    myButton->onClick.RemoveAllListeners();
    myButton->onClick.AddListener([this] { StartRoutine(ShowWinWindow()); });
  }
  // Decision times are measured from here, so the time spent before pressing start is not counted.
  beginTime = Now();
  if (isOnline) {
    RelayAction("RPC_ChallengeBegin");
    if (auto* canvas = GameCanvas::instance()) canvas->ResetTimer(40);
  }
}

void ChallengeWindow::StopStyle() {
  if (!myButton) return;
  if (myButtonLabel_) {
    myButtonLabel_->text = Tr("stop_button", "توقف");
    myButtonLabel_->color = blueColor;
  }
  if (auto* picture = myButton->GetComponent<ui::Image>()) picture->SetSprite(stopButtonSprite);
}

void ChallengeWindow::StartStyle() {
  if (!myButton) return;
  // Both a win on the deciding device and a loss leave the button disabled.
  myButton->interactable = true;
  // The label's text comes back from its key: a key text fills itself when its window is taken back.
  if (myButtonLabel_) myButtonLabel_->color = startLabelColor_;
  if (auto* picture = myButton->GetComponent<ui::Image>()) picture->sprite = startSprite_;
}

// A watching device's counterpart of Begin. It runs its own countdown and resets the timer to the
// same 40, but relays nothing back and leaves the button's listeners alone.
void ChallengeWindow::RPC_ChallengeBegin() {
  if (begun_) return;
  begun_ = true;
  StopStyle();
  beginTime = Now();
  StartRoutine(Countdown());
  if (auto* canvas = GameCanvas::instance()) canvas->ResetTimer(40);
}

// Subtracts real frame time, so the length does not depend on the frame rate. With the template's
// 760 wide bar and half the time left, the bar is 380 wide. The loop ends early once won is set,
// by ShowWinWindow or ForceFinish, and then no loss is shown.
Routine ChallengeWindow::Countdown() {
  float t = challengeTime;
  while (!won) {
    t -= static_cast<float>(Time::deltaTime());
    // The last frame usually overshoots and makes t negative; the clamp ends the bar at exactly 0.
    // Drawing before the test below lets the empty bar be set.
    if (timeBar) timeBar->transform.rect.sizeDelta.x = std::max(0.0f, t / challengeTime) * timeBarOrigWidth;
    if (t <= 0) break;
    co_await NextFrame();
  }
  if (won) co_return;
  // Set before the loss is shown, so a late stop press is turned away by ShowWinWindow. The loss
  // is not relayed, as a watching device reaches it through its own countdown.
  lost_ = true;
  if (numbersTween) numbersTween->Stop();
  if (myButton) myButton->interactable = false;
  PlaySFX(SFXType::BadJingle);
  if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::Sad, 2.2f);
  if (loseWindow) loseWindow->Show();
}

// Runs on both devices: from the stop press on the deciding one, from the relayed amount on a
// watching one. A second press, or one after the time ran out, ends at the first test.
Routine ChallengeWindow::ShowWinWindow() {
  if (won || lost_) co_return;
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->ChallengeWon();
  won = true;
  if (numbersTween) numbersTween->Stop();
  // On the deciding device moneyAcquired is still 0 here, so GetMoneyAmount falls back to the
  // stopped number; a watching device already holds the relayed prize.
  UpdateProfile(0);
  if (isMyTurn) {
    decisionTime = Now() - beginTime;
    if (myButton) myButton->interactable = false;
    // Read after Stop, when the number no longer runs, and before SetWinWindow, which prints it.
    // The amount is relayed so that a watching device shows this prize and not its own number.
    moneyAcquired = numbersTween ? numbersTween->GetMoneyAmount() : 0;
    RelayAction("RPC_ChallengeShowWinWindow", {int32_t{moneyAcquired}});
  }
  SetWinWindow();
  co_await Wait(0.5);
  OpenWinPanel();
}

void ChallengeWindow::RPC_ChallengeShowWinWindow(int amount) {
  // Stored before the routine starts, because off turn the routine does not set the prize itself.
  moneyAcquired = amount;
  StartRoutine(ShowWinWindow());
}

void ChallengeWindow::OpenWinPanel() {
  PlaySFX(SFXType::GoodJingle);
  if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::Happy, 1.8f);
  if (winWindow) winWindow->Show();
}

void ChallengeWindow::SetWinWindow() {
  // Called for every win, whatever the player then chooses, and even without a message text.
  // SaveAmount calls AddSaved only when something is really saved.
  if (auto* gm = GameManager::instance(); gm && gm->CurrentPlayerScore()) gm->CurrentPlayerScore()->ShownSave();
  if (!messageText) return;
  const std::string green = GameCanvas::greenColorCode;
  const std::string amount = LocalizeNumbers::LocalizeNumber(moneyAcquired);
  // The coin picture follows the amount in Arabic and precedes it otherwise. Without a
  // LocalizationManager this fragment alone becomes the message.
  const std::string arg = LocalizationManager::InterfaceIsArabic()
                              ? "<color=" + green + ">" + amount + "</color> <sprite=0>"
                              : " <sprite=0><color=" + green + ">" + amount + "</color>";
  auto* m = LocalizationManager::instance();
  messageText->text = m ? m->GetLocalizedTextValueArgs("you_got", {arg}) : arg;
}

// Previews the accounts as they would be after the prize is paid, moving no money. With cash 1000,
// savings 300, prize 200 and a share of 50 it shows 1150, 350 and 1500; the share never changes
// the total. Call it before the payment, or the prize is counted twice.
void ChallengeWindow::UpdateProfile(int savingsShare) {
  auto* gm = GameManager::instance();
  if (!profileWindow || !gm) return;
  const int cash = gm->GetPlayerCash(), savings = gm->GetPlayerSavings(), prize = GetMoneyAmount();
  auto set = [&](const char* path, int value) {
    if (auto* t = At<ui::Text>(profileWindow->node(), path)) t->text = LocalizeNumbers::LocalizeNumber(value);
  };
  set("Panel/Wallet/Value", cash + prize - savingsShare);
  set("Panel/Savings/Value", savings + savingsShare);
  set("Panel/Total/Value", cash + savings + prize);
  profileWindow->Show();
}

int ChallengeWindow::GetMoneyAmount() {
  // The prize is what was won; before Stop (and on a watching device) it is the amount shown.
  if (won && moneyAcquired > 0) return moneyAcquired;
  return numbersTween ? numbersTween->GetMoneyAmount() : 0;
}

// Pays the whole prize to the wallet, for the win panel's button and for the time-out. finished_
// allows one payment per visit, and only the deciding device moves money.
void ChallengeWindow::PutInWallet() {
  if (finished_) return;
  finished_ = true;
  isDone = true;
  PlaySFX(SFXType::Coins);
  if (auto* gm = GameManager::instance(); gm && isMyTurn) gm->PlayerReceiveCash(moneyAcquired);
  // The overload with an account is needed: the one without returns at once when finished_ is set,
  // and the window would not be hidden.
  Finish(AccountType::Wallet);
}

void ChallengeWindow::ShowSavingsWindow() {
  if (finished_ || !won) return;
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->ChallengeSave();
  if (savingsWindow) savingsWindow->SetWindow(moneyAcquired);
  if (winWindow) winWindow->Hide();
  if (savingsWindow) savingsWindow->Show();
  PlaySFX(SFXType::Click);
  // Holds a start time until Finish turns it into a duration. Going back and opening the panel
  // again restarts it.
  savingTime = Now();
  RelayAction("RPC_ChallengeShowSavingsWindow");
}

void ChallengeWindow::RPC_ChallengeShowSavingsWindow() { ShowSavingsWindow(); }

// The savings panel's answer. An amount of 0 or less means going back: finished_ stays false and
// the player can choose again. A positive amount splits the prize, so 50 saved out of 200 pays 150
// to the wallet and 50 to savings. The amount must not exceed the prize.
void ChallengeWindow::SaveAmount(int amount) {
  if (finished_) return;
  if (amount > 0) {
    finished_ = true;
    auto* gm = GameManager::instance();
    if (gm && gm->CurrentPlayerScore()) gm->CurrentPlayerScore()->AddSaved();
    PlaySFX(SFXType::Coins);
    savingsAmount = amount;
    if (gm && isMyTurn) {
      gm->PlayerReceiveCash(moneyAcquired - amount);
      gm->PlayerReceiveSavings(amount);
    }
    Finish(AccountType::Saving);
    return;
  }
  PlaySFX(SFXType::ClickBack);
  if (savingsWindow) savingsWindow->Hide();
  if (winWindow) winWindow->Show();
  RelayAction("RPC_BackToWinWindow");
}

// Only swaps the panels; going through SaveAmount would also play the sound and relay the step
// again.
void ChallengeWindow::RPC_BackToWinWindow() {
  if (savingsWindow) savingsWindow->Hide();
  if (winWindow) winWindow->Show();
}

// Ends a won challenge after the payment. The account argument is not used; savingsAmount decides
// the records. A prize of 200 with 50 saved logs 50 as "Saved" and 150 for the wallet, and saving
// everything still logs a wallet record of 0. A watching device stops at the turn test and does
// not hide the window itself.
void ChallengeWindow::Finish(AccountType) {
  isDone = true;
  if (!isMyTurn) return;
  if (!IsBot()) {
    if (savingsAmount > 0) {
      savingTime = Now() - savingTime;
      Log(currPlayerID, savingsAmount, AccountType::Saving, savingTime, "Saved");
    }
    Log(currPlayerID, moneyAcquired - savingsAmount, AccountType::Wallet, decisionTime,
        API_Handler::CellName(CellType::Challenge).c_str());
  }
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Challenge, true);
}

// Ends a lost challenge from the lose panel's OK, without any payment. The logged time runs up to
// that press, so it includes the whole countdown.
void ChallengeWindow::Finish() {
  if (finished_) return;
  finished_ = true;
  isDone = true;
  if (!isMyTurn) return;
  decisionTime = Now() - beginTime;
  // The loss is logged for computer players too.
  Log(currPlayerID, 0, AccountType::Null, decisionTime, API_Handler::CellName(CellType::Challenge).c_str());
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Challenge, true);
}

void ChallengeWindow::ForceFinish() {
  won = true;  // the countdown stops: the time-out pays what was won, 0 before Stop
  if (numbersTween) numbersTween->Stop();
  // With the savings panel still open nothing has been saved yet, so the full prize goes to the
  // wallet. After a finished visit this does nothing.
  PutInWallet();
}

// --- template ---------------------------------------------------------------------------------

namespace {

using namespace ui;

// Returns the card, while the Window component sits on the surface around it. That is why panels
// are found as "WinWindow" but their contents as "WinWindow/Panel/...".
Node* SubPanel(Node* window, const char* name, Vec2 size, float shade = 0.3f) {
  Node* surface = MakeWindowSurface(window, name, shade);
  surface->AddComponent<Window>();
  return MakeWindowCard(surface, "Panel", size);
}

// `side` is 1 for left-to-right and -1 for right-to-left, which mirrors the row: the icon is at x
// -110 or 110. UpdateProfile writes to the "Value" child, so the row and child names must match
// its paths.
void ProfileRow(Node* card, const char* name, const char* icon, const char* key, float y, float side) {
  Node* row = MakeRect(card, name, {300, 80}, {0, y});
  MakeImage(row, "Icon", icon, {64, 64}, {side * -110, 0});
  Text* label = MakeKeyText(row, "Label", key, 30, {140, 50}, {side * -8, 0});
  label->wrap = false;
  label->enableAutoSizing = true;
  Text* value = MakeText(row, "Value", "0", 36, {100, 50}, {side * 100, 0}, Palette::Gain);
  value->bold = true;
  value->wrap = false;
  value->enableAutoSizing = true;
}

// The node names are the contract with AfterAwake and UpdateProfile, and the sizes and places are
// free to change.
std::unique_ptr<Node> BuildChallengeWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("ChallengeWindow");
  auto* w = window->AddComponent<ChallengeWindow>();
  w->isRoot = true;

  Node* card = MakeWindowCard(window.get(), "Panel", {1000, 820});
  Text* title = MakeKeyText(card, "Title", "challenge_title", 60, {800, 90}, {0, 318});
  title->bold = true;
  Animate(MakeImage(card, "Clock", "challenge_clock", {190, 190}, {0, 170})->node(), UiElementTweenType::Hover, 8);
  Node* area = MakeRect(card, "NumberArea", {560, 200}, {0, -4});
  Text* number = MakeText(area, "Number", "", 150, {300, 180}, {-40, 0}, Color::FromHex("#E8A317"));
  number->bold = true;
  number->wrap = false;
  number->node()->AddComponent<NumbersTween>();
  MakeImage(area, "Coin", "coin", {110, 110}, {170, 0});
  Node* track = MakePanel(card, "TimeBarBG", {760, 44}, {0, -132}, "slider_track");
  auto* fill = MakeImage(track, "TimeBar", "slider_fill", {760, 44}, {0, 0});
  fill->type = ui::Image::Type::Sliced;
  // Equal anchors make sizeDelta.x the bar's real width, which Countdown relies on, and the left
  // pivot keeps the left end fixed while the bar shrinks.
  fill->node()->transform.rect.anchorMin = fill->node()->transform.rect.anchorMax = {0, 0.5f};
  fill->node()->transform.rect.pivot = {0, 0.5f};
  Text* hint = MakeKeyText(card, "Message", "challenge_message", 32, {880, 84}, {0, -210});
  hint->enableAutoSizing = true;
  hint->fontSizeMin = 22;
  MakeKeyButton(card, "MyButton", "start_button", {460, 112}, {0, -330});

  Node* win = SubPanel(window.get(), "WinWindow", {900, 660});
  Animate(MakeImage(win, "Picture", "coins_stack", {330, 240}, {0, 150})->node(), UiElementTweenType::Hover, 8);
  Text* message = MakeText(win, "MessageText", "", 62, {800, 110}, {0, -30});
  message->bold = true;
  MakeKeyButton(win, "ToWallet", "to_wallet", {380, 110}, {rtl ? 200.0f : -200.0f, -220});
  MakeKeyButton(win, "ToSavings", "challenge_to_savings", {380, 110}, {rtl ? -200.0f : 200.0f, -220}, "button_blue");

  Node* lose = SubPanel(window.get(), "LoseWindow", {820, 600});
  MakeImage(lose, "Picture", "challenge_timeup", {230, 230}, {0, 130});
  MakeKeyText(lose, "Message", "challenge_lost", 44, {700, 120}, {0, -50})->bold = true;
  MakeKeyButton(lose, "OK", "ok", {360, 108}, {0, -205});

  // Built without SubPanel because this surface carries a SavingsWindow in place of the plain
  // Window.
  Node* savingsSurface = MakeWindowSurface(window.get(), "SavingsWindow", 0.3f);
  savingsSurface->AddComponent<SavingsWindow>();
  Node* saving = MakeWindowCard(savingsSurface, "Panel", {900, 720});
  MakeKeyText(saving, "Title", "savings_title", 52, {800, 80}, {0, 270})->bold = true;
  Animate(MakeImage(saving, "Piggy", "savings", {150, 150}, {0, 150})->node(), UiElementTweenType::Hover, 6);
  Node* chip = MakePanel(saving, "PointsBG", {360, 72}, {0, 45}, "score_bg");
  chip->GetComponent<ui::Image>()->raycastTarget = false;
  Text* points = MakeText(saving, "PointsText", "", 40, {340, 64}, {0, 47}, Palette::White);
  points->bold = true;
  points->wrap = false;
  MakeButton(saving, "Decrease", "−", {120, 120}, {rtl ? 210.0f : -210.0f, -70}, "button_round");
  Text* saved = MakeText(saving, "SavingPointsText", "0", 96, {260, 130}, {0, -70}, Palette::Gain);
  saved->bold = true;
  MakeButton(saving, "Increase", "+", {120, 120}, {rtl ? -210.0f : 210.0f, -70}, "button_round");
  for (const char* b : {"Decrease/Text", "Increase/Text"})
    if (Node* label = saving->FindOrNull(b)) {
      label->GetComponent<Text>()->fontSize = 72;
      label->transform.rect.anchoredPosition.y = 4;
    }
  MakeKeyButton(saving, "AddToSavings", "savings_add", {380, 108}, {rtl ? 200.0f : -200.0f, -250});
  MakeKeyButton(saving, "Cancel", "cancel", {340, 100}, {rtl ? -200.0f : 200.0f, -250}, "button_cream");

  Node* profile = MakeWindowSurface(window.get(), "ProfileWindow", 0, UiTweenType::SlideLeft);
  profile->AddComponent<Window>();
  // Sits beside the main card: that one is 1000 wide and ends at x 500, while this one, 360 wide
  // around 730, begins at 550. Right-to-left layouts put it on the left.
  Node* sheet = MakeWindowCard(profile, "Panel", {360, 330}, {rtl ? -730.0f : 730.0f, 0}, "panel");
  const float side = rtl ? -1.0f : 1.0f;
  ProfileRow(sheet, "Wallet", "wallet", "my_wallet", 90, side);
  ProfileRow(sheet, "Savings", "savings", "my_savings", 0, side);
  ProfileRow(sheet, "Total", "coins_stack", "total", -90, side);
  return window;
}

// Nothing refers to this object by name; constructing it registers the builder under the template
// path.
const TemplateRegistration kChallenge("Game/UI/ChallengeWindow", BuildChallengeWindow);

}  // namespace

}  // namespace coinpath
