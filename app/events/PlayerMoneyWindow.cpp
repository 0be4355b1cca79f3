// Money panel and its template.
#include "events/PlayerMoneyWindow.h"

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameManager.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace coinpath {

// Shows the current player's two balances in a corner panel and builds that panel from a template.
// UpdateMoney looks up the texts itself before writing, so a refresh that arrives before Start
// still reaches them. The builder must keep the node names Cash and Saving under Panel, because a
// text that is not found is skipped silently.
void PlayerMoneyWindow::Start() { FindTexts(); }

void PlayerMoneyWindow::FindTexts() {
  // A text already found is not searched for again, which keeps repeated refreshes cheap.
  if (!cash)
    if (Node* n = node()->Find("Panel/Cash")) cash = n->GetComponent<ui::Text>();
  if (!savings)
    if (Node* n = node()->Find("Panel/Saving")) savings = n->GetComponent<ui::Text>();
}

void PlayerMoneyWindow::Show() {
  // The amounts are written first so that the panel opens with current figures.
  UpdateMoney();
  Window::Show();
}

void PlayerMoneyWindow::UpdateMoney() {
  FindTexts();
  auto* gm = GameManager::instance();
  int wallet = gm ? gm->GetPlayerCash() : 0;
  int saved = gm ? gm->GetPlayerSavings() : 0;
  // Same text, same picture: the texts are only rebuilt when an amount changes.
  if (cash) cash->text = LocalizeNumbers::LocalizeNumber(wallet);
  if (savings) savings->text = LocalizeNumbers::LocalizeNumber(saved);
}

namespace {

// One row of the panel: the account's picture, its name and the amount.
void MoneyRow(Node* card, const char* amountName, const char* icon, const char* key, float y, bool rtl) {
  // Mirrors the row for right-to-left text: the amount at x 124 moves to -124 and the icon from
  // -166 to 166.
  float side = rtl ? -1.0f : 1.0f;
  ui::MakeImage(card, std::string(amountName) + "Icon", icon, {84, 84}, {-166 * side, y});
  ui::Text* label = MakeKeyText(card, std::string(amountName) + "Label", key, 34, {180, 60}, {-26 * side, y});
  label->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  ui::Text* amount = ui::MakeText(card, amountName, "0", 52, {140, 70}, {124 * side, y}, ui::Palette::Gain);
  amount->bold = true;
  amount->wrap = false;
  amount->enableAutoSizing = true;
  amount->alignment = rtl ? text::HAlign::Left : text::HAlign::Right;
}

std::unique_ptr<Node> BuildPlayerMoney() {
  bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("PlayerMoney", 0, UiTweenType::SlideUp);
  window->AddComponent<PlayerMoneyWindow>();
  Node* card = MakeWindowCard(window.get(), "Panel", {480, 240}, {0, 0}, "panel");
  card->transform.rect.anchorMin = card->transform.rect.anchorMax = {1, 0};  // the bottom right corner
  // Counted from the corner anchor set above, so the negative x moves the card left into the
  // screen and the positive y lifts it.
  card->transform.rect.anchoredPosition = {-276, 150};
  MoneyRow(card, "Cash", "wallet", "my_wallet", 50, rtl);
  MoneyRow(card, "Saving", "savings", "my_savings", -50, rtl);
  return window;
}

const TemplateRegistration kMoney(PlayerMoneyWindow::kTemplate, BuildPlayerMoney);

}  // namespace

}  // namespace coinpath
