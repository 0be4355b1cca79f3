// Complete simulated Training matches per second on one core: coinpath-sim's matches (the match
// screen headless, frames of 0.25 s of game time, fixed steps of 0.02 s), each in a fresh App with
// its own data folder, from the screen's creation to its finish window.
//   scripts/bench --benchmark_filter=SimMatch      (goal: at least 100 matches a second)
#include <benchmark/benchmark.h>

#include <time.h>

#include "sim/MatchSimulator.h"
#include "sim/SimReport.h"

namespace {

using namespace coinpath;

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_SimMatch(benchmark::State& state) {
  sim::RunOptions run;
  run.seed = 1000;
  int index = 0, unfinished = 0;
  double cpu = 0, gameSeconds = 0, turns = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    sim::MatchResult m = sim::PlayMatch(sim::SetupOf(run, index++));
    cpu += ThreadSeconds() - start;
    unfinished += !m.Clean();
    gameSeconds += m.gameSeconds;
    turns += m.turns;
  }
  state.counters["matches_per_cpu_second"] = index / cpu;
  state.counters["game_minutes_per_match"] = gameSeconds / 60 / index;
  state.counters["turns_per_match"] = turns / index;
  state.counters["unfinished"] = unfinished;
}
BENCHMARK(BM_SimMatch)->Unit(benchmark::kMillisecond)->Iterations(45);

}  // namespace
