// The small profile panel and the builder the windows place it with.
#include "events/SmallProfileWindow.h"

#include "avatar/CharacterSet.h"
#include "events/EventWindowKit.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath {

using eventkit::Write;

// Shows one player's picture, name and three money lines, and builds the card that holds them.
// Start launches a routine that waits for a current player, draws that seat and places the second
// timer; SetProfileManually draws another seat at once. Both go through DrawPlayer and then
// UpdateMoney, which reads the accounts and leaves the writing to ShowMoney. The child names used
// by MakeSmallProfile are the paths looked up here, so the two must change together.
void SmallProfileWindow::AfterAwake() {
  Node* n = node()->FindOrNull("Avatar");
  avatar = n ? n->GetComponent<CharacterSet>() : nullptr;
  playerNameText = At<ui::Text>(node(), "Name");
  walletText = At<ui::Text>(node(), "Wallet/Text");
  savingsText = At<ui::Text>(node(), "Savings/Text");
  totalMoneyText = At<ui::Text>(node(), "Total/Text");
}

void SmallProfileWindow::Start() {
  gameManager = GameManager::instance();
  StartRoutine(ShowCurrentPlayer());
}

Routine SmallProfileWindow::ShowCurrentPlayer() {
  // The panel can start before the match has a manager or a current player; the code below
  // dereferences both, so it waits for them.
  co_await Until([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript(); });
  PlayerScript* seat = GameManager::instance()->CurrentPlayerScript();
  DrawPlayer(seat->PlayerID());
  UpdateMoney();
  if (auto* canvas = GameCanvas::instance()) {
    Vec2 at = node()->transform.rect.anchoredPosition;
    // Puts the timer 150 units above the panel's anchored position: a panel at (0, -300) gives (0,
    // -150). SetProfileManually does not move it.
    canvas->SetSecondTimerPos({at.x, at.y + 150});
  }
}

void SmallProfileWindow::DrawPlayer(int playerID) {
  auto* gm = GameManager::instance();
  if (!gm) return;
  auto it = gm->AllPlayerScript().find(playerID);
  // An unknown seat leaves the picture and name as they were.
  if (it == gm->AllPlayerScript().end()) return;
  if (avatar) avatar->SetCharacter(it->second->MySprite(), it->second->MyColor());
  Write(playerNameText, GameCanvas::PlayerName(playerID));
}

void SmallProfileWindow::SetProfileManually(int playerID) {
  DrawPlayer(playerID);
  UpdateMoney();
}

void SmallProfileWindow::UpdateMoney() {
  auto* gm = GameManager::instance();
  int cash = gm ? gm->GetPlayerCash() : 0, savings = gm ? gm->GetPlayerSavings() : 0;
  ShowMoney(cash, savings, cash + savings);
}

void SmallProfileWindow::ShowMoney(int wallet, int savings, int total) {
  // Just the bare number goes through LocalizeNumber, so the digit inside the sprite tag stays as
  // the tag needs it.
  Write(walletText, "<sprite=1> " + LocalizeNumbers::LocalizeNumber(wallet));
  Write(savingsText, "<sprite=2> " + LocalizeNumbers::LocalizeNumber(savings));
  Write(totalMoneyText, "<sprite=0> " + LocalizeNumbers::LocalizeNumber(total));
}

Node* MakeSmallProfile(Node* parent, const std::string& name, Vec2 position, bool rtl) {
  Node* card = ui::MakePanel(parent, name, {720, 150}, position, "panel_white");
  // Multiplying each horizontal offset by this sign mirrors the card: the picture at -286 moves to
  // 286 for right-to-left.
  float side = rtl ? -1.0f : 1.0f;
  ui::MakeImage(card, "Frame", "ring_frame", {128, 128}, {side * -286, 0})->color = Color::FromHex("#3C8DDB");
  MakeScreenCharacter(card, "Avatar", 112, {side * -286, 0});
  ui::Text* nameText = ui::MakeText(card, "Name", "", 34, {520, 50}, {side * 60, 36});
  nameText->bold = true;
  nameText->wrap = false;
  nameText->enableAutoSizing = true;
  nameText->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  const char* rows[] = {"Wallet", "Savings", "Total"};
  for (int i = 0; i < 3; ++i) {
    // Gives centres -130, 45 and 220, or 130, -45 and -220 when mirrored, so the wallet stays
    // nearest the picture. Chips 166 wide at steps of 175 leave a gap of 9.
    float x = side * (-130.0f + 175.0f * static_cast<float>(i));
    Node* chip = ui::MakePanel(card, rows[i], {166, 58}, {x, -32}, "score_bg");
    ui::Text* t = ui::MakeText(chip, "Text", "", 30, {156, 50}, {0, 1}, ui::Palette::White);
    t->bold = true;
    t->wrap = false;
    t->enableAutoSizing = true;
  }
  card->AddComponent<SmallProfileWindow>();
  return card;
}

}  // namespace coinpath
