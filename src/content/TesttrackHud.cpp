/*
 * Builds the practice overlay under one canvas object, which also carries the Trackhud and
 * DesktopControls components. The buttons reach Trackhud by handler name, passed as a string, so
 * renaming a handler there means changing the string here too. Trackhud in turn is given pointers
 * to the bike, the speed text and the pause page.
 */
#include "content/TesttrackHud.h"

#include "content/RideHud.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "raceflow/DesktopControls.h"
#include "ride/AIControl.h"
#include "ride/Trackhud.h"

namespace content {

using engine::GameObject;
using namespace hud;

void buildTesttrackHud(engine::World& w, GameObject& bike) {
  GameObject& canvas = w.createObject("Practice HUD");
  canvas.addComponent<engine::Canvas>();
  auto& screen = canvas.addComponent<Trackhud>();
  // Looked up once, here, so the bike needs its AIControl before this function is called.
  screen.Bike = bike.getComponent<AIControl>();
  // The rides' own way in and out: the pause key, Escape and a lost focus.
  canvas.addComponent<DesktopControls>();

  // Where the rides have them: pause top left, speed top right.
  button(w, canvas, "Pause button", "II", {0.0f, 0.0f}, {20, 20}, {92, 92}, kPanel, &screen, "Showpauseset");
  screen.Speedtext = &readout(w, canvas, "Speed", "SPEED", {1.0f, 0.0f}, {-20, 20});
  GameObject& keys = panel(w, canvas, "Keys hint", {0.5f, 1.0f}, {0, -16}, {900, 40}, kPanel);
  label(w, keys, "Keys hint text", "UP/DOWN ride   LEFT/RIGHT steer   SPACE brake   SHIFT boost   ESC pause",
        {0.5f, 0.5f}, {0, 0}, {880, 40}, 18, false);

  GameObject& root = cover(w, canvas, "Pauseset", kDim);
  GameObject& card = panel(w, root, "Pauseset card", {0.5f, 0.5f}, {0, 0}, {560, 330}, kCard);
  label(w, card, "Pause title", "PRACTICE PAUSED", {0.5f, 0.0f}, {0, 24}, {520, 64}, 44, true)
      .setColour(kAccent);
  button(w, card, "Resume button", "RESUME", {0.5f, 0.0f}, {0, 120}, {360, 80}, kGreen, &screen,
         "Hidepauseset");
  button(w, card, "Home button", "MENU", {0.5f, 0.0f}, {0, 215}, {360, 80}, kRed, &screen, "Homeclicked");
  // The whole page hangs from this root, so switching this one object hides or shows the dimming,
  // card and buttons together.
  root.setActive(false);
  screen.Pauseset = &root;
}

}  // namespace content
