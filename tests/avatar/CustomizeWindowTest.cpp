// The customisation window: the tabs and their option grid, choosing an option or a colour,
// swiping switched off, random parts, saving into the seat record, and the swipe areas.
#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "avatar/NewCustomizeCharacterWindow.h"
#include "avatar/Swipeble.h"
#include "platform/Templates.h"
#include "platform/ui/Selectable.h"

namespace coinpath::test {
namespace {

// Adds an open customisation window to the avatar fixture. Every test starts with the window made
// from its template, showing seat 2 and one frame old, so a test that needs another seat or other
// settings has to call Show again or make its own window.
class CustomizeWindowTest : public AvatarTest {
 protected:
  CustomizeWindowTest() {
    SaveLoad::currPlayMode() = PlayMode::Family;  // seat 2 is the family's third player
    window = Templates::Instantiate(NewCustomizeCharacterWindow::kTemplate, canvas)
                 ->GetComponent<NewCustomizeCharacterWindow>();
    window->Show(2);
    app_->Step();
  }
  // Finds the button of an option by its name, which is the option's index as text. Inactive
  // children are passed over, so a hidden button with the same name cannot be returned. The result
  // is null when the open tab has no such option.
  Node* ActiveOption(int i) const {
    for (const auto& child : window->listParent->Children())
      if (child->ActiveSelf() && child->Name() == std::to_string(i)) return child.get();
    return nullptr;
  }
  NewCustomizeCharacterWindow* window = nullptr;
};

TEST_F(CustomizeWindowTest, EachTabFillsTheGridWithItsOptionsAndTheGridGrowsByRowsOfFour) {
  struct Case {
    const char* tab;
    int buttons;
    float height;
  };
  // The height is 160 for each full row of four plus a fixed 360. With 34 eyes that is 34 / 4 = 8
  // rows and 1640, and with 13 bodies 3 rows and 840; the one or two options left over add no
  // height.
  for (const Case& c : {Case{"Eyes", 34, 8 * 160 + 360}, Case{"Color", 4, 1 * 160 + 360}, Case{"Mouth", 29, 7 * 160 + 360},
                        Case{"Body", 13, 3 * 160 + 360}}) {
    window->ChooseCharacterPart(c.tab);
    EXPECT_EQ(window->OptionCount(), c.buttons) << c.tab;
    EXPECT_FLOAT_EQ(window->listParent->transform.rect.sizeDelta.y, c.height) << c.tab;
    app_->Step();
  }
  // Body was the last tab opened by the loop, so it must still be selected after the unknown name.
  window->ChooseCharacterPart("Hat");  // not a tab: the selection stays
  EXPECT_EQ(window->selectedCharacterPart, CharacterPart::Body);
}

TEST_F(CustomizeWindowTest, ChoosingColourTwoTintsOnlyTheBodyAndOptionsSlideInTheirPart) {
  const auto& colours = BodyPartsContainer::GetColors();
  window->ChooseCharacterPart("Color");
  ASSERT_TRUE(ActiveOption(2));
  ASSERT_TRUE(ActiveOption(2)->GetComponent<ui::Button>()->Press());
  EXPECT_TRUE(SameRgb(window->body->image->color, colours[2]));
  EXPECT_TRUE(SameRgb(window->eyes->image->color, {1, 1, 1, 1}));
  EXPECT_TRUE(SameRgb(window->mouth->image->color, {1, 1, 1, 1}));

  window->ChooseCharacterPart("Eyes");
  app_->Step();
  // Index 33 is the last of the 34 eyes, so the grid has to reach the end of the catalogue.
  ASSERT_TRUE(ActiveOption(33)->GetComponent<ui::Button>()->Press());
  app_->RunFor(0.4);
  EXPECT_EQ(window->eyes->partId, 33);
  EXPECT_TRUE(app_->Log().Contains("Choosing Option: 33"));

  // Nothing is stored before Save.
  EXPECT_NE(SaveLoad::gameData().players[2].partsIds[1], 33);
  window->SaveChanges();
  EXPECT_EQ(SaveLoad::gameData().players[2].partsIds[1], 33);
  EXPECT_EQ(SaveLoad::gameData().players[2].characterColorId, 2);
}

TEST_F(CustomizeWindowTest, WithSwipingOffThePartsIgnoreSwipesWhileTheGridStillWorks) {
  auto* off = Templates::Instantiate(NewCustomizeCharacterWindow::kTemplate, canvas)->GetComponent<NewCustomizeCharacterWindow>();
  off->isInitialized = false;
  off->canSwipe = false;
  // Swiping is switched off before Show, and once the window is shown none of its parts may take
  // drags.
  off->Show(0);
  app_->Step();
  for (CharacterPartSet* p : off->parts) EXPECT_FALSE(p->HandlesDrag());
  const int before = off->body->partId;
  input().Drag(PointOn(0), PointOn(0) + Vec2{-400, 0});
  app_->RunFor(0.4);
  EXPECT_EQ(off->body->partId, before);
  off->ChooseCharacterPart("Body");
  app_->Step();
  // Always a different body from the present one and always a valid index: after 12 comes 0.
  off->ChooseOption((before + 1) % 13);
  app_->RunFor(0.4);
  EXPECT_EQ(off->body->partId, (before + 1) % 13);
}

TEST_F(CustomizeWindowTest, RandomGivesEveryPartANewDrawAndTheWindowLoadsTheSeatItShows) {
  // The window is already open on this seat, so showing it again must read the changed record and
  // not keep the parts it had.
  SaveLoad::gameData().players[2].partsIds = {4, 5, 6};
  window->Show(2);
  app_->RunFor(0.1);
  EXPECT_EQ(window->currPlayerId, 2);
  EXPECT_EQ(window->body->partId, 4);
  EXPECT_EQ(window->mouth->partId, 6);
  window->Randomize();
  app_->RunFor(0.4);
  // This checks that each slide has ended and the parts can be changed again, not which parts were
  // drawn.
  for (CharacterPartSet* p : window->parts) EXPECT_TRUE(p->canChange);
}

// Keeps the distances of each finished swipe, so a test can check both their values and that one
// drag reports exactly once.
class CountingSwipe : public Swipeble {
 public:
  std::vector<std::pair<float, float>> swipes;

 protected:
  void DoneSwiping(float distX, float distY) override { swipes.emplace_back(distX, distY); }
};

TEST(SwipeArea, TheSmallestSwipeIsScaledToTheScreenAndDistancesPointLeftAndDown) {
  TestApp t;
  auto scope = t.Enter();
  ui::Screen() = {960, 540};
  Node* canvas = ui::MakeCanvas(t->SceneRoot(), "Canvas");
  Node* area = ui::MakeRect(canvas, "Area", {1920, 1080});
  // With an alpha of 0 the image is invisible, but the area still takes the drag below.
  area->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
  auto* swipe = area->AddComponent<CountingSwipe>();
  EXPECT_FLOAT_EQ(swipe->swipingMinRangeX, 25);
  EXPECT_FLOAT_EQ(swipe->swipingMinRangeY, 25);
  // The x distance is start less end, 600 - 400 = 200, and the y distance is end less start, 340 -
  // 300 = 40. Both are far above the smallest swipe of 25.
  ui::EventSystem::Get().Drag({600, 300}, {400, 340});
  ASSERT_EQ(swipe->swipes.size(), 1u);
  EXPECT_FLOAT_EQ(swipe->swipes[0].first, 200);   // to the left
  EXPECT_FLOAT_EQ(swipe->swipes[0].second, 40);   // and down
  ui::Screen() = {1920, 1080};
}

}  // namespace
}  // namespace coinpath::test
