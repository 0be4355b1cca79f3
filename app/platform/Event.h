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
    if (!handlers_) handlers_ = std::make_shared<std::vector<Entry>>();
    handlers_->push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void RemoveListener(int id) {
    if (!handlers_) return;
    auto& h = *handlers_;
    auto it = Find(h, id);
    if (it != h.end()) h.erase(it);
  }
  void RemoveAllListeners() {
    if (handlers_) handlers_->clear();
  }
  size_t ListenerCount() const { return handlers_ ? handlers_->size() : 0; }

  void Invoke(Args... args) const {
    if (!handlers_ || handlers_->empty()) return;
    auto snapshot = *handlers_;
    auto live = handlers_;
    for (auto& [id, fn] : snapshot)
      if (Find(*live, id) != live->end()) (*fn)(args...);
  }

 private:
  using Entry = std::pair<int, std::shared_ptr<Handler>>;
  // Listeners are kept in the order of their ids, which only grow.
  template <class List>
  static auto Find(List& list, int id) {
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, int key) { return e.first < key; });
    return it != list.end() && it->first == id ? it : list.end();
  }
  // Made with the first listener: most events of the interface never get one.
  std::shared_ptr<std::vector<Entry>> handlers_;
  int nextId_ = 1;
};

}  // namespace coinpath
