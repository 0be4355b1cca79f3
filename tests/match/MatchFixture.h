// A match on one device, built headless: the settings of the save state, the match spine, and
// recording stand-ins for the web-service clients so tests can read what would have been sent.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "TestApp.h"
#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/Preferences.h"
#include "service/LogAPIs.h"
#include "service/SaveLoad.h"
#include "service/SessionAPIs.h"

namespace coinpath::test {

struct LoggedAction {
  int playerNum;
  std::string type;
  int amount;
  AccountType account;
  int objID;
  std::string category;
  std::string name;
};

class RecordingLogs : public LogAPIs {
 public:
  void LogAction(int playerNum, std::string type, int amount, AccountType account, float, int objID,
                 std::string category, std::string name, bool, std::string, std::function<void(bool)>) override {
    actions.push_back({playerNum, type, amount, account, objID, category, name});
  }
  void LogEndProgress(std::array<int, 5> scores) override { endProgress.push_back(scores); }
  void LogProgress(int steps, int cellID, std::string cellName, int playerNum) override {
    progress.push_back({playerNum, cellName, steps, AccountType::Null, cellID, "", ""});
  }
  std::vector<LoggedAction> progress;  // type = station name, amount = steps, objID = square
  std::vector<LoggedAction> actions;
  std::vector<std::array<int, 5>> endProgress;
};

class RecordingSessions : public SessionAPIs {
 public:
  void EndSession(std::vector<int> ranks, PlayMode mode, bool forceEnd) override {
    ended.push_back({std::move(ranks), mode, forceEnd});
  }
  struct Ended {
    std::vector<int> ranks;
    PlayMode mode;
    bool forceEnd;
  };
  std::vector<Ended> ended;
};

class MatchFixture {
 public:
  MatchFixture(PlayMode mode, std::array<bool, 4> seats, std::string language = "english", uint64_t seed = 11,
               MatchSpineOptions options = {})
      : t(seed), scope(t.app()) {
    t->Set<LogAPIs>(&logs);
    t->Set<SessionAPIs>(&sessions);
    PlayerPrefs::SetString("Lang", language);
    SaveLoad::Load();
    SaveLoad::Load();  // the second read is the file the first one wrote, as on a first start
    SaveLoad::currPlayMode() = mode;
    auto& data = SaveLoad::gameData();
    data.players[0].playerName = "Lina";
    for (size_t k = 0; k < 4; ++k) {
      (mode == PlayMode::Training ? data.botsNumber : data.familyNumber)[k] = seats[k];
    }
    if (mode == PlayMode::Training) data.familyNumber[0] = true;
    spine = BuildMatchSpine(t->SceneRoot(), options);
    t->Step();
  }
  ~MatchFixture() {
    t->Clear<LogAPIs>(&logs);
    t->Clear<SessionAPIs>(&sessions);
  }

  GameManager& gm() { return *spine.manager; }
  PlayerScript* Current() { return gm().CurrentPlayerScript(); }
  bool CurrentReady() { return Current() && Current()->IsMyTurn() && !Current()->IsFlipping(); }

  // Ends the current turn and runs until the next seat has the turn (or the match is over);
  // returns the seat number that now has the turn, or -1.
  int FinishTurn() {
    PlayerScript* before = Current();
    gm().TurnFinished();
    if (!t->RunUntil([&] { return !before->IsMyTurn() && !before->IsFlipping(); }, 5)) return -1;
    return t->RunUntil([&] { return CurrentReady(); }, 10) ? gm().CurrentPlayerNumber() : -1;
  }

  // Starts the first turn after the plans and runs until seat 0 has it.
  void BeginTurns() {
    t->RunFor(1.1);
    gm().FinishedPurchasePlan();
    t->RunUntil([&] { return CurrentReady(); }, 5);
  }

  RecordingLogs logs;
  RecordingSessions sessions;
  TestApp t;
  App::Scope scope;
  MatchSpine spine;
};

}  // namespace coinpath::test
