// Row, column and grid placement. Children are anchored at the parent's top-left corner.
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/App.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Geometry.h"

namespace coinpath::ui {

// Places a group's children in a row, column or grid, and skips the work while nothing it depends
// on has changed. LateUpdate takes the group's size, checks the children and settings against the
// record of the last arrangement, and calls ArrangeIn only on a difference. ArrangeIn gathers the
// children, hands them to the subclass's Place and writes a new record. The links to children and
// canvas are kept until the App's structure version changes, so RefreshLinks must run before they
// are read; ArrangedAsItStands relies on OwnSize having done that.
void LayoutGroup::RefreshLinks() {
  const App* app = node()->GetApp();
  if (!app || linksVersion_ != app->StructureVersion()) [[unlikely]] LookUpLinks(app);
}

void LayoutGroup::LookUpLinks(const App* app) {
  linksVersion_ = app ? app->StructureVersion() : 0;
  children_.clear();
  for (auto& c : node()->Children()) children_.emplace_back(c.get(), c->GetComponent<LayoutElement>());
  CanvasChain(node(), toCanvas_);
  rootScaler_ = toCanvas_.empty() ? nullptr : toCanvas_.back()->GetComponent<CanvasScaler>();
  // Points at the App's own ScreenInfo, so a changed screen size reaches OwnSize without a new
  // look-up.
  screen_ = toCanvas_.empty() ? nullptr : &Screen();
}

Vec2 LayoutGroup::OwnSize() {
  RefreshLinks();
  // Outside a canvas there is no root rectangle to measure from, so sizeDelta alone stands for the
  // size.
  return toCanvas_.empty() ? node()->transform.rect.sizeDelta : RectSizeAlong(toCanvas_, rootScaler_, *screen_);
}

// The comparison sees only what is copied here: a new setting must be added too, or changing it
// will not move the children.
LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
  Settings s;
  s.padding = padding;
  s.spacing = spacing;
  s.childAlignment = childAlignment;
  s.reverseArrangement = reverseArrangement;
  s.childControlWidth = childControlWidth;
  s.childControlHeight = childControlHeight;
  s.childForceExpandWidth = childForceExpandWidth;
  s.childForceExpandHeight = childForceExpandHeight;
  s.fitContent = fitContent;
  return s;
}

namespace {

// The same to the bit: what an arrangement left is still there.
bool SameRect(const RectTransform& a, const RectTransform& b) {
  // Comparing bytes needs a type without padding; ten floats exactly prove that, and the build
  // stops if a field is added. A 0 against a -0 counts as different, which costs only one more
  // arrangement.
  static_assert(std::is_trivially_copyable_v<RectTransform> && sizeof(RectTransform) == 10 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(RectTransform)) == 0;
}

}  // namespace

// Arranges at once, without asking whether anything changed.
void LayoutGroup::Arrange() { ArrangeIn(OwnSize()); }

void LayoutGroup::LateUpdate() {
  const Vec2 size = OwnSize();
  if (!ArrangedAsItStands(size)) ArrangeIn(size);
}

void LayoutGroup::ArrangeIn(Vec2 size) {
  RefreshLinks();
  items_.clear();
  arrangedChildren_.resize(children_.size());
  for (size_t i = 0; i < children_.size(); ++i) {
    auto [c, le] = children_[i];
    ChildState& state = arrangedChildren_[i];
    state.active = c->ActiveSelf();
    // Recorded even for an inactive child or a disabled element, as ArrangedAsItStands compares
    // these fields for each child that has one.
    if (le) {
      state.elementEnabled = le->enabled();
      state.ignoreLayout = le->ignoreLayout;
      state.preferredWidth = le->preferredWidth;
      state.preferredHeight = le->preferredHeight;
      state.flexibleWidth = le->flexibleWidth;
      state.flexibleHeight = le->flexibleHeight;
    }
    // A disabled element's ignoreLayout has no effect, so its child is still placed.
    state.placed = state.active && !(le && le->enabled() && le->ignoreLayout);
    if (!state.placed) continue;
    state.rect = c->transform.rect;  // as read; its size is compared with the placed one below
    const Vec2 own = c->transform.rect.sizeDelta;
    LayoutItem it{c, own.x, own.y, 0, 0};
    if (le && le->enabled()) {
      // A negative preferred size means none: the child keeps its current size, which may be one
      // that an earlier arrangement gave it.
      if (le->preferredWidth >= 0) it.w = le->preferredWidth;
      if (le->preferredHeight >= 0) it.h = le->preferredHeight;
      it.flexW = le->flexibleWidth;
      it.flexH = le->flexibleHeight;
    }
    items_.push_back(it);
  }
  Place(items_, size);
  // The next frame reads what this placement left; it may skip only if that is what this one read.
  App* app = node()->GetApp();
  // Without an App there is no structure version to trust, so the group arranges at every
  // LateUpdate.
  arrangementKept_ = app != nullptr;
  for (size_t i = 0; i < children_.size(); ++i) {
    ChildState& state = arrangedChildren_[i];
    if (!state.placed) continue;
    // Read back through children_ because Place may have reversed items_, whose order then no
    // longer matches the records.
    const RectTransform& placed = children_[i].first->transform.rect;
    // A child read as 100 wide and stretched to 150 will be read as 150 next time, which may give
    // another result. The record therefore counts only when the sizes came out as they went in.
    if (!(placed.sizeDelta == state.rect.sizeDelta)) arrangementKept_ = false;
    state.rect = placed;
  }
  arrangedVersion_ = linksVersion_;
  // This is the size before fitContent changed it, so a group that resized itself finds a
  // difference in the next frame and arranges again.
  arrangedSize_ = size;
  arrangedSettings_ = CurrentSettings();
}

bool LayoutGroup::ArrangedAsItStands(Vec2 size) const {
  // The version must match before the loop: only then does index i mean the same child in both
  // lists.
  if (!arrangementKept_ || arrangedVersion_ != linksVersion_ || !(arrangedSize_ == size)) return false;
  if (!(arrangedSettings_ == CurrentSettings())) return false;
  for (size_t i = 0; i < children_.size(); ++i) {
    auto [c, le] = children_[i];
    const ChildState& state = arrangedChildren_[i];
    if (state.active != c->ActiveSelf()) return false;
    if (le && (state.elementEnabled != le->enabled() || state.ignoreLayout != le->ignoreLayout ||
               state.preferredWidth != le->preferredWidth || state.preferredHeight != le->preferredHeight ||
               state.flexibleWidth != le->flexibleWidth || state.flexibleHeight != le->flexibleHeight))
      return false;
    // A placed child that something else moved or resized is noticed here and put back. The
    // rectangles of children left out of the layout are not compared.
    if (state.placed && !SameRect(state.rect, c->transform.rect)) return false;
  }
  return true;
}

namespace {

// Places a child's top-left corner at (x, -y) from the parent's top-left, with the given size.
void PlaceChild(Node* n, float x, float y, float w, float h) {
  auto& r = n->transform.rect;
  r.anchorMin = r.anchorMax = {0, 1};
  r.sizeDelta = {w, h};
  // The y axis grows upwards and the position is that of the pivot: x 10, y 20, size 100 by 40 and
  // a centred pivot give (60, -40).
  r.anchoredPosition = {x + w * r.pivot.x, -y - h * (1 - r.pivot.y)};
}

// The alignment's value is read as row times 3 plus column, so the order of the enum matters: 5 is
// row 1, column 2, the right side at middle height.
float AlignX(ChildAlignment a, float room) {
  int col = static_cast<int>(a) % 3;
  return col == 0 ? 0 : col == 1 ? room * 0.5f : room;
}
float AlignY(ChildAlignment a, float room) {
  int row = static_cast<int>(a) / 3;
  return row == 0 ? 0 : row == 1 ? room * 0.5f : room;
}

// Sets one axis and ignores the other argument. The result is the group's real size only where its
// two anchors meet on that axis, as otherwise their span is added.
void Fit(Node* n, float w, float h, bool horizontal) {
  auto& r = n->transform.rect;
  if (horizontal) r.sizeDelta.x = w;
  else r.sizeDelta.y = h;
}

// A row (horizontal) or a column: sizes along the line, then positions, then the cross axis.
void ArrangeLine(LayoutGroup& g, std::vector<LayoutItem>& items, Vec2 size, Node* self, bool horizontal) {
  // Comes before the positions are worked out, so the last child takes the first place.
  if (g.reverseArrangement) std::reverse(items.begin(), items.end());
  float innerW = size.x - g.padding.left - g.padding.right, innerH = size.y - g.padding.top - g.padding.bottom;
  float inner = horizontal ? innerW : innerH;
  bool expand = horizontal ? g.childForceExpandWidth : g.childForceExpandHeight;
  // Spacing lies between items only. The test for an empty list keeps size() - 1 from wrapping
  // round to a huge number.
  float total = g.spacing * static_cast<float>(items.empty() ? 0 : items.size() - 1), flex = 0;
  for (auto& it : items) {
    float& f = horizontal ? it.flexW : it.flexH;
    // Expansion gives a weight of 1 to items that have none; it changes the item, not the child's
    // LayoutElement.
    if (expand && f == 0) f = 1;
    total += horizontal ? it.w : it.h;
    flex += f;
  }
  // Never negative, so children that are too long overflow and are not shrunk. A fitted group has
  // nothing to share out, as it takes its size from them.
  float extra = g.fitContent ? 0 : std::max(0.0f, inner - total);
  // Flexible items use up the extra room, so alignment along the line counts only when there are
  // none. Two children of 100 with spacing 20 in 400 leave 180: expanded they become 190 each,
  // otherwise centring starts them 90 further in.
  float pos = (horizontal ? g.padding.left : g.padding.top) +
              (flex > 0 ? 0 : horizontal ? AlignX(g.childAlignment, extra) : AlignY(g.childAlignment, extra));
  for (auto& it : items) {
    if (horizontal) {
      float w = it.w + (flex > 0 ? extra * it.flexW / flex : 0);
      // Across the line, a controlled child fills the inner size; others keep their own and are
      // aligned in what is left.
      float h = g.childControlHeight ? innerH : it.h;
      PlaceChild(it.node, pos, g.padding.top + AlignY(g.childAlignment, innerH - h), w, h);
      pos += w + g.spacing;
    } else {
      float h = it.h + (flex > 0 ? extra * it.flexH / flex : 0);
      float w = g.childControlWidth ? innerW : it.w;
      PlaceChild(it.node, g.padding.left + AlignX(g.childAlignment, innerW - w), pos, w, h);
      pos += h + g.spacing;
    }
  }
  // The loop adds a spacing after the last item too, so it is taken off: padding 10, items 50 and
  // 70 and spacing 5 end at 140, and the fitted width is 145.
  if (g.fitContent) Fit(self, pos - g.spacing + g.padding.right, pos - g.spacing + g.padding.bottom, horizontal);
}

}  // namespace

void HorizontalLayoutGroup::Place(std::vector<LayoutItem>& items, Vec2 size) { ArrangeLine(*this, items, size, node(), true); }
void VerticalLayoutGroup::Place(std::vector<LayoutItem>& items, Vec2 size) { ArrangeLine(*this, items, size, node(), false); }

GridLayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
  // Starts from the shared settings and adds the grid's own, so a change of cell size, cell
  // spacing or columns also leads to a new arrangement.
  Settings s = LayoutGroup::CurrentSettings();
  s.cellSize = cellSize;
  s.cellSpacing = cellSpacing;
  s.columns = columns;
  return s;
}

void GridLayoutGroup::Place(std::vector<LayoutItem>& items, Vec2 size) {
  // At least one column, since the column count divides below.
  int cols = std::max(1, columns);
  float rowW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * cellSpacing.x;
  // The full row of columns is aligned, even when there are too few items to fill it. Only the
  // horizontal part of the alignment is used; rows start at the top padding.
  float x0 = padding.left + AlignX(childAlignment, size.x - padding.left - padding.right - rowW);
  for (size_t i = 0; i < items.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // Mirrors the columns within a row, while rows still run downwards: with three columns, item 0
    // goes to column 2 and item 3 starts the second row there.
    if (reverseArrangement) col = cols - 1 - col;
    // The cell's size replaces whatever size ArrangeIn gathered for the item.
    PlaceChild(items[i].node, x0 + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
          padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
  }
  if (fitContent) {
    // Rounds up, so a part-filled row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = static_cast<int>((items.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    // The max keeps an empty grid from subtracting a spacing, leaving just the padding. The width
    // passed as 0 is not used.
    Fit(node(), 0, padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * cellSpacing.y, false);
  }
}

}  // namespace coinpath::ui
