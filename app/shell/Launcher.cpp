// Command line of the game executable.
//   coinpath [--data DIR] [--content DIR] [--seed N] [--set key=value]...
//            [--screen NAME] [--lang LANGUAGE] [--size WxH] [--headless] [--run-for SECONDS]
//            [--screenshot FILE] [--mode Training|Family] [--autoplay [easy|medium|hard]]
//            [--spine [--turns N]] [--notify JSON] [--deeplink URL]
// Without --spine it opens the game window on a screen ("Intro", or the gallery until the intro
// exists). --headless draws offscreen; --screenshot writes the frame after --run-for seconds of
// game time (the window closes then too). --mode sets the play mode of a match screen opened
// directly (--screen GameOffline --mode Family plays the saved family seats). --autoplay lets a
// computer player of that strength (medium when none is named) play the user's seat of a Training
// match or of a demo screen too, so the match (or the demo) plays itself; headless, it ends with a
// line that says whether the match reached its finish window within --run-for seconds.
// --spine plays a headless match of the turn loop and prints its turns.
// --notify and --deeplink hand a push notification's data or a link to the game running on the
// same data folder (through its private inbox) and end; when no game runs, the game starts with
// it (a link as the one that opened the app, a notification as opened at the start).
#include "shell/Launcher.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bots/BotScript.h"
#include "events/FinishWindow.h"
#include "match/DemoController.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/MatchSpine.h"
#include "match/PlayerInventory.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Audio.h"
#include "platform/Preferences.h"
#include "platform/Renderer.h"
#include "platform/Templates.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "service/HeadlessMatchLog.h"
#include "service/SaveLoad.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "shell/LocalInbox.h"
#include "shell/ProcessDeepLinkMngr.h"

namespace coinpath {

namespace {

struct LaunchOptions {
  AppOptions app;
  bool spine = false;
  PlayMode mode = PlayMode::Family;
  bool modeGiven = false;
  int turnsPerPlayer = 5;
  std::string screen;
  std::string lang;
  std::string screenshot;
  double runFor = -1;
  bool headless = false;
  std::optional<BotLevel> autoplay;
  int width = 1280, height = 720;
  std::string notify;
  std::string deeplink;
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
      o.modeGiven = true;
    } else if (a == "--turns") {
      if (!value(v)) return false;
      o.turnsPerPlayer = std::max(1, std::atoi(v.c_str()));
    } else if (a == "--screen") {
      if (!value(o.screen)) return false;
    } else if (a == "--lang") {
      if (!value(o.lang)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--run-for") {
      if (!value(v)) return false;
      o.runFor = std::max(0.0, std::strtod(v.c_str(), nullptr));
    } else if (a == "--autoplay") {
      o.autoplay = BotLevel::Medium;
      if (i + 1 < args.size())
        if (auto level = ParseBotLevel(args[i + 1])) {
          o.autoplay = level;
          ++i;
        }
    } else if (a == "--notify") {
      if (!value(o.notify)) return false;
    } else if (a == "--deeplink") {
      if (!value(o.deeplink)) return false;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "coinpath: --size wants WIDTHxHEIGHT, such as 1920x1080\n");
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--help" || a == "-h") {
      std::puts("coinpath [--data DIR] [--content DIR] [--seed N] [--set key=value] [--screen NAME] [--lang LANGUAGE]\n"
                "         [--size WxH] [--headless] [--run-for SECONDS] [--screenshot FILE]\n"
                "         [--mode Training|Family] [--autoplay [easy|medium|hard]] [--spine [--turns N]]\n"
                "         [--notify JSON] [--deeplink URL]");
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

Routine QuitAfter(App* app, double seconds) {
  co_await WaitRealtime(seconds);
  app->Quit();
}

std::filesystem::path DataFolder(const LaunchOptions& o) {
  return o.app.dataDir.empty() ? Files::DefaultDataFolder() : o.app.dataDir;
}

// Hands a notification or a link to the game running on the data folder. Returns the exit code
// when the launcher's work is done, or -1 when the game should start.
int Deliver(LaunchOptions& o) {
  if (o.notify.empty() && o.deeplink.empty()) return -1;
  const auto dir = DataFolder(o);
  if (o.deeplink.size() > ProcessDeepLinkMngr::kMaxLinkLength || o.notify.size() > LocalInbox::kMaxMessageBytes) {
    std::fprintf(stderr, "coinpath: the notification or link is too long\n");
    return 2;
  }
  const bool running = InstanceLock::IsHeld(dir);
  std::string why;
  if (!o.notify.empty() && (running || o.deeplink.empty())) {
    if (!LocalInbox::Deliver(dir, LocalInbox::Kind::Notification, o.notify, &why)) {
      std::fprintf(stderr, "coinpath: %s\n", why.c_str());
      return 1;
    }
  }
  if (!running) {
    if (!o.deeplink.empty()) o.app.settings.push_back("launch.deeplink=" + o.deeplink);
    return -1;
  }
  if (!o.deeplink.empty() && !LocalInbox::Deliver(dir, LocalInbox::Kind::DeepLink, o.deeplink, &why)) {
    std::fprintf(stderr, "coinpath: %s\n", why.c_str());
    return 1;
  }
  std::puts("coinpath: delivered to the running game");
  return 0;
}

// Runs a match that plays itself for `seconds` of game time and says on stdout whether it reached
// its finish window and when, or where it stood (whose turn, which window) when time ran out.
void AutoplayUntilFinished(App& app, double seconds) {
  auto finishShown = [] {
    auto* canvas = GameCanvas::instance();
    Node* open = canvas ? canvas->CurrentWindowGO() : nullptr;
    auto* finish = open ? open->GetComponent<FinishWindow>() : nullptr;
    return finish && finish->startedShowing;
  };
  const double start = Time::time();
  if (app.RunUntil(finishShown, seconds)) {
    const double took = Time::time() - start;
    std::printf("coinpath: the match reached its finish window after %.1f s of game time\n", took);
    if (seconds > took) app.RunFor(seconds - took);
    return;
  }
  auto* gm = GameManager::instance();
  auto* canvas = GameCanvas::instance();
  Node* open = canvas ? canvas->CurrentWindowGO() : nullptr;
  std::printf("coinpath: the match had not finished after %.1f s of game time: seat %d's turn, %s open\n", seconds,
              gm ? gm->CurrentPlayerNumber() : -1, open ? open->Name().c_str() : "no window");
}

// Opens the window (or the offscreen surface) on a screen and runs it.
int RunGame(const LaunchOptions& o) {
  InstanceLock lock;
  if (!lock.Acquire(DataFolder(o))) {
    std::fprintf(stderr, "coinpath: a game already runs with the data folder %s\n", DataFolder(o).c_str());
    return 1;
  }
  AppOptions appOptions = o.app;
  if (!o.headless) appOptions.settings.push_back("app.windowed=true");
  App app(appOptions);
  App::Scope scope(app);
  std::string screen = o.screen;
  if (screen.empty()) screen = Screens::Exists("Intro") ? "Intro" : "Gallery";
  if (!Screens::Exists(screen)) {
    std::fprintf(stderr, "coinpath: no screen named '%s'\n", screen.c_str());
    return 2;
  }
  if (!o.lang.empty()) PlayerPrefs::SetString("Lang", o.lang);
  if (o.modeGiven) {
    SaveLoad::Load();
    SaveLoad::currPlayMode() = o.mode;
  }
  RendererOptions ro;
  ro.headless = o.headless;
  ro.width = o.width;
  ro.height = o.height;
  Renderer* renderer = Renderer::Install(app, ro);
  if (!renderer) {
    std::fprintf(stderr, "coinpath: could not open the game window\n");
    return 1;
  }
  if (!o.headless) Audio::Install(OpenMixerAudioDevice());
  app.LoadScene(screen);
  app.Step();
  if (o.autoplay) {
    auto* gm = GameManager::instance();
    PlayerScript* seat = gm ? gm->playerScripts[0] : nullptr;
    if (!seat || (gm->playMode != PlayMode::Training && !DemoController::instance())) {
      std::fprintf(stderr, "coinpath: --autoplay plays the user's seat of a Training match (--screen GameOffline --mode Training) or of a demo\n");
      return 2;
    }
    BotScript::PlayForPerson(*seat, *o.autoplay);
  }
  if (o.headless && o.autoplay) {
    AutoplayUntilFinished(app, o.runFor > 0 ? o.runFor : 0.5);
  } else if (o.headless) {
    app.RunFor(o.runFor > 0 ? o.runFor : 0.5);
  } else {
    if (o.runFor >= 0) app.Routines().StartRoutine(QuitAfter(&app, o.runFor));
    app.RunRealtime();
  }
  if (!o.screenshot.empty()) {
    if (!renderer->SaveScreenshot(o.screenshot)) {
      std::fprintf(stderr, "coinpath: could not write %s\n", o.screenshot.c_str());
      return 1;
    }
    std::printf("wrote %s (%dx%d)\n", o.screenshot.c_str(), renderer->Width(), renderer->Height());
  }
  return 0;
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  LaunchOptions o;
  if (!Parse(argc, argv, o)) return 2;
  if (o.spine) return RunSpine(o);
  if (int done = Deliver(o); done >= 0) return done;
  return RunGame(o);
}

}  // namespace coinpath
