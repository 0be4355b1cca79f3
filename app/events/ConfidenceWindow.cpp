// The confidence question and its template.
#include "events/ConfidenceWindow.h"

#include "events/OnboardingInGameWindow.h"
#include "events/ProductToggle.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameManager.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"

namespace coinpath {

// Asks the player for one of five levels and passes the answer to the score and the log.
// AfterAwake wires the confirm button and the toggles, whose price field carries the level; it
// takes them by position, so the list's children must be the toggles. SelectedToggle stores the
// choice and enables the confirm button, and Confirm reports it and hides the window. The window
// is kept between showings, so Show has to clear the last choice each time.
void ConfidenceWindow::AfterAwake() {
  Node* list = node()->FindOrNull("Panel/Levels");
  for (size_t i = 0; list && i < toggles.size() && i < list->ChildCount(); ++i) {
    ProductToggle* t = list->Child(i)->GetComponent<ProductToggle>();
    toggles[i] = t;
    if (t) t->onValueChanged.AddListener([this, t](bool) { SelectedToggle(*t); });
  }
  if (Node* n = node()->FindOrNull("Panel/Confirm")) confirmButton = n->GetComponent<ui::Button>();
  if (confirmButton) confirmButton->onClick.AddListener([this] { Confirm(); });
}

void ConfidenceWindow::Show() {
  for (ProductToggle* t : toggles)
    if (t) t->SetIsOn(false, false);
  selectedConfidenceLevel = nullptr;
  // The confidence field still holds the previous answer here; the disabled button keeps a press
  // from sending it before a new pick.
  if (confirmButton) confirmButton->interactable = false;
  Window::Show();
  if (auto* audio = AudioManager::instance()) audio->PlayVoice(currVoiceID, VoiceType::MyTurn, 0.5f);
}

void ConfidenceWindow::SelectedToggle(ProductToggle& toggle) {
  if (toggle.isOn) {
    PlaySFX(SFXType::ClickExtra);
    selectedConfidenceLevel = &toggle;
    confidence = toggle.price;
    if (confirmButton) confirmButton->interactable = true;
  } else {
    // Pressing the chosen level again leaves none on, so confirming is closed. When the choice
    // moves between levels, the off call has to come before the on call, or the button would end
    // disabled.
    PlaySFX(SFXType::ClickBack);
    if (confirmButton) confirmButton->interactable = false;
  }
}

void ConfidenceWindow::Confirm() {
  if (!startedShowing) return;  // answered already
  auto* gm = GameManager::instance();
  PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
  // Only family mode logs the current seat's id; in other modes, or with no seat, the log gets 0.
  const int playerNum = gm && gm->playMode == PlayMode::Family && seat ? seat->PlayerID() : 0;
  if (gm && gm->playMode == PlayMode::Training)
    if (auto* tutorial = OnboardingInGameWindow::instance()) tutorial->CheckOnboarding(CellType::Bridge);
  if (PlayerScore* score = gm ? gm->MyScore() : nullptr) score->Confidence(confidence);
  if (auto* logs = LogAPIs::instance()) logs->LogConfidence(playerNum, static_cast<ConfidenceLevel>(confidence));
  PlaySFX(SFXType::Click);
  Hide();
}

namespace {

std::unique_ptr<Node> BuildConfidenceWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("ConfidenceWindow");
  window->AddComponent<ConfidenceWindow>();  // persistent: shown and hidden, never the current window
  Node* card = MakeWindowCard(window.get(), "Panel", {1400, 760});
  ui::MakeImage(card, "Mentor", "mentor", {200, 200}, {0, 300});
  ui::Text* question = MakeKeyText(card, "Question", "confidence_question", 46, {1220, 130}, {0, 140});
  question->bold = true;
  question->enableAutoSizing = true;
  Node* list = ui::MakeRect(card, "Levels", {1300, 260}, {0, -70});
  auto* group = list->AddComponent<ui::ToggleGroup>();
  // Lets the group stand with no level on, as Show leaves it at the start of a question.
  group->allowSwitchOff = true;
  const char* keys[5] = {"confidence_no", "confidence_not_sure", "confidence_so_far", "confidence_yes",
                         "confidence_sure"};
  for (int level = 0; level < 5; ++level) {
    // Level 0 sits at -500, level 2 in the centre and level 4 at 500; Arabic flips the signs,
    // putting level 0 on the right.
    float x = (rtl ? -1.0f : 1.0f) * (-500.0f + 250.0f * static_cast<float>(level));
    Node* n = ui::MakePanel(list, "Level" + std::to_string(level), {230, 250}, {x, 0}, "panel_white");
    Node* on = ui::MakePanel(n, "Selected", {230, 250}, {0, 0}, "frame_glow");
    on->GetComponent<ui::Image>()->raycastTarget = false;
    ui::MakeImage(n, "Face", "confidence_" + std::to_string(level), {130, 130}, {0, 40})->raycastTarget = false;
    ui::Text* label = MakeKeyText(n, "Label", keys[level], 30, {210, 80}, {0, -80});
    label->enableAutoSizing = true;
    label->fontSizeMin = 16;
    auto* toggle = n->AddComponent<ProductToggle>();
    // SelectedToggle reads this back as the answer, 0 to 4, and Confirm casts it to
    // ConfidenceLevel, so the order of the keys must match that enum.
    toggle->price = level;
    toggle->graphic = on;
    toggle->SetGroup(group);
  }
  MakeKeyButton(card, "Confirm", "ok", {400, 104}, {0, -290});
  return window;
}

const TemplateRegistration kConfidence(ConfidenceWindow::kTemplate, BuildConfidenceWindow);

}  // namespace

}  // namespace coinpath
