// The board events' windows as a player sees them at 1920 × 1080, in both languages, each checked
// for what must be on it. With COINPATH_SHOTS set to a folder the pictures are written there too
// (scripts/events-shots writes them into docs/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../match/PicturesFixture.h"
#include "events/AdviceWindow.h"
#include "events/BankruptcyWindow.h"
#include "events/BillsProfitsWindow.h"
#include "events/BuyWindow.h"
#include "events/CharityWindow.h"
#include "events/ConfidenceWindow.h"
#include "events/MentorAdvices.h"
#include "events/PayOptionWindow.h"
#include "events/ProductToggle.h"
#include "match/GameCanvas.h"
#include "match/ProductsManager.h"
#include "platform/Renderer.h"
#include "../match/PlanPhase.h"
#include "platform/ui/Build.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {
namespace {

// Photographs one window per scene and tests the picture by counting pixels of a known colour
// against a lower limit, so a window that opens without its content fails even when its node
// exists. The fixture finishes the purchase plans and waits for the player's turn before a test
// body runs. A test then sets up the inventory, opens its window, lets game time run so the window
// can appear, and takes a named picture. Some tests press on through a chain of panels, where one
// panel has to be open or closed before the next press makes sense.
class EventPictures : public FamilyMatchPictures {
 protected:
  // GoogleTest's fatal assertions cannot be used in a constructor, so the result is kept in
  // plansMade_ and SetUp asserts it.
  EventPictures() { plansMade_ = FinishPlanPhase(app_.app()); }
  void SetUp() override {
    FamilyMatchPictures::SetUp();
    // A skip inside the base SetUp returns from that function alone, so this one has to stop by
    // itself.
    if (IsSkipped()) return;
    ASSERT_TRUE(plansMade_) << "the plans are made and the first turn began";
    // The script pointer is tested first because the condition may be polled before there is a
    // current player.
    ASSERT_TRUE(app_->RunUntil([&] { return gm().CurrentPlayerScript() && gm().CurrentPlayerScript()->IsMyTurn(); }, 5));
    app_->RunFor(0.6);
  }

  // Gives null when no window is current, so callers can assert on the result before using the
  // window's members.
  template <class W>
  W* Open(CellType type) {
    canvas().ShowWindow(type);
    app_->RunFor(1.0);
    Node* n = canvas().CurrentWindowGO();
    return n ? n->GetComponent<W>() : nullptr;
  }

  bool plansMade_ = false;
};

const Color kCream = Color::FromHex("#FFF6E0");

TEST_P(EventPictures, TheBuyWindowWithATakenAndAnOwnedProduct) {
  // The purchase comes before the window opens. Product numbers start at 1 while the image list
  // starts at 0, so product 4 is expected under productSoldImages[3]. No category is pressed, so
  // the ribbon is looked for on the page the window opens with.
  gm().AllPlayerScript().at(1)->Inventory()->PurchasedProduct(9, 4, 200);
  auto* w = Open<BuyWindow>(CellType::Buy);
  ASSERT_NE(w, nullptr);
  Image img = Shot("buy");
  EXPECT_GT(Count(img, kCream, 8), 200000) << "the window's card";
  EXPECT_TRUE(w->productSoldImages[3]->ActiveSelf());
  EXPECT_FALSE(w->productSoldImages[2]->ActiveSelf());
  EXPECT_GT(Count(img, Color::FromHex("#E94560"), 10), 3000) << "the sold ribbon";
}

TEST_P(EventPictures, TheBuyConfirmationTheNotEnoughMoneyAndTheShortfallPanels) {
  auto* w = Open<BuyWindow>(CellType::Buy);
  ASSERT_NE(w, nullptr);
  // Savings are left at their starting 200, which both halves of this test rely on: 300 in all
  // lies between the two prices tried, 350 and 250.
  Inv()->playerCash = 100;
  ASSERT_TRUE(w->CategoryToggle(8)->Press());
  ASSERT_TRUE(Press(w->ProductButton(1)->node()));
  app_->RunFor(0.6);
  Image confirm = Shot("buy-confirm");
  EXPECT_GT(Count(confirm, ui::Palette::Loss, 12), 2000) << "the bill and the Buy button";
  ASSERT_TRUE(Press(w->ConfirmButton()->node()));
  app_->RunFor(0.6);
  ASSERT_TRUE(w->noEnoughMoneyWindow->IsCanvasEnabled()) << "350 is more than 100 and 200 together";
  Shot("buy-not-enough");
  // The refusal has to be closed before another product is chosen. It must also have taken no
  // money, or the next sum would not hold.
  ASSERT_TRUE(Press(w->node()->Find("NoEnoughMoneyWindow/Panel/OK")));
  app_->RunFor(0.6);
  // At 250 the wallet's 100 falls 150 short and the savings of 200 can cover that, so the
  // pay-option panel comes up instead of the refusal.
  ASSERT_TRUE(Press(w->ProductButton(0)->node()));
  app_->RunFor(0.6);
  ASSERT_TRUE(Press(w->ConfirmButton()->node()));
  app_->RunFor(0.6);
  ASSERT_TRUE(w->payOptionWindow->IsCanvasEnabled()) << "250: the wallet is short, savings cover the rest";
  Shot("buy-pay-option");
}

TEST_P(EventPictures, ADiscountedBuyWindow) {
  // A discount has its own way in, so the Open helper is not used, and the window is checked for
  // presence but not for its type.
  canvas().ShowBuyWindowWithDiscout(DiscountType::Percentage, 50);
  app_->RunFor(1.0);
  ASSERT_NE(canvas().CurrentWindowGO(), nullptr);
  Image img = Shot("buy-discount");
  EXPECT_GT(Count(img, ui::Palette::Loss, 12), 20000) << "the discounted prices";
}

TEST_P(EventPictures, TheMentorRecommendingAProduct) {
  auto* w = Open<BuyWindow>(CellType::Buy);
  ASSERT_NE(w, nullptr);
  auto* mentor = w->node()->GetComponentInChildren<MentorAdvices>();
  ASSERT_TRUE(Press(mentor->node()));
  app_->RunFor(0.6);
  ASSERT_TRUE(mentor->productAdviceWindow->IsCanvasEnabled());
  Image img = Shot("mentor-advice");
  EXPECT_GT(Count(img, Color::FromHex("#8E6BC9"), 10), 4000) << "the mentor and its bubble";
}

TEST_P(EventPictures, TheConfidenceQuestion) {
  canvas().ShowConfidenceWindow();
  app_->RunFor(0.8);
  // This question is found by name under the canvas, not through CurrentWindowGO as the squares'
  // windows are.
  auto* w = canvas().node()->Find("ConfidenceWindow")->GetComponent<ConfidenceWindow>();
  // Index 3 is the fourth face. The answer is not confirmed, so the picture still shows the
  // question with a face chosen.
  ASSERT_TRUE(w->toggles[3]->Press());
  app_->RunFor(0.2);
  Image img = Shot("confidence");
  EXPECT_GT(Count(img, Color::FromHex("#FFC83D"), 10), 3000) << "the five faces";
}

TEST_P(EventPictures, TheAdviceQuiz) {
  canvas().ShowAdviceWindow();
  app_->RunFor(0.8);
  // The quiz is looked up below personalCanvas, not as the current window.
  auto* quiz = canvas().personalCanvas->GetComponentInChildren<AdviceWindow>();
  ASSERT_NE(quiz, nullptr);
  ASSERT_TRUE(quiz->choices[0]->Press());
  app_->RunFor(0.2);
  Image img = Shot("advice");
  EXPECT_GT(Count(img, kCream, 8), 200000) << "the quiz's card";
}

TEST_P(EventPictures, TheCharityAmountsAndCauses) {
  auto* w = Open<CharityWindow>(CellType::Charity);
  ASSERT_NE(w, nullptr);
  // Taken before an amount is pressed, because that press moves on to the panel of causes.
  Image amounts = Shot("charity");
  EXPECT_GT(Count(amounts, ui::Palette::Gain, 12), 1200) << "the green amounts";
  ASSERT_TRUE(w->AmountButton(50)->Press());
  app_->RunFor(0.4);
  Shot("charity-causes");
  EXPECT_TRUE(w->optionsWindow->IsCanvasEnabled());
}

TEST_P(EventPictures, TheBillsAndProfits) {
  auto* inv = Inv();
  // The holdings are written straight into the inventory, without going through a purchase, and
  // before the window opens to show them.
  inv->acquiredProducts[0] = 2;
  inv->acquiredProducts[3] = 1;
  inv->acquiredProducts[5] = 1;
  inv->acquiredProducts[9] = 1;
  inv->playerDonations = 30;
  auto* w = Open<BillsProfitsWindow>(CellType::BillsProfits);
  ASSERT_NE(w, nullptr);
  Image img = Shot("bills");
  EXPECT_GT(Count(img, ui::Palette::Loss, 12), 1500) << "the bills";
  EXPECT_GT(Count(img, ui::Palette::Gain, 12), 1500) << "the profits";
}

TEST_P(EventPictures, TheBankruptcyWindowAndItsSalePanel) {
  auto* inv = Inv();
  inv->PurchasedProduct(8, 1, 250);
  inv->PurchasedProduct(2, 2, 70);
  // Set after the two purchases so that, whatever those did to the money, exactly 30 is left.
  // Confirming the bills must then lead to bankruptcy.
  inv->playerCash = 20;
  inv->playerSavings = 10;
  auto* bills = Open<BillsProfitsWindow>(CellType::BillsProfits);
  ASSERT_TRUE(bills->ConfirmButton()->Press());
  app_->RunFor(0.8);
  auto* w = dynamic_cast<BankruptcyWindow*>(canvas().GetBankruptcyWindow());
  ASSERT_NE(w, nullptr);
  Image img = Shot("bankruptcy");
  EXPECT_GT(Count(img, ui::Palette::Loss, 12), 3000) << "the shortfall and the give-up button";
  ASSERT_TRUE(w->SellButton()->Press());
  app_->RunFor(0.5);
  // The argument is the category, the same 8 as in the purchase above. The sale is not confirmed,
  // so the panel is still open for the last check.
  ASSERT_TRUE(w->SellButtonOf(8)->Press());
  app_->RunFor(0.2);
  Shot("bankruptcy-sell");
  EXPECT_TRUE(w->sellWindow->IsCanvasEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, EventPictures, ::testing::Values("english", "arabic"));

}  // namespace
}  // namespace coinpath::test
