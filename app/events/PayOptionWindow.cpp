// Shortfall panel and its template.
#include "events/PayOptionWindow.h"

#include <algorithm>

#include "bots/BotScript.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

namespace {

// Lets a player make up a payment from the other account when the chosen one is short.
// SetPayWindow stores the cost and picks the text and button; a click, or the bot routine, then
// leads to PayFrom or Cancel, and both report through one event kept as a service of the current
// App. Nothing is returned to the caller, so a paying window has to be listening before a button
// is pressed. OnReuse puts the buttons back as the template builds them, which Prepare relies on
// because its wallet branch switches no buttons.
struct PayingEvents {
  Event<bool, AccountType, int> success;
};

std::unique_ptr<Node> BuildPayOptionWindow() {
  auto window = NewWindowSurface("PayOptionWindow", 0.35f);
  window->AddComponent<PayOptionWindow>();  // a sub-panel of its paying window, not a root window
  Node* card = MakeWindowCard(window.get(), "Panel", {960, 640});
  auto* picture = ui::MakeImage(card, "Image", "", {190, 190}, {0, 170});
  picture->node()->SetActive(false);
  // The message depends on the account that is short, so SetPayWindow fills it.
  ui::MakeText(card, "MessageText", Tr("wallet_not_enough"), 42, {820, 150}, {0, 10})->enableAutoSizing = true;
  // Both choices sit at the same spot, so only one may be active at a time. The template starts
  // with the choice for a short wallet.
  MakeKeyButton(card, "WalletButton", "pay_from_savings", {600, 104}, {0, -150});
  MakeKeyButton(card, "SavingsButton", "pay_from_wallet", {600, 104}, {0, -150}, "button_blue")->node()->SetActive(false);
  MakeKeyButton(card, "Cancel", "cancel", {380, 90}, {0, -258}, "button_cream");
  return window;
}

const TemplateRegistration kPayOption(PayOptionWindow::kTemplate, BuildPayOptionWindow);

}  // namespace

Event<bool, AccountType, int>& PayOptionWindow::OnPayingSuccess() { return App::Current().Service<PayingEvents>().success; }

void PayOptionWindow::AfterAwake() {
  if (Node* n = node()->Find("Panel/MessageText")) messageText = n->GetComponent<ui::Text>();
  if (Node* n = node()->Find("Panel/Image")) image = n->GetComponent<ui::Image>();
  if (Node* n = node()->Find("Panel/WalletButton")) walletButton = n->GetComponent<ui::Button>();
  if (Node* n = node()->Find("Panel/SavingsButton")) savingsButton = n->GetComponent<ui::Button>();
  if (walletButton) walletButton->onClick.AddListener([this] { ConfirmTakingFromSavings(); });
  if (savingsButton) savingsButton->onClick.AddListener([this] { ConfirmTakingFromWallet(); });
  if (Node* cancel = node()->Find("Panel/Cancel"))
    if (auto* b = cancel->GetComponent<ui::Button>()) b->onClick.AddListener([this] { Cancel(); });
}

void PayOptionWindow::OnReuse() {
  Window::OnReuse();
  cost = 0;
  if (image) image->node()->SetActive(false);
  if (walletButton) walletButton->node()->SetActive(true);
  if (savingsButton) savingsButton->node()->SetActive(false);
}

void PayOptionWindow::Show() {
  Window::Show();
  auto* gm = GameManager::instance();
  if (auto* audio = AudioManager::instance(); audio && gm && gm->CurrentPlayerScript())
    audio->PlayVoice(gm->CurrentPlayerScript()->voiceProfile, VoiceType::Oops, 0.2f);
}

void PayOptionWindow::Prepare(int newCost, AccountType accountType) {
  cost = newCost;
  auto* manager = LocalizationManager::instance();
  auto localized = [&](const char* key) {
    // Without a localization manager the key itself becomes the message.
    return manager ? manager->GetLocalizedTextValue(key, messageText ? messageText->text : "") : std::string(key);
  };
  if (accountType == AccountType::Saving) {
    if (messageText) messageText->text = localized("savings_not_enough");
    if (walletButton) walletButton->node()->SetActive(false);
    if (savingsButton) savingsButton->node()->SetActive(true);
  } else if (accountType == AccountType::Wallet) {
    if (messageText) messageText->text = localized("wallet_not_enough");
  }
  // Started last, so the cost and the matching button are already set when the routine runs.
  if (IsBot()) StartRoutine(BotScript::PayConfirmation(this));
}

void PayOptionWindow::SetPayWindow(int newCost, const Sprite& productImage, AccountType accountType) {
  if (image) {
    image->sprite = productImage;
    // A product without a picture hides the image; OnReuse and the charity overload hide it as
    // well.
    image->node()->SetActive(static_cast<bool>(productImage));
  }
  Prepare(newCost, accountType);
}

void PayOptionWindow::SetPayWindow(int newCost, const std::string&, AccountType accountType) {
  if (image) image->node()->SetActive(false);
  Prepare(newCost, accountType);
}

// The account handed on is the short one, which pays first, and not the one the method is named
// after.
void PayOptionWindow::ConfirmTakingFromSavings() { PayFrom(AccountType::Wallet); }
void PayOptionWindow::ConfirmTakingFromWallet() { PayFrom(AccountType::Saving); }

void PayOptionWindow::PayFrom(AccountType account) {
  auto* gm = GameManager::instance();
  if (!gm) return;
  // What the named account held is the part it pays; the accounts take the rest from the other.
  bool wallet = account == AccountType::Wallet;
  // Read before the payment changes the balance. With a cost of 500 and 300 in the wallet, paid is
  // 300 and the other 200 falls to the savings; the minimum keeps the reported part from exceeding
  // the cost.
  int paid = std::min(cost, wallet ? gm->GetPlayerCash() : gm->GetPlayerSavings());
  if (wallet) gm->PlayerPayCash(cost);
  else gm->PlayerPaySavings(cost);
  // Sent after the charge, so listeners that read the balances see them already reduced.
  OnPayingSuccess().Invoke(true, account, paid);
}

void PayOptionWindow::Cancel() { OnPayingSuccess().Invoke(false, AccountType::Null, 0); }

}  // namespace coinpath
