#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/Missions.h"
#include "content/RideHud.h"
#include "menus/PopupManager.h"
#include "menus/Upgradepage.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RideFixture.h"

namespace testing_support {

// A ride with the game's own HUD and pages over RideFixture's road and bike: "Ride" is the
// ride scene, "Menu" an empty stand-in the results page leads to, and the race checkpoints
// are plain markers. Frames last one physics step (0.02 s).
struct FlowRide : RideFixture {
  explicit FlowRide(std::unique_ptr<engine::Prefs> store = nullptr) {
    resetFlow();
    if (store) world.setPrefs(std::move(store));
    world.registerScene("Ride", 3, [](engine::World& w) {
      engine::GameObject& ground = w.createObject("Road");
      ground.setTag("Base");
      ground.addComponent<engine::Collider>().setBox({20.0f, 1.0f, 200000.0f}, {0.0f, -0.5f, 0.0f});
      auto& ui = w.createObject("HUD").addComponent<UIcontrol>();
      auto& popups = w.createObject("Popups").addComponent<PopupManager>();
      w.createObject("Spawn").addComponent<Createplayer>();
      auto& camera = w.createObject("Rig").addComponent<Camfollow>();
      content::buildRideHud(w, ui, camera, popups);
    });
    world.registerScene("Menu", 1, [](engine::World& w) { w.createObject("Menu stand-in"); });
    for (const char* marker : {"MultiplayerCheckpoint", "Checkpoint"})
      world.registerTemplate(marker, [marker](engine::World& w) -> engine::GameObject& { return w.createObject(marker); });
  }

  static void resetFlow() {
    UIcontrol::Missionnumber = 0;
    UIcontrol::Nooftimesintogame = 0;
    UIcontrol::Showcars = false;
    Menupage::Checkistwoway = false;
  }

  // Loads the ride scene, as the garage's play button would, and runs its first frame.
  UIcontrol& startRide() {
    world.loadSceneNow("Ride");
    return ui();
  }
  UIcontrol& ui() { return *UIcontrol::Obj; }
  engine::Prefs& store() { return world.prefs(); }
  void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

  // The active button bound to `operation`, as a player finds it on screen.
  engine::Button* button(std::string_view operation) {
    engine::Button* found = nullptr;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!found && b.isBoundTo(operation, std::nullopt)) found = &b;
    });
    return found;
  }
  bool click(std::string_view operation) {
    engine::Button* b = button(operation);
    if (b) b->click();
    return b != nullptr;
  }
  bool press(std::string_view operation) {
    engine::Button* b = button(operation);
    if (b) b->press();
    return b != nullptr;
  }
  bool release(std::string_view operation) {
    engine::Button* b = button(operation);
    if (b) b->release();
    return b != nullptr;
  }
  // Leaves the ride from the pause menu: pause button, then home.
  void goHome() {
    ASSERT_TRUE(click("Showpauseset"));
    ASSERT_TRUE(click("Homeclicked"));
  }

  static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
  int wallet() { return store().getInt(Upgradepage::Totalcash); }
};

}  // namespace testing_support
