#pragma once

// The drawing loop the render benchmarks share: the scene uploaded by one first frame, then
// one drawn and presented frame per iteration, its rate reported as "fps".
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace bench {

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
