// Layout groups between frames: a frame in which nothing a group reads has changed may leave its
// children alone, but they always stand where an arrangement now would place them.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace coinpath::test {
namespace {

using namespace ui;

// The tree owns the nodes, so these pointers die with the row's node; each case below builds a Row
// of its own.
struct Row {
  HorizontalLayoutGroup* group;
  Node* a;
  Node* b;  // flexible: takes the room left over
  Node* c;
};

// A row across the whole canvas (so its width follows the canvas scale) with three children.
Row MakeRow(Node* canvas) {
  // The 0 is width on top of what the anchors span. They run from 0 to 1 across, so the row is as
  // wide as the canvas and 120 high.
  Node* node = MakeRect(canvas, "Row", {0, 120});
  node->transform.rect.anchorMin = {0, 0.5f};
  node->transform.rect.anchorMax = {1, 0.5f};
  auto* group = node->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->padding.left = 20;
  // Braced initialisers run left to right, so A, B and C become siblings in that order, which is
  // the order the group arranges.
  Row row{group, MakeRect(node, "A", {100, 100}), MakeRect(node, "B", {100, 100}), MakeRect(node, "C", {100, 100})};
  row.b->AddComponent<LayoutElement>()->flexibleWidth = 1;
  return row;
}

// Copies the rects, so a later Arrange can't alter a list already taken.
std::vector<RectTransform> Rects(const Row& row) { return {row.a->transform.rect, row.b->transform.rect, row.c->transform.rect}; }

// The sizes are asserted first because the loop indexes `want` by the length of `got`.
void ExpectSame(const std::vector<RectTransform>& got, const std::vector<RectTransform>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    EXPECT_EQ(got[i].anchorMin, want[i].anchorMin);
    EXPECT_EQ(got[i].anchorMax, want[i].anchorMax);
    EXPECT_EQ(got[i].pivot, want[i].pivot);
    EXPECT_EQ(got[i].anchoredPosition, want[i].anchoredPosition);
    EXPECT_EQ(got[i].sizeDelta, want[i].sizeDelta);
  }
}

// Calling Arrange by hand right after the frame gives the wanted result. If it still moves a
// child, the frame left the group alone although something it reads had changed.
TEST_F(UiTest, AfterEveryFrameALayoutGroupsChildrenStandWhereAnArrangementNowPlacesThem) {
  const std::vector<std::pair<std::string, std::function<void(Row&)>>> changes = {
      {"nothing", [](Row&) {}},
      {"a child moved by something else", [](Row& r) { r.a->transform.rect.anchoredPosition = {5, 5}; }},
      {"a child resized by something else", [](Row& r) { r.c->transform.rect.sizeDelta = {250, 100}; }},
      {"a child's pivot", [](Row& r) { r.a->transform.rect.pivot = {0, 0}; }},
      {"a child's anchors", [](Row& r) { r.c->transform.rect.anchorMax = {1, 1}; }},
      {"a child switched off", [](Row& r) { r.a->SetActive(false); }},
      {"a child's wish", [](Row& r) { r.b->GetComponent<LayoutElement>()->flexibleWidth = 0; }},
      {"a child's wish switched off", [](Row& r) { r.b->GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"a child left out", [](Row& r) { r.c->AddComponent<LayoutElement>()->ignoreLayout = true; }},
      {"the spacing", [](Row& r) { r.group->spacing = 40; }},
      {"the padding", [](Row& r) { r.group->padding.left = 0; }},
      {"the direction", [](Row& r) { r.group->reverseArrangement = true; }},
      {"the group's own size", [](Row& r) { r.group->node()->transform.rect.sizeDelta = {400, 120}; }},
      {"the screen", [](Row&) { Screen() = {1920, 540}; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // Set before the row is built, because the last case leaves another screen size behind.
    Screen() = {1920, 1080};
    Row row = MakeRow(canvas);
    app_->Step();
    app_->Step();  // the flexible child's size settles
    change(row);
    app_->Step();
    const std::vector<RectTransform> afterFrame = Rects(row);
    row.group->Arrange();
    ExpectSame(afterFrame, Rects(row));
    // The destroy takes effect at the end of a frame, so the Step clears the canvas for the next
    // case.
    Destroy(row.group->node());
    app_->Step();
  }
}

TEST_F(UiTest, AGridFollowsItsCellsBetweenFrames) {
  Node* node = MakeRect(canvas, "Grid", {300, 300});
  auto* grid = node->AddComponent<GridLayoutGroup>();
  grid->columns = 2;
  MakeRect(node, "Cell", {1, 1});
  Node* second = MakeRect(node, "Cell", {1, 1});
  MakeRect(node, "Cell", {1, 1});
  app_->Step();
  // The cells were made 1 by 1, so this size comes from the grid's own default.
  EXPECT_EQ(second->transform.rect.sizeDelta, (Vec2{100, 100}));
  grid->cellSize = {120, 80};
  app_->Step();
  EXPECT_EQ(second->transform.rect.sizeDelta, (Vec2{120, 80}));
  // In two columns the second cell starts after one cell width, 120, and its position is its
  // middle, 60 further on.
  EXPECT_FLOAT_EQ(second->transform.rect.anchoredPosition.x, 120 + 60);
}

}  // namespace
}  // namespace coinpath::test
