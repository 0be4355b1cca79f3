// Push notifications through the local inbox.
#include "shell/OneSignalManager.h"

#include <random>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "protocol/JsonRecord.h"
#include "service/SaveLoad.h"
#include "shell/LocalInbox.h"
#include "shell/ProcessDeepLinkMngr.h"

namespace coinpath {

namespace {

// Receives notifications by polling the local inbox and turns an opened one into a request to show
// the tournament window. Start initialises the push state and launches Listen, whose PollInbox
// hands notifications to NotificationOpened and other messages to the deep link manager. A request
// that arrives in the intro scene waits in PushState until CheckSavedActions finds a menu and a
// signed-in user. PushState belongs to the App and not to the manager, so the initialized flag and
// the waiting requests outlive a manager that is destroyed and made again.
constexpr const char* kSubscriptionFile = "push_subscription";
constexpr double kPollSeconds = 0.5;

// Once per run, whatever restarts the services.
struct PushState {
  bool initialized = false;
  std::vector<std::string> savedActions;
};
PushState& State() { return App::Current().Service<PushState>(); }

bool IsSubscriptionId(const std::string& s) {
  // Eight, four, four, four and twelve hex digits plus four dashes make 36 characters, with the
  // dashes at positions 8, 13, 18 and 23.
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // isxdigit is undefined for negative values, so a char above 0x7f has to be made unsigned
    // first.
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string NewSubscriptionId() {
  std::random_device entropy;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 36; ++i) id += (i == 8 || i == 13 || i == 18 || i == 23) ? '-' : kHex[entropy() % 16];
  return id;
}

TournamentOpener* Menu() { return InstanceOf<TournamentOpener>(); }

}  // namespace

OneSignalManager* OneSignalManager::instance() { return InstanceOf<OneSignalManager>(); }
bool OneSignalManager::initialized() const { return State().initialized; }
std::vector<std::string>& OneSignalManager::savedActions() { return State().savedActions; }

void OneSignalManager::Awake() {
  if (instance()) return;  // a later copy is ignored
  App::Current().Set<OneSignalManager>(this);
  // Marks the copy that holds the App's slot; Start and OnDestroy do nothing in a copy that
  // returned early.
  registered_ = true;
}

void OneSignalManager::Start() {
  if (!registered_) return;
  Initialize();
  StartRoutine(Listen());
}

void OneSignalManager::OnDestroy() {
  if (registered_) App::Current().Clear<OneSignalManager>(this);
}

void OneSignalManager::Initialize() {
  if (State().initialized) return;
  // The handlers are this manager's: opened notifications come from the inbox, notifications
  // that arrive while the game runs are shown as they are, and the permission question has no
  // answer to wait for on this machine.
  Debug::Log("Push notifications: listening on the local inbox");
  const auto file = App::Current().DataPath() / kSubscriptionFile;
  auto kept = Files::ReadAll(file);
  // A stored id that fails the format check is treated like a missing file and replaced.
  if (!kept || !IsSubscriptionId(*kept)) {
    if (!Files::WriteAtomic(file, NewSubscriptionId())) Debug::LogWarning("Could not keep the push subscription id");
    subscriptionChanged_.Invoke();
  }
  State().initialized = true;
}

std::string OneSignalManager::SubscriptionId() const {
  if (!State().initialized) return "";
  auto kept = Files::ReadAll(App::Current().DataPath() / kSubscriptionFile);
  return kept && IsSubscriptionId(*kept) ? *kept : "";
}

void OneSignalManager::NotificationOpened(const std::string& additionalData) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and ends
  // in the branch below.
  Json data = Json::parse(additionalData, nullptr, false);
  if (!data.is_object()) {
    Debug::LogWarning("A notification whose data is not a JSON object was ignored");
    return;
  }
  auto action = data.find("action");
  if (action == data.end() || !action->is_string()) {
    Debug::Log("A notification without an action was opened");
    return;
  }
  if (*action != "open_tournament") {
    Debug::LogWarning("A notification with an unknown action was ignored");
    return;
  }
  if (SaveLoad::gameData().userID == 0) {
    Debug::Log("A tournament notification was ignored: nobody is signed in");
    return;
  }
  // A live menu opens the window at once; without one the request is kept only in the intro scene
  // and otherwise dropped.
  if (TournamentOpener* menu = Menu()) {
    menu->OpenTournamentWindow();
  } else if (App::Current().ActiveSceneName() == SaveLoad::IntroSceneName) {
    State().savedActions.push_back("open_tournament");
  }
}

void OneSignalManager::CheckSavedActions() {
  auto& saved = State().savedActions;
  for (auto it = saved.begin(); it != saved.end();) {
    if (*it == "open_tournament" && SaveLoad::gameData().userID != 0 && Menu()) {
      // erase returns the entry after the removed one, so the loop advances by hand only for
      // entries that stay.
      it = saved.erase(it);
      Menu()->OpenTournamentWindow();
    } else {
      ++it;
    }
  }
}

void OneSignalManager::PollInbox() {
  std::vector<std::string> refused;
  auto messages = LocalInbox::Collect(App::Current().DataPath(), &refused);
  for (const std::string& why : refused) Debug::LogWarning("The inbox refused a message: " + why);
  for (const auto& m : messages) {
    if (m.kind == LocalInbox::Kind::Notification) {
      NotificationOpened(m.text);
    } else if (auto* links = ProcessDeepLinkMngr::Instance()) {
      links->OnDeepLinkActivated(m.text);
    }
  }
}

Routine OneSignalManager::Listen() {
  for (;;) {
    PollInbox();
    co_await WaitRealtime(kPollSeconds);
  }
}

}  // namespace coinpath
