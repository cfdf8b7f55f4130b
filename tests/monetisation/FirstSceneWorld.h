#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "content/FirstSceneSettings.h"
#include "menus/Menupage.h"
#include "monetisation/AdManager.h"
#include "monetisation/ServiceHooks.h"
#include "monetisation/WelcomeGiftPage.h"
#include "monetisation/XMLReader.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace first_scene_test {

// Puts the command line's host back when a test ends, whatever it set.
struct HostOverride {
  explicit HostOverride(std::optional<std::string> host) { content::FirstSceneSettings::hostOverride = std::move(host); }
  ~HostOverride() {
    content::FirstSceneSettings::hostOverride.reset();
    ServiceHooks::clear();
  }
  HostOverride(const HostOverride&) = delete;
  HostOverride& operator=(const HostOverride&) = delete;
};

// One launch of the real program, headless, started in the first scene, with its store in
// `dataDir` (so a second launch on the same folder is a returning player's).
class Launch {
 public:
  explicit Launch(const std::filesystem::path& dataDir, std::optional<std::string> host = std::nullopt,
                  bool offline = false)
      : host_(std::move(host)) {
    Menupage::Isstarted = false;
    world.setPrefs(engine::Prefs::open(dataDir));
    app::installEngine(world, true);
    engine::WebClient::of(world).setOffline(offline);
    content::registerAll(world);
  }
  void start() { ASSERT_TRUE(world.loadSceneNow(content::kFirstScene)); }

  engine::Button* find(const std::string& operation) {
    engine::Button* found = nullptr;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!found && b.isBoundTo(operation, std::nullopt)) found = &b;
    });
    return found;
  }
  bool inMenu() const { return world.scene().name == "Menu"; }
  // Frames until the menu is up or `seconds` of game time have passed; the game time it took.
  double untilMenu(double seconds) {
    const double start = world.clock().time();
    while (!inMenu() && world.clock().time() - start < seconds) world.tick(testing_support::TestWorld::kFrame);
    return world.clock().time() - start;
  }
  static bool giftShowing() { return WelcomeGiftPage::instance && WelcomeGiftPage::instance->showing(); }

  engine::LogCapture log;
  HostOverride host_;
  testing_support::TestWorld world;
};

}  // namespace first_scene_test
