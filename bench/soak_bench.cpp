// A soak ride: ten minutes of game time, headless, a two-way free ride with the autopilot at
// the buttons and the shield on, so the ride runs its whole length whatever it meets.
// Reports game seconds per wall second, the median and 99th-percentile cost of one frame
// (physics included), the process's peak resident memory, and the ride's own tallies.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 10 * 60 * 60;

double percentile(std::vector<double>& values, double p) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

void BM_SoakRide(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMicros(kFrames);
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    Gamecontrol::Intronow = true;
    Gamecontrol::Gamestopnow = false;
    Gamecontrol::Shieldedride = true;
    auto world = std::make_unique<engine::World>();
    world->random().setSeed(3);
    app::installEngine(*world, true);
    content::registerAll(*world);
    content::startRide(*world, "twoway");
    world->createObject("Autopilot").addComponent<app::Autopilot>();
    for (int i = 0; i < kFrames; ++i) {
      const auto start = Clock::now();
      world->tick(kFrame);
      frameMicros[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    gameSeconds += world->clock().time();
    for (const double us : frameMicros) wallSeconds += us * 1e-6;
    state.PauseTiming();
    state.counters["distance"] = Gamecontrol::Travelleddistance;
    world.reset();
    Gamecontrol::Shieldedride = false;
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["frame_median_us"] = percentile(frameMicros, 0.5);
  state.counters["frame_p99_us"] = percentile(frameMicros, 0.99);
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
  state.counters["crashes"] = RideStats::crashes;
  state.counters["overtakes"] = RideStats::overtakes;
  state.counters["boosts"] = RideStats::boosts;
  state.counters["vehicles_instantiated"] = RideStats::vehiclesInstantiated;
  state.counters["peak_active_bodies"] = RideStats::peakActiveBodies;
}
BENCHMARK(BM_SoakRide)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
