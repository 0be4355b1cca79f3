// Touches, the mouse and the keyboard. Pointer events are hit-tested against the touchable
// graphics from the front (later canvases and later siblings first; canvas groups that do not
// block let touches through) and go to the first handler on the graphic's node or above it.
// Moving a pressed pointer more than a few pixels starts a drag (begin/drag/end) at the nearest
// drag handler, which cancels the click. Typing goes to the focused field.
//
// Tests and bots inject the same events: `EventSystem::Get().Tap(ScreenCenter(button))`.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/App.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace coinpath {
class Component;
class Node;
}  // namespace coinpath

namespace coinpath::ui {

class Graphic;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels
  Vec2 pressPosition;
  Vec2 delta;          // since the last event
  float scrollDelta = 0;
  bool dragging = false;
};

// Implemented by components that take pointer events.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(PointerEventData&) {}
};

// Implemented by components that take typing while focused.
class KeyboardHandler {
 public:
  virtual ~KeyboardHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnTextEditing(const std::string& composition) = 0;
  virtual void OnKeyDown(int key) = 0;
  virtual void OnFocusLost() = 0;
};

// Key codes (the values SDL uses).
namespace Keys {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127;
constexpr int Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052, KeypadEnter = 0x40000058;
constexpr int F1 = 0x4000003A;
}  // namespace Keys

class EventSystem : public AppSystem {
 public:
  // The current App's input system (installed on first use).
  static EventSystem& Get();

  void Poll() override;

  // --- injected input, handled at once; positions in screen pixels ---
  void PointerDown(Vec2 position, int pointerId = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);
  void Tap(Vec2 position);
  void Drag(Vec2 from, Vec2 to, int steps = 8);
  void Scroll(Vec2 position, float amount);
  void TextInput(const std::string& utf8);
  void TextEditing(const std::string& composition);
  void KeyDown(int key);
  void KeyUp(int key);

  // The frontmost touchable graphic at a point (null when none).
  Graphic* Raycast(Vec2 position) const;
  // Every touchable graphic at a point, front first.
  std::vector<Graphic*> RaycastAll(Vec2 position) const;

  // Keys held, and pressed since the last poll (debug toggles).
  bool GetKey(int key) const { return held_.count(key) > 0; }
  bool GetKeyDown(int key) const { return pressedThisFrame_.count(key) > 0; }

  void SetFocus(Component* keyboardHandler);
  Component* Focused() const { return focus_.get(); }

  float dragThreshold = 10;  // pixels
  Event<int> onKeyDown;
  // A touch began or the mouse was pressed (screen pixels), whatever it lands on.
  Event<Vec2> onPointerDown;

 private:
  struct Pointer {
    Weak<Component> press, drag;
    Vec2 pressPosition, last;
    bool dragging = false, eligibleForClick = false;
  };
  Component* HandlerAt(Vec2 position, bool forDrag, bool forScroll) const;
  std::unordered_map<int, Pointer> pointers_;
  Weak<Component> focus_;
  std::unordered_set<int> held_, pressedThisFrame_;
};

}  // namespace coinpath::ui
