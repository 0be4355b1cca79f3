// Launch to the main menu, headless at 1920 × 1080 with the software renderer, for a returning
// user: the App and its services are made, the intro reads the save record, greets for its 2 s
// of game time and loads the main menu, whose cover fades out until its buttons can be touched.
// Frames are fixed steps of 1/60 s run as fast as they go; the wall time of the greeting's frames
// is taken out of the figure (counter greeting_ms says how long they took). No web service
// answers (nothing listens at the configured address), as on a phone without network. The first
// repetition is the process's cold start (fonts and pictures read for the first time); counter
// cold_ms keeps it.
//   scripts/bench --benchmark_filter=LaunchToMenu
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "platform/App.h"
#include "platform/Renderer.h"
#include "platform/Settings.h"
#include "platform/Templates.h"
#include "service/SaveLoad.h"
#include "shell/IntroMenu.h"
#include "shell/MainMenu.h"
#include "shell/SplashScreen.h"

namespace coinpath::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A data folder whose save record has finished the first-run set-up.
fs::path ReturningUser() {
  fs::path dir = fs::temp_directory_path() / "coinpath-bench-launch-user";
  fs::remove_all(dir);
  fs::create_directories(dir);
  AppOptions o;
  o.dataDir = dir;
  o.echoLog = false;
  App app(o);
  App::Scope scope(app);
  SaveLoad::Load();
  SaveLoad::gameData().firstSetup = true;
  SaveLoad::gameData().players[0].playerName = "Lina";
  SaveLoad::gameData().countryCode = "SA";
  SaveLoad::Save();
  return dir;
}

void LaunchToMenu(benchmark::State& state) {
  const fs::path user = ReturningUser();
  const fs::path run = fs::temp_directory_path() / "coinpath-bench-launch-run";
  double greetingMs = 0;
  static double coldMs = -1;
  for (auto _ : state) {
    fs::remove_all(run);
    fs::copy(user, run, fs::copy_options::recursive);
    const auto start = Clock::now();
    AppOptions o;
    o.dataDir = run;
    o.echoLog = false;
    o.settings = {"web.url=http://127.0.0.1:9/index.php/", "country.url=http://127.0.0.1:9/"};
    App app(o);
    App::Scope scope(app);
    RendererOptions ro;
    ro.headless = true;
    ro.width = 1920;
    ro.height = 1080;
    Renderer* renderer = Renderer::Install(app, ro);
    if (!renderer) {
      state.SkipWithError("no offscreen video");
      return;
    }
    app.LoadScene(SaveLoad::IntroSceneName);
    Clock::time_point greetingStart{}, greetingEnd{};
    bool ready = false;
    for (int frame = 0; frame < 2000 && !ready; ++frame) {
      app.Step();
      IntroMenu* intro = IntroMenu::instance();
      if (greetingStart == Clock::time_point{} && intro && intro->currSequence == 7) greetingStart = Clock::now();
      if (greetingEnd == Clock::time_point{} && app.ActiveSceneName() == SaveLoad::MainSceneName) greetingEnd = Clock::now();
      MainMenu* menu = MainMenu::instance();
      ready = menu && menu->currWindow && menu->splashScreen && !menu->splashScreen->BlocksTouches();
    }
    // Shown: the menu's frame drawn (headless, frames are drawn when captured).
    const bool drawn = ready && renderer->Capture().has_value();
    const auto end = Clock::now();
    if (!drawn) {
      state.SkipWithError("the main menu did not come");
      return;
    }
    const double greeting = std::chrono::duration<double>(greetingEnd - greetingStart).count();
    greetingMs = greeting * 1000;
    const double seconds = std::chrono::duration<double>(end - start).count() - greeting;
    if (coldMs < 0) coldMs = seconds * 1000;
    state.SetIterationTime(seconds);
  }
  state.counters["greeting_ms"] = greetingMs;
  state.counters["cold_ms"] = coldMs;
  fs::remove_all(run);
  fs::remove_all(user);
}

BENCHMARK(LaunchToMenu)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace coinpath::bench
