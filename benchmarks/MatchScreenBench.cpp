// One frame of the match screen at 1920 × 1080 with the software renderer while a token walks
// (and the clouds drift): the frame's logic, the walk over the tree and the composition, in CPU
// time of this thread, over 1,000 walking frames. Also counts the frames that drew a picture the
// frame before did not have (a texture made again) although nothing on the interface changed.
//   scripts/bench --benchmark_filter=MatchFrame      (goal: median under 4 ms)
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "HeadlessScreen.h"
#include "match/GameCanvas.h"
#include "match/GameManager.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Preferences.h"
#include "platform/Renderer.h"
#include "platform/Templates.h"
#include "platform/ui/DrawList.h"
#include "service/SaveLoad.h"

namespace {

using namespace coinpath;

double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct MatchScreen : bench::HeadlessScreen {
  MatchScreen() : HeadlessScreen("coinpath-bench-match") {
    App::Scope scope(*app);
    PlayerPrefs::SetString("Lang", "english");
    SaveLoad::Load();
    SaveLoad::currPlayMode() = PlayMode::Family;
    SaveLoad::gameData().familyNumber = {true, true, true, false};
    app->LoadScene("GameOffline");
    app->RunUntil([] { return GameManager::instance() && GameManager::instance()->CurrentPlayerScript() &&
                              GameManager::instance()->CurrentPlayerScript()->IsMyTurn(); },
                  5);
  }
  // Starts a long walk for the current player once the turn is ready.
  void KeepWalking() {
    auto* gm = GameManager::instance();
    PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
    if (!seat || !seat->IsMyTurn() || seat->IsFlipping() || seat->Mover()->moving) return;
    if (auto* canvas = GameCanvas::instance()) canvas->ShowWheel(false);  // as after a spin
    seat->Mover()->TeleportToCell(0);
    gm->MovePlayer(16, true);
  }
  bool Walking() {
    auto* gm = GameManager::instance();
    PlayerScript* seat = gm ? gm->CurrentPlayerScript() : nullptr;
    return seat && seat->Mover()->moving && !seat->Mover()->stopping;
  }
};

void BM_MatchFrame(benchmark::State& state) {
  static MatchScreen s;
  if (!s.renderer) {
    state.SkipWithError("no offscreen video");
    return;
  }
  App::Scope scope(*s.app);
  std::vector<double> samples;
  int framesWithNewPictures = 0;
  size_t quads = 0;
  for (auto _ : state) {
    samples.clear();
    std::unordered_set<uint64_t> previous;
    while (samples.size() < 1000) {
      s.KeepWalking();
      double t0 = ThreadMs();
      s.app->Step();
      ui::DrawList list = ui::CollectScene(*s.app);
      s.renderer->Draw(list);
      double took = ThreadMs() - t0;
      std::unordered_set<uint64_t> ids;
      for (const auto& q : list.quads)
        if (q.image) ids.insert(q.imageId);
      bool walking = s.Walking();
      if (walking && !previous.empty()) {
        samples.push_back(took);
        framesWithNewPictures += std::any_of(ids.begin(), ids.end(), [&](uint64_t id) { return !previous.count(id); });
        quads = list.quads.size();
      }
      previous = walking ? std::move(ids) : std::unordered_set<uint64_t>{};
    }
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p90_ms"] = samples[samples.size() * 90 / 100];
  state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters["frames_with_new_pictures"] = framesWithNewPictures;
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_MatchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
