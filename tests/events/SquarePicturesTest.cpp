// The purchase plan, a chance card, the challenge, the bridge and the finish as a player sees them
// at 1920 × 1080, in both languages, each checked for what must be on it. With COINPATH_SHOTS set
// to a folder the pictures are written there too (scripts/squares-shots writes them into docs/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../match/PicturesFixture.h"
#include "../match/PlanPhase.h"
#include "events/BridgeWindow.h"
#include "events/ChallengeWindow.h"
#include "events/ChanceWindow.h"
#include "events/FinishWindow.h"
#include "events/NumbersTween.h"
#include "events/ProductToggle.h"
#include "events/PurchasePlanWindow.h"
#include "events/SavingsWindow.h"
#include "match/GameCanvas.h"
#include "match/PlayerScore.h"
#include "platform/Content.h"
#include "platform/Renderer.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {
namespace {

// Plays a real match in each language, brings up one square's window at a time and judges the
// rendered picture by how many pixels come near an expected colour. All cases but the plan start
// with BeginTurns, since the squares come after the plan phase. Most then go through Open, which
// shows the window, gives it one step to appear, lets the case prepare it and runs on until it has
// settled. Shot takes the picture, and button presses between shots move the window to its next
// state.
class SquarePictures : public FamilyMatchPictures {
 protected:
  // A failed ASSERT leaves only this helper: the case is marked as failed, but its body goes on.
  void BeginTurns() { ASSERT_TRUE(FinishPlanPhase(app_.app())); }

  template <class W>
  W* Open(CellType type, std::function<void(W&)> prepare = {}) {
    canvas().ShowWindow(type);
    // One step is enough for the window to exist. The preparation has to come between this step
    // and the long run, so that a card it sets is the one the picture shows.
    app_->Step();
    Node* n = canvas().CurrentWindowGO();
    // Null when no window is open or it is of another type, so callers assert on the result before
    // using it.
    W* w = n ? n->GetComponent<W>() : nullptr;
    if (w && prepare) prepare(*w);
    app_->RunFor(1.0);
    return w;
  }
  // A card of the shipped deck.
  static ChanceCard DeckCard(int id) {
    for (const ChanceCard& c : LoadContent<AllChances>(ChanceWindow::kDeckFile).chanceCards)
      if (c.cardID == id) return c;
    // An id that is not in the deck gives a default card, not a failure.
    return {};
  }
};

const Color kCream = Color::FromHex("#FFF6E0");

TEST_P(SquarePictures, ThePurchasePlan) {
  PurchasePlanWindow* w = nullptr;
  // Nothing here opens the plan: it comes up by itself at the start of the match. The lambda
  // leaves the window in w for the rest of the case.
  ASSERT_TRUE(app_->RunUntil([&] {
    Node* n = canvas().node()->FindOrNull("PurchasePlanWindow");
    w = n ? n->GetComponent<PurchasePlanWindow>() : nullptr;
    return w && w->IsCanvasEnabled() && w->Ready();
  }, 6));
  app_->RunFor(0.8);
  for (auto [category, index] : {std::pair{0, 1}, std::pair{3, 2}, std::pair{9, 0}}) {
    // The category may already be the selected one; then its being on is enough, whatever Press
    // returns.
    ASSERT_TRUE(w->CategoryToggle(category)->Press() || w->CategoryToggle(category)->isOn);
    ASSERT_TRUE(Press(w->ProductButton(index)->node()));
    app_->RunFor(0.6);
    ASSERT_TRUE(Press(w->ConfirmButton()->node()));
    app_->RunFor(0.6);
  }
  // A fourth category is opened but nothing in it is confirmed, so the picture shows a product
  // choice while planIndex stays at 3.
  ASSERT_TRUE(w->CategoryToggle(8)->Press());
  app_->RunFor(0.4);
  Image img = Shot("plan");
  // 1920 × 1080 is 2,073,600 pixels, so this asks for nearly a tenth of the picture.
  EXPECT_GT(Count(img, kCream, 8), 200000) << "the window's card";
  EXPECT_EQ(w->planIndex, 3);
  ASSERT_TRUE(Press(w->ProductButton(2)->node()));
  app_->RunFor(0.6);
  Shot("plan-confirm");
}

TEST_P(SquarePictures, AChanceCardWithTheHoldOffer) {
  BeginTurns();
  // The card is fixed, not drawn, so the picture does not depend on chance.
  auto* w = Open<ChanceWindow>(CellType::Chance, [](ChanceWindow& c) { c.UseCards({DeckCard(1)}); });
  ASSERT_NE(w, nullptr);
  Image img = Shot("chance");
  EXPECT_GT(Count(img, kCream, 8), 150000) << "the card";
  EXPECT_GT(Count(img, Color::FromHex("#7CC4F0"), 10), 20000) << "the car wash picture";
}

TEST_P(SquarePictures, AGiftCard) {
  BeginTurns();
  auto* w = Open<ChanceWindow>(CellType::Chance, [](ChanceWindow& c) { c.UseCards({DeckCard(10)}); });
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->toggles[1]->Press());
  app_->RunFor(0.3);
  Image img = Shot("chance-gift");
  EXPECT_GT(Count(img, kCream, 8), 150000);
}

TEST_P(SquarePictures, TheChallengeRunningWonAndSaving) {
  BeginTurns();
  auto* w = Open<ChallengeWindow>(CellType::Challenge);
  ASSERT_NE(w, nullptr);
  Shot("challenge-ready");
  // One button does both: this press starts the challenge and the same button, pressed again 2
  // seconds later, stops it.
  ASSERT_TRUE(Press(w->MyButton()->node()));
  app_->RunFor(2.0);
  Image running = Shot("challenge");
  EXPECT_GT(Count(running, Color::FromHex("#3C8DDB"), 16), 1500) << "Stop in blue";
  ASSERT_TRUE(Press(w->MyButton()->node()));
  app_->RunFor(1.4);
  ASSERT_TRUE(w->winWindow->IsCanvasEnabled());
  Image won = Shot("challenge-win");
  EXPECT_GT(Count(won, GameCanvas::greenColor, 16), 3000) << "the green prize";
  ASSERT_TRUE(Press(w->node()->Find("WinWindow/Panel/ToSavings")));
  app_->RunFor(0.6);
  for (int i = 0; i < 3; ++i) Press(w->node()->Find("SavingsWindow/Panel/Increase"));
  app_->RunFor(0.3);
  Shot("challenge-savings");
}

TEST_P(SquarePictures, TheBridge) {
  BeginTurns();
  auto* w = Open<BridgeWindow>(CellType::Bridge);
  ASSERT_NE(w, nullptr);
  // The confidence question comes with the bridge; it is answered to see the bridge itself.
  if (Node* q = canvas().node()->FindOrNull("ConfidenceWindow")) q->GetComponent<Window>()->Hide();
  app_->RunFor(0.8);
  Image img = Shot("bridge");
  EXPECT_GT(Count(img, Color::FromHex("#5FB7EE"), 12), 5000) << "the river";
}

TEST_P(SquarePictures, TheFinish) {
  BeginTurns();
  auto& seats = gm().AllPlayerScript();
  for (int k : {1, 2, 3, 4}) seats.at(1)->Score()->kpi[static_cast<size_t>(k)] = 80;
  for (int k : {10, 11, 12, 13}) seats.at(0)->Score()->kpi[static_cast<size_t>(k)] = 70;
  for (int k : {14, 15, 16, 17, 18}) seats.at(1)->Score()->kpi[static_cast<size_t>(k)] = 60;
  // Scores and finished flags are all set before the window opens, so the ranking has its data
  // from the start.
  for (auto& [id, seat] : seats) seat->finished = true;
  canvas().ShowWindow(CellType::Finish);
  app_->RunFor(1.2);
  Image popup = Shot("finish-rank");
  EXPECT_GT(Count(popup, Color::FromHex("#C9D3DE"), 10), 3000) << "Lina's silver medal";
  // The same window passes from the rank popup, taken at 1.2 s, to the table, taken at 3.7 s.
  app_->RunFor(2.5);
  Image table = Shot("finish");
  EXPECT_GT(Count(table, Color::FromHex("#5FB7EE"), 16), 50000) << "the festive sky";
}

// Every case runs once per language, so a pixel count has to hold for both the left-to-right and
// the right-to-left layout.
INSTANTIATE_TEST_SUITE_P(Languages, SquarePictures, ::testing::Values("english", "arabic"));

}  // namespace
}  // namespace coinpath::test
