#pragma once

#include <string>

#include "app/EngineSetup.h"
#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/ServiceHooks.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/host/Notice.h"
#include "platform/net/WebClient.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"

namespace ad_test {

// Networks that answer fast: loads in 0.1 s, one-second ads.
inline engine::ads::AdSettings quickNetworks(const std::string& items = {}) {
  engine::ads::AdSettings s;
  std::string error;
  s.apply("all.latency=0.1,all.interstitial=1,all.rewarded=1", error);
  if (!items.empty()) s.apply(items, error);
  return s;
}

// A headless world with the three networks and the run's ad objects (scheduler, coin rewards,
// facade), as the first scene makes them, on a local configuration host.
struct AdWorld {
  explicit AdWorld(const std::string& networks = {}) {
    engine::Log::instance().setEchoToStderr(false);
    world.setPrefs(engine::Prefs::inMemory());
    app::installEngine(world, true);
    ads = &world.addSubsystem<engine::ads::AdService>(world, quickNetworks(networks), 7);
    engine::GameObject& o = world.createObject("AdManager");
    o.setSurvivesSceneLoads(true);
    manager = &o.addComponent<AdManager>();
    manager->ConfigHost = "file:///";
    callbacks = &o.addComponent<CallbacksController>();
    facade = &o.addComponent<AdController>();
    world.frames(2);
  }
  ~AdWorld() {
    ServiceHooks::clear();
    engine::Log::instance().setEchoToStderr(true);
  }
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  void offline() { engine::WebClient::of(world).setOffline(true); }
  // Lets due loads finish and events arrive.
  void settle(double s = 0.3) { world.seconds(s); }
  // The network whose ad is on screen ("" for none).
  std::string onScreen() const {
    const engine::ads::AdNetwork* n = ads->showingNetwork();
    return n ? std::string(n->name()) : std::string();
  }
  int wallet() { return world.prefs().getInt("CarsTotalcash", 0); }

  engine::LogCapture log;
  testing_support::TestWorld world;
  engine::ads::AdService* ads = nullptr;
  AdManager* manager = nullptr;
  CallbacksController* callbacks = nullptr;
  AdController* facade = nullptr;
};

}  // namespace ad_test
