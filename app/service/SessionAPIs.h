// Play sessions on the web service: the start of a match, its players and its end with the
// ranking. The registered players decide who may log (API_Handler::CanSendAPI).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/Enums.h"
#include "protocol/SessionRecords.h"

namespace coinpath {

class API_Handler;

class SessionAPIs {
 public:
  using BoolCallback = std::function<void(bool accepted)>;

  SessionAPIs() = default;
  explicit SessionAPIs(API_Handler* handler) : handler_(handler) {}
  virtual ~SessionAPIs() = default;
  static SessionAPIs* instance();

  virtual void StartSession(PlayMode playMode, BoolCallback onSuccess, std::string roomID = "");
  // Registers the match's players once per session (Training: the user; Online: the local player
  // as seat actor − 1; Family: all four seats).
  virtual void CreatePlayers(PlayMode playMode, BoolCallback onSuccess);
  // Sends the ranking (seat numbers, best first) unless no session was started and `forceEnd` is
  // false; the answer is not looked at.
  virtual void EndSession(std::vector<int> ranksList, PlayMode playMode, bool forceEnd);

  std::string url = "tamsa/home/";
  int currentSessionID = 0;
  bool startedSession = false;
  std::optional<std::vector<SessionPlayerResult>> currPlayers;
  int myPlayerID = 0;
  std::map<int, int> playerIDs;  // seat → player_id, filled by the online match
  std::string gameVersion;
  BoolCallback startSessionCallback;
  BoolCallback createPlayersCallback;

 private:
  API_Handler* handler_ = nullptr;
};

}  // namespace coinpath
