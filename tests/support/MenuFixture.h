#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "content/Content.h"
#include "menus/Daynightmodeselection.h"
#include "menus/Menupage.h"
#include "menus/Missionselectionpage.h"
#include "menus/Modeselectionpage.h"
#include "menus/Settingspage.h"
#include "menus/Storepage.h"
#include "menus/Upgradepage.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "raceflow/UIcontrol.h"
#include "ride/Gamecontrol.h"
#include "support/TestWorld.h"

namespace menu_test {

// The real program's world (headless) opened on the menu scene, as after launch, with the
// run's static state back to that of a fresh start. Buttons are pressed by the operation they
// are bound to, only while they are on screen, the way a player (or a play script) can.
// Each case of a table makes its own, so no stored value leaks from one case to the next.
class MenuWorld {
 public:
  MenuWorld() {
    resetRun();
    app::installEngine(world, true);
    content::registerAll(world);
  }

  static void resetRun() {
    Menupage::Isstarted = false;
    Menupage::Clearmodeflags();
    Menupage::Nightmode = Menupage::Checkistwoway = false;
    Upgradepage::Bikeindexvalue = 0;
    Settingspage::IsMute = false;
    UIcontrol::Missionnumber = 0;
    UIcontrol::IsTilt = false;
    Gamecontrol::Intronow = true;
    Gamecontrol::Gamestopnow = false;
  }

  void openMenu() {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    world.frames(2);
  }

  engine::Button* find(const std::string& operation, std::optional<int> argument = std::nullopt) {
    engine::Button* found = nullptr;
    world.forEachComponent<engine::Button>([&](engine::Button& b) {
      if (!found && b.isBoundTo(operation, argument)) found = &b;
    });
    return found;
  }
  // Clicks the visible button bound to the operation, then lets the transition play out.
  void click(const std::string& operation, std::optional<int> argument = std::nullopt, double settle = 1.1) {
    engine::Button* b = find(operation, argument);
    ASSERT_NE(b, nullptr) << "no visible button for " << operation;
    b->click();
    world.seconds(settle);
  }

  static bool shown(const engine::Component* page) { return page && page->gameObject().activeInHierarchy(); }
  static bool shown(const engine::GameObject& object) { return object.activeInHierarchy(); }
  template <class T>
  static bool shown(const engine::Ref<T>& object) {
    return object && object->activeInHierarchy();
  }
  // The pages on screen, by class, in a fixed order.
  std::vector<std::string> visiblePages() const {
    std::vector<std::string> out;
    const engine::Component* pages[] = {Menupage::Obj.get(),    Modeselectionpage::Obj.get(),
                                        Daynightmodeselection::Obj.get(), Missionselectionpage::Obj.get(),
                                        Settingspage::Obj.get(), Storepage::Obj.get(), Upgradepage::Obj.get()};
    for (const engine::Component* p : pages)
      if (shown(p)) out.emplace_back(p->typeName());
    return out;
  }
  std::vector<std::string> only(const char* page) const { return {page}; }

  engine::Prefs& prefs() { return world.prefs(); }

  testing_support::TestWorld world;
};

class MenuFixture : public ::testing::Test, public MenuWorld {};

}  // namespace menu_test
