// A whole Family match of two people on the real board, played headless by pressing the controls a
// person would press, from the purchase plans to the finish window and back out, against a real
// coinpath-web on loopback; afterwards the service holds the session with its players, plans,
// progress, actions and its end.
#include <gtest/gtest.h>

#include <set>

#include "events/BankruptcyWindow.h"
#include "events/BillsProfitsWindow.h"
#include "events/BridgeWindow.h"
#include "events/BuyWindow.h"
#include "events/ChallengeWindow.h"
#include "events/ChanceWindow.h"
#include "events/CharityWindow.h"
#include "events/ConfidenceWindow.h"
#include "events/FinishWindow.h"
#include "events/FreeMoneyWindow.h"
#include "events/PayOptionWindow.h"
#include "events/PopupWindow.h"
#include "events/ProductToggle.h"
#include "events/PurchasePlanWindow.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/GameOfflineScreen.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "match/WheelWindow.h"
#include "platform/Preferences.h"
#include "platform/ui/Selectable.h"
#include "server/WebServerProcess.h"
#include "service/WebClientFixture.h"

namespace coinpath::test {
namespace {

// Plays a match by polling: the test calls Act, runs a quarter of a second of game time and calls
// again until the finish window appears. Act looks at what is on screen, deals with overlays
// before the current window, and hands the window to a method that makes its decision. What must
// survive between calls is kept in sets of windows already started, given to or sold from, and in
// counters of what was met. Session and players are registered with the service before the match
// is built, and at the end its database is queried for what the play should have left there.
bool Press(Node* n) {
  auto* b = n ? n->GetComponent<ui::Button>() : nullptr;
  return b && b->Press();
}
// A button inside a hidden panel counts as not pressed. Null is accepted, so the result of an
// accessor can be passed in unchecked.
bool Press(ui::Button* b) { return b && b->node()->ActiveInHierarchy() && b->Press(); }
// Accepts null, so a failed dynamic_cast or a panel that was never built simply reads as not
// shown.
bool Shown(Window* w) { return w && w->IsCanvasEnabled(); }

// Plays for the person whose turn it is: one decision per call, as the screen allows it.
class Player {
 public:
  explicit Player(App& app) : app_(app) {}

  // Returns false once the finish window is on screen.
  bool Act() {
    // Also ends the loop when there is no canvas. finish_ is then still null, which is how the
    // test tells this from a real finish.
    auto* canvas = GameCanvas::instance();
    if (!canvas) return false;
    if (auto* finish = dynamic_cast<FinishWindow*>(Current())) {
      finish_ = finish;
      return false;
    }
    // The question, the bankruptcy window, the popup and the plan window are found apart from the
    // current window and answered first. Otherwise presses would go to a window that is waiting
    // behind them.
    if (Node* q = canvas->node()->FindOrNull("ConfidenceWindow"))
      if (auto* confidence = q->GetComponent<ConfidenceWindow>(); Shown(confidence)) {
        if (confidence->toggles[3]) confidence->toggles[3]->SetIsOn(true);
        if (Press(confidence->confirmButton)) ++seen_["Confidence"];
        return true;
      }
    if (auto* broke = dynamic_cast<BankruptcyWindow*>(canvas->GetBankruptcyWindow()); Shown(broke)) {
      Bankrupt(*broke);
      return true;
    }
    if (Shown(canvas->popupWindow)) {
      Press(canvas->popupWindow->node()->FindOrNull("Panel/OK"));
      return true;
    }
    // A plan window that is not ready yet, or is already done, falls through to the checks below,
    // so the same plan is not made twice.
    if (Node* p = canvas->node()->FindOrNull("PurchasePlanWindow"))
      if (auto* plan = p->GetComponent<PurchasePlanWindow>(); Shown(plan) && plan->Ready() && !plan->Done()) {
        Plan(*plan);
        return true;
      }
    Window* w = Current();
    // Between windows the wheel is the thing to press. If it is not on screen either, returning
    // true lets more time pass.
    if (!w) {
      if (Shown(canvas->wheelWindow) && canvas->wheelWindow->wheel) Press(canvas->wheelWindow->wheel);
      return true;
    }
    // The window is current but not drawn yet, so this call just waits.
    if (!Shown(w)) return true;
    if (auto* money = dynamic_cast<FreeMoneyWindow*>(w)) {
      if (Press(money->collectButton)) ++seen_["FreeMoney"];
    } else if (auto* buy = dynamic_cast<BuyWindow*>(w)) {
      Buy(*buy);
    } else if (auto* challenge = dynamic_cast<ChallengeWindow*>(w)) {
      Challenge(*challenge);
    } else if (auto* chance = dynamic_cast<ChanceWindow*>(w)) {
      Chance(*chance);
    } else if (auto* charity = dynamic_cast<CharityWindow*>(w)) {
      Charity(*charity);
    } else if (auto* bills = dynamic_cast<BillsProfitsWindow*>(w)) {
      if (Press(bills->ConfirmButton())) ++seen_["Bills"];
    } else if (auto* bridge = dynamic_cast<BridgeWindow*>(w)) {
      // ForwardButton may bring up the shortfall panel, which a later call then settles here.
      if (Shown(bridge->payOptionWindow)) Press(bridge->payOptionWindow->WalletButton());
      else if (Press(bridge->ForwardButton())) ++seen_["Bridge"];
    }
    return true;
  }

  FinishWindow* finish() const { return finish_; }
  // Counts accepted presses for most kinds. Asking for a kind that was never met gives 0, so a
  // missing one shows up as a failed check.
  std::map<std::string, int> seen_;

 private:
  static Window* Current() {
    auto* canvas = GameCanvas::instance();
    Node* n = canvas ? canvas->CurrentWindowGO() : nullptr;
    return n ? n->GetComponent<Window>() : nullptr;
  }
  // Gives a panel opened by one press time to appear before the next press inside the same
  // decision. This time comes on top of the quarter second the test runs between calls.
  void Settle() { app_.RunFor(0.6); }

  // Plans a House (the first product) and is done.
  void Plan(PurchasePlanWindow& plan) {
    // If the last press is refused the window stays undone, and the next call goes through the
    // steps again.
    Settle();
    plan.CategoryToggle(CategoryIndex(ProductType::House))->Press();
    Settle();
    Press(plan.ProductButton(0));
    Settle();
    Press(plan.ConfirmButton());
    Settle();
    if (Press(plan.DoneButton())) ++seen_["Plan"];
  }

  // Buys the cheapest video game when the wallet allows, then leaves.
  void Buy(BuyWindow& buy) {
    // A shortfall or refusal panel left open by an earlier call has to be answered before the page
    // behind it is used.
    if (Shown(buy.payOptionWindow)) {
      Press(buy.payOptionWindow->WalletButton());
      return;
    }
    if (Shown(buy.noEnoughMoneyWindow)) {
      Press(buy.noEnoughMoneyWindow->node()->FindOrNull("Panel/OK"));
      return;
    }
    auto* gm = GameManager::instance();
    const int category = CategoryIndex(ProductType::VideoGames);
    // Zero means nothing is owned in the category. The charged price is compared, not a list
    // price, so a discounted window is judged by what it would really take from the wallet.
    if (!buy.purchased && gm && gm->CurrentPlayerInventory()->GetPurchasedProduct(category) == 0 &&
        gm->GetPlayerCash() >= buy.ChargedPrice(category, 0) && buy.ProductButton(0)) {
      buy.CategoryToggle(category)->Press();
      Settle();
      // A product that cannot be chosen is passed over, and the player leaves without buying.
      if (buy.ProductButton(0)->interactable && Press(buy.ProductButton(0))) {
        Settle();
        if (Press(buy.ConfirmButton())) ++seen_["Buy"];
        Settle();
      }
    }
    // Runs in the same call as a purchase too. XButton is the way out when DoneButton does not
    // take the press.
    if (!Press(buy.DoneButton())) Press(buy.XButton());
  }

  // The outcome panels are tested first, since a finished challenge is still in started_ and must
  // be closed rather than played on.
  void Challenge(ChallengeWindow& c) {
    if (Shown(c.winWindow)) {
      if (Press(c.node()->FindOrNull("WinWindow/Panel/ToWallet"))) ++seen_["Challenge"];
    } else if (Shown(c.loseWindow)) {
      if (Press(c.node()->FindOrNull("LoseWindow/Panel/OK"))) ++seen_["Challenge"];
    } else if (!started_.count(&c)) {
      // The window is remembered only when the press was accepted, so a refused start is tried
      // again on the next call.
      if (Press(c.MyButton())) started_.insert(&c);
    } else if (!c.Won() && !c.Lost()) {
      // One press a call, with 0.25 seconds run between calls, makes at most four presses in a
      // second of game time.
      Press(c.MyButton());
    }
  }

  // Gives 10 to the first cause when the wallet allows, else leaves.
  void Charity(CharityWindow& c) {
    if (Shown(c.confirmWindow)) {
      Press(c.confirmWindow->WalletButton());
      return;
    }
    auto* gm = GameManager::instance();
    // Remembering the window limits it to one gift. After that, or with less than 10 in the
    // wallet, the call goes on to the leave button.
    if (!given_.count(&c) && gm && gm->GetPlayerCash() >= 10 && Press(c.AmountButton(10))) {
      given_.insert(&c);
      Settle();
      if (Press(c.OptionButton(0))) ++seen_["Charity"];
      return;
    }
    Press(c.LeaveButton());
  }

  // Sells whatever the player owns once; with nothing left to sell, gives up.
  void Bankrupt(BankruptcyWindow& b) {
    // Counts calls that met the window, not separate bankruptcies: one that takes a sale and then
    // a surrender adds two.
    ++seen_["Bankruptcy"];
    auto* gm = GameManager::instance();
    PlayerInventory* inv = gm ? gm->CurrentPlayerInventory() : nullptr;
    // One sale per window. If the window is still open on a later call the sale was not enough,
    // and the player gives up.
    if (inv && inv->TotalProductsBought() > 0 && !sold_.count(&b) && Press(b.SellButton())) {
      sold_.insert(&b);
      Settle();
      // Marks a product in each category where something is owned, and then confirms them all at
      // once.
      for (int c = 0; c < kCategoryCount; ++c)
        if (inv->GetPurchasedProduct(c) > 0) Press(b.SellButtonOf(c));
      Press(b.ConfirmSellButton());
      return;
    }
    Press(b.SurrenderButton());
  }

  void Chance(ChanceWindow& c) {
    if (Shown(c.payOptionWindow)) {
      Press(c.payOptionWindow->SavingsButton());
      return;
    }
    // The first button that is visible and can be pressed wins, so the wallet is preferred where
    // both accounts are offered. Any of the three may be null.
    for (ui::Button* b : {c.OkButton(), c.WalletButton(), c.SavingsButton()})
      if (b && b->node()->ActiveInHierarchy() && b->interactable && Press(b)) {
        ++seen_["Chance"];
        return;
      }
  }

  App& app_;
  FinishWindow* finish_ = nullptr;
  // Addresses used purely as identities. They are never followed, so an entry does no harm after
  // its window is gone.
  std::set<const void*> started_, given_, sold_;
};

// Runs the sqlite3 program on the service's own database file and reads one number. Failure gives
// -1, which no count can be, so a broken query is not mistaken for an empty table.
long long Query(const WebServerProcess& web, const std::string& sql) {
  int status = -1;
  std::string out = RunProgram({"/usr/bin/sqlite3", web.Database().string(), sql}, &status);
  if (status != 0 || out.empty()) return -1;
  return std::atoll(out.c_str());
}

TEST(FamilyMatch, TwoPeoplePlayAWholeMatchAndTheWebServiceHoldsIt) {
  // Declared before the client, so it is destroyed after it and the service outlives the client's
  // last requests.
  WebServerProcess web;
  ASSERT_TRUE(web.Started());
  WebClient c(web.Root());
  PlayerPrefs::SetString("Lang", "english");
  SaveLoad::currPlayMode() = PlayMode::Family;
  auto& data = SaveLoad::gameData();
  data.players[0].playerName = "Lina";
  data.players[1].playerName = "Omar";
  data.familyNumber = {true, true, false, false};
  bool started = false, registered = false;
  auto& sessions = c.api->SessionAPIs();
  // The callback stores the answer itself, so a refused session leaves the flag false and the wait
  // below fails. Players are created once there is a session for them to belong to.
  sessions.StartSession(PlayMode::Family, [&](bool ok) { started = ok; });
  ASSERT_TRUE(c.Until([&] { return started; }));
  sessions.CreatePlayers(PlayMode::Family, [&](bool ok) { registered = ok; });
  ASSERT_TRUE(c.Until([&] { return registered; }));
  // Copied now because the match ends the session, while the queries at the bottom still need its
  // number.
  const int session = sessions.currentSessionID;

  BuildGameOffline(c.t->SceneRoot());
  Player player(c.t.app());
  // The limit keeps a stuck match from looping for ever: 12000 decisions of 0.25 seconds are 3000
  // seconds of game time, besides what Settle adds. Running into it leaves finish() null.
  int decisions = 0;
  // About 60 turns; each decision runs a quarter of a second of the game.
  while (player.Act() && decisions < 12000) {
    c.t->RunFor(0.25);
    ++decisions;
  }
  ASSERT_NE(player.finish(), nullptr) << "the match reached its finish";
  // One plan for each of the two people.
  EXPECT_EQ(player.seen_["Plan"], 2);
  for (const char* kind : {"FreeMoney", "Buy", "Charity", "Bills", "Challenge", "Chance", "Bridge"}) EXPECT_GT(player.seen_[kind], 0) << kind;
  EXPECT_EQ(player.seen_["Confidence"], 1) << "asked once per match";
  FinishWindow* finish = player.finish();
  // The ranks panel comes up some time after the finish window itself.
  c.t->RunFor(3);
  EXPECT_TRUE(Shown(finish->playersRanksWindow));
  ASSERT_EQ(finish->winnersIDs.size(), 2u);
  auto* gm = GameManager::instance();
  for (auto& [id, seat] : gm->AllPlayerScript()) EXPECT_TRUE(seat->finished);
  EXPECT_FALSE(sessions.startedSession) << "the finish ended the session";
  EXPECT_EQ(c.PostsTo("tamsa/home/end_session"), 1);
  c.t->RunFor(2);  // the last answers arrive
  EXPECT_TRUE(Press(finish->node()->Find("Panel/PlayersRanksWindow/Panel/OK")));
  c.t->RunFor(2);
  EXPECT_EQ(c.t->ActiveSceneName(), SaveLoad::MainSceneName) << "off to the main menu";

  // Both strings are pieces of SQL pasted into the queries below. The leading space separates this
  // one from the table name before it.
  const std::string where = " WHERE session_id = " + std::to_string(session);
  const std::string players = "(SELECT id FROM session_players" + where + ")";
  EXPECT_EQ(Query(web, "SELECT COUNT(*) FROM play_sessions WHERE id = " + std::to_string(session) +
                           " AND ended_at IS NOT NULL AND type = 'Family'"), 1);
  // Four rows although two people play: the service is expected to hold a row for each seat,
  // including the two switched off in familyNumber.
  EXPECT_EQ(Query(web, "SELECT COUNT(*) FROM session_players" + where), 4);
  EXPECT_EQ(Query(web, "SELECT COUNT(*) FROM plan_logs WHERE player_id IN " + players), 2);
  // Goes through plan_logs because an item knows its plan and not its player. Both people planned
  // a House, hence 2.
  EXPECT_EQ(Query(web, "SELECT COUNT(*) FROM plan_items WHERE item_category = 'House' AND plan_id IN "
                       "(SELECT id FROM plan_logs WHERE player_id IN " + players + ")"), 2);
  // Set well below the roughly 60 turns of a match, so the check does not depend on the exact
  // course of play.
  EXPECT_GT(Query(web, "SELECT COUNT(*) FROM progress_logs WHERE player_id IN " + players), 30);
  EXPECT_GT(Query(web, "SELECT COUNT(*) FROM progress_ends WHERE progress_id IN (SELECT id FROM progress_logs WHERE player_id IN " +
                           players + ")"), 30);
  // These are the names the actions are stored under, so a free-money square appears as its sum,
  // +150.
  for (const char* type : {"Buy", "Charity Work", "Challenge", "Luck", "Switch", "+150"})
    EXPECT_GT(Query(web, "SELECT COUNT(*) FROM action_logs WHERE type = '" + std::string(type) + "' AND player_id IN " + players), 0)
        << type;
  // The offline end of a session carries no player ids in its ranking (nothing to rank them by on
  // the service's side); the ranks themselves went to the end of the session as seat numbers.
  EXPECT_EQ(Query(web, "SELECT first_player + second_player + third_player + last_player FROM play_sessions WHERE id = " +
                           std::to_string(session)), 0);
}

}  // namespace
}  // namespace coinpath::test
