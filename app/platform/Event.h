// A list of handlers, as an engine's event or a button's "on click": listeners can be added and
// removed at any time, also from inside a handler (the call goes to the listeners present when it
// started, less those removed meanwhile).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace coinpath {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  int AddListener(Handler handler) {
    int id = nextId_++;
    listeners_.push_back(std::make_shared<Listener>(id, std::move(handler)));
    return id;
  }
  void RemoveListener(int id) {
    auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                               [](const std::shared_ptr<Listener>& l, int key) { return l->id < key; });
    if (it == listeners_.end() || (*it)->id != id) return;
    (*it)->removed = true;
    listeners_.erase(it);
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l->removed = true;
    listeners_.clear();
  }
  size_t ListenerCount() const { return listeners_.size(); }

  // A call holds the listeners it will reach, so a handler may remove any of them (itself too) or
  // let the event go without cutting the call short under the others.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    if (listeners_.size() == 1) {  // most events have one listener: no list to copy
      const std::shared_ptr<Listener> only = listeners_.front();
      only->handler(args...);
      return;
    }
    const auto present = listeners_;
    for (const auto& l : present)
      if (!l->removed) l->handler(args...);
  }

 private:
  struct Listener {
    Listener(int i, Handler h) : id(i), handler(std::move(h)) {}
    int id;
    bool removed = false;  // taken off the event, possibly while a call that holds it is under way
    Handler handler;
  };
  // In the order of their ids, which only grow. Each listener is one block (its id, its handler and
  // the count of the calls holding it); the list itself is made with the first listener, as most
  // events of the interface never get one.
  std::vector<std::shared_ptr<Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace coinpath
