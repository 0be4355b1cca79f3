// Tournament requests; every failure reaches the caller as the negative answer.
#include "service/TournamentAPIs.h"

#include "platform/App.h"
#include "platform/Log.h"
#include "service/API_Handler.h"
#include "service/Reply.h"
#include "service/SaveLoad.h"

namespace coinpath {

// Sends the tournament requests through API_Handler::Post and turns the replies into plain
// callback arguments. Requests that report back keep their callback in a member until the reply or
// the transport error calls it, so a second request of the same kind replaces the callback of one
// still waiting. Joining and starting a round take no callback and write just to the log. Without
// a handler a request returns at once: nothing is sent, stored or called.
TournamentAPIs* TournamentAPIs::instance() { return InstanceOf<TournamentAPIs>(); }

void TournamentAPIs::IsTournamentPlayer(PlayerCallback onSuccess) {
  if (!handler_) return;
  isTournamentPlayerCallback = std::move(onSuccess);
  // The reply handler and the transport error handler both end here, so the callback gets the same
  // shape of answer on either path. The member is read when the answer arrives, not when the
  // request is sent.
  auto answer = [this](bool has, std::string name, std::string address) {
    if (isTournamentPlayerCallback) isTournamentPlayerCallback(has, std::move(name), std::move(address));
  };
  handler_->Post(
      IsTournamentPlayerRequest{SaveLoad::gameData().userID}, tournament_url + "check",
      [answer](std::string text) {
        if (auto reply = ReadAccepted<IsTournamentPlayerResponse>(text))
          answer(reply->Result.has_tournament, reply->Result.tournament_name, reply->Result.tournament_url);
        else
          answer(false, "", "");
      },
      [answer](std::string) { answer(false, "", ""); });
}

void TournamentAPIs::CheckTournamentRoom(RoomCallback onSuccess) {
  if (!handler_) return;
  checkTournamentRoomCallback = std::move(onSuccess);
  auto answer = [this](bool accepted, std::string status, std::optional<TournamentRoom> room) {
    if (checkTournamentRoomCallback) checkTournamentRoomCallback(accepted, std::move(status), std::move(room));
  };
  handler_->Post(
      CheckTournamentRoomRequest{SaveLoad::gameData().userID}, tournament_url + "get",
      [answer](std::string text) {
        JsonError error;
        auto reply = ReadAccepted<CheckTournamentRoomResponse>(text, &error);
        // A reply that yields no accepted record is answered with false, an empty status and no
        // room. The error is logged just when the reader filled in a reason.
        if (!reply) {
          if (!error.reason.empty()) Debug::Log("Exception: " + error.Describe());
          answer(false, "", std::nullopt);
          return;
        }
        answer(true, reply->Result.player_status, reply->Result.room);
      },
      [answer](std::string) { answer(false, "", std::nullopt); });
}

void TournamentAPIs::PreviousTournamentRounds(RoundsCallback onSuccess) {
  if (!handler_) return;
  previousRoundsCallback = std::move(onSuccess);
  auto answer = [this](bool accepted, std::optional<std::vector<Match>> matches) {
    if (previousRoundsCallback) previousRoundsCallback(accepted, std::move(matches));
  };
  handler_->Post(
      PreviousTournamentRoundsRequest{SaveLoad::gameData().userID}, tournament_url + "previous",
      [answer](std::string text) {
        JsonError error;
        auto reply = ReadAccepted<PreviousTournamentRoundsResponse>(text, &error);
        // On failure the list is nullopt and not an empty vector.
        if (!reply) {
          if (!error.reason.empty()) Debug::Log("Exception Happened! " + error.Describe());
          answer(false, std::nullopt);
          return;
        }
        answer(true, reply->Result.matches);
      },
      [answer](std::string) { answer(false, std::nullopt); });
}

void TournamentAPIs::TournamentCanJoinRound(std::string roomID, JoinCallback onSuccess) {
  if (!handler_) return;
  canJoinCallback = std::move(onSuccess);
  handler_->Post(
      TournamentCanJoinRoundRequest{roomID, SaveLoad::gameData().userID}, tournament_url + "can_join",
      [this](std::string text) {
        auto reply = ReadAccepted<TournamentCanJoinRoundResponse>(text);
        // The record is looked at only if the reply was accepted, so a refusal and an accepted
        // reply with can_join false both give false.
        if (canJoinCallback) canJoinCallback(reply && reply->Result.can_join);
      },
      [this](std::string) {
        if (canJoinCallback) canJoinCallback(false);
      });
}

void TournamentAPIs::TournamentJoinRound(std::string roomID) {
  if (!handler_) return;
  // The outcome ends as a word in the log; the caller gets no signal that joining is done.
  handler_->Post(
      TournamentJoinRoundRequest{roomID, SaveLoad::gameData().userID}, tournament_url + "join",
      [](std::string text) { Debug::Log(ReadAccepted<TournamentJoinRoundResponse>(text) ? "Success" : "Fail"); },
      [](std::string) { Debug::Log("Fail"); });
}

void TournamentAPIs::TournamentStartRound(std::string roomID) {
  if (!handler_) return;
  // The request names just the room, not the user. The success handler is empty, so only a
  // transport error is logged.
  handler_->Post(TournamentStartRoundRequest{roomID}, tournament_url + "start_match", {},
                 [](std::string) { Debug::LogError("TournamentStartRoundFailure"); });
}

}  // namespace coinpath
