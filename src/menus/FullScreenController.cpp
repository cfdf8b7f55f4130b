/*
 * Switches the display mode once per store: onCreate schedules ShowFullScreen by name, and the
 * flag written there makes onCreate return early from then on.
 */
#include "menus/FullScreenController.h"

#include "menus/PlayerSettings.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/store/Prefs.h"

namespace {
constexpr const char* kEnableFullScreen = "EnableFullScreen";
}

const engine::Operations& FullScreenController::operations() const {
  static const engine::Operations ops{engine::op("ShowFullScreen", &FullScreenController::ShowFullScreen)};
  return ops;
}

void FullScreenController::onCreate() {
  if (world().prefs().getInt(kEnableFullScreen, 0) != 0) return;
  // Straight to the display, so the player's stored setting stays untouched until ShowFullScreen.
  engine::Display::of(world()).setFullScreen(false);
  invoke("ShowFullScreen", 1.0f);
}

void FullScreenController::ShowFullScreen() {
  // Through the player's setting, so the next launch opens in full screen as well.
  PlayerSettings::setFullScreen(world(), true);
  world().prefs().setInt(kEnableFullScreen, 1);
}
