// The match screen as a player sees it at 1920 × 1080: the board with the wheel, a free-money
// window and a badge being taken, each checked for what must be on it. With COINPATH_SHOTS set to
// a folder the pictures are written there too (scripts/match-shots writes them into docs/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PicturesFixture.h"
#include "match/BadgeWindow.h"
#include "match/GameCanvas.h"
#include "match/WheelWindow.h"
#include "platform/Audio.h"
#include "platform/Renderer.h"
#include "PlanPhase.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"

namespace coinpath::test {
namespace {

class MatchScreenPictures : public FamilyMatchPictures {
 protected:
  MatchScreenPictures() { plansMade_ = FinishPlanPhase(app_.app()); }
  void SetUp() override {
    FamilyMatchPictures::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(plansMade_) << "the plans are made and the first turn began";
  }

  // Runs until the current player has the wheel.
  void UntilWheel() {
    ASSERT_TRUE(app_->RunUntil([&] { return gm().CurrentPlayerScript() && gm().CurrentPlayerScript()->IsMyTurn(); }, 5));
    app_->RunFor(0.6);
  }

  bool plansMade_ = false;
};

TEST_P(MatchScreenPictures, TheBoardWithTheWheel) {
  UntilWheel();
  ASSERT_TRUE(canvas().wheelWindow->IsCanvasEnabled());
  Image img = Shot("match-wheel");
  // The dial's six sectors and the rings' seat colours are on screen.
  for (const char* sector : {"#4FB3EA", "#FFC83D", "#6DC27B", "#F5894F", "#A57FE0", "#F26D8F"})
    EXPECT_GT(Count(img, Color::FromHex(sector), 18), 2000) << sector;
  EXPECT_GT(Count(img, Color::FromHex("#E96434"), 18), 800) << "a ring in seat 1's colour";
}

TEST_P(MatchScreenPictures, AFreeMoneyWindow) {
  UntilWheel();
  canvas().ShowWindow(CellType::Cell200);
  app_->RunFor(0.8);
  Image img = Shot("match-free-money");
  EXPECT_GT(Count(img, GameCanvas::greenColor, 20), 3000) << "the green amount and the collect button";
  EXPECT_GT(Count(img, Color::FromHex("#FFF6E0"), 8), 150000) << "the window's card";
  EXPECT_FALSE(canvas().wheelWindow->IsCanvasEnabled());
}

TEST_P(MatchScreenPictures, ABadgeChangingHands) {
  UntilWheel();
  // Lina held the saver's badge; Omar takes it on his turn.
  auto& seats = gm().playerScripts;
  BadgeWindow* badges = canvas().badgeWindow;
  badges->savedBadges = {0, -1, 2, -1, -1};
  seats[0]->myBadges = {true, false, false, false, false};
  seats[1]->myBadges = {false, false, true, false, true};
  seats[2]->myBadges = {false, false, false, false, false};
  gm().currentPlayerNum = 1;
  badges->SetBadges({0, -1, 1, -1, 1});
  app_->RunFor(badges->waitingTimeFirst * 0.5);
  Image first = Shot("match-badge");
  EXPECT_GT(Count(first, Color::FromHex("#FFC83D"), 16), 15000) << "the medal and its light";
  app_->RunFor(badges->waitingTimeFirst * 0.5 + badges->waitingTimeSecond * 0.5);
  Image steal = Shot("match-badge-steal");
  EXPECT_GT(Count(steal, Color::FromHex("#FFF6E0"), 8), 150000) << "the two players' cards";
}

INSTANTIATE_TEST_SUITE_P(Languages, MatchScreenPictures, ::testing::Values("english", "arabic"));

}  // namespace
}  // namespace coinpath::test
