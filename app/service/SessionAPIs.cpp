// Play-session requests: start, players, end.
#include "service/SessionAPIs.h"

#include "platform/App.h"
#include "platform/Log.h"
#include "service/API_Handler.h"
#include "service/MultiplayerStatus.h"
#include "service/Reply.h"
#include "service/SaveLoad.h"
#include "shell/FirebaseManager.h"

namespace coinpath {

// Takes a play session through three requests in a fixed order: StartSession obtains the session
// id, CreatePlayers registers the seats under it, and EndSession posts the ranking. The id and the
// handler's finishedCreatingPlayers flag link the steps: CreatePlayers returns at once while the
// id is 0 or after a registration has succeeded. A callback gets true only for an accepted answer,
// and a call turned away at its first check does not run the callback.
SessionAPIs* SessionAPIs::instance() { return InstanceOf<SessionAPIs>(); }

void SessionAPIs::StartSession(PlayMode playMode, BoolCallback onSuccess, std::string roomID) {
  if (!handler_) return;
  // The old session's state is cleared before the request goes out, so CreatePlayers cannot
  // register seats under the former id while the answer is pending.
  handler_->finishedCreatingPlayers = false;
  currentSessionID = 0;
  playerIDs.clear();
  startSessionCallback = std::move(onSuccess);
  StartSessionRequest request{SaveLoad::gameData().userID, roomID, std::string(ToString(playMode)), gameVersion};
  handler_->Post(
      request, url + "start_session",
      [this](std::string text) {
        auto reply = ReadAccepted<StartSessionResponse>(text);
        if (reply) {
          currentSessionID = reply->Result.session_id;
          startedSession = true;
          Debug::Log("Session Started Successfully. currentSessionID: " + std::to_string(currentSessionID));
        }
        if (startSessionCallback) startSessionCallback(reply.has_value());
      },
      [this](std::string) {
        if (startSessionCallback) startSessionCallback(false);
      });
}

void SessionAPIs::CreatePlayers(PlayMode playMode, BoolCallback onSuccess) {
  if (!handler_ || handler_->finishedCreatingPlayers || currentSessionID == 0) return;
  currPlayers.reset();
  const int userID = SaveLoad::gameData().userID;
  auto seatName = [](int seat) {
    Player* p = SaveLoad::GetPlayer(seat);
    return p ? p->playerName : std::string();
  };
  CreatePlayersRequest request;
  if (playMode == PlayMode::Family) {
    // All four family seats are registered, but only seat 0 carries the user's id; the others send
    // 0.
    for (int seat = 0; seat < 4; ++seat)
      request.players.push_back({currentSessionID, seat == 0 ? userID : 0, seat, seatName(seat), gameVersion, ""});
  } else if (playMode == PlayMode::Online) {
    // Each online device registers just its own player: actor 3 goes in as seat 2, with the name
    // from local seat 0 and the avatar, or an empty text when there is no picture.
    request.players.push_back({currentSessionID, userID, MultiplayerStatus::CurrentActorNumber() - 1, seatName(0),
                               gameVersion, SaveLoad::GetPlayerAvatarByteArray().value_or("")});
  } else {
    // In the remaining modes only the person at seat 0 is registered, not the computer players.
    request.players.push_back({currentSessionID, userID, 0, seatName(0), gameVersion, ""});
  }
  createPlayersCallback = std::move(onSuccess);
  handler_->Post(
      request, url + "create_players",
      [this](std::string text) {
        if (handler_->finishedCreatingPlayers) return;  // a late answer to an earlier registration
        auto reply = ReadAccepted<CreatePlayersResponse>(text);
        // An accepted answer with no players counts as a failure too, because front() below needs
        // at least one entry.
        if (!reply || reply->Result.players.empty()) {
          if (createPlayersCallback) createPlayersCallback(false);
          return;
        }
        currPlayers = reply->Result.players;
        handler_->finishedCreatingPlayers = true;
        handler_->MyAvatarURL = currPlayers->front().image;
        myPlayerID = currPlayers->front().player_id;
        if (createPlayersCallback) createPlayersCallback(true);
      },
      [this](std::string) {
        if (createPlayersCallback) createPlayersCallback(false);
      });
}

void SessionAPIs::EndSession(std::vector<int> ranksList, PlayMode playMode, bool forceEnd) {
  // Lowering startedSession makes a second unforced call return here, so the end is not posted
  // twice; forceEnd passes over that check.
  if (!handler_ || (!forceEnd && !startedSession)) return;
  startedSession = false;
  Debug::Log(std::string("EndSession Forced = ") + (forceEnd ? "True" : "False"));
  int ranked[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < 4; ++k) {
    if (ranksList.size() <= k) continue;
    // ranksList holds keys of playerIDs in order of place. With {2, 0} and ids 51 for key 2 and 40
    // for key 0, the result is 51, 40, 0, 0; an unknown key or a missing place stays 0.
    auto it = playerIDs.find(ranksList[k]);
    if (it != playerIDs.end()) ranked[k] = it->second;
  }
  // The tournament name counts only for online play, so a name left set does not change the event
  // of another mode.
  bool tournament = playMode == PlayMode::Online && !SaveLoad::currentTournamentName().empty();
  FirebaseManager::LogEvent(tournament ? std::string("game_end_Tournament")
                                       : "game_end_" + std::string(ToString(playMode)));
  handler_->Post(EndSessionRequest{currentSessionID, ranked[0], ranked[1], ranked[2], ranked[3]}, url + "end_session",
                 {}, {});
}

}  // namespace coinpath
