// Hold-money popup and its template.
#include "events/PopupWindow.h"

#include "bots/BotScript.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

// Pays out the current player's held money and announces the amount with a jingle and a voice
// line. SetHoldMoneyReward has to run before Show, since it writes the message and gives OK its
// action; AfterAwake only finds the nodes. OK then leads to GetHoldMoney, which closes the popup.
// With no current player the reward is 0 and the text and button stay as they were.
void PopupWindow::AfterAwake() {
  if (Node* n = node()->Find("Panel/Text")) mainText = n->GetComponent<ui::Text>();
  if (Node* n = node()->Find("Panel/OK")) okButton = n->GetComponent<ui::Button>();
}

int PopupWindow::SetHoldMoneyReward() {
  auto* gm = GameManager::instance();
  PlayerScript* player = gm ? gm->CurrentPlayerScript() : nullptr;
  if (!player) return 0;
  int amount = player->HoldMoneyFinished();
  if (mainText)
    mainText->text = Tr("congratulations_invest") + "\n<color=" + GameCanvas::greenColorCode + ">" +
                     LocalizeNumbers::LocalizeNumber(amount) + "</color> <sprite=0>";
  if (okButton) {
    // The same popup serves many rewards. Without this, each one would add another listener and a
    // single press would run GetHoldMoney several times.
    okButton->onClick.RemoveAllListeners();
    okButton->onClick.AddListener([this] { GetHoldMoney(); });
  }
  return amount;
}

void PopupWindow::Show() {
  Window::Show();
  auto* gm = GameManager::instance();
  if (auto* audio = AudioManager::instance()) {
    audio->PlaySFX(SFXType::GoodJingle);
    if (gm && gm->CurrentPlayerScript()) audio->PlayVoice(gm->CurrentPlayerScript()->voiceProfile, VoiceType::Happy, 1.8f);
  }
  if (isTraining && IsBot()) StartRoutine(BotScript::PopupWindow(this));
}

void PopupWindow::GetHoldMoney() {
  PlaySFX(SFXType::Coins);
  Hide();
  auto* gm = GameManager::instance();
  // The marker is taken from whoever is current when OK is pressed, so the turn must not move on
  // while the popup is open.
  if (auto* canvas = GameCanvas::instance(); canvas && gm && gm->CurrentPlayerScript())
    canvas->HideHoldMoney(gm->CurrentPlayerScript()->PlayerID());
}

namespace {

std::unique_ptr<Node> BuildPopupWindow() {
  auto window = NewWindowSurface("PopupWindow");
  window->AddComponent<PopupWindow>();
  Node* card = MakeWindowCard(window.get(), "Panel", {860, 640});
  Animate(ui::MakeImage(card, "Picture", "money_tree", {260, 260}, {0, 150})->node(), UiElementTweenType::SizeUp, 0.06f);
  // Left empty until SetHoldMoneyReward fills it; AfterAwake finds it by the name Text.
  ui::Text* text = ui::MakeText(card, "Text", "", 44, {760, 200}, {0, -70});
  text->enableAutoSizing = true;
  MakeKeyButton(card, "OK", "ok", {380, 104}, {0, -240});
  return window;
}

const TemplateRegistration kPopup(PopupWindow::kTemplate, BuildPopupWindow);

}  // namespace

}  // namespace coinpath
