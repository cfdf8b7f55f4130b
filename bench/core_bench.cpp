// Per-frame cost of the engine core: 2,000 objects each with a per-frame component and 5,000
// pending delayed calls of which none are due. Also counts heap allocations per frame, there
// and in the steady frame of a headless two-way ride with the autopilot (shielded, past its
// first minute, when every pool has been filled).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "BenchRide.h"
#include "platform/core/World.h"

namespace {

std::atomic<long long> gAllocations{0};

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void Later() {}
  const engine::Operations& operations() const override {
    static const engine::Operations ops{engine::op("Later", &Spinner::Later)};
    return ops;
  }

 protected:
  void onFrame() override { angle += world().clock().deltaTime() * 50.0f; }
};

void BM_CoreFrame(benchmark::State& state) {
  engine::World world;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 2000; ++i)
    spinners.push_back(&world.createObject("o" + std::to_string(i)).addComponent<Spinner>());
  for (int i = 0; i < 5000; ++i) spinners[i % 2000]->invoke("Later", 1e6f + i);
  for (int i = 0; i < 10; ++i) world.tick(1.0 / 60.0);  // warm: starts done, vectors sized

  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.tick(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
  state.counters["pending_calls"] = static_cast<double>(world.scheduler().pendingCount());
  benchmark::DoNotOptimize(spinners[0]->angle);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

void BM_RideFrame(benchmark::State& state) {
  auto world = bench::startRide("twoway", true);
  for (int i = 0; i < 90 * 60; ++i) world->tick(1.0 / 60.0);

  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world->tick(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
  world.reset();
  Gamecontrol::Shieldedride = false;
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

// Counting replacement of the global allocator (free() on operator new's memory is ours to pair).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
