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
// act exactly as a finger would: only on buttons that show and that no pop-up covers, and on
// the device's tilt.

// True when a finger could touch the button now: it is active in the scene and no blocking
// canvas (a pop-up, an ad) drawn above its own canvas shows.
bool touchable(const engine::World& world, const engine::Button& button);

// The first touchable button that the target names (by a bound operation and argument, or
// by its object's name); null when none is. Walks the scene: not per frame.
engine::Button* findVisibleButton(const engine::World& world, const Target& target);
// When a button the target names shows but a pop-up covers it, what covers it, as
// "\"Pop-up\" on \"Overlay layer\"" (the canvas's showing objects); empty otherwise.
std::string coveringPopUp(const engine::World& world, const Target& target);

// What a play script can name now: one line per touchable button, its bound operation (with
// its argument) and its object's name ("Playbuttonclicked  #Play button").
std::vector<std::string> visibleTargets(const engine::World& world);
// The same for the buttons that show under a pop-up: nameable once the pop-up is closed.
std::vector<std::string> coveredTargets(const engine::World& world);

// Tilts the emulated device sideways to x g, keeping its other axes.
void tiltDevice(engine::World& world, double x);

}  // namespace app
