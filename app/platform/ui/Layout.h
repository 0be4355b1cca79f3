// Layout groups place their active children in a row, a column or a grid each frame (before
// drawing); a child with a LayoutElement can ask for its size or be left out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace coinpath::ui {

class CanvasScaler;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;  // -1: the child's own size
  float flexibleWidth = 0, flexibleHeight = 0;      // share of the room left over
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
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
  // Places the children now (done every frame before drawing).
  virtual void Arrange() = 0;

 protected:
  void LateUpdate() override { Arrange(); }

  // The active children not left out by their LayoutElement, in order, with their sizes now.
  std::vector<LayoutItem>& Items();
  // The size of this node's own rectangle now.
  Vec2 OwnSize();

 private:
  // The children with their LayoutElements (or null), the way up to the root canvas and its
  // CanvasScaler depend only on the tree's structure: they are looked up again when the App's
  // structure version has moved (always for a group outside an App). Which children are active
  // is read at every arrangement.
  void RefreshLinks();
  uint64_t linksVersion_ = 0;
  std::vector<std::pair<Node*, LayoutElement*>> children_;
  std::vector<const Node*> toCanvas_;
  const CanvasScaler* rootScaler_ = nullptr;
  std::vector<LayoutItem> items_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  void Arrange() override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  void Arrange() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  int columns = 3;
  void Arrange() override;
};

}  // namespace coinpath::ui
