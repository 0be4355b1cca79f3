// Analytics: the queue, its batches and its copy in the data folder.
#include "shell/FirebaseManager.h"

#include <chrono>
#include <memory>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Settings.h"
#include "service/API_Handler.h"
#include "service/Reply.h"
#include "service/SaveLoad.h"

namespace coinpath {

namespace {

constexpr size_t kBatchSize = 100;
constexpr size_t kSendAt = 50;         // a queue this long is sent without waiting for the interval
constexpr size_t kMaxQueued = 20000;   // beyond this the oldest entries make room (never while sending)

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string QueuePath() { return App::Current().DataPath().string() + FirebaseManager::kQueueFile; }

}  // namespace

FirebaseManager* FirebaseManager::instance() { return InstanceOf<FirebaseManager>(); }

FirebaseManager* FirebaseManager::CreateOn(Node* node) {
  if (auto* existing = instance()) return existing;
  return node->AddComponent<FirebaseManager>();
}

void FirebaseManager::LogEvent(const std::string& eventName) {
  if (auto* f = instance()) f->QueueEvent(eventName);
}

void FirebaseManager::Check() {
  if (auto* f = instance()) f->RunCheck();
}

void FirebaseManager::Awake() {
  if (instance()) return;  // a later copy is ignored
  App::Current().Set<FirebaseManager>(this);
  registered_ = true;
  LoadKept();
  listener_ = App::Current().Log().AddListener([this](const LogLine& line) { OnLogLine(line); });
}

void FirebaseManager::Start() {
  if (!registered_) return;
  RunCheck();
  StartRoutine(Sender());
}

void FirebaseManager::OnDestroy() {
  if (!registered_) return;
  App::Current().Log().RemoveListener(listener_);
  Keep();  // what was not sent goes at the next start
  App::Current().Clear<FirebaseManager>(this);
}

void FirebaseManager::RunCheck() {
  const int userID = SaveLoad::gameData().userID;
  if (!firebaseInitialized) {
    lastUserIDUsed = userID;
    firebaseInitialized = true;
    SetUserProperty("sign_up_method", "Quorvi");
    SetUserProperty("user_id", std::to_string(userID));
    SetUserProperty("session_timeout", "1800");
    QueueEvent("login");
    return;
  }
  if (userID != 0 && userID != lastUserIDUsed) {
    lastUserIDUsed = userID;
    SetUserProperty("user_id", std::to_string(userID));
  }
}

void FirebaseManager::QueueEvent(const std::string& eventName) {
  if (!firebaseInitialized) return;
  Enqueue({"event", eventName, "", NowMs()});
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
  Enqueue({"user", name, value, NowMs()});
}

void FirebaseManager::Enqueue(AnalyticsEntry entry) {
  queue_.push_back(std::move(entry));
  while (queue_.size() > kMaxQueued && !sending_) queue_.pop_front();
}

void FirebaseManager::OnLogLine(const LogLine& line) {
  if (line.level != LogLevel::Error || !firebaseInitialized) return;
  if (line.text.find("_CullMode") != std::string::npos) return;
  Enqueue({"crash", "error", line.text + "\n", NowMs()});
  Keep();  // a crash report survives even when the app does not
}

void FirebaseManager::LoadKept() {
  const std::string path = QueuePath();
  auto text = Files::ReadAll(path);
  if (!text) return;
  std::vector<AnalyticsEntry> kept;
  JsonError error;
  if (!FromJsonText(*text, kept, &error)) {
    Debug::LogWarning("The kept analytics queue cannot be read (" + error.Describe() + "); it was set aside");
    std::error_code ec;
    std::filesystem::rename(path, path + ".damaged", ec);
    return;
  }
  queue_.insert(queue_.begin(), kept.begin(), kept.end());
}

void FirebaseManager::Keep() {
  const std::string path = QueuePath();
  if (queue_.empty()) {
    Files::Remove(path);
    return;
  }
  std::vector<AnalyticsEntry> all(queue_.begin(), queue_.end());
  if (!Files::WriteAtomic(path, ToJsonText(all))) Debug::LogWarning("Could not keep the analytics queue");
}

void FirebaseManager::StartSend(API_Handler& api, size_t count) {
  App& app = App::Current();
  AnalyticsBatchRequest batch;
  batch.user_id = API_Handler::SessionToken().empty() ? 0 : SaveLoad::gameData().userID;
  batch.version = app.GetSettings().Get("app.version", "1.0");
  batch.entries.assign(queue_.begin(), queue_.begin() + static_cast<long>(count));
  auto state = std::make_shared<SendState>();
  send_ = state;
  sending_ = true;
  api.Post(
      batch, routes::kAnalytics + std::string(routes::kAnalyticsBatch),
      [state](std::string text) {
        state->accepted = ReadAccepted<AnalyticsBatchResponse>(text).has_value();
        state->done = true;
      },
      [state](std::string) { state->done = true; });
}

// Sends the queue in batches: when it is long, or every flush interval; after a failed send it
// keeps the queue in the data folder and waits the retry interval.
Routine FirebaseManager::Sender() {
  App& app = App::Current();
  const double flushSeconds = app.GetSettings().GetInt("analytics.flushSeconds", 10);
  const double retrySeconds = app.GetSettings().GetInt("analytics.retrySeconds", 30);
  double lastSend = app.GetClock().unscaledTime;
  for (;;) {
    co_await NextFrame();
    if (queue_.empty()) continue;
    if (queue_.size() < kSendAt && app.GetClock().unscaledTime - lastSend < flushSeconds) continue;
    API_Handler* api = API_Handler::instance();
    if (!api) continue;
    lastSend = app.GetClock().unscaledTime;
    const size_t count = std::min(kBatchSize, queue_.size());
    StartSend(*api, count);
    // Only plain values live across this wait: GCC 12 may destroy a frame's objects twice when
    // a suspended routine is destroyed (the App closing while a batch is on its way).
    co_await Until([this, api] { return send_->done || API_Handler::instance() != api; });
    sending_ = false;
    if (send_->accepted) {
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(count));
      if (Files::Exists(QueuePath())) Keep();
      continue;
    }
    Keep();
    co_await WaitRealtime(retrySeconds);
  }
}

}  // namespace coinpath
