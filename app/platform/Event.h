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

  int AddListener(Handler handler) {
    int id = nextId_++;
    handlers_->push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void RemoveListener(int id) {
    auto& h = *handlers_;
    h.erase(std::remove_if(h.begin(), h.end(), [id](auto& e) { return e.first == id; }), h.end());
  }
  void RemoveAllListeners() { handlers_->clear(); }
  size_t ListenerCount() const { return handlers_->size(); }

  void Invoke(Args... args) const {
    auto snapshot = *handlers_;
    auto live = handlers_;
    for (auto& [id, fn] : snapshot) {
      bool present = std::any_of(live->begin(), live->end(), [&](auto& e) { return e.first == id; });
      if (present) (*fn)(args...);
    }
  }

 private:
  using Entry = std::pair<int, std::shared_ptr<Handler>>;
  std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
  int nextId_ = 1;
};

}  // namespace coinpath
