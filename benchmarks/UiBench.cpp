// Speed of the text engine and of drawing a full frame with the software renderer.
//   scripts/bench           (goals: layout < 0.5 ms uncached, < 20 µs cached, frame < 4 ms median)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "HeadlessScreen.h"
#include "platform/App.h"
#include "platform/Renderer.h"
#include "platform/Templates.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/DrawList.h"

namespace {

using namespace coinpath;

// 200 characters of Arabic with English words, digits, a colour and an inline sprite.
const char* kParagraph =
    "في محفظتك <color=#4C915A>250</color> <sprite=1> وفي مدّخراتك 120، فاشترِ ما تحتاجه أولًا ثم ما "
    "تريده. Sara saved 40 coins for Toys، وأحمد تبرّع بـ 15 للجمعية. خطّط لخمسة أشياء قبل أن تبدأ الجولة "
    "الأولى! Plan well، وادّخر 10 كل جولة.";

text::TextStyle Style() {
  text::TextStyle s;
  s.fontSize = 36;
  s.maxWidth = 900;
  s.align = text::HAlign::Right;
  return s;
}

void BM_LayoutUncached(benchmark::State& state) {
  auto& engine = text::TextEngine::Get();
  for (auto _ : state) benchmark::DoNotOptimize(engine.LayoutUncached(kParagraph, Style()));
  state.counters["chars"] = static_cast<double>(engine.LayoutUncached(kParagraph, Style()).chars.size());
}
BENCHMARK(BM_LayoutUncached)->Unit(benchmark::kMicrosecond);

void BM_LayoutCached(benchmark::State& state) {
  auto& engine = text::TextEngine::Get();
  engine.Layout(kParagraph, Style());
  for (auto _ : state) benchmark::DoNotOptimize(engine.Layout(kParagraph, Style()));
}
BENCHMARK(BM_LayoutCached)->Unit(benchmark::kMicrosecond);

// The gallery at 1920 × 1080, software renderer, offscreen.
struct Gallery : bench::HeadlessScreen {
  Gallery() : HeadlessScreen("coinpath-bench") {
    App::Scope scope(*app);
    app->LoadScene("Gallery");
    app->RunFor(1.5);
  }
};

void BM_GalleryFrame(benchmark::State& state) {
  static Gallery g;
  if (!g.renderer) {
    state.SkipWithError("no offscreen video");
    return;
  }
  App::Scope scope(*g.app);
  for (auto _ : state) {
    ui::DrawList list = ui::CollectScene(*g.app);
    g.renderer->Draw(list);
  }
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
