// A component look-up kept between frames, for code that needs the same component of a node every
// frame: it is looked for again only when the tree's structure has changed.
#pragma once

#include <cstdint>

#include "platform/App.h"
#include "platform/Node.h"

namespace coinpath {

// `Get(node)` gives what `node->GetComponent<T>()` gives (null for a null node). The look-up is done
// again when the node differs from the last one asked about or the App's StructureVersion has moved;
// a node outside an App's tree is looked at every time.
template <class T>
class CachedComponent {
 public:
  T* Get(const Node* node) {
    const App* app = node ? node->GetApp() : nullptr;
    if (!app || node != node_ || app->StructureVersion() != version_) {
      node_ = node;
      version_ = app ? app->StructureVersion() : 0;
      found_ = node ? node->GetComponent<T>() : nullptr;
    }
    return found_;
  }

 private:
  const Node* node_ = nullptr;
  uint64_t version_ = 0;
  T* found_ = nullptr;
};

}  // namespace coinpath
