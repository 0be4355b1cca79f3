// Analytics entry point.
#include "shell/FirebaseManager.h"

#include "platform/App.h"

namespace coinpath {

FirebaseManager* FirebaseManager::instance() { return InstanceOf<FirebaseManager>(); }

void FirebaseManager::LogEvent(const std::string& eventName) {
  if (auto* f = instance()) f->QueueEvent(eventName);
}

}  // namespace coinpath
