#pragma once

// The drawing loop the render benchmarks share: the scene uploaded by one first frame, then
// one drawn and presented frame per iteration, its rate reported as "fps".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace bench {

// User and system time of the whole process so far, every thread included.
inline double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A fixed frame count, or LANESPLIT_BENCH_FRAMES when set (shorter runs for comparing changes).
inline int iterations(int frames) {
  const char* set = std::getenv("LANESPLIT_BENCH_FRAMES");
  const int n = set ? std::atoi(set) : 0;
  return n > 0 ? n : frames;
}

inline void drawFrames(benchmark::State& state, engine::World& world, engine::Window& window) {
  world.tick(1.0 / 60.0);  // uploads everything once
  window.present();
  for (auto _ : state) {
    world.tick(1.0 / 60.0);  // the renderer draws in the frame end
    window.present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
