// Frames per second of the renderer offscreen at 1280x720 (Mesa llvmpipe on the CI machines):
// a road, 200 objects and 20 materials, every material bent; then the game's two-way ride
// under the autopilot at each quality preset. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchFrames.h"
#include "BenchRide.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LANESPLIT_HAVE_CALLGRIND 1
#else
#define LANESPLIT_HAVE_CALLGRIND 0
#endif

namespace {

using namespace engine;

// `distinctMeshes` of the 200 objects have their own mesh; the rest share those.
void buildScene(World& world, Renderer& renderer, int distinctMeshes) {
  renderer.settings().fog.end = 400;
  GameObject& cam = world.createObject("Camera");
  cam.transform().setPosition({0, 3, -9});
  cam.transform().setEulerAngles({7, 0, 0});
  cam.addComponent<Camera>().fieldOfView = 40;
  world.createObject("Sun").addComponent<Light>(Light::Type::Directional).transform().setEulerAngles({40, -30, 0});
  for (int i = 0; i < 4; ++i) {
    GameObject& l = world.createObject("Lamp");
    l.transform().setPosition({i % 2 ? 4.0f : -4.0f, 2.0f, 15.0f + 20.0f * static_cast<float>(i)});
    l.addComponent<Light>(Light::Type::Point).range = 12;
  }
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    materials.push_back(std::make_shared<Material>("M" + std::to_string(i), Vec4(t, 1.0f - t, 0.5f, 1.0f)));
    materials.back()->setVector("_QOffset", {2, 0.5f, 0, 0});
  }
  std::vector<std::shared_ptr<Mesh>> meshes;
  for (int i = 0; i < distinctMeshes; ++i) {
    switch (i % 3) {
      case 0: meshes.push_back(Primitives::box({1.8f, 1.0f + 0.01f * static_cast<float>(i), 4.2f})); break;
      case 1: meshes.push_back(Primitives::sphere(0.8f + 0.002f * static_cast<float>(i), 12, 24)); break;
      default: meshes.push_back(Primitives::cylinder(0.5f, 1.5f + 0.01f * static_cast<float>(i))); break;
    }
  }
  Extrusion road;
  road.profile = {{-6, 0}, {6, 0}};
  road.length = 2000;
  road.segments = 200;
  world.createObject("Road").addComponent<MeshRenderer>(Primitives::extrude(road), materials[0]);
  for (int i = 0; i < 200; ++i) {
    GameObject& o = world.createObject("Thing");
    const float lane = -4.5f + 3.0f * static_cast<float>(i % 4);
    o.transform().setPosition({lane, 0.6f, 10.0f + 2.5f * static_cast<float>(i)});
    o.addComponent<MeshRenderer>(meshes[static_cast<std::size_t>(i % distinctMeshes)],
                                 materials[static_cast<std::size_t>(i % 20)]);
  }
}

// 0 low, 1 full, 2 full without the sun's shadows, 3 low with them (what the shadows cost with
// and without multisampling).
RenderQuality preset(std::int64_t n) {
  RenderQuality quality = n == 0 || n == 3 ? RenderQuality::low() : RenderQuality::full();
  quality.shadows = n == 1 || n == 3;
  return quality;
}

// A window with the quality's multisampling; nullptr (the benchmark skipped) without GL.
std::unique_ptr<Window> openWindow(benchmark::State& state, const RenderQuality& quality) {
  Window::Settings settings;
  settings.vsync = false;
  settings.msaaSamples = quality.msaaSamples;
  // LANESPLIT_BENCH_SIZE=WxH: a smaller window leaves mostly the serial part of a frame (the
  // vertex stage, set-up and the game's own work), e.g. for counting it under callgrind.
  if (const char* size = std::getenv("LANESPLIT_BENCH_SIZE")) {
    int w = 0, h = 0;
    if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      settings.width = w;
      settings.height = h;
    }
  }
  std::string error;
  auto window = Window::open(settings, error);
  if (!window) state.SkipWithError(("no GL context: " + error).c_str());
  return window;
}

// Arguments: distinct meshes; the quality (preset()).
void renderFrames(benchmark::State& state) {
  const RenderQuality quality = preset(state.range(1));
  auto window = openWindow(state, quality);
  if (!window) return;
  World world;
  Renderer& renderer = world.addSubsystem<Renderer>();
  renderer.setQuality(quality);
  buildScene(world, renderer, static_cast<int>(state.range(0)));
  bench::drawFrames(state, world, *window);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["drawn"] = renderer.stats().renderersDrawn;
  state.counters["culled"] = renderer.stats().renderersCulled;
  state.counters["shadow_casters"] = renderer.stats().shadowCasters;
  state.counters["shadow_draws"] = renderer.stats().shadowDraws;
}

// Under callgrind (valgrind --tool=callgrind), the measured frames alone are counted: the
// shader builds and uploads of the first frames would swamp them.
void countOnlyFromHere() {
#if LANESPLIT_HAVE_CALLGRIND
  CALLGRIND_ZERO_STATS;
#endif
}
void countedUpToHere([[maybe_unused]] const std::string& what) {
#if LANESPLIT_HAVE_CALLGRIND
  CALLGRIND_DUMP_STATS_AT(what.c_str());
#endif
}

// A ride as the window draws it (HUD included), the autopilot riding shielded, after the
// countdown; range(0) the quality (preset(): 0 low, 1 full, 2 full without shadows, 3 low
// with shadows). With $LANESPLIT_BENCH_SHOT_DIR set, the last frame is saved there as
// <ride>-<quality>.png.
void rideFrames(benchmark::State& state, std::string_view ride) {
  const RenderQuality quality = preset(state.range(0));
  auto world = bench::startRide(ride, true);
  world->subsystem<Renderer>()->setQuality(quality);
  // The countdown and the bike up to speed, undrawn (no window yet); then a few drawn frames
  // for the uploads and the shader builds.
  for (int i = 0; i < 5 * 60; ++i) world->tick(1.0 / 60.0);
  auto window = openWindow(state, quality);
  if (!window) return;
  for (int i = 0; i < 30; ++i) {
    world->tick(1.0 / 60.0);
    window->present();
  }
  const double cpuBefore = bench::processCpuSeconds();
  countOnlyFromHere();
  for (auto _ : state) {
    world->tick(1.0 / 60.0);
    window->present();
  }
  countedUpToHere(std::string(ride));
  const double cpu = bench::processCpuSeconds() - cpuBefore;
  // The last frame, for comparing two builds' pictures of the very same moment.
  if (const char* dir = std::getenv("LANESPLIT_BENCH_SHOT_DIR"))
    window->saveScreenshot(std::string(dir) + "/" + std::string(ride) + "-" + std::to_string(state.range(0)) + ".png");
  Gamecontrol::Shieldedride = false;
  // Every thread's CPU (the software renderer's included) per frame: steadier than the wall
  // clock on a shared machine.
  state.counters["cpu_ms"] = 1000.0 * cpu / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["msaa"] = window->msaaSamples();
  const Renderer::Stats& stats = world->subsystem<Renderer>()->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["shadow_draws"] = stats.shadowDraws;
  // The serial side of a software renderer: what its vertex stage and triangle set-up are fed.
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["vertices"] = static_cast<double>(stats.vertices);
  state.counters["drawn"] = stats.renderersDrawn;
  state.counters["sky_share"] = stats.skyShare;
}

void twoWayRide(benchmark::State& state) { rideFrames(state, "twoway"); }
// By night: the traffic's and the bike's lamps light the road.
void nightRide(benchmark::State& state) { rideFrames(state, "night"); }

}  // namespace

// 200 meshes, 20 materials; then 10 meshes shared by the 200 objects (instanced batches); each
// on the low preset, the full one, and the full one without shadows (what the shadows cost).
BENCHMARK(renderFrames)
    ->ArgsProduct({{200, 10}, {0, 1, 2, 3}})
    ->ArgNames({"meshes", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(twoWayRide)->ArgName("full")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(bench::iterations(600))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nightRide)->ArgName("full")->Arg(0)->Arg(1)->Iterations(bench::iterations(600))->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
