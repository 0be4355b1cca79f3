// Layout groups place their active children in a row, a column or a grid before drawing, in every
// frame in which something they read has changed; a child with a LayoutElement can ask for its
// size or be left out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace coinpath {
class App;
}

namespace coinpath::ui {

class CanvasScaler;
struct ScreenInfo;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;  // -1: the child's own size
  float flexibleWidth = 0, flexibleHeight = 0;      // share of the room left over
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
};

// A child a group places, with the size it asks for.
struct LayoutItem {
  Node* node;
  float w, h, flexW, flexH;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool reverseArrangement = false;  // right-to-left rows
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool fitContent = false;  // resize this node to hold its children (scroll content)
  // Places the children now.
  void Arrange();

 protected:
  // Everything a placement reads of the group itself (a row or a column leaves the grid's
  // fields at their defaults).
  struct Settings {
    Padding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool reverseArrangement = false;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool fitContent = false;
    Vec2 cellSize, cellSpacing;
    int columns = 0;
    bool operator==(const Settings&) const = default;
  };
  virtual Settings CurrentSettings() const;
  // Places `items` (the active children not left out by their LayoutElement, in order, with their
  // sizes now) in this node's rectangle of `size`.
  virtual void Place(std::vector<LayoutItem>& items, Vec2 size) = 0;

  // Arranges the children before drawing, unless everything an arrangement reads is as at the
  // last one: the tree's structure, the group's settings and own size (which holds the canvas
  // scale), each child's activity and LayoutElement, and the rectangle of each child it placed
  // as it left it. A child that anything else moved or resized is therefore placed again, where
  // it was. An arrangement that changed the size of a child it placed (a flexible or stretched
  // child, a first placement) is followed by another in the next frame, which reads those sizes.
  void LateUpdate() override;

 private:
  // The size of this node's own rectangle now.
  Vec2 OwnSize();
  void ArrangeIn(Vec2 size);
  bool ArrangedAsItStands(Vec2 size) const;

  // The children with their LayoutElements (or null), the way up to the root canvas and its
  // CanvasScaler depend only on the tree's structure: they are looked up again when the App's
  // structure version has moved (always for a group outside an App), with the screen the App lays
  // the interface out on. Which children are active is read at every arrangement.
  void RefreshLinks();
  [[gnu::noinline]] void LookUpLinks(const App* app);
  uint64_t linksVersion_ = 0;
  std::vector<std::pair<Node*, LayoutElement*>> children_;
  std::vector<const Node*> toCanvas_;
  const CanvasScaler* rootScaler_ = nullptr;
  const ScreenInfo* screen_ = nullptr;  // while toCanvas_ is not empty
  std::vector<LayoutItem> items_;

  // A child as the last arrangement read it and, if it placed it, left it.
  struct ChildState {
    bool active = false, placed = false;
    bool elementEnabled = false, ignoreLayout = false;  // of its LayoutElement, if it has one
    float preferredWidth = 0, preferredHeight = 0, flexibleWidth = 0, flexibleHeight = 0;
    RectTransform rect;
  };
  // The last arrangement, kept only when the next one would read the same (see LateUpdate).
  bool arrangementKept_ = false;
  uint64_t arrangedVersion_ = 0;
  Vec2 arrangedSize_;
  Settings arrangedSettings_;
  std::vector<ChildState> arrangedChildren_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 protected:
  void Place(std::vector<LayoutItem>& items, Vec2 size) override;
};

class VerticalLayoutGroup : public LayoutGroup {
 protected:
  void Place(std::vector<LayoutItem>& items, Vec2 size) override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  int columns = 3;

 protected:
  Settings CurrentSettings() const override;
  void Place(std::vector<LayoutItem>& items, Vec2 size) override;
};

}  // namespace coinpath::ui
