// Window slides and pop-ups, element animations and the screen-shape rule.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TestApp.h"
#include "platform/AnimationCurve.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/ui/Build.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"
#include "presentation/UITween_Element.h"
#include "presentation/UITween_Window.h"

namespace coinpath::test {
namespace {

using namespace ui;

// Checks the animation curves, the window and element tweens built on them, delayed calls and the
// canvas scaler by stepping a simulated clock and reading node transforms and component state. The
// fixture makes one canvas, and MakeWindow puts on it a window with the components a tween works
// with. This listener sits on the same node as the tween and counts completed slide-ins, so a test
// can tell a finished slide from a cancelled one. Expected values come from sampling shortly
// before and after an animation's end, with tolerances for whole frames.
struct FinishListener : Component, WindowTweenListener {
  int finished = 0;
  void FinishedTweenIn() override { ++finished; }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : scope_(app_.Enter()) { canvas = MakeCanvas(app_->SceneRoot(), "Canvas"); }
  // Each call points window, group and listener at the new window, so a test that makes several
  // must destroy the old one first. The Panel child is what a pop-up scales, while slides move the
  // window node itself.
  UITween_Window* MakeWindow(UiTweenType type) {
    window = MakeRect(canvas, "Window", {800, 600});
    window->AddComponent<Canvas>();
    window->AddComponent<GraphicRaycaster>();
    group = window->AddComponent<CanvasGroup>();
    MakePanel(window, "Panel", {800, 600});
    listener = window->AddComponent<FinishListener>();
    auto* t = window->AddComponent<UITween_Window>();
    t->tweenType = type;
    // The curves depend on the type, which was changed after the component was added, so they have
    // to be built again.
    t->ResetCurve();
    return t;
  }
  TestApp app_;
  App::Scope scope_;
  Node* canvas = nullptr;
  Node* window = nullptr;
  CanvasGroup* group = nullptr;
  FinishListener* listener = nullptr;
};

TEST(AnimationCurve, PassesThroughItsKeysAndRepeats) {
  AnimationCurve c{{0, 0}, {1, 10}, {2, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
  // Time 3 lies past the last key, so the end value 0 is held; once looping, 3 wraps by the length
  // 2 to time 1 and gives 10.
  EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
  c.loop = true;
  EXPECT_FLOAT_EQ(c.Evaluate(3), 10);
  AnimationCurve fast{{0, 500, -1500, -1500}, {1, 0}};
  // A straight line from 500 to 0 would be at 375 here; the steep starting slope must already have
  // brought the value below that.
  EXPECT_LT(fast.Evaluate(0.25f), 500 - 0.25f * 500);  // a fast start that slows down
}

TEST(AnimationCurve, ARepeatingCurveGivesExactlyWhatItsFirstRoundGivesAtThatPlace) {
  AnimationCurve hover{{0, -1}, {1, 1}, {2, -1}}, offset{{0.3f, 2, 0, 1}, {1.1f, 5}, {1.7f, 2}};
  hover.loop = offset.loop = true;
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (const AnimationCurve* c : {&hover, &offset}) {
    const float start = c->StartTime(), length = c->EndTime() - start;
    auto firstRound = [&](float t) {  // where t falls in the first round, as the curve defines it
      // fmod keeps the sign of its first argument, so times before the start need one length
      // added: for hover, -0.5 leaves -0.5 and becomes 1.5.
      float u = std::fmod(t - start, length);
      return (u < 0 ? u + length : u) + start;
    };
    std::uniform_int_distribution<int> rounds(-100000, 100000);
    std::uniform_real_distribution<float> within(0, length);
    for (int i = 0; i < 20000; ++i) {
      // Even rounds of the loop aim at the seam between two repeats, odd ones at a random place
      // inside a repeat.
      float t = static_cast<float>(rounds(rng)) * length + start + (i % 2 ? within(rng) : 0.0f);
      // The closest floats on either side are tried too, because at a seam one rounding step
      // decides between the end of a round and the start of the next.
      for (float near : {std::nextafter(t, -INFINITY), t, std::nextafter(t, INFINITY)}) {
        AnimationCurve once = *c;
        once.loop = false;
        // Exact equality is intended: wrapping must not cost even the last bit compared with the
        // non-looping copy.
        ASSERT_EQ(c->Evaluate(near), once.Evaluate(firstRound(near))) << near;
      }
    }
  }
}

TEST_F(TweenTest, ASlideTakesHalfASecondAndIsTouchableOnlyAtTheEnd) {
  struct Case {
    UiTweenType type;
    float duration;
    Vec2 start;
  } cases[] = {{UiTweenType::SlideDown, 0.5f, {0, 500}}, {UiTweenType::SlideUp, 0.5f, {0, -500}},
               {UiTweenType::SlideLeft, 0.5f, {500, 0}}, {UiTweenType::SlideRight, 0.5f, {-500, 0}},
               {UiTweenType::Popup, 0.25f, {0, 0}}};
  for (const auto& c : cases) {
    UITween_Window* tween = MakeWindow(c.type);
    EXPECT_FLOAT_EQ(tween->duration, c.duration);
    tween->PlayTweenIn();
    EXPECT_TRUE(window->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(window->transform.rect.anchoredPosition, c.start);
    // Samples 0.05 s before the end, then 0.02 s after it, which leaves room for one more frame at
    // 60 frames a second.
    app_->RunFor(c.duration - 0.05);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(listener->finished, 0);
    app_->RunFor(0.07);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(window->transform.rect.anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(listener->finished, 1);
    Destroy(window);
    // Runs a frame after Destroy so that the next case starts without the old window.
    app_->Step();
  }
}

TEST_F(TweenTest, APopUpGrowsPastItsSizeAndSettles) {
  UITween_Window* tween = MakeWindow(UiTweenType::Popup);
  Node* panel = window->Find("Panel");
  tween->PlayTweenIn();
  EXPECT_FLOAT_EQ(panel->transform.LocalScale().x, 0.5f);
  float biggest = 0;
  // Sixteen frames at 60 a second are about 0.27 s, just past the pop-up's 0.25 s, so the loop
  // sees both the overshoot and the final size.
  for (int i = 0; i < 16; ++i) {
    app_->Step();
    biggest = std::max(biggest, panel->transform.LocalScale().x);
  }
  EXPECT_GT(biggest, 1.05f);
  EXPECT_FLOAT_EQ(panel->transform.LocalScale().x, 1);
}

TEST_F(TweenTest, HidingDuringTheSlideInCancelsItAndSwitchesTheWindowOff) {
  UITween_Window* tween = MakeWindow(UiTweenType::SlideDown);
  int hidden = 0;
  tween->OnHideFinished.AddListener([&] { ++hidden; });
  tween->PlayTweenIn();
  app_->RunFor(0.2);
  tween->PlayTweenOut();
  // Touches are cut off as soon as hiding begins, while the canvas is switched off only when the
  // slide out has ended.
  EXPECT_FALSE(window->GetComponent<GraphicRaycaster>()->enabled());
  app_->RunFor(0.6);
  // The interrupted slide-in must not report completion later, even though its half second has
  // passed by now.
  EXPECT_EQ(listener->finished, 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(window->GetComponent<Canvas>()->enabled());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
}

TEST_F(TweenTest, SlidesLeaveBackTheWayTheyCameOrOnwardWithOutNext) {
  UITween_Window* tween = MakeWindow(UiTweenType::SlideLeft);
  EXPECT_FLOAT_EQ(tween->curveOut.Evaluate(1), 500);
  tween->SetSlidingRight();
  EXPECT_EQ(tween->tweenType, UiTweenType::SlideRight);
  EXPECT_FLOAT_EQ(tween->curveIn.Evaluate(0), -500);
  // The window now enters from -500, and an exit at +500 carries it on in the same direction
  // instead of back.
  EXPECT_FLOAT_EQ(tween->curveOut.Evaluate(1), 500);
}

TEST_F(TweenTest, ElementAnimationsMoveTheWidgetWhileItIsShown) {
  Node* coin = MakeRect(canvas, "Coin", {100, 100}, {10, 20});
  auto* hover = coin->AddComponent<UITween_Element>();
  hover->tweenType = UiElementTweenType::Hover;
  hover->strength = 10;
  hover->ResetCurve();
  // With strength 10 around a resting y of 20, the hover runs from 10 to 30 in the first second
  // and passes 20 half-way.
  app_->RunFor(0.5);
  EXPECT_NEAR(coin->transform.rect.anchoredPosition.y, 20, 0.5f);  // half-way up from -10
  app_->RunFor(0.5);
  EXPECT_NEAR(coin->transform.rect.anchoredPosition.y, 30, 0.5f);
  coin->SetActive(false);
  // Hiding puts the widget back at its resting place, so a later showing does not start from a
  // shifted position.
  EXPECT_EQ(coin->transform.rect.anchoredPosition, Vec2(10, 20));

  Node* bar = MakeRect(canvas, "Bar", {300, 200});
  auto* grow = bar->AddComponent<UITween_Element>();
  grow->tweenType = UiElementTweenType::SizeUp;
  grow->repeatType = RepeatType::Once;
  grow->ResetCurve();
  app_->RunFor(0.25);
  // The height grows from nothing to 200 and is about half-way after 0.25 s; the width is left
  // alone.
  EXPECT_NEAR(bar->transform.rect.sizeDelta.y, 100, 10);
  EXPECT_FLOAT_EQ(bar->transform.rect.sizeDelta.x, 300);
  app_->RunFor(0.5);
  EXPECT_FLOAT_EQ(bar->transform.rect.sizeDelta.y, 200);
  bar->SetActive(false);
  bar->SetActive(true);
  app_->RunFor(0.25);
  EXPECT_NEAR(bar->transform.rect.sizeDelta.y, 100, 10);  // it grows again each time it is shown

  Node* still = MakeRect(canvas, "Still", {100, 100});
  auto* once = still->AddComponent<UITween_Element>();
  once->tweenType = UiElementTweenType::Rotate;
  once->repeatType = RepeatType::Once;
  once->strength = 90;
  app_->RunFor(1);
  EXPECT_FLOAT_EQ(still->transform.localEulerAngles.z, 0);  // only SizeUp moves once
  once->repeatType = RepeatType::Loop;  // read when it steps again, from the next time it is shown
  still->SetActive(false);
  still->SetActive(true);
  app_->RunFor(1);
  // Strength 90 turns it 90° in a second; the tolerance of 2 covers a frame, which is 1.5° at 60
  // frames a second.
  EXPECT_NEAR(still->transform.localEulerAngles.z, 90, 2);
}

TEST_F(TweenTest, APopUpElementKeepsAPositiveScaleAndAGivenCurve) {
  Node* pig = MakeRect(canvas, "Pig", {100, 100});
  auto* pop = pig->AddComponent<UITween_Element>();  // made as the default type first
  pop->tweenType = UiElementTweenType::Popup;
  // Without this the curve made for the default type would go on driving the scale.
  pop->ResetCurve();
  for (int i = 0; i < 60; ++i) {
    app_->Step();
    EXPECT_GE(pig->transform.LocalScale().x, 0.99f);
  }
  pop->curve = AnimationCurve{{0, 2}, {1, 2}};
  // A curve set by hand survives the reset, unlike one the component built for itself.
  pop->ResetCurve();
  EXPECT_FLOAT_EQ(pop->curve.Evaluate(0.5f), 2);
}

TEST_F(TweenTest, DelayedCallsRunAtTheirTimes) {
  auto* owner = canvas->AddComponent<Rotate>();
  std::vector<double> at;
  OBJExt::LoopDelayAfter(owner, 0.5f, 0.25f, 3, [&] { at.push_back(Time::time()); });
  app_->RunFor(2);
  // Calls fall at 0.5 + 0.25 = 0.75, then 1.0 and 1.25; running to 2 s leaves time for a fourth,
  // so the count shows that the repetition stops.
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.75, 0.03);
  EXPECT_NEAR(at[2], 1.25, 0.03);
  EXPECT_GT(canvas->transform.localEulerAngles.y, 190);  // 100° a second
}

TEST_F(TweenTest, TheScreenShapeChoosesWhichSideTheInterfaceMatches) {
  auto* auto_ = canvas->AddComponent<CanvasAutoScaler>();
  (void)auto_;
  struct Case {
    int w, h;
    float match;
  } cases[] = {{1920, 1080, 1}, {1024, 768, 0}, {2400, 1080, 1}, {1080, 1920, 1}};
  for (const auto& c : cases) {
    Screen() = {c.w, c.h};
    // Nothing tells the scaler about the new size; it has to notice by itself within this time.
    app_->RunFor(1.05);
    EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace coinpath::test
