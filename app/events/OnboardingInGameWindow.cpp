// In-match tutorial: the steps, the bubble and the hand, the taps, and the overlay's template.
#include "events/OnboardingInGameWindow.h"

#include "events/WindowLayout.h"
#include "localisation/LocalizationManager.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "service/SaveLoad.h"

namespace coinpath {

using Anchor = OnboardingInGameWindow::Anchor;
using Step = OnboardingInGameWindow::Step;

// Hand positions are the overlay's units from its centre; a step with a target points at that
// control wherever the layout (or the language's mirroring) has put it.
const Step OnboardingInGameWindow::kIntroduction{"mentor_introduction", false, {0, 0}, true};
// Indexed like purchasePlanStepsShown. The second step does not block, so the tap that closes its
// bubble can also choose a category; the others hold the touch back until they have been read.
const Step OnboardingInGameWindow::kPlan[4]{
    {"tutorial_text_purchase_plan_1", false, {0, 0}, true},
    {"tutorial_text_purchase_plan_2", true, {17.6f, 320}, false, Anchor::Plan, "Panel/MainWindow/CategoriesWindow"},
    {"tutorial_text_purchase_plan_3", true, {240, 200}, true, Anchor::Plan, "ConfirmBuyWindow/Panel/Confirm"},
    {"tutorial_text_purchase_plan_4", true, {17.6f, -300}, true, Anchor::Plan, "Panel/MainWindow/PPButtos"}};
// Anchored to the match screen because the wheel is looked up from the canvas node, not from the
// current event window.
const Step OnboardingInGameWindow::kWheel{"tutorial_text_wheel", true, {0, -110}, false, Anchor::Screen, "Wheel/Panel/Wheel"};
const Step OnboardingInGameWindow::kFreeMoney{"tutorial_text_start_station", true, {0, -180}, false, Anchor::Window,
                                              "Panel/ToWallet"};
// Indexed like buyStepsShown. The middle two steps let the tap through to the product or the
// confirm button, while the first and last must be dismissed before the window can be used.
const Step OnboardingInGameWindow::kBuy[4]{
    {"tutorial_text_buy_1", true, {17.6f, 320}, true, Anchor::Window, "Panel/MainWindow/CategoriesWindow"},
    {"tutorial_text_buy_2", true, {17.6f, -40}, false, Anchor::Window, "Panel/MainWindow/ProductWindow"},
    {"tutorial_text_buy_3", true, {240, 200}, false, Anchor::Window, "ConfirmBuyWindow/Panel/Confirm"},
    {"tutorial_text_buy_4", true, {17.6f, -300}, true, Anchor::Window, "Panel/MainWindow/DoneButton"}};
const Step OnboardingInGameWindow::kDiscount{"tutorial_text_discount", true, {17.6f, 320}, true, Anchor::Window,
                                             "Panel/MainWindow/CategoriesWindow"};
const Step OnboardingInGameWindow::kCharity[2]{
    {"tutorial_text_charity_1", true, {0, -45}, true, Anchor::Window, "Panel/AmountsWindow"},
    {"tutorial_text_charity_2", true, {0, 180}, true, Anchor::Window, "Panel/OptionsWindow"}};
// The first step has no hand and leads to the second by a tap in CheckInput; the last two start
// from ChallengeWon and ChallengeSave and let the touch reach their buttons.
const Step OnboardingInGameWindow::kChallenge[4]{
    {"tutorial_text_challenge_1", false, {0, 0}, true},
    {"tutorial_text_challenge_2", true, {0, -220}, true, Anchor::Window, "Panel/MyButton"},
    {"tutorial_text_challenge_3", true, {250, -80}, false, Anchor::Window, "WinWindow/Panel/ToSavings"},
    {"tutorial_text_challenge_4", true, {170, 18}, false, Anchor::Window, "SavingsWindow/Panel/Increase"}};
const Step OnboardingInGameWindow::kChance[2]{
    {"tutorial_text_chance_1", false, {0, 0}, true},
    {"tutorial_text_chance_2", true, {275, -240}, true, Anchor::Window, "Panel/HoldButton"}};
// Both bridge texts share the single flag bridgeShown, so a match shows one of them at most.
const Step OnboardingInGameWindow::kBridgeCar{"tutorial_text_bridge_car", false, {0, 0}, true};
const Step OnboardingInGameWindow::kBridgeNoCar{"tutorial_text_bridge_nocar", false, {0, 0}, true};
const Step OnboardingInGameWindow::kBills{"tutorial_text_bills", false, {0, 0}, true};

namespace {

constexpr float kBlockerShade = 0.3f;
constexpr float kMargin = 24;
// The hand's fingertip in its picture (hand_pointer: 176 × 200, the tip at 59, 15 from the top).
constexpr Vec2 kFingertip{59.0f / 176.0f, 1 - 15.0f / 200.0f};

}  // namespace

OnboardingInGameWindow* OnboardingInGameWindow::instance() { return InstanceOf<OnboardingInGameWindow>(); }

void OnboardingInGameWindow::Awake() {
  // The older overlay is looked up before this one registers itself, because afterwards instance()
  // would no longer lead to it.
  if (OnboardingInGameWindow* older = instance(); older && older != this) Destroy(older->node());
  App::Current().Set(this);
  Window::Awake();
}

void OnboardingInGameWindow::OnDestroy() { App::Current().Clear(this); }

// The paths looked up here must match the node names given in BuildOnboarding; renaming a node
// there means changing it here too.
void OnboardingInGameWindow::AfterAwake() {
  blocker = node();
  blockerImage = GetComponent<ui::Image>();
  mentorArea = node()->Find("MentorArea");
  smallBubble = node()->Find("MentorArea/SpeechBubbleChat");
  bigBubble = node()->Find("MentorArea/BigSpeechBubbleChat");
  if (Node* n = node()->FindOrNull("MentorArea/SpeechBubbleChat/Text")) onboardingText = n->GetComponent<ui::Text>();
  if (Node* n = node()->FindOrNull("MentorArea/BigSpeechBubbleChat/Text")) bigOnboardingText = n->GetComponent<ui::Text>();
  pointer = node()->Find("Pointer");
  hideTutButtonGO = node()->Find("MentorArea/HideTutorial");
  if (hideTutButtonGO) hideTutButton = hideTutButtonGO->GetComponent<ui::Button>();
  if (hideTutButton) hideTutButton->onClick.AddListener([this] { HideOnboarding(); });
}

void OnboardingInGameWindow::Start() {
  if (pointer) pointer->SetActive(false);
  // The switch-off control stays hidden until at least one training match has been counted, so a
  // first-time player cannot turn the tutorial off.
  if (hideTutButtonGO) hideTutButtonGO->SetActive(SaveLoad::gameData().totPlayedTraining > 0);
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  for (ui::Text* t : {onboardingText, bigOnboardingText})
    if (t) t->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
}

void OnboardingInGameWindow::OnEnable() {
  // The listener only records the position; CheckInput handles it in the next Update. Two touches
  // before that Update count as one, at the later position.
  touchListener_ = ui::EventSystem::Get().onPointerDown.AddListener([this](Vec2 p) { touch_ = p; });
}

void OnboardingInGameWindow::OnDisable() {
  // -1 means no listener is registered, so a disable without a matching enable removes nothing.
  if (touchListener_ >= 0) ui::EventSystem::Get().onPointerDown.RemoveListener(touchListener_);
  touchListener_ = -1;
}

bool OnboardingInGameWindow::CurrentPlayerIsBot() const { return IsBot(); }

bool OnboardingInGameWindow::IsBlocking() const { return blocking_; }

// --- steps --------------------------------------------------------------------------------------

bool OnboardingInGameWindow::ShowStep(bool& shown, const Step& step, bool asksForBot) {
  // Refusals come before `shown` is set, so a step turned down during a computer player's turn can
  // still appear later in the match.
  if (shown || hideOnboarding) return false;
  if (asksForBot && CurrentPlayerIsBot()) return false;
  textToShow = step.key;
  // Keeping the address is sound because the steps are static constants that outlive the overlay.
  // PlaceHand reads it on every later frame.
  current_ = &step;
  if (pointer) pointer->SetActive(step.hand);
  shown = true;
  // Marks the gap between `shown` becoming true and the bubble appearing; without it
  // ChanceHasInvest would take a waiting step for one already closed.
  pending_ = true;
  StartRoutine(WaitThenShow(step.blocks));
  return true;
}

Routine OnboardingInGameWindow::WaitThenShow(bool block) {
  co_await Wait(waitShowTime);
  pending_ = false;
  if (hideOnboarding) co_return;  // switched off while the step waited
  // Must precede Show, which reads blocking_ to decide whether to take touches during the pop-in.
  SetBlocking(block);
  Show();
}

void OnboardingInGameWindow::SetBlocking(bool block) {
  blocking_ = block;
  if (blockerImage) {
    // The image stays in place for a step that does not block, but transparent and ignored by
    // raycasts, so touches pass to the controls below.
    blockerImage->raycastTarget = block;
    blockerImage->color.a = block ? kBlockerShade : 0.0f;
  }
}

void OnboardingInGameWindow::CheckOnboarding(CellType type) {
  if (hideOnboarding) return;
  // Recorded even when the square's first step was already shown, since CheckInput uses it to tell
  // which two-part step a tap belongs to.
  currentTut = type;
  switch (type) {
    case CellType::Buy: BuyShow(); break;
    case CellType::Cell150:
    case CellType::Cell200: FreeMoneyShow(); break;
    case CellType::Charity: CharityShow(); break;
    case CellType::Challenge: ChallengeShow(); break;
    case CellType::Chance: ChanceShow(); break;
    case CellType::BillsProfits: BillsProfitsShow(); break;
    case CellType::Bridge: BridgeShow(); break;
    case CellType::None:
    case CellType::Finish: break;
  }
}

void OnboardingInGameWindow::ResetOnboarding() { currentTut = CellType::None; }

void OnboardingInGameWindow::IntroductionShow() {
  // A local flag, so the introduction is not held to once per match by itself: each call can show
  // it again.
  bool shown = false;
  if (smallBubble) smallBubble->SetActive(false);
  // The bubble is switched before the step starts because Show picks its text field by whether the
  // big bubble is active.
  if (bigBubble) bigBubble->SetActive(true);
  if (!ShowStep(shown, kIntroduction)) {
    // No introduction (the tutorial is off, or a computer player plays the user's seat): the plans
    // begin at once, as they would after it.
    if (smallBubble) smallBubble->SetActive(true);
    if (bigBubble) bigBubble->SetActive(false);
    // In the ordinary case Hide makes this call, once the introduction's bubble has been closed.
    if (auto* canvas = GameCanvas::instance()) canvas->ShowPurchasePlan();
  }
}

void OnboardingInGameWindow::PurchasePlanShow() { ShowStep(purchasePlanStepsShown[0], kPlan[0]); }
void OnboardingInGameWindow::PurchasePlanShowNext() { ShowStep(purchasePlanStepsShown[1], kPlan[1]); }
void OnboardingInGameWindow::PurchasePlanSelectProduct() { ShowStep(purchasePlanStepsShown[2], kPlan[2]); }
void OnboardingInGameWindow::PurchasePlanConfirmedProduct() { ShowStep(purchasePlanStepsShown[3], kPlan[3]); }
// Passing false skips the computer-player check, so the wheel step also appears on such a turn.
// CheckInput ignores taps then, so closing it is left to HideIfShown or HideOnboarding.
void OnboardingInGameWindow::WheelShow() { ShowStep(wheelShown, kWheel, false); }
void OnboardingInGameWindow::FreeMoneyShow() { ShowStep(freeMoneyShown, kFreeMoney, false); }

void OnboardingInGameWindow::BuyShow() {
  buyHasDiscount = false;
  ShowStep(buyStepsShown[0], kBuy[0]);
}

void OnboardingInGameWindow::BuyDiscountShow() {
  buyHasDiscount = true;
  ShowStep(discountShown, kDiscount);
}

void OnboardingInGameWindow::BuySelectCategory() { ShowStep(buyStepsShown[1], kBuy[1]); }
void OnboardingInGameWindow::BuySelectProduct() { ShowStep(buyStepsShown[2], kBuy[2]); }

void OnboardingInGameWindow::BuyBoughtProduct() {
  // A discount visit has the single step kDiscount, so the purchase must not bring up the closing
  // step of the ordinary sequence.
  if (buyHasDiscount) return;
  ShowStep(buyStepsShown[3], kBuy[3]);
}

void OnboardingInGameWindow::CharityShow() { ShowStep(charityStepsShown[0], kCharity[0]); }
void OnboardingInGameWindow::CharitySelectAmount() { ShowStep(charityStepsShown[1], kCharity[1]); }
void OnboardingInGameWindow::ChallengeShow() { ShowStep(challengeStepsShown[0], kChallenge[0]); }
void OnboardingInGameWindow::ChallengeShowNext() { ShowStep(challengeStepsShown[1], kChallenge[1]); }
void OnboardingInGameWindow::ChallengeWon() { ShowStep(challengeStepsShown[2], kChallenge[2]); }
void OnboardingInGameWindow::ChallengeSave() { ShowStep(challengeStepsShown[3], kChallenge[3]); }
void OnboardingInGameWindow::ChanceShow() { ShowStep(chanceStepsShown[0], kChance[0]); }

// With step 1 shown and its bubble gone, no tap on it is left to lead into step 2, so step 2
// starts here. Otherwise the flag is kept and CheckInput starts step 2 on the next tap.
void OnboardingInGameWindow::ChanceHasInvest(bool b) {
  // Chance step 1 still on its way to the screen counts as on screen: step 2 follows its tap.
  if (chanceStepsShown[0] && !startedShowing && !pending_) ChanceInvest();
  if (!CurrentPlayerIsBot()) chanceHasInvest = b;
}

void OnboardingInGameWindow::ChanceInvest() {
  ShowStep(chanceStepsShown[1], kChance[1]);
  chanceHasInvest = false;
}

void OnboardingInGameWindow::BridgeShow() {
  auto* gm = GameManager::instance();
  PlayerInventory* inventory = gm ? gm->CurrentPlayerInventory() : nullptr;
  // Without a game manager or an inventory the player counts as having no car, and the text for
  // that case is shown.
  const bool car = inventory && inventory->GetPurchasedProduct(ProductType::Car) > 0;
  ShowStep(bridgeShown, car ? kBridgeCar : kBridgeNoCar);
}

void OnboardingInGameWindow::BillsProfitsShow() { ShowStep(billsProfitsShown, kBills); }

void OnboardingInGameWindow::HideOnboarding() {
  // Set before hiding so that later steps are refused and a step still in its wait ends without
  // appearing. Closing the introduction this way still opens the purchase plans, through Hide.
  hideOnboarding = true;
  if (startedShowing) {
    isHiding = true;
    Hide();
  }
}

void OnboardingInGameWindow::HideIfShown() {
  if (!startedShowing) return;
  // Marks the bubble as already closing, so a tap handled afterwards does not call Hide a second
  // time.
  isHiding = true;
  Hide();
}

// --- showing ------------------------------------------------------------------------------------

void OnboardingInGameWindow::Show() {
  const bool big = bigBubble && bigBubble->ActiveSelf();
  ui::Text* text = big ? bigOnboardingText : onboardingText;
  if (text) {
    auto* manager = LocalizationManager::instance();
    // Without a localisation manager the raw key is displayed instead of a translation.
    text->text = manager ? manager->GetLocalizedTextValue(textToShow, text->text) : textToShow;
  }
  isHiding = false;
  // Windows opened since the last step may have been added after the overlay; moving it to the end
  // of its siblings puts it back after them.
  node()->SetAsLastSibling();
  PlaceHand();
  Window::Show();
  // The pop-in animation makes the surface untouchable while it plays; a blocking step must take
  // the touches from its first frame, or a quick tap would reach the control beneath.
  if (blocking_)
    if (auto* group = GetComponent<ui::CanvasGroup>()) group->blocksRaycasts = true;
  if (big) showingIntro = true;
}

void OnboardingInGameWindow::Hide() {
  Window::Hide();
  // Returns the veil to its blocking state, so IsBlocking answers true after a bubble closes,
  // until WaitThenShow applies the next step's own setting.
  SetBlocking(true);
  if (pointer) pointer->SetActive(false);
  if (showingIntro) {
    // Cleared before ShowPurchasePlan, so a Hide reached from that call cannot start the plans
    // twice. The small bubble is restored first as well, because the first plan step must find it
    // active.
    showingIntro = false;
    if (bigBubble) bigBubble->SetActive(false);
    if (smallBubble) smallBubble->SetActive(true);
    if (auto* canvas = GameCanvas::instance()) canvas->ShowPurchasePlan();
  }
}

// Null is an ordinary result, for instance with no canvas or no plan window; PlaceHand then keeps
// the step's fallback position.
Node* OnboardingInGameWindow::AnchorNode(Anchor anchor) const {
  auto* canvas = GameCanvas::instance();
  if (!canvas) return nullptr;
  switch (anchor) {
    case Anchor::Window: return canvas->CurrentWindowGO();
    case Anchor::Screen: return canvas->node();
    case Anchor::Plan: return canvas->node()->FindOrNull("PurchasePlanWindow");
    case Anchor::None: break;
  }
  return nullptr;
}

void OnboardingInGameWindow::PlaceHand() {
  if (!current_ || !mentorArea) return;
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  Vec2 at = current_->handPosition;
  // Only the fallback needs mirroring by hand: a control that is found already stands where the
  // layout has mirrored it.
  if (rtl) at.x = -at.x;
  // The fallback stays when the root is missing, the step names no target, or the control is
  // absent or inactive. Otherwise the control's screen centre is converted back into this
  // overlay's own units, which is what the hand's anchored position expects.
  if (Node* root = AnchorNode(current_->anchor); root && *current_->target)
    if (Node* target = root->FindOrNull(current_->target); target && target->ActiveInHierarchy())
      if (auto mine = ui::ComputeGeometry(node())) at = mine->toScreen.Inverse().Apply(ui::ScreenCenter(target));
  if (pointer && current_->hand) pointer->transform.rect.anchoredPosition = at;
  // The mentor keeps out of the way of the control it points at: at the top for a control low
  // on the screen, at the bottom otherwise; on the reading side's start.
  const bool big = bigBubble && bigBubble->ActiveSelf();
  RectTransform& area = mentorArea->transform.rect;
  // A control at y -180 sends the mentor to the top, while one at -110 leaves it at the bottom.
  // Steps without a hand never move it up.
  const bool top = current_->hand && at.y < -120;
  const float x = big ? 0.5f : (rtl ? 1.0f : 0.0f), y = big ? 0.5f : (top ? 1.0f : 0.0f);
  // Anchor and pivot share one corner, so the offset below is a plain inward margin: from the top
  // right corner, {-24, -24}.
  area.anchorMin = area.anchorMax = area.pivot = {x, y};
  // The introduction's owl and big bubble sit together in the middle of the screen, just below
  // the players' rings.
  area.anchoredPosition = big ? Vec2{rtl ? 140.0f : -140.0f, -110}
                              : Vec2{rtl ? -kMargin : kMargin, top ? -kMargin : kMargin};
}

void OnboardingInGameWindow::LateUpdate() {
  // The windows pop in and lay out after the hint has appeared: the hand follows its control.
  if (startedShowing && current_ && current_->hand) PlaceHand();
}

// --- taps ---------------------------------------------------------------------------------------

void OnboardingInGameWindow::Update() { CheckInput(); }

void OnboardingInGameWindow::CheckInput() {
  if (!touch_) return;
  const Vec2 at = *touch_;
  // Consumed before the computer-player check, so a touch made during such a turn is dropped and
  // cannot act once the turn passes.
  touch_.reset();
  if (CurrentPlayerIsBot()) return;
  for (ui::Graphic* g : ui::EventSystem::Get().RaycastAll(at)) {
    Node* n = g->node();
    bool mine = false;
    // Climbs from the hit graphic towards the root, accepting only graphics at or below the
    // overlay; hits on the game's own controls are left to them.
    for (Node* p = n; p && !mine; p = p->Parent()) mine = p == node();
    if (!mine) continue;
    // Looked up on the hit node itself, not its parents, so a hit on a button's label does not
    // press that button again.
    if (auto* button = n->GetComponent<ui::Button>()) {
      Debug::Log("Hit " + n->Name());
      Debug::Log("Invoking " + n->Name());
      button->Press();
    }
  }
  // A two-part step moves on without Hide: the bubble stays up and Show replaces its text after
  // the wait. When the tap has just pressed the switch-off control, these calls have no effect
  // because ShowStep refuses every step.
  if (currentTut == CellType::Chance && chanceStepsShown[0] && !chanceStepsShown[1] && chanceHasInvest) {
    ChanceInvest();
  } else if (currentTut == CellType::Challenge && challengeStepsShown[0] && !challengeStepsShown[1]) {
    ChallengeShowNext();
  } else if (purchasePlanStepsShown[0] && !purchasePlanStepsShown[1]) {
    PurchasePlanShowNext();
  } else if (!isHiding) {
    // Only the first tap closes the bubble; isHiding stays true until the next Show. It also
    // starts out true, so taps before the first bubble do nothing here.
    isHiding = true;
    Hide();
  }
}

// --- the template -------------------------------------------------------------------------------

namespace {

// The text box is inset from the bubble: 720 × 200 leaves 650 × 150 for text. Neither picture nor
// text takes raycasts, so a touch on the bubble goes to the veil or to the control beneath.
Node* MakeBubble(Node* area, const char* name, Vec2 size, Vec2 at, float fontSize, bool rtl) {
  Node* bubble = ui::MakePanel(area, name, size, at, "speech_bubble");
  bubble->GetComponent<ui::Image>()->raycastTarget = false;
  ui::Text* text = ui::MakeText(bubble, "Text", "", fontSize, {size.x - 70, size.y - 50}, {0, 2});
  text->enableAutoSizing = true;
  text->fontSizeMin = 22;
  text->alignment = rtl ? text::HAlign::Right : text::HAlign::Left;
  text->raycastTarget = false;
  return bubble;
}

std::unique_ptr<Node> BuildOnboarding() {
  const bool rtl = LocalizationManager::InterfaceIsArabic();
  // Multiplies the horizontal offsets below, so one set of numbers serves both reading directions.
  const float side = rtl ? -1.0f : 1.0f;
  // The surface's own veil is the blocker: it dims and catches every touch while a step blocks.
  auto window = NewWindowSurface("Onboarding", kBlockerShade, UiTweenType::Popup);
  window->AddComponent<OnboardingInGameWindow>();
  // The mentor, its two bubbles and the switch-off control; the pop-up animation scales it.
  Node* area = ui::MakeRect(window.get(), "MentorArea", {980, 260});
  // Only a starting placement in the bottom corner; PlaceHand sets anchors, pivot and offset again
  // each time a step is shown.
  area->transform.rect.anchorMin = area->transform.rect.anchorMax = area->transform.rect.pivot = {rtl ? 1.0f : 0.0f, 0};
  auto* owl = ui::MakeImage(area, "Mentor", "mentor", {220, 220}, {side * -370, -4});
  owl->raycastTarget = false;
  Animate(owl->node(), UiElementTweenType::Hover, 6);
  MakeBubble(area, "SpeechBubbleChat", {720, 200}, {side * 120, 16}, 36, rtl);
  Node* big = MakeBubble(area, "BigSpeechBubbleChat", {1040, 380}, {side * 260, 60}, 46, rtl);
  // Starts inactive so that steps use the small bubble unless IntroductionShow switches to the big
  // one.
  big->SetActive(false);
  ui::Button* off = MakeKeyButton(area, "HideTutorial", "tutorial_switch_off", {300, 74}, {side * 320, -118}, "button_cream");
  if (auto* label = off->node()->FindOrNull("Text"))
    if (auto* t = label->GetComponent<ui::Text>()) t->enableAutoSizing = true;
  // The hand bobs about its fingertip, which sits on the Pointer's origin.
  Node* pointer = ui::MakeRect(window.get(), "Pointer", {10, 10});
  // The picture is a child of Pointer so that the hover animation moves the picture while
  // PlaceHand moves Pointer, and neither overwrites the other's position.
  auto* hand = ui::MakeImage(pointer, "Hand", "hand_pointer", {132, 150});
  hand->raycastTarget = false;
  // The pivot is a fraction, so it still fits the reduced picture: 132 × 150 is 0.75 of 176 × 200,
  // which puts the tip 44.25 from the left and 11.25 from the top.
  hand->node()->transform.rect.pivot = kFingertip;
  Animate(hand->node(), UiElementTweenType::Hover, 12);
  return window;
}

// Constructing this object ties BuildOnboarding to the name kTemplate, so the overlay has to be
// requested by that same name.
const TemplateRegistration kOnboarding(OnboardingInGameWindow::kTemplate, BuildOnboarding);

}  // namespace

}  // namespace coinpath
