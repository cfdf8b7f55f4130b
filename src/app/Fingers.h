#pragma once

#include <string>
#include <vector>

#include "app/PlayScript.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// What a player's hands can do, shared by the play-script player and the autopilot so both
// act exactly as a finger would: only on buttons that show, and on the device's tilt.

// The first button active in the scene that the target names (by a bound operation and
// argument, or by its object's name); null when none shows. Walks the scene: not per frame.
engine::Button* findVisibleButton(const engine::World& world, const Target& target);

// What a play script can name now: one line per showing button, its bound operation (with
// its argument) and its object's name ("Playbuttonclicked  #Play button").
std::vector<std::string> visibleTargets(const engine::World& world);

// Tilts the emulated device sideways to x g, keeping its other axes.
void tiltDevice(engine::World& world, double x);

}  // namespace app
