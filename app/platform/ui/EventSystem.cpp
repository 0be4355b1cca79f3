// Pointer, drag and keyboard delivery.
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include "platform/Node.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Graphic.h"

namespace coinpath::ui {

// Turns SDL events and scripted calls into callbacks on components. Poll empties the SDL queue
// into the same pointer, scroll and key methods that Tap, Drag and other callers use. A press
// takes the front graphic under the point, climbs its parents to a handler and remembers it by
// pointer id until release, so moves and the release go to that handler wherever the pointer is.
// Keyboard input goes to a single focused component. Get adds the system to the current app on
// first use.
EventSystem& EventSystem::Get() {
  App& app = App::Current();
  if (auto* es = app.GetSystem<EventSystem>()) return *es;
  auto es = std::make_unique<EventSystem>();
  auto* raw = es.get();
  app.AddSystem(std::move(es));
  return *raw;
}

namespace {
// Casts sideways from a component to a handler interface it may also implement; null in, or no
// such interface, gives null.
template <class T>
T* As(Component* c) {
  return c ? dynamic_cast<T*>(c) : nullptr;
}

// The nearest node with a fitting handler wins, and within a node the first fitting component.
// Handlers that decline drags or scrolls are passed over when those are asked for, so a drag on a
// button can reach a scrolling ancestor.
Component* HandlerAbove(Node* n, bool forDrag, bool forScroll) {
  for (; n; n = n->Parent()) {
    for (auto& c : n->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->IsActiveAndEnabled()) continue;
      if (forDrag && !h->HandlesDrag()) continue;
      if (forScroll && !h->HandlesScroll()) continue;
      return c.get();
    }
  }
  return nullptr;
}
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 p) const {
  // The scene is walked afresh for each query, so the answer reflects the current layout, at the
  // price of a full collection per call.
  DrawList list = CollectScene(App::Current());
  std::vector<Graphic*> out;
  // Hits are stored back to front, so reading them in reverse puts the front graphic first.
  for (auto it = list.hits.rbegin(); it != list.hits.rend(); ++it)
    if (it->Contains(p)) out.push_back(it->graphic);
  return out;
}

Graphic* EventSystem::Raycast(Vec2 p) const {
  auto all = RaycastAll(p);
  return all.empty() ? nullptr : all.front();
}

Component* EventSystem::HandlerAt(Vec2 p, bool forDrag, bool forScroll) const {
  // Only the front graphic is considered: if nothing above it in the tree handles the event,
  // graphics behind it are not tried.
  Graphic* g = Raycast(p);
  return g ? HandlerAbove(g->node(), forDrag, forScroll) : nullptr;
}

void EventSystem::PointerDown(Vec2 p, int id) {
  Graphic* g = Raycast(p);
  Component* target = g ? HandlerAbove(g->node(), false, false) : nullptr;
  // Pressing elsewhere drops the focus before the new target hears of the press, so a handler that
  // takes focus in OnPointerDown keeps it.
  if (Component* f = focus_.get(); f && f != target) SetFocus(nullptr);
  Pointer& ptr = pointers_[id];
  ptr = {};
  ptr.press = target;
  // Looked up separately from the press target, since a click and a drag starting at the same
  // point may belong to different components.
  ptr.drag = g ? HandlerAbove(g->node(), true, false) : nullptr;
  ptr.pressPosition = ptr.last = p;
  ptr.eligibleForClick = true;
  PointerEventData e{id, p, p, {0, 0}, 0, false};
  if (auto* h = As<PointerHandler>(target)) h->OnPointerDown(e);
  // Sent even when the press hit nothing.
  onPointerDown.Invoke(p);
}

void EventSystem::PointerMove(Vec2 p, int id) {
  auto it = pointers_.find(id);
  // A pointer that is not pressed has no entry, so plain hovering ends here.
  if (it == pointers_.end()) return;
  Pointer& ptr = it->second;
  // The step is measured against the previous position, so this must come before last is
  // overwritten.
  PointerEventData e{id, p, ptr.pressPosition, p - ptr.last, 0, ptr.dragging};
  ptr.last = p;
  if (!ptr.dragging && ptr.drag && (p - ptr.pressPosition).Length() >= dragThreshold) {
    ptr.dragging = true;
    // Once a press has become a drag it can no longer end as a click, even if the pointer returns
    // to its start.
    ptr.eligibleForClick = false;
    e.dragging = true;
    PointerEventData begin = e;
    // The begin event carries the whole distance since the press, while the OnDrag that follows in
    // the same call carries just the latest step. A receiver that adds up both would count that
    // step twice.
    begin.delta = p - ptr.pressPosition;
    if (auto* h = As<PointerHandler>(ptr.drag.get())) h->OnBeginDrag(begin);
  }
  if (ptr.dragging)
    if (auto* h = As<PointerHandler>(ptr.drag.get())) h->OnDrag(e);
}

void EventSystem::PointerUp(Vec2 p, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A release at a new position is first played as a move, so it can still start a drag or deliver
  // its last step.
  if (p.x != it->second.last.x || p.y != it->second.last.y) PointerMove(p, id);
  // The state is copied and its entry removed before any callback, so a handler may begin a new
  // press with the same id.
  Pointer ptr = it->second;
  pointers_.erase(id);
  PointerEventData e{id, p, ptr.pressPosition, {0, 0}, 0, ptr.dragging};
  if (auto* h = As<PointerHandler>(ptr.press.get())) h->OnPointerUp(e);
  // A click needs the release to land on the same handler as the press. The scene is queried after
  // OnPointerUp, so changes made there count.
  if (ptr.eligibleForClick && ptr.press && HandlerAt(p, false, false) == ptr.press.get())
    if (auto* h = As<PointerHandler>(ptr.press.get())) h->OnPointerClick(e);
  if (ptr.dragging)
    if (auto* h = As<PointerHandler>(ptr.drag.get())) h->OnEndDrag(e);
}

void EventSystem::Tap(Vec2 p) {
  PointerDown(p);
  PointerUp(p);
}

void EventSystem::Drag(Vec2 from, Vec2 to, int steps) {
  PointerDown(from);
  for (int i = 1; i <= std::max(1, steps); ++i) {
    // From 0 to 100 in 4 steps this visits 25, 50, 75 and 100. A step count below 1 is treated as
    // 1.
    float t = static_cast<float>(i) / static_cast<float>(std::max(1, steps));
    PointerMove(from + (to - from) * t);
  }
  PointerUp(to);
}

void EventSystem::Scroll(Vec2 p, float amount) {
  PointerEventData e{0, p, p, {0, 0}, amount, false};
  if (auto* h = As<PointerHandler>(HandlerAt(p, false, true))) h->OnScroll(e);
}

void EventSystem::SetFocus(Component* c) {
  Component* old = focus_.get();
  if (old == c) return;
  // Stored before OnFocusLost runs, so a handler that clears or queries the focus from there sees
  // the new state.
  focus_ = c;
  if (auto* k = As<KeyboardHandler>(old)) k->OnFocusLost();
  // Without SDL video, focus still works and the text input calls are skipped.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (c) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void EventSystem::TextInput(const std::string& utf8) {
  if (auto* k = As<KeyboardHandler>(focus_.get())) k->OnTextInput(utf8);
}

void EventSystem::TextEditing(const std::string& composition) {
  if (auto* k = As<KeyboardHandler>(focus_.get())) k->OnTextEditing(composition);
}

void EventSystem::KeyDown(int key) {
  held_.insert(key);
  pressedThisFrame_.insert(key);
  if (auto* k = As<KeyboardHandler>(focus_.get())) k->OnKeyDown(key);
  onKeyDown.Invoke(key);
}

void EventSystem::KeyUp(int key) { held_.erase(key); }

void EventSystem::Poll() {
  // Cleared before new events are read, so a key pressed during this poll stays listed until the
  // next one. It happens even without SDL video, where key presses can come from direct calls.
  if (!pressedThisFrame_.empty()) pressedThisFrame_.clear();  // most frames press nothing
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Pixels of the drawing surface per window unit (high-density screens).
  auto toPixels = [](int x, int y, Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = 1, wh = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    ScreenInfo& s = Screen();
    // In a window 800 units wide with a surface of 1600 pixels, x = 100 becomes 200.
    return Vec2{static_cast<float>(x) * static_cast<float>(s.width) / static_cast<float>(std::max(1, ww)),
                static_cast<float>(y) * static_cast<float>(s.height) / static_cast<float>(std::max(1, wh))};
  };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: App::Current().Quit(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) PointerDown(toPixels(ev.button.x, ev.button.y, ev.button.windowID));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT) PointerUp(toPixels(ev.button.x, ev.button.y, ev.button.windowID));
        break;
      case SDL_MOUSEMOTION: PointerMove(toPixels(ev.motion.x, ev.motion.y, ev.motion.windowID)); break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The scroll is aimed at the mouse's current position.
        SDL_GetMouseState(&x, &y);
        Scroll(toPixels(x, y, ev.wheel.windowID), static_cast<float>(ev.wheel.y));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touches also arrive as mouse events for the first finger; other fingers come here.
        if (ev.tfinger.fingerId == 0) break;
        ScreenInfo& s = Screen();
        // SDL reports touches as fractions of the window, so they are scaled by the screen size
        // directly and skip toPixels.
        Vec2 p{ev.tfinger.x * static_cast<float>(s.width), ev.tfinger.y * static_cast<float>(s.height)};
        // The remainder keeps SDL's 64-bit finger id within an int; finger 7 becomes pointer 8.
        int id = static_cast<int>(ev.tfinger.fingerId % 1000) + 1;
        if (ev.type == SDL_FINGERDOWN) PointerDown(p, id);
        else if (ev.type == SDL_FINGERUP) PointerUp(p, id);
        else PointerMove(p, id);
        break;
      }
      case SDL_TEXTINPUT: TextInput(ev.text.text); break;
      case SDL_TEXTEDITING: TextEditing(ev.edit.text); break;
      // SDL repeats this event while a key is held, so the focused component and onKeyDown
      // listeners hear the repeats too.
      case SDL_KEYDOWN: KeyDown(static_cast<int>(ev.key.keysym.sym)); break;
      case SDL_KEYUP: KeyUp(static_cast<int>(ev.key.keysym.sym)); break;
      default: break;
    }
  }
}

}  // namespace coinpath::ui
