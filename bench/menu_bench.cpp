// The menu's start-up and frame cost. launchToMenu: from nothing to a main menu that takes
// input, the way a returning player's program starts (window, engine, first scene reading the
// embedded configuration host and its menu-ad picture, menu scene, its first frames drawn),
// offscreen with Mesa llvmpipe; goal 300 ms. The frame benchmarks give the CPU
// of one menu frame headless (game code and UI) and drawn offscreen (with the 3D showroom for
// the garage). Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "menus/Menupage.h"
#include "menus/Upgradepage.h"
#include "monetisation/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void quietEnvironment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::instance().setEchoToStderr(false);
}

// A world as the program makes it, without a window.
std::unique_ptr<engine::World> programWorld(bool headless) {
  auto world = std::make_unique<engine::World>();
  world->setPrefs(engine::Prefs::inMemory());
  world->prefs().setInt("EnableFullScreen", 1);  // not the first launch: no display switch
  world->prefs().setString("IsGotWelcomeGift", "true");  // nor the welcome gift
  app::installEngine(*world, headless);
  content::registerAll(*world);
  return world;
}

// The program's world with its offscreen window taking the UI's input; no window (and the
// benchmark skipped with the reason) when none opens.
struct WindowedProgram {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;

  explicit WindowedProgram(benchmark::State& state) {
    std::string error;
    window = engine::Window::open(engine::Window::Settings{}, error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    world = programWorld(false);
    window->setUiInput(&engine::UiSystem::of(*world).input());
  }
  explicit operator bool() const { return window != nullptr; }

  // One frame as the window runner makes it.
  void frame() {
    window->pumpEvents(world->input());
    world->tick(kFrame);
    window->present();
  }
};

void launchToMenu(benchmark::State& state) {
  quietEnvironment();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WindowedProgram program(state);
    if (!program) return;
    engine::World& world = *program.world;
    world.loadSceneNow(content::kFirstScene);
    int frames = 0;
    // Interactive: the menu scene is up, its main page has started and a frame has been drawn.
    while (!(world.scene().name == "Menu" && Menupage::Isstarted && frames > 0) && frames < 600) {
      program.frame();
      if (world.scene().name == "Menu") ++frames;
    }
    program.frame();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!AdManager::instance || !AdManager::instance->menuAdImg) {
      state.SkipWithError("the menu opened without the embedded host's menu-ad picture");
      return;
    }
    state.SetIterationTime(took);
    program.world.reset();
    program.window.reset();
    Menupage::Isstarted = false;
  }
}
BENCHMARK(launchToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void openPage(engine::World& world, bool garage) {
  world.loadSceneNow("Menu");
  for (int i = 0; i < 3; ++i) world.tick(kFrame);
  if (garage && Menupage::Obj) Menupage::Obj->ShowUpgradenow();
  for (int i = 0; i < 90; ++i) world.tick(kFrame);
}

void menuFrameHeadless(benchmark::State& state) {
  quietEnvironment();
  auto world = programWorld(true);
  openPage(*world, state.range(0) != 0);
  for (auto _ : state) world->tick(kFrame);
  Menupage::Isstarted = false;
}
BENCHMARK(menuFrameHeadless)->Arg(0)->Arg(1)->ArgNames({"garage"})->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

void menuFrameDrawn(benchmark::State& state) {
  quietEnvironment();
  WindowedProgram program(state);
  if (!program) return;
  openPage(*program.world, state.range(0) != 0);
  for (auto _ : state) program.frame();
  program.world.reset();
  Menupage::Isstarted = false;
}
BENCHMARK(menuFrameDrawn)->Arg(0)->Arg(1)->ArgNames({"garage"})->Unit(benchmark::kMillisecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
