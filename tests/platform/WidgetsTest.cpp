// Hit testing and every control's input, by touches at screen positions and by Press().
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace coinpath::test {
namespace {

using namespace ui;

// Drives small widget trees under the fixture's canvas, mostly through its event system, so a
// touch has to pass placement and hit testing before a control reacts. ScreenCenter turns a node's
// rectangle into the point to touch, and listeners that capture local counters record what was
// fired. Flags such as interactable are read back at once, while placement by layout groups,
// removal of destroyed components and the end of a key's first frame are checked after
// app_->Step(). The fixture sets the screen size again for each test, so the change made in this
// first one doesn't leak.
TEST_F(UiTest, RectanglesArePlacedFromAnchorsPivotAndSize) {
  Node* panel = MakeRect(canvas, "Panel", {400, 200}, {100, 50});
  // The canvas matches 1920 × 1080 exactly: centre (960, 540), y grows downwards on the screen.
  Vec2 c = ScreenCenter(panel);
  EXPECT_NEAR(c.x, 1060, 0.01);
  // Anchored positions grow upwards and screen positions downwards, so a y of 50 is subtracted:
  // 540 - 50 = 490.
  EXPECT_NEAR(c.y, 490, 0.01);
  // The last argument anchors the node to the canvas's top-left corner, while its pivot stays in
  // its own centre: 50 right and 50 down puts the centre at (50, 50). With the pivot in the corner
  // as well it would be (100, 100).
  Node* corner = MakeRect(canvas, "Corner", {100, 100}, {50, -50}, {0, 1});
  Vec2 k = ScreenCenter(corner);
  EXPECT_NEAR(k.x, 50, 0.01);
  EXPECT_NEAR(k.y, 50, 0.01);
  // A smaller screen of the same shape scales everything.
  Screen() = {1280, 720};
  // 1280 / 1920 is 2/3, so the offset of 100 shrinks to about 66.7 and the centre lands near
  // 706.7.
  EXPECT_NEAR(ScreenCenter(panel).x, 640 + 100 * 2.0f / 3.0f, 0.01);
}

TEST_F(UiTest, TouchesHitTheFrontmostGraphic) {
  ui::Image* back = MakeImage(canvas, "Back", "", {600, 600});
  ui::Image* front = MakeImage(canvas, "Front", "", {200, 200});
  Node* topCanvas = MakeCanvas(app_->SceneRoot(), "Top", 5);
  ui::Image* onTop = MakeImage(topCanvas, "OnTop", "", {100, 100}, {250, 0});
  EXPECT_EQ(input().Raycast({960, 540}), front);
  EXPECT_EQ(input().Raycast({960 + 250, 540}), onTop);
  // 150 right of the centre is past Front, which reaches 100, and short of OnTop, which starts at
  // 200, so Back, which reaches 300, is hit.
  EXPECT_EQ(input().Raycast({960 + 150, 540}), back);
  EXPECT_EQ(input().Raycast({10, 10}), nullptr);
  auto all = input().RaycastAll({960, 540});
  ASSERT_EQ(all.size(), 2u);
  // Hits are listed from front to back, so the last one is the rearmost.
  EXPECT_EQ(all[1], back);
  // Later sorting order draws in front even when created first.
  topCanvas->GetComponent<Canvas>()->sortingOrder = -1;
  ui::Image* underCanvas = MakeImage(topCanvas, "Under", "", {100, 100});
  // Under is the newest graphic and covers this point, but its canvas now sorts below the main
  // one, and that outweighs the order of creation.
  EXPECT_EQ(input().Raycast({960, 540}), front);
  (void)underCanvas;
}

TEST_F(UiTest, CanvasGroupsAndSwitchedOffSurfacesLetTouchesThrough) {
  Button* below = MakeButton(canvas, "Below", "below", {400, 200});
  Node* window = MakeRect(canvas, "Window", {400, 200});
  window->AddComponent<Canvas>();
  window->AddComponent<GraphicRaycaster>();
  auto* group = window->AddComponent<CanvasGroup>();
  // Both buttons have the same size and centre, so a single touch at (960, 540) shows which of
  // them received it.
  Button* onWindow = MakeButton(window, "OnWindow", "window", {400, 200});
  int belowClicks = 0, windowClicks = 0;
  below->onClick.AddListener([&] { ++belowClicks; });
  onWindow->onClick.AddListener([&] { ++windowClicks; });
  struct Case {
    bool blocks, interactable, canvasOn, rayOn;
    int expectBelow, expectWindow;
  } cases[] = {
      {true, true, true, true, 0, 1},    // the window in front takes the touch
      {false, true, true, true, 1, 0},   // a group that does not block lets it through
      {true, false, true, true, 0, 0},   // blocks but its controls are not usable
      {true, true, false, true, 1, 0},   // a hidden window
      {true, true, true, false, 1, 0},   // a window without input
  };
  // The same nodes serve all the cases, so each round sets all four switches and clears both
  // counters; a switch left out would carry over from the case before.
  for (const auto& c : cases) {
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    window->GetComponent<Canvas>()->SetEnabled(c.canvasOn);
    window->GetComponent<GraphicRaycaster>()->SetEnabled(c.rayOn);
    belowClicks = windowClicks = 0;
    input().Tap({960, 540});
    EXPECT_EQ(belowClicks, c.expectBelow) << c.blocks << c.interactable << c.canvasOn << c.rayOn;
    EXPECT_EQ(windowClicks, c.expectWindow) << c.blocks << c.interactable << c.canvasOn << c.rayOn;
  }
}

TEST_F(UiTest, AButtonFollowsTheCanvasGroupsAboveItAsTheyComeGoAndSwitch) {
  Node* window = MakeRect(canvas, "Window", {400, 200});
  Button* b = MakeButton(window, "OK", "OK", {300, 100});
  auto* look = b->GetComponent<Graphic>();
  app_->Step();
  EXPECT_TRUE(b->IsInteractable());
  auto* group = window->AddComponent<CanvasGroup>();
  group->interactable = false;
  // Read with no frame in between: the button must notice a new group above it at once, or a tap
  // in the same frame would still click.
  EXPECT_FALSE(b->IsInteractable());  // a group added above a button that is already alive
  window->SetActive(false);
  // Switching the window off and on again must not make the button lose track of the group.
  window->SetActive(true);
  app_->Step();
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(look->StateTint(), b->disabledTint);
  group->interactable = true;
  // The group's flag is followed in both directions without a frame, the node tree being
  // unchanged.
  EXPECT_TRUE(b->IsInteractable());
  group->interactable = false;
  b->node()->SetParent(canvas);
  EXPECT_TRUE(b->IsInteractable());  // moved out from under the group
  b->node()->SetParent(window);
  EXPECT_FALSE(b->IsInteractable());
  // The group still has interactable set to false here, so the button can become usable again only
  // because the group is gone.
  Destroy(group);
  app_->Step();  // the group goes at the end of this frame, and the grey look with it
  EXPECT_TRUE(b->IsInteractable());
  EXPECT_EQ(look->StateTint(), Color{});
}

TEST_F(UiTest, AControlsLookIsWorkedOutForTheGraphicItShows) {
  Toggle* toggle = MakeToggle(canvas, "Sound", "Sound", {300, 60});
  Button* button = MakeButton(canvas, "OK", "OK", {300, 100});
  auto* box = toggle->targetGraphic;
  auto* face = button->GetComponent<Graphic>();
  auto* label = button->node()->Child(0)->GetComponent<Graphic>();
  app_->Step();
  PointerEventData touch;
  // Calls the handler directly, with no matching release, so the button stays held for the checks
  // that follow.
  button->OnPointerDown(touch);
  toggle->interactable = false;
  // No frame has run since the press and the switch, so a graphic's tint has to be up to date
  // whenever it is asked for.
  EXPECT_EQ(face->StateTint(), button->pressedTint);    // the button's own graphic
  EXPECT_EQ(box->StateTint(), toggle->disabledTint);    // the toggle's named one, on another node
  EXPECT_EQ(label->StateTint(), Color{});               // what no control names is never tinted
  button->SetEnabled(false);
  // The button was never released, so being switched off has to win over the pressed tint.
  EXPECT_EQ(face->StateTint(), Color{});  // a switched-off control leaves its graphic as it is drawn
  toggle->interactable = true;
  EXPECT_EQ(box->StateTint(), Color{});
}

TEST_F(UiTest, AButtonClicksOnReleaseOverItAndPressRunsTheSameHandler) {
  Button* b = MakeButton(canvas, "OK", "OK", {300, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Tap(b->node());
  EXPECT_EQ(clicks, 1);
  // Down and up are sent separately so that the held state can be seen in between; a click needs
  // both to happen over the button.
  input().PointerDown(ScreenCenter(b->node()));
  EXPECT_TRUE(b->IsPressed());
  input().PointerUp({10, 10});  // released elsewhere
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->Press());
  EXPECT_EQ(clicks, 2);
  b->interactable = false;
  // Press() reports whether the control accepted it. A control that isn't interactable returns
  // false and runs no handler, just as the tap below does nothing.
  EXPECT_FALSE(b->Press());
  Tap(b->node());
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, TogglesFlipAndAGroupKeepsOneOn) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle(canvas, "A", "a", {300, 80}, {0, 100}, group);
  Toggle* b = MakeToggle(canvas, "B", "b", {300, 80}, {0, -100}, group);
  std::vector<bool> changes;
  b->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Tap(a->node());
  EXPECT_TRUE(a->isOn);
  Tap(b->node());
  EXPECT_TRUE(b->isOn);
  EXPECT_FALSE(a->isOn);
  EXPECT_EQ(group->ActiveToggle(), b);
  Tap(b->node());  // the only one on stays on
  EXPECT_TRUE(b->isOn);
  // One entry for two taps: the second changed nothing, so it must not fire onValueChanged either.
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_FALSE(b->node()->Find("Background/Checkmark") == nullptr);
  app_->Step();
  EXPECT_TRUE(b->node()->Find("Background/Checkmark")->ActiveSelf());
  EXPECT_FALSE(a->node()->Find("Background/Checkmark")->ActiveSelf());
  Toggle* lone = MakeToggle(canvas, "Lone", "c", {300, 80}, {0, 300});
  lone->Press();
  // Outside a group nothing holds a toggle on, so two presses bring it back to off.
  lone->Press();
  EXPECT_FALSE(lone->isOn);
}

TEST_F(UiTest, ASliderFollowsTouchesAndDrags) {
  Slider* s = MakeSlider(canvas, "Volume", {1000, 60});
  s->minValue = 0;
  s->maxValue = 10;
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The slider is 1000 wide around 960, so it spans 460 to 1460. A touch at 710 is 0.25 of the way
  // along, and 0.25 × 10 = 2.5.
  input().Tap({960 - 500 + 250, 540});  // a quarter along
  EXPECT_NEAR(s->value(), 2.5f, 0.01f);
  // The drag ends at 1560, 100 beyond the right end, and the value is held at maxValue.
  input().Drag({960, 540}, {960 + 600, 540});  // past the end
  EXPECT_FLOAT_EQ(s->value(), 10);
  s->wholeNumbers = true;
  input().Tap({960 - 500 + 333, 540});
  // 333 / 1000 × 10 = 3.33, which is rounded to 3.
  EXPECT_FLOAT_EQ(s->value(), 3);
  s->rightToLeft = true;
  input().Tap({960 - 500 + 100, 540});
  // Mirrored, the touch 0.1 from the left end counts as 0.9 from the right, which gives 9.
  EXPECT_FLOAT_EQ(s->value(), 9);
  // A lower bound, because the drag may report several values on its way; the four gestures alone
  // give 2.5, 10, 3 and 9.
  EXPECT_GE(values.size(), 4u);
  // The fill covers the 0.9 next to the right end, so its left anchor stands at 1 - 0.9 = 0.1.
  EXPECT_NEAR(s->fillRect->transform.rect.anchorMin.x, 0.1f, 0.01f);  // filled from the right
}

TEST_F(UiTest, ADropdownOpensItsListAndAnOptionSetsTheValue) {
  Dropdown* d = MakeDropdown(canvas, "Language", {"Arabic", "English", "French"}, {400, 80}, {0, 200});
  int chosen = -1;
  d->onValueChanged.AddListener([&](int v) { chosen = v; });
  EXPECT_EQ(d->captionText->text, "Arabic");
  Tap(d->node());
  ASSERT_TRUE(d->IsExpanded());
  // List rows are named by option index, counted from 0, so "Item 2" is French. A change to these
  // names breaks such lookups.
  Node* item = d->List()->Find("Item 2");
  ASSERT_NE(item, nullptr);
  Tap(item);
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(d->captionText->text, "French");
  EXPECT_FALSE(d->IsExpanded());
  // A touch beside the open list closes it without choosing.
  Tap(d->node());
  ASSERT_TRUE(d->IsExpanded());
  input().Tap({30, 1050});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->value(), 2);
  // There are three options, so index 7 is refused with false.
  EXPECT_FALSE(d->Choose(7));
}

TEST_F(UiTest, ADropdownNearTheBottomOpensUpwards) {
  // At y = -480 the centre is at 1020 on the screen and the lower edge at 1060, which leaves 20 of
  // the 1080 below it, too little for four rows.
  Dropdown* d = MakeDropdown(canvas, "Low", {"a", "b", "c", "d"}, {400, 80}, {0, -480});
  d->Show();
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_LT(ScreenCenter(d->List()).y, ScreenCenter(d->node()).y);  // screen y grows downwards
  // The rows of a list opened upwards must still be on the screen and take touches.
  Tap(d->List()->Find("Item 3"));
  EXPECT_EQ(d->value(), 3);
}

TEST_F(UiTest, AnInputFieldTakesTypingCompositionBackspaceAndSubmit) {
  InputField* f = MakeInputField(canvas, "Name", "name", {500, 90});
  std::string submitted, ended;
  f->onSubmit.AddListener([&](const std::string& s) { submitted = s; });
  f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  input().TextInput("ignored");  // not focused yet
  EXPECT_EQ(f->text(), "");
  Tap(f->node());
  EXPECT_TRUE(f->isFocused());
  input().TextInput("Sa");
  input().TextEditing("ر");  // a word being composed is shown, not yet typed
  EXPECT_EQ(f->textComponent->text, "Saر");
  // Committed text takes the place of the word being composed: the result is "Sa" plus these two
  // letters, without the composed letter appearing twice.
  input().TextInput("را");
  EXPECT_EQ(f->text(), "Saرا");
  // Removes a whole character. The last letter takes two bytes in UTF-8, so dropping a single byte
  // would leave broken text behind.
  input().KeyDown(Keys::Backspace);
  EXPECT_EQ(f->text(), "Saر");
  input().KeyDown(Keys::Return);
  EXPECT_EQ(submitted, "Saر");
  EXPECT_EQ(ended, "Saر");
  EXPECT_FALSE(f->isFocused());
}

TEST_F(UiTest, FieldsRefuseWhatTheirKindCannotHold) {
  // kept is what text() returns and shown is what is drawn. They differ for passwords, where four
  // typed characters remain stored but appear as four bullets. A limit of 0 means no limit.
  struct Case {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
    const char* shown;
  } cases[] = {
      {InputField::ContentType::Password, 0, "abc1", "abc1", "\u2022\u2022\u2022\u2022"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-", "-123", "-123"},
      {InputField::ContentType::EmailAddress, 0, "a b@c.d", "ab@c.d", "ab@c.d"},
      {InputField::ContentType::Standard, 3, "abcdef", "abc", "abc"},
      {InputField::ContentType::Standard, 0, "a\x01<b>", "a<b>", "a<b>"},
  };
  for (const auto& c : cases) {
    InputField* f = MakeInputField(canvas, "F", "", {500, 90});
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->ActivateInputField();
    // The whole string arrives in one call, so each character has to be judged by itself: in
    // "-12a3-" the first minus is kept, while the letter and the later minus are dropped, leaving
    // "-123".
    input().TextInput(c.typed);
    EXPECT_EQ(f->text(), c.kept) << c.typed;
    EXPECT_EQ(f->textComponent->text, c.shown) << c.typed;
    EXPECT_FALSE(f->textComponent->richText);  // typed tags are shown as typed
    // Ends editing so that the next round starts with no field focused.
    f->DeactivateInputField();
  }
}

TEST_F(UiTest, TouchingElsewhereEndsEditing) {
  InputField* f = MakeInputField(canvas, "Name", "", {500, 90});
  bool ended = false;
  f->onEndEdit.AddListener([&](const std::string&) { ended = true; });
  Tap(f->node());
  // Nothing lies under this point, so a touch that hits no control at all must also take the focus
  // away.
  input().Tap({20, 20});
  EXPECT_TRUE(ended);
  EXPECT_FALSE(f->isFocused());
}

TEST_F(UiTest, AScrollViewMovesItsContentWithinItsEdgesAndADragCancelsTheClick) {
  ScrollRect* view = MakeScrollView(canvas, "List", {500, 300});
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    Button* b = MakeButton(view->content, "Item" + std::to_string(i), "item", {400, 80});
    b->onClick.AddListener([&] { ++clicks; });
  }
  app_->Step();  // the column places its children and grows
  // A reference, so the checks below see the content's position as it moves.
  auto& pos = view->content->transform.rect.anchoredPosition;
  EXPECT_FLOAT_EQ(pos.y, 0);
  input().Drag({960, 600}, {960, 450});  // upwards: the content follows
  // The finger goes up by 600 - 450 = 150 and the content moves by the full amount, including the
  // part travelled before the drag was recognised.
  EXPECT_NEAR(pos.y, 150, 0.5f);
  EXPECT_EQ(clicks, 0);
  // Three drags of 280 on top of the first 150 ask for 990 in all, more than the content can move,
  // so it has to stop at its lower edge. There the normalized position is 0; the top is the other
  // end.
  for (int i = 0; i < 3; ++i) input().Drag({960, 680}, {960, 400});
  float bottom = pos.y;
  EXPECT_LT(bottom, 10 * 92.0f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 0.01f);
  input().Scroll({960, 540}, 100);
  EXPECT_FLOAT_EQ(pos.y, 0);
  // The first item can be touched because the view is back at the top. The click also shows that a
  // drag cancels just its own click, not later ones.
  Tap(view->content->Child(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, LayoutGroupsPlaceChildrenInOrderAndMirrored) {
  Node* row = MakeRect(canvas, "Row", {600, 100});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 20;
  Node* a = MakeRect(row, "A", {100, 100});
  Node* b = MakeRect(row, "B", {100, 100});
  // Arrange() places the children immediately, so no frame is needed before reading their
  // positions.
  layout->Arrange();
  EXPECT_LT(ScreenCenter(a).x, ScreenCenter(b).x);
  // One width of 100 plus the spacing of 20.
  EXPECT_NEAR(ScreenCenter(b).x - ScreenCenter(a).x, 120, 0.01);
  EXPECT_NEAR(ScreenCenter(a).x, 960 - 300 + 50, 0.01);
  layout->reverseArrangement = true;
  layout->childAlignment = ChildAlignment::UpperRight;
  layout->Arrange();
  EXPECT_GT(ScreenCenter(a).x, ScreenCenter(b).x);
  // Reversed and aligned right, the first child takes the right end: the row ends at 1260, and
  // half a width back is 1210.
  EXPECT_NEAR(ScreenCenter(a).x, 960 + 300 - 50, 0.01);
  Node* grid = MakeRect(canvas, "Grid", {300, 300});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->columns = 3;
  std::vector<Node*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(MakeRect(grid, "C", {1, 1}));
  g->Arrange();
  // With three columns the fourth cell opens the second row, right below the first. The step of
  // 100 comes from cellSize, not from the children's own size of 1.
  EXPECT_NEAR(ScreenCenter(cells[3]).y - ScreenCenter(cells[0]).y, 100, 0.01);
  EXPECT_NEAR(ScreenCenter(cells[3]).x, ScreenCenter(cells[0]).x, 0.01);
}

TEST_F(UiTest, ALayoutGroupFollowsChangesToItsChildrenAndItsParentsBetweenFrames) {
  Node* box = MakeRect(canvas, "Box", {600, 100});
  Node* row = MakeRect(box, "Row", {0, 0});
  // Row takes its size from Box, so its width can change later without Row itself being touched.
  row->transform.rect.Stretch();
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = ChildAlignment::MiddleCenter;
  Node* a = MakeRect(row, "A", {100, 100});
  Node* b = MakeRect(row, "B", {100, 100});
  app_->Step();
  EXPECT_NEAR(ScreenCenter(a).x, 960 - 50, 0.01);
  b->SetActive(false);  // a child switched off leaves the row
  app_->Step();
  EXPECT_NEAR(ScreenCenter(a).x, 960, 0.01);
  b->SetActive(true);
  b->AddComponent<LayoutElement>()->preferredWidth = 300;  // a child's own wish
  app_->Step();
  // The children are now 100 and 300 wide, 400 together, so they start at 760; the second begins
  // at 860 and its centre is at 1010.
  EXPECT_NEAR(ScreenCenter(b).x, 960 - 300 + 100 + 100 + 150, 0.01);
  // The child stays active but no longer takes up room, so the first one is centred alone again.
  b->GetComponent<LayoutElement>()->ignoreLayout = true;
  app_->Step();
  EXPECT_NEAR(ScreenCenter(a).x, 960, 0.01);
  box->transform.rect.sizeDelta = {800, 100};  // a parent's size, with no change to the tree
  b->GetComponent<LayoutElement>()->ignoreLayout = false;
  // Aligned left, the first child's place depends on the width of Box: 610 when it is 800, but 710
  // if the old 600 were still used.
  layout->childAlignment = ChildAlignment::MiddleLeft;
  app_->Step();
  EXPECT_NEAR(ScreenCenter(a).x, 960 - 400 + 50, 0.01);
  Node* c = MakeRect(row, "C", {100, 100});  // a new child
  app_->Step();
  EXPECT_NEAR(ScreenCenter(c).x, 960 - 400 + 100 + 300 + 50, 0.01);
}

TEST_F(UiTest, DragsGoToListenersAsBeginDragEnd) {
  Node* area = MakeRect(canvas, "Swipe", {800, 400});
  // Touches are matched against graphics, so the area needs one; with an alpha of 0 it can't be
  // seen but is still hit.
  area->AddComponent<ui::Image>()->color.a = 0;
  auto* l = area->AddComponent<PointerListener>();
  l->receivesDrag = true;
  std::vector<std::string> seen;
  Vec2 total;
  l->onBeginDrag.AddListener([&](PointerEventData&) { seen.push_back("begin"); });
  l->onDrag.AddListener([&](PointerEventData& e) { total = total + e.delta; });
  l->onEndDrag.AddListener([&](PointerEventData&) { seen.push_back("end"); });
  l->onClick.AddListener([&](PointerEventData&) { seen.push_back("click"); });
  input().Drag({800, 540}, {1100, 540}, 6);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end"}));
  // The deltas must add up to the whole way, 1100 - 800 = 300. If the move that passes the
  // threshold were dropped, content that follows the finger would lag behind it.
  EXPECT_NEAR(total.x, 300, 1);  // every move, the one that started the drag too
  seen.clear();
  input().Drag({800, 540}, {805, 540});  // under the threshold: a click
  EXPECT_EQ(seen, (std::vector<std::string>{"click"}));
}

TEST_F(UiTest, KeysAreSeenForOneFrameAndHeldUntilReleased) {
  int heard = 0;
  input().onKeyDown.AddListener([&](int k) { heard += k == 'd'; });
  input().KeyDown('d');
  EXPECT_TRUE(input().GetKeyDown('d'));
  EXPECT_EQ(heard, 1);
  // The step ends the frame in which the key went down, so GetKeyDown turns false, while GetKey
  // stays true until KeyUp, which takes effect without another step.
  app_->Step();
  EXPECT_FALSE(input().GetKeyDown('d'));
  EXPECT_TRUE(input().GetKey('d'));
  input().KeyUp('d');
  EXPECT_FALSE(input().GetKey('d'));
}

}  // namespace
}  // namespace coinpath::test
