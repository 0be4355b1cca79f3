// Base of everything that lives in the scene tree, and weak references that notice destruction.
#pragma once

#include <memory>
#include <string>

namespace coinpath {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True from the moment the deferred destroy of this object has begun.
  bool IsDestroying() const { return destroying_; }
  // What a Weak holds to notice the destruction: made when first asked for (most objects never are),
  // released with the object.
  std::weak_ptr<void> AliveToken() const {
    if (!alive_) alive_ = std::make_shared<char>(0);
    return alive_;
  }

 protected:
  friend class Node;
  friend class App;
  mutable std::shared_ptr<char> alive_;
  bool destroying_ = false;
};

// A reference that becomes null once its object has been destroyed (like checking a destroyed
// engine object against null). Use it for anything held across frames that may go away.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, so `Weak<Node> w = node;` reads naturally
    if (p) token_ = p->AliveToken();
  }
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace coinpath
