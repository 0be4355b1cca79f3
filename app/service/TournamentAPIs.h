// The tournament part of the web-service client: whether the user plays a tournament, the user's
// current and previous rounds, and joining and starting a round. Every failure reaches the caller
// as the negative answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/TournamentRecords.h"

namespace coinpath {

class API_Handler;

class TournamentAPIs {
 public:
  using PlayerCallback = std::function<void(bool hasTournament, std::string name, std::string url)>;
  using RoomCallback = std::function<void(bool accepted, std::string playerStatus, std::optional<TournamentRoom> room)>;
  using RoundsCallback = std::function<void(bool accepted, std::optional<std::vector<Match>> matches)>;
  using JoinCallback = std::function<void(bool canJoin)>;

  TournamentAPIs() = default;
  explicit TournamentAPIs(API_Handler* handler) : handler_(handler) {}
  virtual ~TournamentAPIs() = default;
  static TournamentAPIs* instance();

  virtual void IsTournamentPlayer(PlayerCallback onSuccess);
  virtual void CheckTournamentRoom(RoomCallback onSuccess);
  virtual void PreviousTournamentRounds(RoundsCallback onSuccess);
  virtual void TournamentCanJoinRound(std::string roomID, JoinCallback onSuccess);
  virtual void TournamentJoinRound(std::string roomID);
  virtual void TournamentStartRound(std::string roomID);

  std::string tournament_url = "tamsa/Tournament/";
  PlayerCallback isTournamentPlayerCallback;
  RoomCallback checkTournamentRoomCallback;
  RoundsCallback previousRoundsCallback;
  JoinCallback canJoinCallback;

 private:
  API_Handler* handler_ = nullptr;
};

}  // namespace coinpath
