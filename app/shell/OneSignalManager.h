// Push notifications. On this machine the push service is the app's local inbox (LocalInbox.h):
// `coinpath --notify '{"action":"open_tournament"}'` delivers a notification to the running game
// as if the user had opened it. The notification's additional data is a JSON object; the only
// action the game knows is "open_tournament" for a signed-in user. Every message is checked and
// anything else is logged and dropped.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace coinpath {

class OneSignalManager : public Component {
 public:
  static OneSignalManager* instance();
  // Once per run: handlers, the permission question (its answer is not needed) and the package.
  void Initialize();
  // The main menu runs the tournament requests that came while the intro showed.
  void CheckSavedActions();
  // What opening a notification does with its additional data (a JSON object's text).
  void NotificationOpened(const std::string& additionalData);
  // The push subscription of this installation ("" before Initialize) and the external user id
  // it is linked to.
  std::string SubscriptionId() const;
  const std::string& ExternalUserId() const { return externalUserId_; }
  void SetExternalUserId(const std::string& id) { externalUserId_ = id; }
  // Told when the subscription gets its id.
  Event<>& OnSubscriptionChanged() { return subscriptionChanged_; }

  bool initialized() const;
  std::vector<std::string>& savedActions();

  // Reads the inbox now (the manager also does so twice a second).
  void PollInbox();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Listen();
  bool registered_ = false;
  std::string externalUserId_;
  Event<> subscriptionChanged_;
};

// What a notification asks of the main menu while it exists.
class TournamentOpener {
 public:
  virtual ~TournamentOpener() = default;
  virtual void OpenTournamentWindow() = 0;
};

}  // namespace coinpath
