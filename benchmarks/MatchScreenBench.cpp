// One frame of the match screen at 1920 × 1080 with the software renderer while a token walks
// (and the clouds drift): the frame's logic, the walk over the tree and the composition, in CPU
// time of this thread, over 1,000 walking frames. Nothing on the interface changes during a walk,
// so it also counts the walking frames that made a picture: one never drawn before (a texture
// built again) or a new entry in the renderer's cache (a piece scaled to a new size), the frames
// that made any picture or scaled copy, and the most memory the renderer's cache held.
//   scripts/bench --benchmark_filter=MatchFrame      (goals: median under 4 ms, p90 under 5, p99 under 8)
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
  int newPictures = 0, cacheGrew = 0, madeCopy = 0;
  size_t quads = 0, peakBytes = 0;
  for (auto _ : state) {
    samples.clear();
    std::unordered_set<uint64_t> seen;
    bool walkedBefore = false;
    while (samples.size() < 1000) {
      s.KeepWalking();
      size_t cached = s.renderer->CachedTextureCount();
      int64_t madeBefore = s.renderer->TexturesMade();
      double t0 = ThreadMs();
      s.app->Step();
      ui::DrawList list = ui::CollectScene(*s.app);
      s.renderer->Draw(list);
      double took = ThreadMs() - t0;
      bool made = false;
      for (const auto& q : list.quads)
        if (q.image) made |= seen.insert(q.imageId).second;
      // The first frame of a walk still shows the turn's start; the rest show only the walk.
      bool walking = s.Walking();
      if (walking && walkedBefore) {
        samples.push_back(took);
        newPictures += made;
        cacheGrew += s.renderer->CachedTextureCount() > cached;
        madeCopy += s.renderer->TexturesMade() > madeBefore;
        quads = list.quads.size();
      }
      walkedBefore = walking;
      peakBytes = std::max(peakBytes, s.renderer->CachedTextureBytes());
    }
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p90_ms"] = samples[samples.size() * 90 / 100];
  state.counters["p99_ms"] = samples[samples.size() * 99 / 100];
  state.counters["max_ms"] = samples.back();
  state.counters["frames_new_picture"] = newPictures;
  state.counters["frames_cache_grew"] = cacheGrew;
  state.counters["frames_made_copy"] = madeCopy;
  state.counters["cache_peak_mb"] = static_cast<double>(peakBytes) / (1 << 20);
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_MatchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
