// The life every window shares: showing once, hiding with and without an animation, what a window
// captures when it is created, and the online seam that stays silent off-line.
#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "events/OnlineWindowLink.h"
#include "events/Window.h"
#include "events/WindowLayout.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"

namespace coinpath::test {
namespace {

// A window made the way the templates make them, with or without its tween.
Window* MakeWindow(Node* parent, bool withTween, bool root = false) {
  auto surface = NewWindowSurface("TestWindow", 0.4f, UiTweenType::Popup, withTween);
  auto* w = surface->AddComponent<Window>();
  w->isRoot = root;
  ui::MakePanel(surface.get(), "Panel", {600, 400});
  // The parent takes ownership here; w stays usable only as long as the parent's tree keeps the
  // node.
  parent->AddChild(std::move(surface));
  return w;
}

// Keeps what reaches the online seam: the windows that register, the names of the relayed calls
// and the arguments of the last call only. It does not register itself, so a test has to do that
// and undo it.
class RecordingLink : public OnlineWindowLink {
 public:
  bool IsMyTurn() const override { return myTurn; }
  void SetCurrentWindow(Window& w) override { current.push_back(&w); }
  void RelayAction(Window&, const std::string& call, const std::vector<RelayArg>& args) override {
    relayed.push_back(call);
    lastArgs = args;
  }
  bool myTurn = true;
  std::vector<Window*> current;
  std::vector<std::string> relayed;
  std::vector<RelayArg> lastArgs;
};

TEST(Window, ShowingTwicePlaysTheInAnimationOnce) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
  Window* w = MakeWindow(canvas, true);
  int starts = 0;
  w->MyTween()->OnInStart.AddListener([&] { ++starts; });
  w->Show();
  m.t->RunFor(0.1);
  // This call comes 0.1 s after the first, with the window still being shown, and must not start
  // the animation again.
  w->Show();
  m.t->RunFor(0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(w->IsCanvasEnabled());
  EXPECT_TRUE(w->startedShowing);
}

TEST(Window, HidingWithADelayPlaysTheOutAnimationAndWithoutATweenLeavesTheWindowVisible) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
  Window* plain = MakeWindow(canvas, false);
  Window* tweened = MakeWindow(canvas, true);
  for (Window* w : {plain, tweened}) w->Show();
  m.t->RunFor(0.5);
  // The argument does not mean that the window stays for a full second: half a second later the
  // tweened one is already gone. A window without a tween ignores such a hide and keeps both its
  // canvas and its flag.
  for (Window* w : {plain, tweened}) w->Hide(1.0f);
  m.t->RunFor(0.5);
  EXPECT_TRUE(plain->IsCanvasEnabled());
  EXPECT_TRUE(plain->startedShowing);
  EXPECT_FALSE(tweened->IsCanvasEnabled());
  EXPECT_TRUE(tweened->startedShowing);  // the delayed hide keeps the flag
  // Without an argument the hide is immediate: the checks follow with no time run, and this time
  // the flag is cleared too.
  plain->Hide();
  EXPECT_FALSE(plain->IsCanvasEnabled());
  EXPECT_FALSE(plain->startedShowing);
}

TEST(Window, CreationCapturesTheTurnAndTheModeAndARootWindowFillsItsParentOnShow) {
  MatchFixture m(PlayMode::Training, {true, true, false, false});
  m.BeginTurns();
  Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
  // Has to be set before the window is made, because the window copies the voice at creation.
  m.Current()->voiceProfile = 3;
  Window* w = MakeWindow(canvas, false, true);
  EXPECT_TRUE(w->isMyTurn);
  EXPECT_TRUE(w->isTraining);
  EXPECT_FALSE(w->isOnline);
  EXPECT_EQ(w->currPlayerID, 0);
  EXPECT_EQ(w->currVoiceID, 3);
  EXPECT_FALSE(w->IsBot());
  m.FinishTurn();  // seat 1, a computer player: read when asked, not at creation
  EXPECT_TRUE(w->IsBot());
  // Moved away on purpose, so that the zero offsets after Show prove that the window was stretched
  // over its parent again.
  w->rect->anchoredPosition = {40, 30};
  w->Show();
  EXPECT_EQ(w->rect->anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(w->rect->OffsetMin(), (Vec2{0, 0}));
  EXPECT_EQ(w->rect->OffsetMax(), (Vec2{0, 0}));
}

TEST(Window, OutsideAMatchTheTurnFieldsKeepTheirDefaults) {
  // Only the app is running here, with no match to ask, so creating a window must cope without a
  // current player.
  TestApp t;
  auto scope = t.Enter();
  Node* canvas = ui::MakeCanvas(t->SceneRoot(), "Canvas");
  Window* w = MakeWindow(canvas, false);
  EXPECT_FALSE(w->isMyTurn);
  EXPECT_EQ(w->currPlayerID, 0);
  EXPECT_FALSE(w->IsBot());
}

TEST(Window, OffLineTheOnlineSeamStaysSilentAndOnlineOnlyARootWindowRegistersAndOnlyTheDecidingDeviceRelays) {
  // Off-line: no link, nothing registered or sent, and the window decides.
  {
    MatchFixture m(PlayMode::Family, {true, true, false, false});
    Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
    Window* w = MakeWindow(canvas, false, true);
    EXPECT_TRUE(w->isMyTurn);
    w->Show();
    // With no link registered the call has nowhere to go; the case passes if it simply returns.
    w->RelayAction("RPC_Test", {7});
  }
  // Online, with a link standing in for the online screen.
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  RecordingLink link;
  OnlineWindowLink::Register(&link);
  // The mode and the link must be in place before the windows are made, since each window reads
  // them at creation.
  m.gm().playMode = PlayMode::Online;
  Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
  Window* root = MakeWindow(canvas, false, true);
  Window* panel = MakeWindow(canvas, false, false);
  // The order matters: root was made while the link said it was this device's turn, replaying is
  // made after. Each keeps the answer it got, so root still relays below although myTurn is now
  // false.
  link.myTurn = false;
  Window* replaying = MakeWindow(canvas, false, true);
  root->Show();
  panel->Show();
  // Registration happens on Show and for root windows only: panel was shown but is no root, and
  // replaying is a root but was never shown.
  ASSERT_EQ(link.current.size(), 1u);
  EXPECT_EQ(link.current[0], root);
  root->RelayAction("RPC_ToWallet", {int32_t{150}, std::string("+150")});
  replaying->RelayAction("RPC_ToWallet");
  ASSERT_EQ(link.relayed, (std::vector<std::string>{"RPC_ToWallet"}));
  // The call from replaying has no arguments, so finding 150 here shows that the relayed call was
  // root's.
  EXPECT_EQ(std::get<int32_t>(link.lastArgs[0]), 150);
  // The link is declared after the match and is destroyed before it, so it must be taken out while
  // it still exists.
  OnlineWindowLink::Unregister(&link);
}

TEST(Window, EditorShowAndHideSwitchAtOnceWithTheGroupsAlpha) {
  MatchFixture m(PlayMode::Family, {true, true, false, false});
  Node* canvas = ui::MakeCanvas(m.t->SceneRoot(), "Canvas");
  Window* w = MakeWindow(canvas, true);
  // The window has a tween, yet no time is run before the checks: the editor calls switch it
  // without playing the animation.
  w->EditorShow();
  EXPECT_TRUE(w->IsCanvasEnabled());
  EXPECT_FLOAT_EQ(w->MyCanvasGroup()->alpha, 1);
  w->EditorHide();
  EXPECT_FALSE(w->IsCanvasEnabled());
  EXPECT_FLOAT_EQ(w->MyCanvasGroup()->alpha, 0);
  EXPECT_TRUE(w->HasTween());
  EXPECT_TRUE(w->HasCanvasGroup());
}

}  // namespace
}  // namespace coinpath::test
