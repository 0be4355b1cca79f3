// The mentor's rules and its button with the two speech bubbles.
#include "events/MentorAdvices.h"

#include <limits>

#include "events/BuyWindow.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScore.h"
#include "match/PlayerScript.h"
#include "match/ProductsManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/UITween_Element.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

namespace {
// Gives the player advice in a speech bubble, either about which product to buy or about a charity
// gift. ClickedMentor works as a switch: one click picks the advice by cellType and the next hides
// it. BuyAdvice tries the product categories in a fixed order and lets AnalyzeProduct choose by
// price and budget, while CharityAdvice looks only at the player's cash. MakeMentor builds the
// button and both bubbles under the names that Awake searches for.
constexpr int kMargin = 30;     // money the mentor keeps aside
constexpr int kLowWallet = 80;  // below it the mentor advises a small gift
constexpr int kBigBusiness = 200;

// Speaks with the current player's voice profile and stays silent when the audio, the match or the
// player is missing.
void Voice(float delay) {
  auto* gm = GameManager::instance();
  if (auto* audio = AudioManager::instance(); audio && gm && gm->CurrentPlayerScript())
    audio->PlayVoice(gm->CurrentPlayerScript()->voiceProfile, VoiceType::MyTurn, delay);
}
}  // namespace

// The bubbles are siblings of the button, so their paths start at its parent; the tint is a child
// of the button itself.
void MentorAdvices::Awake() {
  Node* root = node()->Parent();
  messageAdviceWindow = At<Window>(root, "MessageWindow");
  productAdviceWindow = At<Window>(root, "ProductWindow");
  messageText = At<ui::Text>(root, "MessageWindow/Panel/Text");
  adviceText = At<ui::Text>(root, "ProductWindow/Panel/AdviceText");
  priceText = At<ui::Text>(root, "ProductWindow/Panel/PriceText");
  productImage = At<ui::Image>(root, "ProductWindow/Panel/Image");
  blackTint = node()->FindOrNull("Tint");
  BeginVisit();
  if (auto* button = GetComponent<ui::Button>()) button->onClick.AddListener([this] { ClickedMentor(); });
}

// Clears what the last visit left behind. A kept backupAdvice would carry an old price and picture
// into the new visit, and a kept showing flag would make the first click close instead of open.
// The click listener is not added again.
void MentorAdvices::OnReuse() {
  showing = false;
  backupAdvice = {};
  BeginVisit();
}

void MentorAdvices::BeginVisit() {
  if (blackTint) blackTint->SetActive(false);
  auto* gm = GameManager::instance();
  playerInventory = gm ? gm->CurrentPlayerInventory() : nullptr;
}

void MentorAdvices::ClickedMentor() {
  if (showing) {
    if (blackTint) blackTint->SetActive(false);
    if (productAdviceWindow && productAdviceWindow->IsCanvasEnabled()) productAdviceWindow->Hide();
    else if (messageAdviceWindow) messageAdviceWindow->Hide();
  } else {
    PlaySFX(SFXType::ClickExtra);
    FirebaseManager::LogEvent("asked_mentor");
    // Counted only when advice is opened; the closing click takes the other branch.
    if (auto* gm = GameManager::instance())
      if (PlayerScore* score = gm->CurrentPlayerScore()) score->AskedMentor();
    if (blackTint) blackTint->SetActive(true);
    if (cellType == CellType::Charity) CharityAdvice();
    else BuyAdvice();
  }
  showing = !showing;
}

void MentorAdvices::ShowMessage(const std::string& key) {
  if (messageText) messageText->text = Tr(key);
  if (messageAdviceWindow) messageAdviceWindow->Show();
}

void MentorAdvices::BuyAdvice() {
  // The player may not have been available when BeginVisit ran, so the inventory is fetched again
  // here.
  if (!playerInventory) {
    if (auto* gm = GameManager::instance()) playerInventory = gm->CurrentPlayerInventory();
    if (!playerInventory) return;
  }
  if (playerInventory->TotalProductsBought() >= kCategoryCount) {
    ShowMessage("buy_mentoring_itemscomplete");
    return;
  }
  BuyWindow* buyWindow = node()->GetComponentInParent<BuyWindow>();
  if (!buyWindow) {
    Debug::LogError("No Buy Window Found!");
    return;
  }
  // The order is the priority: the first category with a suitable product wins and the later ones
  // are not examined.
  for (ProductType type : {ProductType::Books, ProductType::Business, ProductType::House, ProductType::Car})
    if (AnalyzeProduct(type, *buyWindow)) {
      if (productAdviceWindow) productAdviceWindow->Show();
      return;
    }
  if (backupAdvice.init) {
    if (adviceText) adviceText->text = Tr("buy_mentoring_recommend") + " " + std::to_string(backupAdvice.price);
    if (priceText) priceText->text = "<sprite=0>" + std::to_string(backupAdvice.price);
    if (productImage) productImage->sprite = backupAdvice.sprite;
  }
  ShowMessage("buy_mentoring_insufficient");
  Voice(0.25f);
}

// Looks for one product to recommend in a category and fills the product bubble if it finds one.
// Returns false when the player already owns something there, when no free product fits the
// budget, or when the choice is only kept as a backup.
bool MentorAdvices::AnalyzeProduct(ProductType categoryType, BuyWindow& buyWindow) {
  const int category = CategoryIndex(categoryType);
  if (!playerInventory || playerInventory->GetPurchasedProduct(category) > 0) return false;
  const auto& products = buyWindow.getProducts();
  if (category < 0 || category >= static_cast<int>(products.size())) return false;
  // Starts as all zeros, so without a catalogue all four products count as free.
  std::array<int32_t, 4> taken{};
  if (auto* catalogue = ProductsManager::instance()) taken = catalogue->GetCategory(category);
  // Books and businesses are recommended as dear as the budget allows, houses and cars as cheap as
  // possible.
  const bool highest = categoryType == ProductType::Business || categoryType == ProductType::Books;
  // The price must lie strictly below this budget: with 110 in total the budget is 80, so 79 is
  // accepted and 80 is not.
  const int budget = playerInventory->TotalMoney() - kMargin;
  int chosen = -1, noted = -1, chosenPrice = 0, notedPrice = 0;
  auto better = [&](int price, int best) { return highest ? price > best : price < best; };
  for (int k = 0; k < 4; ++k) {
    if (taken[static_cast<size_t>(k)] != 0) continue;
    const int price = buyWindow.ChargedPrice(category, k);
    // noted is the best free product regardless of money, chosen the best affordable one. The
    // comparison is strict, so at equal prices the earlier product stays.
    if (noted < 0 || better(price, notedPrice)) noted = k, notedPrice = price;
    if (price < budget && (chosen < 0 || better(price, chosenPrice))) chosen = k, chosenPrice = price;
  }
  if (chosen < 0) return false;
  const Sprite& picture = products[static_cast<size_t>(category)].sprites[static_cast<size_t>(chosen)];
  // A small business is held back while a big one is still free but too dear. With 180 in total
  // the budget is 150; free businesses at 120 and 220 give chosen 120 and noted 220, so 120 is
  // stored as backup and the search moves on to the next category.
  if (categoryType == ProductType::Business && chosenPrice < kBigBusiness && notedPrice >= kBigBusiness) {
    backupAdvice.init = true;
    backupAdvice.price = chosenPrice;
    backupAdvice.sprite = picture;
    return false;
  }
  if (adviceText) adviceText->text = Tr("buy_mentoring_recommend") + " " + std::to_string(chosenPrice);
  if (priceText) priceText->text = "<sprite=0>" + std::to_string(chosenPrice);
  if (productImage) productImage->sprite = picture;
  return true;
}

// Decides by cash alone: 79 leads to a discouraging message, 80 to an encouraging one. The random
// number picks among several wordings.
void MentorAdvices::CharityAdvice() {
  auto* gm = GameManager::instance();
  const int cash = gm ? gm->GetPlayerCash() : 0;
  std::string key = cash < kLowWallet ? "charity_mentoring_discourage" + std::to_string(Random::Range(0, 2) + 1)
                                      : "charity_mentoring_encourage" + std::to_string(Random::Range(0, 3) + 1);
  ShowMessage(key);
  Voice(0.25f);
}

namespace {

// A speech bubble (a window of its own) under `parent`; returns its card, "Panel", which holds the
// bubble's content.
Node* MakeBubble(Node* parent, const char* name, Vec2 size, Vec2 position) {
  Node* surface = MakeWindowSurface(parent, name, 0, UiTweenType::Popup, true);
  // Resets the rectangle before size and position are set, so nothing remains of the layout the
  // surface was created with.
  surface->transform.rect = {};
  surface->transform.rect.sizeDelta = size;
  surface->transform.rect.anchoredPosition = position;
  surface->AddComponent<Window>();
  return MakeWindowCard(surface, "Panel", size, {0, 0}, "speech_bubble");
}

}  // namespace

// The sign of side mirrors the layout: the bubbles sit 420 to the right of the mentor, or 420 to
// the left for right-to-left text, and the picture inside changes sides too.
MentorAdvices* MakeMentor(Node* parent, CellType cellType, Vec2 position, bool rtl) {
  const float side = rtl ? -1.0f : 1.0f;
  Node* group = ui::MakeRect(parent, "MentorGroup", {170, 170}, position);
  Vec2 bubbleAt{side * 420, 70};
  Node* messagePanel = MakeBubble(group, "MessageWindow", {640, 200}, bubbleAt);
  ui::Text* text = ui::MakeText(messagePanel, "Text", "", 32, {580, 160}, {side * 12, 4});
  text->enableAutoSizing = true;
  Node* panel = MakeBubble(group, "ProductWindow", {640, 200}, bubbleAt);
  ui::MakeImage(panel, "Image", "", {150, 150}, {side * -218, 4})->preserveAspect = true;
  ui::Text* advice = ui::MakeText(panel, "AdviceText", "", 30, {400, 110}, {side * 70, 24});
  advice->enableAutoSizing = true;
  ui::Text* price = ui::MakeText(panel, "PriceText", "", 38, {300, 56}, {side * 70, -56});
  price->bold = true;
  Node* button = ui::MakeImage(group, "Mentor", "mentor", {170, 170})->node();
  button->AddComponent<ui::Button>();
  Animate(button, UiElementTweenType::Hover, 6);
  ui::Image* tint = ui::MakeImage(button, "Tint", "mentor", {170, 170});
  tint->color = {0.1f, 0.14f, 0.26f, 0.35f};
  // The tint covers the button's picture and must not catch the pointer itself.
  tint->raycastTarget = false;
  // Added after the button component, the tint and both bubbles, because Awake looks them all up.
  // cellType can be set afterwards, since it is first read on a click.
  auto* mentor = button->AddComponent<MentorAdvices>();
  mentor->cellType = cellType;
  return mentor;
}

}  // namespace coinpath
