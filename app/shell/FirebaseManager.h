// Analytics and crash reports.
#pragma once

#include <string>

namespace coinpath {

class FirebaseManager {
 public:
  virtual ~FirebaseManager() = default;
  static FirebaseManager* instance();
  // Raises an analytics event with no parameters; dropped while analytics is not running.
  static void LogEvent(const std::string& eventName);

 protected:
  virtual void QueueEvent(const std::string& eventName) = 0;
};

}  // namespace coinpath
