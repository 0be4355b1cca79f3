// The mentor's advice in the buy and charity windows, the confidence question and the advice quiz.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "events/AdviceWindow.h"
#include "events/BuyWindow.h"
#include "events/ConfidenceWindow.h"
#include "events/MentorAdvices.h"
#include "events/ProductToggle.h"
#include "match/PlayerScore.h"
#include "match/ProductsManager.h"
#include "platform/ui/Build.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

// Category indexes, used both for the window's `products` and for the shared `ProductsManager`.
constexpr int kHouse = 0, kBooks = 3, kBusiness = 9;

// `OpenBuy` has to run before `Ask`, because the mentor is looked up inside the buy window. Prices
// are changed between the two calls, so the mentor judges the values that the test has set.
struct MentorMatch : EventMatch {
  using EventMatch::EventMatch;
  BuyWindow* buy = nullptr;
  MentorAdvices* mentor = nullptr;
  // The helper returns void because the fatal assertions of GoogleTest can only be used in such
  // functions.
  void OpenBuy() {
    buy = Open<BuyWindow>(CellType::Buy);
    ASSERT_NE(buy, nullptr);
    mentor = buy->node()->GetComponentInChildren<MentorAdvices>();
    ASSERT_NE(mentor, nullptr);
  }
  // The press works as a switch: with advice on screen it closes the advice instead of asking
  // again.
  void Ask() {
    ASSERT_TRUE(Press(mentor->node()));
    t->RunFor(0.5);
  }
};

TEST(MentorAdvices, RecommendsTheDearestAffordableBooksSkippingTakenOnesAndOnesAtTheMargin) {
  MentorMatch m;
  m.SetMoney(330, 0);
  m.OpenBuy();
  // The wallet of 330 less the margin of 30 gives a limit of 300, and a price has to be strictly
  // under it. Only 280 is, so the advice is product 0 although it is the cheapest.
  m.buy->products[kBooks].prices = {280, 300, 320, 400};
  ProductsManager::instance()->GetCategory(kBooks)[2] = 1;  // 320 is taken
  m.Ask();
  EXPECT_TRUE(ScreenMatch::Shown(m.mentor->productAdviceWindow));
  EXPECT_EQ(m.mentor->adviceText->text, Tr("buy_mentoring_recommend") + " 280") << "300 is not below 330 − 30";
  EXPECT_EQ(m.mentor->priceText->text, "<sprite=0>280");
  EXPECT_EQ(m.mentor->productImage->sprite.name, "Books_0");
  EXPECT_TRUE(m.mentor->blackTint->ActiveSelf());
  EXPECT_EQ(m.Current()->Score()->askedMentorTimes, 1);
  m.Ask();
  EXPECT_FALSE(ScreenMatch::Shown(m.mentor->productAdviceWindow)) << "a second press closes the advice";
  EXPECT_FALSE(m.mentor->blackTint->ActiveSelf());
}

TEST(MentorAdvices, ASmallBusinessWhileABigOneIsForSaleIsOnlyABackupAndTheHouseComesNext) {
  MentorMatch m;
  m.SetMoney(220, 0);
  // With a book already owned, the mentor moves past that category and looks at businesses and
  // houses.
  m.Inv()->PurchasedProduct(kBooks, 1, 20);
  m.OpenBuy();
  m.buy->products[kBusiness].prices = {100, 150, 300, 250};
  m.buy->products[kHouse].prices = {180, 120, 400, 500};
  // Calling the analysis directly shows its two results: false because there is no firm advice,
  // and a backup that holds 150, the dearest business within reach. The later press uses the house
  // instead of this backup.
  ASSERT_FALSE(m.mentor->AnalyzeProduct(ProductType::Business, *m.buy));
  EXPECT_TRUE(m.mentor->backupAdvice.init);
  EXPECT_EQ(m.mentor->backupAdvice.price, 150);
  m.Ask();
  // Houses are chosen the other way round from books: 120 is taken although 180 is dearer.
  EXPECT_EQ(m.mentor->adviceText->text, Tr("buy_mentoring_recommend") + " 120") << "the cheapest affordable house";
  EXPECT_EQ(m.mentor->productImage->sprite.name, "House_1");
}

TEST(MentorAdvices, WithNothingAffordableItExplainsAndWithEverythingOwnedItSaysSo) {
  {
    MentorMatch m;
    // A wallet of 20 is smaller than the margin of 30, so no price can pass.
    m.SetMoney(20, 0);
    m.OpenBuy();
    m.Ask();
    EXPECT_TRUE(ScreenMatch::Shown(m.mentor->messageAdviceWindow));
    EXPECT_EQ(m.mentor->messageText->text, Tr("buy_mentoring_insufficient"));
  }
  MentorMatch m;
  // One acquired product in every category counts as owning everything, and this is checked
  // without setting any money.
  for (int c = 0; c < kCategoryCount; ++c) m.Inv()->acquiredProducts[static_cast<size_t>(c)] = 1;
  m.OpenBuy();
  m.Ask();
  EXPECT_EQ(m.mentor->messageText->text, Tr("buy_mentoring_itemscomplete"));
}

TEST(MentorAdvices, InTheDiscountWindowItJudgesTheDiscountedPrices) {
  MentorMatch m;
  m.SetMoney(200, 0);
  m.OpenBuy();
  // At half price these become 50, 100, 150 and 170. The limit is 200 − 30 = 170, which the last
  // one only equals, so 150 wins. At full price only 100 would pass.
  m.buy->products[kBooks].prices = {100, 200, 300, 340};
  m.buy->onePurchase = true;
  m.buy->discountType = DiscountType::Percentage;
  m.buy->discountAmount = 50;
  ASSERT_TRUE(m.mentor->AnalyzeProduct(ProductType::Books, *m.buy));
  EXPECT_EQ(m.mentor->priceText->text, "<sprite=0>150") << "300 at half price is below 170";
}

TEST(MentorAdvices, TheCharityMentorDiscouragesBelowAWalletOf80AndEncouragesOtherwise) {
  struct Case {
    int cash;
    std::vector<std::string> allowed;
  } cases[] = {{79, {"charity_mentoring_discourage1", "charity_mentoring_discourage2"}},
               {80, {"charity_mentoring_encourage1", "charity_mentoring_encourage2", "charity_mentoring_encourage3"}}};
  for (const auto& c : cases) {
    EventMatch m;
    // The second amount is a generous 500 in both cases, which shows that only the wallet decides
    // the tone.
    m.SetMoney(c.cash, 500);
    Node* layer = ui::MakeCanvas(m.t->SceneRoot(), "Layer");
    MentorAdvices* mentor = MakeMentor(layer, CellType::Charity, {0, 0}, false);
    m.t->Step();
    std::set<std::string> seen;
    // The text varies from one opening to the next, so the window is opened often enough for each
    // variant to appear. The second click in the loop closes the advice, without which the next
    // round would close it instead of opening it.
    for (int i = 0; i < 30; ++i) {
      mentor->ClickedMentor();
      ASSERT_TRUE(mentor->IsShowing());
      bool known = false;
      for (const auto& key : c.allowed)
        if (mentor->messageText->text == Tr(key)) known = true, seen.insert(key);
      EXPECT_TRUE(known) << mentor->messageText->text;
      mentor->ClickedMentor();
    }
    EXPECT_EQ(seen.size(), c.allowed.size()) << "each advice comes up";
  }
}

TEST(ConfidenceWindow, ConfirmStaysDisabledUntilALevelIsChosenAndTheAnswerIsScoredAndLoggedOncePerMatch) {
  EventMatch m;
  m.FinishTurn();  // seat 1 answers
  m.canvas->ShowConfidenceWindow();
  m.t->RunFor(0.6);
  auto* w = m.Get<ConfidenceWindow>("ConfidenceWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(ScreenMatch::Shown(w));
  EXPECT_FALSE(w->confirmButton->interactable);
  // A disabled button refuses the press, so nothing is logged here and the single entry checked
  // below comes from the later confirmation.
  EXPECT_FALSE(m.Press(w->confirmButton->node()));
  ASSERT_TRUE(w->toggles[4]->Press());
  EXPECT_TRUE(w->confirmButton->interactable);
  ASSERT_TRUE(w->toggles[4]->Press());  // switched off again
  EXPECT_FALSE(w->confirmButton->interactable);
  ASSERT_TRUE(w->toggles[2]->Press());
  EXPECT_TRUE(m.Press(w->confirmButton->node()));
  m.t->RunFor(0.6);
  EXPECT_FALSE(ScreenMatch::Shown(w));
  ASSERT_EQ(m.full.confidence.size(), 1u);
  EXPECT_EQ(m.full.confidence[0], (std::pair<int, ConfidenceLevel>{1, ConfidenceLevel::SoFar}));
  // The third level, index 2, is logged as `SoFar` for seat 1 and puts 60 into indicator 7.
  EXPECT_EQ(m.Current()->Score()->kpi[7], 60);
  // The window is hidden after the answer and not destroyed, so `w` can still be checked after
  // this second request.
  m.canvas->ShowConfidenceWindow();
  m.t->RunFor(0.6);
  EXPECT_FALSE(ScreenMatch::Shown(w)) << "once per match";
}

TEST(AdviceWindow, AsksAContentQuestionLogsTheChosenAnswerAndLeavesTheTurnsWindowCurrent) {
  EventMatch m;
  auto* buy = m.Open<BuyWindow>(CellType::Buy);
  ASSERT_NE(buy, nullptr);
  m.canvas->ShowAdviceWindow();
  m.t->RunFor(0.8);
  // The quiz sits on the personal canvas, apart from the square windows, which is how the buy
  // window can stay current beneath it.
  auto* quiz = m.canvas->personalCanvas->GetComponentInChildren<AdviceWindow>();
  ASSERT_NE(quiz, nullptr);
  EXPECT_TRUE(ScreenMatch::Shown(quiz));
  EXPECT_EQ(m.OpenWindow(), buy) << "the turn's window stays the current one";
  const Advice& asked = AllAdvices::Get().advices.at(static_cast<size_t>(quiz->adviceID));
  EXPECT_EQ(quiz->questionText->text, Tr(asked.questionKey));
  EXPECT_EQ(quiz->choicesNames[1]->text, Tr(asked.choicesNamesKeys[1]));
  // A price of -1 means that the choice has none, and it is shown as a dash.
  for (size_t i = 0; i < asked.prices.size(); ++i)
    EXPECT_EQ(quiz->choicesPrices[i]->text, asked.prices[i] == -1 ? "-" : "<sprite=0> " + std::to_string(asked.prices[i]));
  EXPECT_FALSE(m.Press(quiz->confirmButton->node())) << "an answer first";
  ASSERT_TRUE(quiz->choices[2]->Press());
  EXPECT_TRUE(m.Press(quiz->confirmButton->node()));
  m.t->RunFor(1.5);
  const FullAction* log = m.full.Last("Advice");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->amount, 2);
  // The logged object is the question's index in the advice list, worked out from its address
  // there. `asked` refers to the list and not to the quiz, so it outlives the window.
  EXPECT_EQ(log->objID, quiz ? static_cast<int>(&asked - AllAdvices::Get().advices.data()) : -1);
  EXPECT_EQ(log->account, AccountType::Null);
  EXPECT_EQ(m.canvas->personalCanvas->GetComponentInChildren<AdviceWindow>(), nullptr) << "destroyed";
}

TEST(AdviceWindow, EveryQuestionHasItsTextsInBothLanguagesAndAPictureAndPricePerChoice) {
  for (const char* language : {"english", "arabic"}) {
    EventMatch m(language);
    for (const Advice& a : AllAdvices::Get().advices) {
      // A text that comes back equal to its key counts as missing. The pictures and prices are
      // matched to the choices by index, so the three lists must have the same length.
      EXPECT_NE(Tr(a.questionKey), a.questionKey) << language;
      ASSERT_EQ(a.sprites.size(), a.choicesNamesKeys.size());
      ASSERT_EQ(a.prices.size(), a.choicesNamesKeys.size());
      for (const auto& key : a.choicesNamesKeys) EXPECT_NE(Tr(key), key) << language;
    }
  }
}

}  // namespace
}  // namespace coinpath::test
