// Frames per second of the renderer offscreen at 1280x720 drawing the real traffic: every
// vehicle of the catalogue once, close ahead on a road in five lanes, as a busy two-way ride
// shows them (Mesa llvmpipe on the CI machines). Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFrames.h"
#include "content/Look.h"
#include "content/Vehicles.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using namespace engine;

void buildScene(World& world, Renderer& renderer) {
  renderer.settings().fog.end = 400;
  GameObject& cam = world.createObject("Camera");
  cam.transform().setPosition({0, 3, -9});
  cam.transform().setEulerAngles({7, 0, 0});
  cam.addComponent<Camera>().fieldOfView = 50;
  world.createObject("Sun").addComponent<Light>(Light::Type::Directional).transform().setEulerAngles({40, -30, 0});
  Extrusion road;
  road.profile = {{-9, 0}, {9, 0}};
  road.length = 600;
  road.segments = 60;
  world.createObject("Road").addComponent<MeshRenderer>(Primitives::extrude(road),
                                                        content::Look::material("Bench/Road", Vec4(0.3f, 0.3f, 0.32f, 1.0f)));
  content::registerVehicles(world);
  for (int n = 1; n <= content::kVehicleCount; ++n) {
    const float lane = -7.0f + 3.5f * static_cast<float>((n - 1) % 5);
    world.instantiate("Prefabs/Vehicle" + std::to_string(n), {lane, 0.0f, 8.0f + 14.0f * static_cast<float>((n - 1) / 5)});
  }
}

void renderTraffic(benchmark::State& state) {
  Window::Settings settings;
  settings.vsync = false;
  std::string error;
  auto window = Window::open(settings, error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  World world;
  Renderer& renderer = world.addSubsystem<Renderer>();
  buildScene(world, renderer);
  bench::drawFrames(state, world, *window);
  state.counters["batches"] = renderer.stats().batches;
  state.counters["drawn"] = renderer.stats().renderersDrawn;
}

}  // namespace

BENCHMARK(renderTraffic)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
