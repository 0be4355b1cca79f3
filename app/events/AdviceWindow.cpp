// The advice quiz and its template.
#include "events/AdviceWindow.h"

#include "events/ProductToggle.h"
#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "platform/Clock.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "service/LogAPIs.h"

namespace coinpath {

namespace {
// Shows a random question with up to three choices and logs which one was picked and how long it
// took. Show wires the controls once through Init, fills them through Set and then starts the
// clock. A toggle reports to PickChoice, which stores the slot and unlocks the confirm button;
// Confirm then closes the window and writes the log. The builder at the end creates the nodes that
// Init looks up by path, so the names on both sides have to agree.
constexpr int kChoiceSlots = 3;
}  // namespace

const AllAdvices& AllAdvices::Get() { return LoadContent<AllAdvices>("advices.json"); }

void AdviceWindow::Show() {
  Init();
  Set();
  Window::Show();
  // Holds the moment of opening until Confirm turns it into a duration.
  decisionTime = static_cast<float>(Time::time());
}

void AdviceWindow::Init() {
  // A second run would add the listeners again and append every choice twice.
  if (initialised_) return;
  initialised_ = true;
  // A list filled in before the first Show is kept; the content file is read only when there is
  // none.
  if (allAdvices.empty()) allAdvices = AllAdvices::Get().advices;
  toggleGroup = node()->FindOrNull("Panel/Choices");
  if (Node* q = node()->FindOrNull("Panel/QuestionText")) questionText = q->GetComponent<ui::Text>();
  if (Node* c = node()->FindOrNull("Panel/Confirm")) confirmButton = c->GetComponent<ui::Button>();
  if (confirmButton) {
    confirmButton->interactable = false;
    confirmButton->onClick.AddListener([this] { Confirm(); });
  }
  // Counts the slots in the node tree, so Set follows the template rather than a fixed number.
  choicesTotal = toggleGroup ? static_cast<int>(toggleGroup->ChildCount()) : 0;
  for (int i = 0; i < choicesTotal; ++i) {
    Node* n = toggleGroup->Child(static_cast<size_t>(i));
    auto* toggle = n->GetComponent<ProductToggle>();
    if (toggle) {
      // The toggle's price field carries the slot number here, not money; PickChoice reads it back
      // as the answer.
      toggle->price = i;
      toggle->onValueChanged.AddListener([this, toggle](bool) { PickChoice(*toggle); });
    }
    Node* image = n->FindOrNull("ProductImage");
    Node* price = n->FindOrNull("PriceText");
    Node* name = n->FindOrNull("NameTag/NameText");
    // All four lists grow on every pass, with null for a missing part, so one index addresses the
    // same slot in each of them.
    choices.push_back(toggle);
    choicesImages.push_back(image ? image->GetComponent<ui::Image>() : nullptr);
    choicesPrices.push_back(price ? price->GetComponent<ui::Text>() : nullptr);
    choicesNames.push_back(name ? name->GetComponent<ui::Text>() : nullptr);
  }
}

void AdviceWindow::Set() {
  if (allAdvices.empty()) {
    Debug::LogError("advices.json lists no advice question");
    return;
  }
  // The upper bound is exclusive, which makes every draw a valid index. The number is also logged,
  // so that the answer can be matched to its question.
  adviceID = Random::Range(0, static_cast<int>(allAdvices.size()));
  advice = allAdvices[static_cast<size_t>(adviceID)];
  if (questionText) questionText->text = Tr(advice.questionKey);
  for (int i = 0; i < choicesTotal; ++i) {
    const size_t s = static_cast<size_t>(i);
    // A question with fewer choices than the window has slots leaves the rest hidden.
    const bool used = s < advice.choicesNamesKeys.size();
    if (choices[s]) choices[s]->node()->SetActive(used);
    if (!used) continue;
    if (choicesImages[s] && s < advice.sprites.size()) choicesImages[s]->sprite = advice.sprites[s];
    // A choice without a listed price is treated like one listed at -1, and both show a dash
    // instead of coins.
    const int price = s < advice.prices.size() ? advice.prices[s] : -1;
    if (choicesPrices[s])
      choicesPrices[s]->text = price == -1 ? "-" : "<sprite=0> " + LocalizeNumbers::LocalizeNumber(price);
    if (choicesNames[s]) choicesNames[s]->text = Tr(advice.choicesNamesKeys[s]);
  }
}

void AdviceWindow::PickChoice(ProductToggle& toggle) {
  // The listener also fires when a toggle goes off, as when another choice replaces it; only the
  // one going on counts as a pick.
  if (!toggle.isOn) return;
  PlaySFX(SFXType::Click);
  choicePicked = toggle.price;
  if (confirmButton) confirmButton->interactable = true;
}

void AdviceWindow::Confirm() {
  // The node outlives the confirmation by a second, so the flag stops a second press from logging
  // again. A pick of -1 means that nothing has been chosen yet.
  if (answered_ || choicePicked < 0) return;
  answered_ = true;
  PlaySFX(SFXType::ClickExtra);
  Hide();
  // The delay keeps this object alive for the rest of the method, which still uses its fields.
  Destroy(node(), 1.0f);
  decisionTime = static_cast<float>(Time::time()) - decisionTime;
  auto* gm = GameManager::instance();
  PlayerInventory* mine = gm ? gm->MyInventory() : nullptr;
  if (auto* logs = LogAPIs::instance())
    logs->LogAction(mine ? mine->MyPlayerID() : 0, "Advice", choicePicked, AccountType::Null, decisionTime, adviceID, "", "");
}

namespace {

std::unique_ptr<Node> BuildAdviceWindow() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  auto window = NewWindowSurface("AdviceWindow");
  window->AddComponent<AdviceWindow>();  // not a root window: the turn's own window stays current
  Node* card = MakeWindowCard(window.get(), "Panel", {1500, 860});
  const float side = rtl ? -1.0f : 1.0f;
  ui::MakeImage(card, "Mentor", "mentor", {170, 170}, {side * -610, 300});
  ui::Text* question = ui::MakeText(card, "QuestionText", "", 44, {1100, 150}, {side * 90, 300});
  question->bold = true;
  question->enableAutoSizing = true;
  Node* list = ui::MakeRect(card, "Choices", {1380, 440}, {0, -20});
  auto* group = list->AddComponent<ui::ToggleGroup>();
  for (int i = 0; i < kChoiceSlots; ++i) {
    // Slots stand at -450, 0 and 450, and Arabic mirrors them to 450, 0 and -450. The child order
    // stays the same, so a slot number means the same choice in both layouts.
    float x = side * (-450.0f + 450.0f * static_cast<float>(i));
    Node* n = ui::MakePanel(list, "Choice" + std::to_string(i), {400, 430}, {x, 0}, "panel_white");
    Node* on = ui::MakePanel(n, "Selected", {400, 430}, {0, 0}, "frame_glow");
    on->GetComponent<ui::Image>()->raycastTarget = false;
    ui::MakeImage(n, "ProductImage", "", {230, 230}, {0, 80})->preserveAspect = true;
    ui::Text* price = ui::MakeText(n, "PriceText", "", 38, {300, 60}, {0, -70});
    price->bold = true;
    Node* tag = ui::MakePanel(n, "NameTag", {360, 100}, {0, -160}, "price_box");
    ui::Text* name = ui::MakeText(tag, "NameText", "", 30, {330, 88}, {0, 2});
    name->enableAutoSizing = true;
    name->fontSizeMin = 16;
    auto* toggle = n->AddComponent<ProductToggle>();
    toggle->graphic = on;
    toggle->SetGroup(group);
  }
  MakeKeyButton(card, "Confirm", "ok", {400, 104}, {0, -340});
  return window;
}

// Registers the builder under the template's name during static initialisation.
const TemplateRegistration kAdvice(AdviceWindow::kTemplate, BuildAdviceWindow);

}  // namespace

}  // namespace coinpath
