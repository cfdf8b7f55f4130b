// A ten-minute headless ride at full throttle: bike, camera, road loop, curve and themes.
// Reports game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include "BenchRide.h"

namespace {

void BM_HeadlessRide(benchmark::State& state) {
  constexpr int kFrames = 10 * 60 * 60;
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench::startRide("free", false);
    world->tick(1.0 / 60.0);
    world->tick(1.0 / 60.0);
    Gamecontrol::Accel = true;
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) world->tick(1.0 / 60.0);
    gameSeconds += kFrames / 60.0;
    state.PauseTiming();
    Gamecontrol::Accel = false;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRide)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
