// Play-session records of the web service: the start of a session, its players and its end with
// the ranking.
#pragma once

#include <string>
#include <vector>

#include "protocol/WebEnvelope.h"

namespace coinpath {

// Defines the bodies that open a play session, register its players and close it with the ranking.
// The session_id returned by the start goes into each SessionPlayer and later into
// EndSessionRequest, so the start has to be answered first. Registration returns a player_id for
// each player, the key that the progress-log requests also carry. Every struct is read and written
// through its Fields() tuple, whose order is the key order in the JSON.
struct StartSessionRequest {
  int32_t user_id = 0;
  std::string room_id;
  std::string type;
  std::string version;
  static constexpr auto Fields() {
    return std::tuple{Field("user_id", &StartSessionRequest::user_id), Field("room_id", &StartSessionRequest::room_id),
                      Field("type", &StartSessionRequest::type), Field("version", &StartSessionRequest::version)};
  }
};

struct StartSessionResult {
  int32_t session_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("session_id", &StartSessionResult::session_id)}; }
};
using StartSessionResponse = WebResponse<StartSessionResult>;

// The session is named in each player rather than once in the enclosing request, so a sender has
// to repeat the same session_id in every element.
struct SessionPlayer {
  int32_t session_id = 0;
  int32_t user_id = 0;
  int32_t player_no = 0;
  std::string name;
  std::string version;
  std::string image;  // the avatar picture as Base64 PNG, "" for none
  static constexpr auto Fields() {
    return std::tuple{Field("session_id", &SessionPlayer::session_id), Field("user_id", &SessionPlayer::user_id),
                      Field("player_no", &SessionPlayer::player_no), Field("name", &SessionPlayer::name),
                      Field("version", &SessionPlayer::version), Field("image", &SessionPlayer::image)};
  }
};

struct CreatePlayersRequest {
  // FirstMissingKey looks inside the elements too: if the second player lacks its name, it returns
  // "players[1].name".
  std::vector<SessionPlayer> players;
  static constexpr auto Fields() { return std::tuple{Field("players", &CreatePlayersRequest::players)}; }
};

// Returns session_id, player_no and name but no user_id, so those are what a caller has for
// matching a result to the player it sent.
struct SessionPlayerResult {
  int32_t session_id = 0;
  int32_t player_no = 0;
  std::string name;
  std::string image;  // the address of the stored avatar picture, "" for none
  int32_t player_id = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("session_id", &SessionPlayerResult::session_id),
                      Field("player_no", &SessionPlayerResult::player_no), Field("name", &SessionPlayerResult::name),
                      Field("image", &SessionPlayerResult::image), Field("player_id", &SessionPlayerResult::player_id)};
  }
};

struct CreatePlayersResult {
  std::vector<SessionPlayerResult> players;
  static constexpr auto Fields() { return std::tuple{Field("players", &CreatePlayersResult::players)}; }
};
using CreatePlayersResponse = WebResponse<CreatePlayersResult>;

// Has a fixed key for each of four places, and a place left unset is still written, as 0.
struct EndSessionRequest {
  int32_t session_id = 0;
  int32_t first_player = 0;
  int32_t second_player = 0;
  int32_t third_player = 0;
  int32_t last_player = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("session_id", &EndSessionRequest::session_id),
                      Field("first_player", &EndSessionRequest::first_player),
                      Field("second_player", &EndSessionRequest::second_player),
                      Field("third_player", &EndSessionRequest::third_player),
                      Field("last_player", &EndSessionRequest::last_player)};
  }
};
using EndSessionResponse = WebResponse<EmptyResult>;

}  // namespace coinpath
