// The in-match tutorial of Training matches: the money mentor explains each situation the first
// time it comes up, in a speech bubble, often with a hand pointing at the control to use. The match
// flow and the event windows say what is happening (a square reached, a category chosen, a product
// bought); each step shows once per match, never for a computer player (the wheel and free-money
// steps aside, which do not ask), and not at all once the player has switched the tutorial off. A
// tap anywhere advances a two-part step or closes the bubble. One overlay per match screen
// (child "Onboarding" of the match screen).
//
// A step that "blocks" takes every touch while it is shown, so only the tap that closes it lands;
// the others let the tap reach the control the hand points at (and close the bubble too).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "events/Window.h"
#include "match/Enums.h"
#include "platform/Math.h"

namespace coinpath {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class OnboardingInGameWindow : public Window {
 public:
  static constexpr const char* kTemplate = "Game/UI/Onboarding";
  static OnboardingInGameWindow* instance();

  // Where a step's hand points: a control of the window on screen, of the match screen, or of the
  // purchase plan, found by its path; without one the step's own position in the overlay's units.
  enum class Anchor { None, Window, Screen, Plan };
  struct Step {
    const char* key;
    bool hand;
    Vec2 handPosition;  // the fallback, relative to the overlay's centre
    bool blocks;
    Anchor anchor = Anchor::None;
    const char* target = "";
  };

  void AfterAwake() override;
  using Window::Show;
  void Show() override;
  using Window::Hide;
  void Hide() override;

  // A square's window is opening: shows that square's first step.
  void CheckOnboarding(CellType type);
  // The turn passes: no square's steps are running.
  void ResetOnboarding();
  // Takes the bubble off the screen when it is showing (its window closed).
  void HideIfShown();

  void IntroductionShow();
  void PurchasePlanShow();
  void PurchasePlanShowNext();
  void PurchasePlanSelectProduct();
  void PurchasePlanConfirmedProduct();
  void WheelShow();
  void FreeMoneyShow();
  void BuyShow();
  void BuyDiscountShow();
  void BuySelectCategory();
  void BuySelectProduct();
  void BuyBoughtProduct();
  void CharityShow();
  void CharitySelectAmount();
  void ChallengeShow();
  void ChallengeShowNext();
  void ChallengeWon();
  void ChallengeSave();
  void ChanceShow();
  // The chance card offers holding money (`b`); the second chance step follows the next tap.
  void ChanceHasInvest(bool b);
  void ChanceInvest();
  void BridgeShow();
  void BillsProfitsShow();
  // The switch-off control: no further step in this match.
  void HideOnboarding();

  // After waitShowTime the blocker takes input (or not) and the bubble shows.
  Routine WaitThenShow(bool block);
  // A touch began: presses the overlay's buttons under it, then advances a two-part step or closes
  // the bubble. Ignored while a computer player has the turn.
  void CheckInput();

  bool IsShown() { return startedShowing; }
  bool IsBlocking() const;
  const std::string& TextToShow() const { return textToShow; }
  Node* Pointer() const { return pointer; }
  ui::Button* HideTutButton() const { return hideTutButton; }

  CellType currentTut = CellType::None;
  float waitShowTime = 0.25f;
  bool chanceHasInvest = false;
  bool buyHasDiscount = false;
  bool showingIntro = false;
  bool isHiding = true;  // nothing on screen yet
  bool hideOnboarding = false;
  std::string textToShow;
  bool wheelShown = false, freeMoneyShown = false, discountShown = false, bridgeShown = false,
       billsProfitsShown = false;
  bool purchasePlanShown = false, payOptionShown = false, bankruptcyShown = false;  // no step uses them
  std::array<bool, 4> purchasePlanStepsShown{};
  std::array<bool, 4> buyStepsShown{};
  std::array<bool, 2> charityStepsShown{};
  std::array<bool, 4> challengeStepsShown{};
  std::array<bool, 2> chanceStepsShown{};

  // The steps, in the order of the tutorial.
  static const Step kIntroduction, kPlan[4], kWheel, kFreeMoney, kBuy[4], kDiscount, kCharity[2], kChallenge[4],
      kChance[2], kBridgeCar, kBridgeNoCar, kBills;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // Shows `step` unless `shown` is set, the tutorial is off or (when `asksForBot`) a computer player
  // has the turn. Returns whether the step starts.
  bool ShowStep(bool& shown, const Step& step, bool asksForBot = true);
  void SetBlocking(bool block);
  void PlaceHand();
  Node* AnchorNode(Anchor anchor) const;
  bool CurrentPlayerIsBot() const;

  Node* blocker = nullptr;
  ui::Image* blockerImage = nullptr;
  Node* mentorArea = nullptr;
  Node* smallBubble = nullptr;
  Node* bigBubble = nullptr;
  ui::Text* onboardingText = nullptr;
  ui::Text* bigOnboardingText = nullptr;
  Node* pointer = nullptr;
  Node* hideTutButtonGO = nullptr;
  ui::Button* hideTutButton = nullptr;
  const Step* current_ = nullptr;
  std::optional<Vec2> touch_;
  int touchListener_ = -1;
  bool blocking_ = false;
  bool pending_ = false;  // a step waits its waitShowTime
};

}  // namespace coinpath
