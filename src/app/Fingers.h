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
// act exactly as a finger would: only on buttons that show where a finger on them reaches
// them, and on the device's tilt.

// True when a finger could touch the button now: it is active in the scene, no blocking
// canvas (a pop-up, an ad) drawn above its own canvas shows, and on the screen the top-most
// thing that takes touches over it is the button itself, not a dim layer or a page drawn over
// it (UiSystem::reaches).
bool touchable(engine::World& world, const engine::Button& button);

// The first touchable button that the target names (by a bound operation and argument, or
// by its object's name); null when none is. Walks the scene: not per frame.
engine::Button* findVisibleButton(engine::World& world, const Target& target);
// When a button the target names shows but cannot be touched, what covers it: a pop-up as
// "\"Pop-up\" on \"Overlay layer\"" (the canvas's showing objects), anything else drawn over it
// as "\"Pauseset\"" (what a finger on its centre meets); empty otherwise.
std::string coveringPopUp(engine::World& world, const Target& target);

// What a play script can name now: one line per touchable button, its bound operation (with
// its argument) and its object's name ("Playbuttonclicked  #Play button").
std::vector<std::string> visibleTargets(engine::World& world);
// The same for the buttons that show but are covered: nameable once what covers them goes.
std::vector<std::string> coveredTargets(engine::World& world);

// Tilts the emulated device sideways to x g, keeping its other axes.
void tiltDevice(engine::World& world, double x);

}  // namespace app
