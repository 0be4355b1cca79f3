// Command line of the game executable.
//   coinpath [--data DIR] [--content DIR] [--seed N] [--set key=value]...
//            [--spine [--mode Training|Family] [--turns N]]
// --spine plays a headless match of the turn loop and prints its turns.
#include "shell/Launcher.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "service/HeadlessMatchLog.h"
#include "service/SaveLoad.h"

namespace coinpath {

namespace {

struct LaunchOptions {
  AppOptions app;
  bool spine = false;
  PlayMode mode = PlayMode::Family;
  int turnsPerPlayer = 5;
};

bool Parse(int argc, char** argv, LaunchOptions& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "coinpath: %s needs a value\n", a.c_str());
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data") {
      if (!value(v)) return false;
      o.app.dataDir = v;
    } else if (a == "--content") {
      if (!value(v)) return false;
      o.app.contentDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      o.app.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--set") {
      if (!value(v)) return false;
      o.app.settings.push_back(v);
    } else if (a == "--spine") {
      o.spine = true;
    } else if (a == "--mode") {
      if (!value(v)) return false;
      if (v == "Training") o.mode = PlayMode::Training;
      else if (v == "Family") o.mode = PlayMode::Family;
      else {
        std::fprintf(stderr, "coinpath: unknown mode '%s' (Training or Family)\n", v.c_str());
        return false;
      }
    } else if (a == "--turns") {
      if (!value(v)) return false;
      o.turnsPerPlayer = std::max(1, std::atoi(v.c_str()));
    } else if (a == "--help" || a == "-h") {
      std::puts("coinpath [--data DIR] [--content DIR] [--seed N] [--set key=value] [--spine [--mode Training|Family] [--turns N]]");
      std::exit(0);
    } else {
      std::fprintf(stderr, "coinpath: unknown option '%s'\n", a.c_str());
      return false;
    }
  }
  return true;
}

// Plays the turn loop with simple stand-in decisions: each turn a player earns or pays a little,
// and finishes after a number of turns.
int RunSpine(const LaunchOptions& o) {
  AppOptions appOptions = o.app;
  appOptions.echoLog = false;
  App app(appOptions);
  App::Scope scope(app);
  SaveLoad::Load();
  SaveLoad::currPlayMode() = o.mode;
  HeadlessMatchLog::Connect(app, o.mode);
  MatchSpine spine = BuildMatchSpine(app.SceneRoot());
  GameManager& gm = *spine.manager;
  app.RunFor(1.1);
  gm.FinishedPurchasePlan();
  std::vector<int> turns(4, 0);
  while (!gm.AllPlayersFinished()) {
    if (!app.RunUntil([&] { return gm.CurrentPlayerScript() && gm.CurrentPlayerScript()->IsMyTurn() && !gm.CurrentPlayerScript()->IsFlipping(); }, 30)) {
      std::puts("the match stopped: no player got the turn");
      return 1;
    }
    PlayerScript* seat = gm.CurrentPlayerScript();
    int delta = Random::Range(0, 2) == 0 ? (Random::Range(0, 2) ? 150 : 200) : -10 * Random::Range(1, 11);
    if (delta > 0) gm.PlayerReceiveCash(delta);
    else gm.PlayerPayCash(-delta);
    auto* inv = seat->Inventory();
    std::printf("round %d  seat %d %-10s %s  %+4d  wallet %4d  savings %4d\n", gm.round, seat->PlayerID(),
                seat->playerName.empty() ? "(you)" : seat->playerName.c_str(), seat->isBot ? "bot   " : "person",
                delta, inv->Cash(), inv->Savings());
    if (++turns[static_cast<size_t>(seat->PlayerID())] >= o.turnsPerPlayer) {
      seat->finished = true;
      std::printf("          seat %d reached the Finish square\n", seat->PlayerID());
    }
    HeadlessMatchLog::LogTurn(app, *seat, delta);
    gm.TurnFinished();
    app.RunUntil([&] { return !seat->IsFlipping() && !seat->IsMyTurn(); }, 5);
  }
  app.RunFor(1.0);
  HeadlessMatchLog::Finish(app, o.mode, {0, 1, 2, 3});
  std::puts("all players finished");
  return 0;
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  LaunchOptions o;
  if (!Parse(argc, argv, o)) return 2;
  if (o.spine) return RunSpine(o);
  std::puts("coinpath: the game window is not available in this build yet; try --spine");
  return 0;
}

}  // namespace coinpath
