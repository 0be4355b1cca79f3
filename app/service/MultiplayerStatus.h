// What the web-service client asks of the multiplayer connection: the local player's actor number
// (an online player registers as seat actor − 1) and the connection's round-trip time (sent with
// every action log). The session manager registers itself as the App's instance; without one
// the actor is 1 and the ping 0.
#pragma once

namespace coinpath {

class MultiplayerStatus {
 public:
  virtual ~MultiplayerStatus() = default;
  virtual int LocalActorNumber() const = 0;
  virtual int PingMilliseconds() const = 0;

  static int CurrentActorNumber();
  static int CurrentPing();
};

}  // namespace coinpath
