/*
 * Runs the configuration objects against a small local HTTP host, so tests can choose what the
 * reader downloads and see what it passes on. The constructor sets up recording hooks, routes and
 * host before it loads the scene, because the host's address goes into the manager as the scene is
 * built. A test then calls settle() and reads the manager, the log and the recorded calls.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/ServiceHooks.h"
#include "monetisation/XMLReader.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "support/LoopbackHost.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace reader_test {

// What a test host serves: the two configuration files (404 when empty) and pictures by path.
struct Served {
  std::string common;
  std::string menuAd;
  std::map<std::string, std::string> files;
};

// The first scene's configuration objects alone (no pages, no menu) reading from a loopback
// host; records what reached the services beside them.
class ReaderWorld {
 public:
  static constexpr const char* kApp = "com.lanesplit.game";

  explicit ReaderWorld(const Served& served, AdManager::GameCategory category = AdManager::GameCategory::Racing) {
    // The hooks are global and capture this object, so they are set before the scene loads,
    // cleared again in the destructor, and the class cannot be copied.
    ServiceHooks::clear();
    ServiceHooks::initOneSignalLocally = [this] { ++pushStarts; };
    ServiceHooks::setOneSignalIds = [this](const std::string& a, const std::string& p) { ids.emplace_back(a, p); };
    ServiceHooks::createMGList = [this](int count) { mgLists.push_back(count); };
    const std::string menuAdPath = "/" + AdManager::menuAdFile(category);
    serve("/ads2018/allcomman.xml", served.common);
    serve(menuAdPath, served.menuAd);
    for (const auto& [path, body] : served.files) serve(path, body);
    host.start();
    world.registerScene("first", 0, [this, category](engine::World& w) {
      engine::GameObject& o = w.createObject("AdManager");
      auto& ad = o.addComponent<AdManager>();
      ad.Game_Category = category;
      ad.ConfigHost = host.url();
      ad.ApplicationId = kApp;
      o.addComponent<CallbacksController>();
      o.addComponent<XMLReader>();
    });
    // The current limits are read, changed and written back, so the other limits keep their
    // values.
    auto limits = engine::WebClient::of(world).limits();
    limits.connectSeconds = 3.0;
    limits.totalSeconds = 6.0;
    limits.stallSeconds = 2;
    engine::WebClient::of(world).setLimits(limits);
    world.loadSceneNow("first");
  }
  ~ReaderWorld() { ServiceHooks::clear(); }
  ReaderWorld(const ReaderWorld&) = delete;
  ReaderWorld& operator=(const ReaderWorld&) = delete;

  // Frames, at about the pace of real ones, until every request has been answered.
  void settle() {
    auto& web = engine::WebClient::of(world);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int quiet = 0;
    // Five quiet frames in a row are needed, because an answer may start another request: pending
    // counts of 0, 0, 1 take quiet to 1, 2 and back to 0. The six seconds of real time end the
    // loop if a request hangs.
    while (quiet < 5 && std::chrono::steady_clock::now() < end) {
      world.tick(testing_support::TestWorld::kFrame);
      quiet = web.pending() == 0 ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  AdManager& ad() const { return *AdManager::instance; }

  engine::LogCapture log;
  testing_support::LoopbackHost host;
  testing_support::TestWorld world;
  int pushStarts = 0;
  std::vector<std::pair<std::string, std::string>> ids;
  std::vector<int> mgLists;

 private:
  void serve(const std::string& path, const std::string& body) {
    // An empty body registers no route, which is what makes the host answer 404. The handler below
    // copies the body, so it does not depend on the Served object living on.
    if (body.empty()) return;
    host.get(path, [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/xml"); });
  }
};

// The promotion picture of the embedded host, as bytes.
inline std::string promoPicture(const char* name = "night_rider.png") {
  return testing_support::readBinary(engine::dataPath(std::string("confighost/ads2018/promo/") + name));
}

}  // namespace reader_test
