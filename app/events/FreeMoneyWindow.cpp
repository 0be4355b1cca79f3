// Free money and its two templates.
#include "events/FreeMoneyWindow.h"

#include "bots/BotScript.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/API_Handler.h"
#include "service/LogAPIs.h"

namespace coinpath {

// Pays a fixed amount into the current player's wallet and closes the square's window. Show sets
// the amount from cellType and starts the clock; a click, the bot routine or ForceFinish then
// leads to the end of the visit. ToWallet makes the payment and calls Finish, which logs the
// action and hides the window.
void FreeMoneyWindow::AfterAwake() {
  if (Node* n = node()->Find("Panel/Amount")) amountText = n->GetComponent<ui::Text>();
  if (Node* n = node()->Find("Panel/ToWallet")) collectButton = n->GetComponent<ui::Button>();
  if (collectButton) collectButton->onClick.AddListener([this] { ToWallet(); });
}

void FreeMoneyWindow::Show() {
  // Depends on the cellType set by the builder; for another type, money keeps the value it had.
  if (cellType == CellType::Cell150) money = 150;
  else if (cellType == CellType::Cell200) money = 200;
  if (amountText)
    amountText->text = "<color=" + std::string(GameCanvas::greenColorCode) + ">+" + LocalizeNumbers::LocalizeNumber(money) +
                       "</color> <sprite=0>";
  Window::Show();
  beginTime = static_cast<float>(Time::time());
  if (auto* audio = AudioManager::instance()) {
    audio->PlaySFX(SFXType::GoodJingle);
    audio->PlayVoice(currVoiceID, VoiceType::Happy, 1.8f);
  }
  // In Training a computer player has nobody to press the button, so a routine takes over the
  // window.
  if (isTraining && IsBot()) StartRoutine(BotScript::FreeMoney(this));
}

void FreeMoneyWindow::ToWallet() {
  if (collected_) return;
  // Set before the payment, so a second click or a later ForceFinish returns at the test above and
  // cannot pay twice.
  collected_ = true;
  if (collectButton) collectButton->interactable = false;
  PlaySFX(SFXType::Coins);
  if (auto* gm = GameManager::instance()) gm->PlayerReceiveCash(money);
  isDone = true;
  Finish(AccountType::Wallet);
}

// Logs only a human player's action on that player's own device, with the seconds since Show as
// decision time. The window is hidden in every case.
void FreeMoneyWindow::Finish(AccountType accountType) {
  if (isMyTurn && !IsBot())
    if (auto* logs = LogAPIs::instance())
      logs->LogAction(currPlayerID, API_Handler::CellName(cellType), money, accountType,
                      static_cast<float>(Time::time()) - beginTime, -1, "", "");
  if (auto* canvas = GameCanvas::instance()) canvas->HideWindow(cellType, true);
}

// Ending by force still pays the money if it has not been collected yet.
void FreeMoneyWindow::ForceFinish() {
  isDone = true;
  ToWallet();
}

namespace {

// Both squares share this layout and differ only in node name and cellType, from which Show
// derives the amount.
std::unique_ptr<Node> BuildFreeMoneyWindow(const char* name, CellType type) {
  auto window = NewWindowSurface(name);
  auto* w = window->AddComponent<FreeMoneyWindow>();
  w->isRoot = true;
  w->cellType = type;
  Node* card = MakeWindowCard(window.get(), "Panel", {880, 700});
  Animate(ui::MakeImage(card, "Picture", "coins_stack", {340, 250}, {0, 160})->node(), UiElementTweenType::Hover, 10);
  ui::Text* amount = ui::MakeText(card, "Amount", "", 96, {700, 120}, {0, -40});
  amount->bold = true;
  MakeKeyText(card, "Message", "free_money_message", 38, {760, 80}, {0, -140});
  MakeKeyButton(card, "ToWallet", "to_wallet", {560, 108}, {0, -258});
  return window;
}

const TemplateRegistration k150("Game/UI/FreeMoney150Window", [] { return BuildFreeMoneyWindow("FreeMoney150Window", CellType::Cell150); });
const TemplateRegistration k200("Game/UI/FreeMoney200Window", [] { return BuildFreeMoneyWindow("FreeMoney200Window", CellType::Cell200); });

}  // namespace

}  // namespace coinpath
