// Giving: the amount and cause panels, paying, the shortfall and not-enough-money panels, the
// donation's share and points, the log, the online replays, and the template.
#include "events/CharityWindow.h"

#include <algorithm>

#include "bots/BotScript.h"
#include "events/MentorAdvices.h"
#include "events/OnboardingInGameWindow.h"
#include "events/PayOptionWindow.h"
#include "events/EventWindowKit.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "localisation/LocalizedWidgets.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "platform/Clock.h"
#include "platform/Content.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"

namespace coinpath {

using namespace eventkit;

namespace {

// Runs one visit to the giving square as a chain of panels. FindParts wires the controls, Show
// opens the amounts, ChooseAmount loads that tier's causes and swaps panels, and ChooseOption
// either pays from the wallet or opens the shortfall panel. Both payment paths meet in Donated,
// which records the gift and closes through the two-argument Finish. Until OnReuse clears it,
// closing_ stops a second finish and further choices. isMyTurn keeps the wallet payment, the log
// entry and the closing after a gift on the deciding device.
constexpr const char* kStation = "Charity Work";
constexpr int kMoneyCounted = 200;  // a gift's share is measured against at most this much money




}  // namespace

const AllCharities& AllCharities::Get() { return LoadContent<AllCharities>("charities.json"); }

int CharityWindow::TierOf(int money) {
  switch (money) {
    case 30: return 1;
    case 50: return 2;
    case 100: return 3;
    default: return 0;
  }
}

int CharityWindow::DonationPercentageOf(int amount, int moneyBefore) {
  // Clamping also turns a negative balance into 0, which leaves before the division. A gift of 10
  // from 80 is 12.5 and gives 12, 30 from 80 is 37.5 and gives 38, and 100 from 500 is measured
  // against 200 and gives 50.
  const int counted = std::clamp(moneyBefore, 0, kMoneyCounted);
  if (counted == 0) return 0;
  return RoundHalfEven(100.0f * static_cast<float>(amount) / static_cast<float>(counted));
}

void CharityWindow::AfterAwake() { FindParts(); }

void CharityWindow::FindParts() {
  // Listeners are added below, so a second run would make each press act twice.
  if (found_) return;
  found_ = true;
  charities = AllCharities::Get().charities;
  charities.resize(4);  // a short table still answers every tier
  Node* root = node();
  amountsWindow = At<Window>(root, "Panel/AmountsWindow");
  optionsWindow = At<Window>(root, "Panel/OptionsWindow");
  menuWindow = At<Window>(root, "Panel/MenuWindow");
  noEnoughMoneyWindow = At<Window>(root, "NoEnoughMoneyWindow");
  confirmWindow = At<PayOptionWindow>(root, "PayOptionWindow");
  // Child 0 must be the list of causes: the template adds it before the question text, and
  // OptionButton reads the same position.
  if (Node* options = optionsWindow ? optionsWindow->node()->Child(0) : nullptr)
    for (size_t i = 0; i < 3 && i < options->ChildCount(); ++i) {
      Node* option = options->Child(i);
      OptionsImages[i] = At<ui::Image>(option, "Image");
      OptionsTexts[i] = At<ui::Text>(option, "Text");
      if (auto* b = option->GetComponent<ui::Button>()) b->onClick.AddListener([this, i] { ChooseOption(static_cast<int>(i)); });
    }
  for (int money : kAmounts)
    if (ui::Button* b = AmountButton(money)) b->onClick.AddListener([this, money] { ChooseAmount(money); });
  if (auto* back = At<ui::Button>(root, "Panel/OptionsWindow/Back")) back->onClick.AddListener([this] { Back(); });
  leaveButton = At<ui::Button>(root, "Panel/MenuWindow/Leave");
  if (leaveButton) leaveButton->onClick.AddListener([this] { Finish(); });
  if (auto* ok = At<ui::Button>(root, "NoEnoughMoneyWindow/Panel/OK"))
    ok->onClick.AddListener([this] {
      PlaySFX(SFXType::ClickBack);
      HideIfShown(noEnoughMoneyWindow);
    });
}

void CharityWindow::Start() {
  if (auto* gm = GameManager::instance()) {
    auto* link = OnlineWindowLink::instance();
    isMyTurn = link ? link->IsMyTurn() : gm->IsMyTurn();
  }
}

void CharityWindow::OnReuse() {
  Window::OnReuse();
  amount = 0;
  currentWindow = nullptr;
  currentCharity = {};
  beginTime = optionsViewTime = 0;
  charityOptionIndex = 0;
  // Left set, this would make the next visit ignore its amounts, causes, Back and Leave. found_
  // stays true because the listeners are still attached.
  closing_ = false;
}

void CharityWindow::OnEnable() {
  // The event belongs to the PayOptionWindow class, not to one panel, so an outcome counts only
  // while this window's own panel is showing.
  payListener_ = PayOptionWindow::OnPayingSuccess().AddListener([this](bool ok, AccountType account, int paid) {
    if (confirmWindow && confirmWindow->startedShowing) Donated(ok, account, paid);
  });
}

void CharityWindow::OnDisable() {
  if (payListener_ >= 0) PayOptionWindow::OnPayingSuccess().RemoveListener(payListener_);
  payListener_ = -1;
}


ui::Button* CharityWindow::AmountButton(int money) const {
  return At<ui::Button>(node(), "Panel/AmountsWindow/Amount" + std::to_string(money));
}

ui::Button* CharityWindow::OptionButton(int index) const {
  Node* options = optionsWindow ? optionsWindow->node()->Child(0) : nullptr;
  Node* option = options ? options->Child(static_cast<size_t>(index)) : nullptr;
  return option ? option->GetComponent<ui::Button>() : nullptr;
}

void CharityWindow::Show() {
  if (startedShowing) return;
  if (amountsWindow) amountsWindow->Show();
  if (menuWindow) menuWindow->Show();
  // Tracks which of the two swapped panels is up, so that Hide closes the right one.
  currentWindow = amountsWindow;
  Window::Show();
  PlaySFX(SFXType::AttentionJingle);
  beginTime = optionsViewTime = Now();
  if (isTraining && IsBot()) StartRoutine(BotScript::Charity(this));
}

void CharityWindow::Hide() {
  HideIfShown(currentWindow);
  Window::Hide();
}

void CharityWindow::ChooseAmount(int money) {
  if (closing_ || money <= 0) return;
  auto* gm = GameManager::instance();
  if (!gm || !gm->CurrentPlayerInventory()) return;
  // Wallet and savings count together, and an exact match is enough: with 10 in the wallet and 15
  // in savings, 10 passes and 30 is refused. A refusal leaves the amounts panel up.
  if (gm->GetPlayerCash() + gm->GetPlayerSavings() < money) {
    if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::Oops, 0.2f);
    if (noEnoughMoneyWindow) noEnoughMoneyWindow->Show();
    return;
  }
  if (isTraining)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->CharitySelectAmount();
  PlaySFX(SFXType::Click);
  amount = money;
  currentCharity = charities[static_cast<size_t>(TierOf(money))];
  for (size_t i = 0; i < 3; ++i) {
    if (OptionsImages[i]) OptionsImages[i]->sprite = currentCharity.sprites[i];
    if (ui::Text* t = OptionsTexts[i]) {
      if (auto* localized = t->node()->GetComponent<LocalizedText>()) localized->key = currentCharity.localizedTexts[i];
      t->text = Tr(currentCharity.localizedTexts[i]);
    }
  }
  HideIfShown(amountsWindow);
  if (optionsWindow) optionsWindow->Show();
  currentWindow = optionsWindow;
  // Sent only after the checks have passed, so a refused amount does not move the panels on the
  // watching devices.
  RelayAction("RPC_ChooseAmount", {int32_t{money}});
}

void CharityWindow::ChooseOption(int index) {
  if (closing_ || index < 0 || index > 2 || amount <= 0) return;
  auto* gm = GameManager::instance();
  if (!gm || !gm->CurrentPlayerInventory()) return;
  optionsViewTime = Now() - optionsViewTime;
  if (PlayerScore* score = gm->CurrentPlayerScore()) score->ViewedCharityDetails(optionsViewTime);
  charityOptionIndex = index;
  const std::string cause = Tr(currentCharity.localizedTexts[static_cast<size_t>(index)]);
  if (OptionsTexts[static_cast<size_t>(index)]) OptionsTexts[static_cast<size_t>(index)]->text = cause;
  const int cash = gm->GetPlayerCash();
  // The wallet pays alone when it can. For a gift of 50, a wallet of 50 pays at once, while 30
  // with savings of 40 opens the shortfall panel; there nothing is recorded until the panel's
  // outcome reaches Donated through the listener.
  if (cash >= amount) {
    if (isMyTurn) gm->PlayerPayCash(amount);
    Donated(true, AccountType::Wallet, amount);
  } else if (cash + gm->GetPlayerSavings() >= amount && confirmWindow) {
    PlaySFX(SFXType::AttentionJingle);
    confirmWindow->SetPayWindow(amount, cause, AccountType::Wallet);
    confirmWindow->Show();
  }
}

void CharityWindow::Donated(bool success, AccountType accountType, int paid) {
  // A declined or failed payment keeps the causes panel and the amount, so the player can choose
  // again, go back or leave.
  if (!success) {
    PlaySFX(SFXType::ClickBack);
    HideIfShown(confirmWindow);
    return;
  }
  auto* gm = GameManager::instance();
  // The whole gift counts, whichever accounts paid it; the action log names the part paid from
  // the account it names (a savings top-up is logged by the accounts themselves).
  const int moneyBefore = (gm ? gm->GetPlayerCash() + gm->GetPlayerSavings() : 0) + amount;
  // The balances are read after the payment, so adding the gift back gives the money held before
  // it. A wallet of 60 and savings of 20 leave 50 after a gift of 30; 50 plus 30 is 80, and the
  // share recorded is 38.
  if (PlayerScore* score = gm ? gm->CurrentPlayerScore() : nullptr) {
    score->DonationPercentage(DonationPercentageOf(amount, moneyBefore));
    score->DonatedToCharity(amount);
  }
  PlaySFX(SFXType::Buy);
  if (PlayerInventory* inventory = gm ? gm->CurrentPlayerInventory() : nullptr) inventory->GaveDonation(amount);
  Finish(accountType, paid);
}

void CharityWindow::Finish(AccountType accountType, int paid) {
  if (closing_) return;
  // Set before logging and closing, so a second call leaves at the check above instead of logging
  // twice.
  closing_ = true;
  // Computer players leave no log entry, and watching devices neither log nor close the window
  // here; they only mark it done.
  if (isMyTurn && !IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, kStation, -paid, accountType, Now() - beginTime, charityOptionIndex, "", "");
  isDone = true;
  if (isMyTurn)
    if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Charity, true);
}

// Returns to the amounts without clearing the chosen one; the next accepted ChooseAmount
// overwrites the amount, the tier and the option pictures and texts. The shortfall panel is hidden
// too, since it was filled for the old amount.
void CharityWindow::Back() {
  if (closing_) return;
  PlaySFX(SFXType::ClickBack);
  if (amountsWindow) amountsWindow->Show();
  HideIfShown(optionsWindow);
  HideIfShown(confirmWindow);
  currentWindow = amountsWindow;
  RelayAction("RPC_CharityBack");
}

void CharityWindow::Finish() {
  if (closing_) return;
  closing_ = true;
  isDone = true;
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(CellType::Charity, true);
}

// Ends an open visit as leaving does: no payment, score or log entry. After a gift has closed the
// window, closing_ makes it do nothing.
void CharityWindow::ForceFinish() { Finish(); }

// --- the template -------------------------------------------------------------------------------

namespace {

// The node names here are the paths FindParts and AmountButton look up, so a renamed or moved node
// loses its wiring. The cause pictures and texts are built empty and stay so until ChooseAmount
// writes them.
std::unique_ptr<Node> BuildCharityWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  const float side = rtl ? -1.0f : 1.0f;
  auto window = NewWindowSurface("CharityWindow");
  window->AddComponent<CharityWindow>()->isRoot = true;
  Node* card = MakeWindowCard(window.get(), "Panel", {1500, 900});
  ui::MakeImage(card, "Picture", "charity_heart", {150, 150}, {side * -580, 330});
  ui::Text* title = MakeKeyText(card, "Title", "charity_title", 56, {900, 90}, {0, 350});
  title->bold = true;

  Node* amounts = MakeWindowSurface(card, "AmountsWindow", 0, UiTweenType::Popup, false);
  amounts->AddComponent<Window>();
  MakeKeyText(amounts, "Question", "charity_choose_amount", 42, {1200, 80}, {0, 220})->enableAutoSizing = true;
  for (size_t i = 0; i < CharityWindow::kAmounts.size(); ++i) {
    const int money = CharityWindow::kAmounts[i];
    // Gives -495, -165, 165 and 495; for Arabic side is -1, so the order flips and 10 stands
    // rightmost.
    float x = side * (-495.0f + 330.0f * static_cast<float>(i));
    Node* b = ui::MakePanel(amounts, "Amount" + std::to_string(money), {290, 300}, {x, -10}, "panel_white");
    b->AddComponent<ui::Button>();
    ui::MakeImage(b, "Coins", "coins_" + std::to_string(i), {200, 150}, {0, 50})->raycastTarget = false;
    ui::Text* label = ui::MakeText(b, "Text", "<sprite=0> " + LocalizeNumbers::LocalizeNumber(money), 52, {260, 80}, {0, -90},
                                   ui::Palette::Gain);
    label->bold = true;
  }

  Node* options = MakeWindowSurface(card, "OptionsWindow", 0, UiTweenType::Popup, false);
  options->AddComponent<Window>();
  Node* list = ui::MakeRect(options, "Options", {1380, 440}, {0, 0});
  for (int i = 0; i < 3; ++i) {
    float x = side * (-450.0f + 450.0f * static_cast<float>(i));
    Node* b = ui::MakePanel(list, "Option" + std::to_string(i), {410, 420}, {x, 0}, "panel_white");
    b->AddComponent<ui::Button>();
    ui::MakeImage(b, "Image", "", {220, 220}, {0, 70})->preserveAspect = true;
    ui::Text* cause = MakeKeyText(b, "Text", "", 32, {370, 130}, {0, -120});
    cause->enableAutoSizing = true;
    cause->fontSizeMin = 18;
  }
  MakeKeyText(options, "Question", "charity_choose_cause", 42, {1000, 80}, {0, 260})->enableAutoSizing = true;
  MakeKeyButton(options, "Back", "back", {300, 96}, {side * -560, -330}, "button_cream");

  // Kept apart from the amounts and causes panels, so Leave stays available while those two swap.
  Node* menu = MakeWindowSurface(card, "MenuWindow", 0, UiTweenType::Popup, false);
  menu->AddComponent<Window>();
  MakeKeyButton(menu, "Leave", "charity_not_now", {380, 100}, {side * 520, -330}, "button_blue");
  MakeMentor(menu, CellType::Charity, {side * -180, -320}, rtl);

  Node* poor = MakeWindowSurface(window.get(), "NoEnoughMoneyWindow", 0.35f, UiTweenType::Popup, true);
  poor->AddComponent<Window>();
  Node* box = MakeWindowCard(poor, "Panel", {900, 580});
  ui::MakeImage(box, "Picture", "wallet_empty", {220, 190}, {0, 130});
  MakeKeyText(box, "Message", "charity_not_enough", 40, {780, 150}, {0, -60})->enableAutoSizing = true;
  MakeKeyButton(box, "OK", "back", {360, 100}, {0, -200}, "button_blue");
  // When no shortfall panel is built, confirmWindow stays null and ChooseOption completes only
  // gifts the wallet covers.
  if (auto pay = Templates::Build(PayOptionWindow::kTemplate)) window->AddChild(std::move(pay));
  return window;
}

const TemplateRegistration kCharity(CharityWindow::kTemplate, BuildCharityWindow);

}  // namespace

}  // namespace coinpath
