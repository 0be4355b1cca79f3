// The badge animation between turns: when it plays, how long the turn change waits, first wins,
// steals and losses, and from whose side a steal is shown.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "match/BadgeWindow.h"
#include "match/PlayerScore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace coinpath::test {
namespace {

using Holders = std::array<int, 5>;

// In a case, wait counts steps: 1 for the opening step plus one for each later step, so 1 + 2 is
// the opening and two more. Rows four and five both pass badge 0 from seat 0 to seat 1. With seat
// 1 as the current player it counts as a Steal, with seat 0 as a Lost.
TEST(BadgeWindow, TheTurnChangeWaitsForTheAnimationOfWhatChanged) {
  struct Case {
    Holders before, after;
    int current;  // the seat whose turn just ended
    float wait;   // in waitingTimeFirst / waitingTimeSecond terms, below
    std::vector<BadgeChangeState> states;
  } cases[] = {
      {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, 0, 0, {}},
      {{0, -1, -1, -1, -1}, {0, -1, -1, -1, -1}, 0, 0, {}},                                   // nothing new
      {{-1, -1, -1, -1, -1}, {1, -1, -1, -1, -1}, 1, 1 + 2, {BadgeChangeState::FirstWin}},     // a first win
      {{0, -1, -1, -1, -1}, {1, -1, 0, -1, -1}, 1, 1 + 3, {BadgeChangeState::Steal, BadgeChangeState::FirstWin}},
      {{0, -1, -1, -1, -1}, {1, -1, -1, -1, -1}, 0, 1 + 3, {BadgeChangeState::Lost}},          // taken on another's turn
  };
  // A new match for each case keeps one row's saved holders and open window out of the next.
  for (const auto& c : cases) {
    ScreenMatch m;
    BadgeWindow* badges = m.canvas->badgeWindow;
    // The two times differ so that mixing them up shows: a first win takes 2 + 2 * 1 = 4, but
    // would take 1 + 2 * 2 = 5 with the times swapped.
    badges->waitingTimeFirst = 2;
    badges->waitingTimeSecond = 1;
    // SetBadges finds what changed by comparing against these saved holders, so they must be in
    // place before the call.
    badges->savedBadges = c.before;
    m.gm().currentPlayerNum = c.current;
    float wait = badges->SetBadges(c.after);
    // Zero needs its own branch, because the formula would turn it into 2 - 1 = 1.
    EXPECT_FLOAT_EQ(wait, c.wait == 0 ? 0 : 2 + (c.wait - 1) * 1);
    // This must stop the test on a mismatch, since the loop below indexes badgesChanged by the
    // expected count.
    ASSERT_EQ(badges->badgesChanged.size(), c.states.size());
    for (size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(badges->badgesChanged[i].changeState, c.states[i]);
    // The new holders are saved in each case, even when nothing is animated. Otherwise the next
    // comparison would report the same change again.
    EXPECT_EQ(badges->savedBadges, c.after);
    EXPECT_EQ(ScreenMatch::Shown(badges) || badges->startedShowing, wait > 0);
  }
}

TEST(BadgeWindow, AFirstWinShowsTheBadgeThenTheWinnerReceivingItAndThenCloses) {
  ScreenMatch m;
  m.BeginTurns();
  BadgeWindow* badges = m.canvas->badgeWindow;
  // The winner's own flag is already set before the animation, yet the window must hold the badge
  // back until the step in which it arrives.
  m.spine.seats[0]->myBadges[3] = true;
  float wait = badges->SetBadges({-1, -1, -1, 0, -1});
  EXPECT_FLOAT_EQ(wait, badges->waitingTimeFirst + 2 * badges->waitingTimeSecond);
  EXPECT_EQ(m.Played(SFXType::BadgeJingle), 1);
  EXPECT_EQ(badges->badgeImage->sprite.name, "badge_3");
  EXPECT_EQ(badges->badgeName->text, Tr("badge_name_giver"));
  EXPECT_EQ(badges->messageText->text, Tr("badge_got"));
  EXPECT_TRUE(badges->lightRays->ActiveSelf());
  EXPECT_TRUE(badges->badgeName2->node()->ActiveSelf());
  // The checks sit 0.1 s before and 0.1 s after the switch of panels, so they don't depend on the
  // exact frame in which it happens.
  m.t->RunFor(badges->waitingTimeFirst - 0.1);
  EXPECT_TRUE(badges->badgesPanel->ActiveSelf());
  EXPECT_FALSE(badges->playersPanel->ActiveSelf());
  m.t->RunFor(0.2);
  EXPECT_FALSE(badges->badgesPanel->ActiveSelf());
  EXPECT_TRUE(badges->playersPanel->ActiveSelf());
  EXPECT_FALSE(badges->playerFrom->ActiveSelf()) << "a first win has nobody to take the badge from";
  EXPECT_FALSE(badges->ptBadges[3]->ActiveSelf()) << "the new badge has not arrived yet";
  // The clock is now at the first time plus one second-step time plus 0.1 s, just inside the step
  // that delivers the badge.
  m.t->RunFor(badges->waitingTimeSecond);
  EXPECT_TRUE(badges->ptBadges[3]->ActiveSelf());
  // This passes the full wait of one first and two second steps by 0.5 s, which leaves time for
  // the window to close.
  m.t->RunFor(badges->waitingTimeSecond + 0.4);
  EXPECT_FALSE(ScreenMatch::Shown(badges));
  EXPECT_FALSE(badges->badgeName2->node()->ActiveSelf());
}

TEST(BadgeWindow, InFamilyEveryStealIsShownFromTheWinnersSide) {
  ScreenMatch m;
  m.BeginTurns();
  BadgeWindow* badges = m.canvas->badgeWindow;
  // Seat 0 holds badges 0 and 1, and seat 1 then takes only badge 0. The seats' own flags below
  // already describe the result, so the stolen badge can appear on the loser only if the window
  // puts it there.
  badges->savedBadges = {0, 0, -1, -1, -1};
  m.spine.seats[1]->myBadges = {true, false, false, false, false};
  m.spine.seats[0]->myBadges = {false, true, false, false, false};
  m.gm().currentPlayerNum = 1;
  badges->SetBadges({1, 0, -1, -1, -1});
  // No seat is the viewer's own in this mode, so the window has no loser's side to take and uses
  // the winning sound, colour and highlight.
  EXPECT_EQ(badges->myPlayerIndex, -1);
  EXPECT_EQ(m.Played(SFXType::BadgeJingle), 1);
  EXPECT_EQ(badges->GetComponent<ui::Image>()->color, badges->winColor);
  EXPECT_TRUE(badges->playerTo->Find("Highlight")->ActiveSelf());
  EXPECT_FALSE(badges->playerFrom->Find("Highlight")->ActiveSelf());
  EXPECT_EQ(badges->playerFrom->Find("Name")->GetComponent<ui::Text>()->text, "Lina");
  EXPECT_TRUE(badges->pfBadges[1]->ActiveSelf()) << "the loser keeps its other badge";
  EXPECT_TRUE(badges->pfBadges[0]->ActiveSelf()) << "the stolen badge starts on the loser";
  EXPECT_FALSE(badges->ptBadges[0]->ActiveSelf());
  m.t->RunFor(badges->waitingTimeFirst + 0.1);
  EXPECT_EQ(badges->messageText->text, Tr("badge_steal_from") + " Lina!");
  m.t->RunFor(badges->waitingTimeSecond);
  EXPECT_FALSE(badges->pfBadges[0]->ActiveSelf()) << "it leaves the loser";
  // For one step the badge is on neither player: it has left the loser and reaches the winner a
  // step later. A steal therefore lasts one step longer than a first win.
  EXPECT_FALSE(badges->ptBadges[0]->ActiveSelf());
  m.t->RunFor(badges->waitingTimeSecond);
  EXPECT_TRUE(badges->ptBadges[0]->ActiveSelf()) << "and arrives on the winner";
  m.t->RunFor(badges->waitingTimeSecond + 0.4);
  EXPECT_FALSE(ScreenMatch::Shown(badges));
}

TEST(BadgeWindow, AStealShownWithAFirstWinMovesOnlyWhatTheTwoPlayersExchanged) {
  ScreenMatch m(PlayMode::Family, {true, true, true, false});
  m.BeginTurns();
  BadgeWindow* badges = m.canvas->badgeWindow;
  badges->savedBadges = {-1, -1, 2, -1, -1};
  // Seat 1's flags hold both new badges, so the window can't tell from them alone which one came
  // from seat 2.
  m.spine.seats[1]->myBadges = {false, false, true, false, true};
  m.gm().currentPlayerNum = 1;
  // Seat 1 wins badge 4 for the first time and takes badge 2 from seat 2.
  badges->SetBadges({-1, -1, 1, -1, 1});
  EXPECT_EQ(badges->playerFrom->Find("Name")->GetComponent<ui::Text>()->text, m.spine.seats[2]->playerName);
  EXPECT_EQ(badges->playerTo->Find("Name")->GetComponent<ui::Text>()->text, m.spine.seats[1]->playerName);
  EXPECT_TRUE(badges->pfBadges[2]->ActiveSelf());
  EXPECT_FALSE(badges->pfBadges[4]->ActiveSelf()) << "seat 2 never held badge 4";
  // A steal sets the length even when a first win is shown with it. This point is 0.1 s before the
  // end of its three second-steps, when both badges must have arrived.
  m.t->RunFor(badges->waitingTimeFirst + 3 * badges->waitingTimeSecond - 0.1);
  EXPECT_TRUE(badges->ptBadges[2]->ActiveSelf());
  EXPECT_TRUE(badges->ptBadges[4]->ActiveSelf());
}

TEST(BadgeWindow, InTrainingABadgeTakenFromTheUserIsShownAsALossToTheWinner) {
  ScreenMatch m(PlayMode::Training, {true, true, false, false});
  m.BeginTurns();
  BadgeWindow* badges = m.canvas->badgeWindow;
  EXPECT_EQ(badges->myPlayerIndex, 0);
  badges->savedBadges = {-1, -1, 0, -1, -1};
  // The winner is the current player, which the table at the top reports as a Steal. Here seat 0
  // is the viewer, so the same exchange has to be presented as a loss.
  m.gm().currentPlayerNum = 1;
  badges->SetBadges({-1, -1, 1, -1, -1});
  EXPECT_EQ(m.Played(SFXType::BadJingle), 1);
  EXPECT_EQ(badges->GetComponent<ui::Image>()->color, badges->loseColor);
  EXPECT_FALSE(badges->lightRays->ActiveSelf());
  EXPECT_EQ(badges->messageText->text, Tr("badge_lost"));
  EXPECT_TRUE(badges->playerFrom->Find("Highlight")->ActiveSelf());
  m.t->RunFor(badges->waitingTimeFirst + 0.1);
  EXPECT_EQ(badges->messageText->text, Tr("badge_lost_to") + "\n" + m.spine.seats[1]->playerName);
}

TEST(BadgeWindow, TheNextTurnBeginsOnlyAfterTheAnimation) {
  ScreenMatch m;
  m.BeginTurns();
  BadgeWindow* badges = m.canvas->badgeWindow;
  // Seat 0 reaches the line of a badge during its turn.
  m.spine.seats[0]->Score()->kpi[1] = 100;
  m.spine.seats[0]->Score()->kpi[3] = 100;
  // The clock is read around FinishTurn, so the measured time covers everything between two turns
  // and not the animation alone.
  double start = m.t->GetClock().time;
  EXPECT_EQ(m.FinishTurn(), 1);
  double took = m.t->GetClock().time - start;
  // 0.5 s flip to the pin, the animation, 0.75 s camera travel, 0.5 s flip to the avatar.
  EXPECT_NEAR(took, 1.75 + badges->waitingTimeFirst + 2 * badges->waitingTimeSecond, 0.06);
  // Badge 0 now belongs to seat 0, which shows that the turn change itself handed the new holders
  // to the window.
  EXPECT_EQ(badges->savedBadges[0], 0);
}

}  // namespace
}  // namespace coinpath::test
