// Speed of drawing the board world with the software renderer at 1920 × 1080: the view close on a
// walking token while the clouds drift (the match screen's busiest board frame), and the still
// whole-board view. Each iteration is one frame: the App's step, the scene walk and the drawing.
// Besides the times it counts the frames that made a picture or a scaled copy and the frames that
// grew the renderer's cache, and the most memory the cache held.
//   scripts/bench --benchmark_filter=Board
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "HeadlessScreen.h"
#include "match/GameManager.h"
#include "match/PlayerMover.h"
#include "match/PlayerScript.h"
#include "platform/App.h"
#include "platform/Renderer.h"
#include "platform/Settings.h"
#include "platform/ui/DrawList.h"

namespace {

using namespace coinpath;

struct BoardScene : bench::HeadlessScreen {
  explicit BoardScene(const char* view)
      : HeadlessScreen(std::string("coinpath-bench-board-") + view, {std::string("preview.view=") + view}) {
    App::Scope scope(*app);
    app->LoadScene("BoardPreview");
    app->RunFor(2.5);
    // A slow walk, so every measured frame has the token moving and the view following it.
    if (auto* gm = GameManager::instance(); gm && gm->CurrentPlayerScript() && gm->CurrentPlayerScript()->Mover())
      gm->CurrentPlayerScript()->Mover()->moveSpeed = 0.2f;
    app->RunFor(0.5);
  }
};

void RunFrames(benchmark::State& state, BoardScene& scene) {
  if (!scene.renderer) {
    state.SkipWithError("no offscreen video");
    return;
  }
  App::Scope scope(*scene.app);
  std::vector<double> ms;
  int made = 0, grew = 0;
  size_t peakBytes = 0;
  for (auto _ : state) {
    size_t cached = scene.renderer->CachedTextureCount();
    int64_t madeBefore = scene.renderer->TexturesMade();
    auto start = std::chrono::steady_clock::now();
    scene.app->Step();
    ui::DrawList list = ui::CollectScene(*scene.app);
    scene.renderer->Draw(list);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    made += scene.renderer->TexturesMade() > madeBefore;
    grew += scene.renderer->CachedTextureCount() > cached;
    peakBytes = std::max(peakBytes, scene.renderer->CachedTextureBytes());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 90 / 100];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["max_ms"] = ms.back();
  state.counters["frames_made_copy"] = made;
  state.counters["frames_cache_grew"] = grew;
  state.counters["cache_peak_mb"] = static_cast<double>(peakBytes) / (1 << 20);
}

void BM_BoardWalkFrame(benchmark::State& state) {
  static BoardScene scene("walk");
  RunFrames(state, scene);
}
BENCHMARK(BM_BoardWalkFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_BoardRestFrame(benchmark::State& state) {
  static BoardScene scene("rest");
  RunFrames(state, scene);
}
BENCHMARK(BM_BoardRestFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
