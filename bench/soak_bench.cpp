// A soak ride: ten minutes of game time, headless, a two-way free ride with the autopilot at
// the buttons and the shield on, so the ride runs its whole length whatever it meets.
// Reports game seconds per wall second, the median and 99th-percentile cost of one frame
// (physics included), that cost per live body, the process's peak resident memory, and the
// ride's own tallies.
// The soak's workload follows how the autopilot rides (traffic comes only above speed 30), so
// BM_FixedTraffic holds the live vehicle count at 25, 50, 100 and 200 instead: the spawner is
// pushed to its densest rate (Moretraffic) and topped up by one vehicle a frame while short;
// the spawner queues each new one along its lane where there is room, as it places any vehicle,
// so the table measures traffic of that density as a rider meets it. It shows how the frame
// cost grows with the traffic.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchRide.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Gamecontrol.h"
#include "ride/RideStats.h"
#include "world/AIvehilcecontrol.h"

namespace {

using WallClock = std::chrono::steady_clock;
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

// Traffic bodies riding now, plus the bike.
int liveBodies() {
  int live = 1;
  if (AIvehilcecontrol* spawner = AIvehilcecontrol::Obj.get())
    for (const auto& body : spawner->Allvehiclesrigidbodies)
      if (body && body->gameObject().activeInHierarchy()) ++live;
  return live;
}

double timedTick(engine::World& world) {
  const auto start = WallClock::now();
  world.tick(kFrame);
  return std::chrono::duration<double, std::micro>(WallClock::now() - start).count();
}

void BM_SoakRide(benchmark::State& state) {
  std::vector<double> frameMicros(kFrames);
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  double bodyFrames = 0.0;
  for (auto _ : state) {
    auto world = bench::startRide("twoway", true);
    world->setDrawn(false);  // as the headless game rides: nothing looks
    for (int i = 0; i < kFrames; ++i) {
      frameMicros[static_cast<std::size_t>(i)] = timedTick(*world);
      state.PauseTiming();
      bodyFrames += liveBodies();
      state.ResumeTiming();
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
  state.counters["frame_mean_us"] = wallSeconds * 1e6 / kFrames;
  state.counters["mean_live_bodies"] = bodyFrames / kFrames;
  state.counters["us_per_frame_per_body"] = wallSeconds * 1e6 / bodyFrames;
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

void BM_FixedTraffic(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  constexpr int kWarmFrames = 20 * 60;
  constexpr int kMeasuredFrames = 60 * 60;
  std::vector<double> frameMicros(kMeasuredFrames);
  double bodyFrames = 0.0;
  for (auto _ : state) {
    auto world = bench::startRide("twoway", true);
    world->setDrawn(false);
    bool pushed = false;
    for (int i = 0; i < kWarmFrames + kMeasuredFrames; ++i) {
      state.PauseTiming();
      AIvehilcecontrol* spawner = AIvehilcecontrol::Obj.get();
      if (spawner && !Gamecontrol::Intronow) {
        if (!pushed)
          for (int k = 0; k < 8; ++k) spawner->Moretraffic();  // to the floor of period and gap
        pushed = true;
        if (liveBodies() - 1 < vehicles) spawner->CreatePlayernow();
      }
      state.ResumeTiming();
      const double us = timedTick(*world);
      if (i < kWarmFrames) continue;
      frameMicros[static_cast<std::size_t>(i - kWarmFrames)] = us;
      state.PauseTiming();
      bodyFrames += liveBodies();
      state.ResumeTiming();
    }
    state.PauseTiming();
    world.reset();
    Gamecontrol::Shieldedride = false;
    state.ResumeTiming();
  }
  double total = 0.0;
  for (const double us : frameMicros) total += us;
  state.counters["vehicles"] = vehicles;
  state.counters["mean_live_bodies"] = bodyFrames / kMeasuredFrames;
  state.counters["frame_mean_us"] = total / kMeasuredFrames;
  state.counters["us_per_frame_per_body"] = total / bodyFrames;
  state.counters["frame_p99_us"] = percentile(frameMicros, 0.99);
}
BENCHMARK(BM_FixedTraffic)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
