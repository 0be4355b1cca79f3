// The app's analytics and crash-report client. Events raised while it runs are queued and sent
// in batches to the web service's analytics route; error log lines go the same way as crash
// reports. While the service cannot be reached the queue is kept in the data folder
// ("/analytics_queue.json") and sent later: a failed send loses nothing.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "protocol/AnalyticsRecords.h"

namespace coinpath {

struct LogLine;

class FirebaseManager : public Component {
 public:
  static constexpr const char* kQueueFile = "/analytics_queue.json";

  static FirebaseManager* instance();
  // Adds the client to `node`; returns the App's client (an earlier one when there is one).
  static FirebaseManager* CreateOn(Node* node);
  // Raises an analytics event with no parameters; dropped while analytics is not running.
  static void LogEvent(const std::string& eventName);
  // Starts analytics (with the saved user id), or passes on a changed user id once it runs.
  static void Check();

  size_t QueuedCount() const { return queue_.size(); }
  const std::deque<AnalyticsEntry>& Queued() const { return queue_; }

  bool firebaseInitialized = false;
  int lastUserIDUsed = 0;

 protected:
  virtual void QueueEvent(const std::string& eventName);
  virtual void RunCheck();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Enqueue(AnalyticsEntry entry);
  void SetUserProperty(const std::string& name, const std::string& value);
  void OnLogLine(const LogLine& line);
  void LoadKept();
  void Keep();
  Routine Sender();
  // Posts the first `count` entries as one batch; send_ tells how it went.
  void StartSend(class API_Handler& api, size_t count);
  struct SendState {
    bool done = false;
    bool accepted = false;
  };
  std::shared_ptr<SendState> send_;

  std::deque<AnalyticsEntry> queue_;
  bool sending_ = false;
  bool registered_ = false;
  int listener_ = 0;
};

}  // namespace coinpath
