#pragma once

// The ride the benchmarks start: a fresh headless world with every template, seed 3, the
// ride `name` loaded; with `autopilot` the autopilot rides it, shielded, so it runs its whole
// length whatever it meets (the caller clears Gamecontrol::Shieldedride afterwards).
#include <memory>
#include <string_view>

#include "app/Autopilot.h"
#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/RideStart.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"

namespace bench {

inline std::unique_ptr<engine::World> startRide(std::string_view name, bool autopilot) {
  Gamecontrol::Intronow = true;
  Gamecontrol::Gamestopnow = false;
  Gamecontrol::Shieldedride = autopilot;
  auto world = std::make_unique<engine::World>();
  world->random().setSeed(3);
  app::installEngine(*world, true);
  content::registerAll(*world);
  content::startRide(*world, name);
  if (autopilot) world->createObject("Autopilot").addComponent<app::Autopilot>();
  return world;
}

}  // namespace bench
