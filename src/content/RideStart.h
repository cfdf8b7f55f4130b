#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace content {

// Starts a ride without the menus: "free" (day, one-way traffic), "night", "twoway", "race"
// (against the computer rider) or "mission N" (1-15) set the mode flags as the menus would and load the ride scene;
// "testtrack" loads the wheel-physics practice ground instead. False for any other name.
bool startRide(engine::World& world, std::string_view name);

}  // namespace content
