// Tournament records of the web service: whether the user plays a tournament, the user's current
// and previous rounds, and joining and starting a round.
#pragma once

#include <string>
#include <vector>

#include "protocol/WebEnvelope.h"

namespace coinpath {

// Declares the request and result bodies of the tournament routes as plain structs. Each struct's
// static Fields() pairs a JSON key with the member that holds it, and replies wrap a result in
// WebResponse, so the payload sits under the envelope's Result key. Current and previous rounds
// share one shape: TournamentRoom nests its players, and both CheckTournamentRoomResult and Match
// put it beside the player's status. A new member needs its own entry in Fields() to take part in
// the JSON.
struct IsTournamentPlayerRequest {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &IsTournamentPlayerRequest::user_id)}; }
};

// The defaults are the answer for a user without a tournament. TournamentCheck fills the two
// strings only together with has_tournament = true, so test the flag before using either.
struct IsTournamentPlayerResult {
  bool has_tournament = false;
  std::string tournament_name;
  std::string tournament_url;
  static constexpr auto Fields() {
    return std::tuple{Field("has_tournament", &IsTournamentPlayerResult::has_tournament),
                      Field("tournament_name", &IsTournamentPlayerResult::tournament_name),
                      Field("tournament_url", &IsTournamentPlayerResult::tournament_url)};
  }
};
using IsTournamentPlayerResponse = WebResponse<IsTournamentPlayerResult>;

// One element of TournamentRoom::players. The badges and surrender start false, so a player built
// without setting them shows none.
struct TournamentRoomPlayer {
  std::string name;
  int32_t user_id = 0;
  std::string image;
  bool priorities_badge = false;
  bool purchase_plans_badge = false;
  bool saving_badge = false;
  bool donations_badge = false;
  bool income_sources_badge = false;
  bool surrender = false;
  static constexpr auto Fields() {
    return std::tuple{Field("name", &TournamentRoomPlayer::name), Field("user_id", &TournamentRoomPlayer::user_id),
                      Field("image", &TournamentRoomPlayer::image),
                      Field("priorities_badge", &TournamentRoomPlayer::priorities_badge),
                      Field("purchase_plans_badge", &TournamentRoomPlayer::purchase_plans_badge),
                      Field("saving_badge", &TournamentRoomPlayer::saving_badge),
                      Field("donations_badge", &TournamentRoomPlayer::donations_badge),
                      Field("income_sources_badge", &TournamentRoomPlayer::income_sources_badge),
                      Field("surrender", &TournamentRoomPlayer::surrender)};
  }
};

struct TournamentRoom {
  std::string date;  // "YYYY-MM-DD HH:MM:SS"
  std::string room_id;
  std::string round_name;
  // Relative to the moment of the answer, unlike date, so a client need not compare its own clock
  // with the server's.
  int32_t remaining = 0;  // seconds until the round opens for joining
  int32_t wait_time = 0;  // seconds the joining window lasts
  std::vector<TournamentRoomPlayer> players;
  std::string status;  // "upcoming", "running" or "finished"
  static constexpr auto Fields() {
    return std::tuple{Field("date", &TournamentRoom::date), Field("room_id", &TournamentRoom::room_id),
                      Field("round_name", &TournamentRoom::round_name), Field("remaining", &TournamentRoom::remaining),
                      Field("wait_time", &TournamentRoom::wait_time), Field("players", &TournamentRoom::players),
                      Field("status", &TournamentRoom::status)};
  }
};

// TournamentGet looks up a round only for a user_id above zero; the default 0, once past the
// authorisation check, ends in the "no round to play" refusal.
struct CheckTournamentRoomRequest {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &CheckTournamentRoomRequest::user_id)}; }
};

// Sent only when the user has a current round. Without one the handler refuses instead of
// returning an empty room.
struct CheckTournamentRoomResult {
  // TournamentGet fills this struct by position, so player_status must stay declared before room.
  std::string player_status;
  TournamentRoom room;
  static constexpr auto Fields() {
    return std::tuple{Field("player_status", &CheckTournamentRoomResult::player_status),
                      Field("room", &CheckTournamentRoomResult::room)};
  }
};
using CheckTournamentRoomResponse = WebResponse<CheckTournamentRoomResult>;

struct PreviousTournamentRoundsRequest {
  int32_t user_id = 0;
  static constexpr auto Fields() { return std::tuple{Field("user_id", &PreviousTournamentRoundsRequest::user_id)}; }
};

struct Match {
  std::string player_status;
  TournamentRoom room;
  static constexpr auto Fields() {
    return std::tuple{Field("player_status", &Match::player_status), Field("room", &Match::room)};
  }
};

// An empty list is a normal, successful answer, also given when user_id is zero or below.
struct PreviousTournamentRoundsResult {
  std::vector<Match> matches;
  static constexpr auto Fields() { return std::tuple{Field("matches", &PreviousTournamentRoundsResult::matches)}; }
};
using PreviousTournamentRoundsResponse = WebResponse<PreviousTournamentRoundsResult>;

struct TournamentCanJoinRoundRequest {
  std::string room_id;
  int32_t user_id = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("room_id", &TournamentCanJoinRoundRequest::room_id),
                      Field("user_id", &TournamentCanJoinRoundRequest::user_id)};
  }
};

// A user who may not join gets can_join = false in a successful reply, not an error. The question
// joins nobody; that takes a TournamentJoinRoundRequest.
struct TournamentCanJoinRoundResult {
  bool can_join = false;
  static constexpr auto Fields() { return std::tuple{Field("can_join", &TournamentCanJoinRoundResult::can_join)}; }
};
using TournamentCanJoinRoundResponse = WebResponse<TournamentCanJoinRoundResult>;

// Has the same members as the can-join request but a stricter rule: a user_id of zero or below is
// a bad request here, not a plain "no".
struct TournamentJoinRoundRequest {
  std::string room_id;
  int32_t user_id = 0;
  static constexpr auto Fields() {
    return std::tuple{Field("room_id", &TournamentJoinRoundRequest::room_id),
                      Field("user_id", &TournamentJoinRoundRequest::user_id)};
  }
};
using TournamentJoinRoundResult = EmptyResult;
using TournamentJoinRoundResponse = WebResponse<TournamentJoinRoundResult>;

// Carries no user id because the handler takes the user from the session token, so a caller cannot
// name somebody else.
struct TournamentStartRoundRequest {
  std::string room_id;
  static constexpr auto Fields() { return std::tuple{Field("room_id", &TournamentStartRoundRequest::room_id)}; }
};
using TournamentStartRoundResult = EmptyResult;
using TournamentStartRoundResponse = WebResponse<TournamentStartRoundResult>;

}  // namespace coinpath
