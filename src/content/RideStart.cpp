#include "content/RideStart.h"

#include <charconv>
#include <string>

#include "content/AdPages.h"
#include "content/Testtrack.h"
#include "monetisation/AdManager.h"
#include "menus/Menupage.h"
#include "menus/Upgradepage.h"
#include "platform/core/World.h"
#include "raceflow/UIcontrol.h"

namespace content {

namespace {
void clearModes() {
  Menupage::Checkistwoway = false;
  Menupage::Missionmode = false;
  Menupage::Nightmode = false;
  Menupage::IsMultiplayer = false;
  Menupage::IsFromChallengespage = false;
  Menupage::IsFromDayNightmodepage = false;
}

// The run's long-lived objects, as the first scene would have made them, and the menu's first
// load of the store, which a ride from the menus has always had.
void prepareRun(engine::World& world) {
  if (!AdManager::instance) buildMonetisation(world);
  Upgradepage::Initializedata();
}
}  // namespace

bool startRide(engine::World& world, std::string_view name) {
  clearModes();
  if (name == "testtrack") {
    // Practice, no ride flow; its pause page leads to the menu, as a ride's results do.
    prepareRun(world);
    return world.loadSceneNow(kTesttrackScene);
  }
  if (name == "free") {
  } else if (name == "night") {
    Menupage::Nightmode = true;
  } else if (name == "twoway") {
    Menupage::Checkistwoway = true;
  } else if (name == "race") {
    // As the race button draws them: night 59 times in 99, two-way traffic 5 times in 9.
    Menupage::Nightmode = world.random().randInt(1, 99) >= 41;
    Menupage::Checkistwoway = world.random().randInt(1, 9) >= 5;
    Menupage::IsMultiplayer = true;
  } else if (name.starts_with("mission ")) {
    const std::string_view number = name.substr(8);
    int n = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (ec != std::errc{} || end != number.data() + number.size() || n < 1 || n > 15) return false;
    // As the mission page sets them: missions 6 to 15 have two-way traffic, all by day.
    Menupage::Missionmode = true;
    UIcontrol::Missionnumber = n - 1;
    Menupage::Checkistwoway = n - 1 >= 5;
  } else {
    return false;
  }
  prepareRun(world);
  return world.loadSceneNow("Ingame");
}

}  // namespace content
