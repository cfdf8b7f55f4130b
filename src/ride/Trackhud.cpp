/*
 * Shows the bike's speed each frame and pauses by stopping the world clock's time scale, which
 * resuming or going home sets back to 1.
 */
#include "ride/Trackhud.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ride/AIControl.h"

const engine::Operations& Trackhud::operations() const {
  static const engine::Operations ops{
      engine::op("Showpauseset", &Trackhud::Showpauseset),
      engine::op("Hidepauseset", &Trackhud::Hidepauseset),
      engine::op("Homeclicked", &Trackhud::Homeclicked),
  };
  return ops;
}

void Trackhud::Showpauseset() {
  if (Pauseset) Pauseset->setActive(true);
  world().clock().setTimeScale(0.0f);
}

void Trackhud::Hidepauseset() {
  if (Pauseset) Pauseset->setActive(false);
  world().clock().setTimeScale(1.0f);
}

void Trackhud::Homeclicked() {
  // Runs before the load so that the pause is not carried into the menu.
  Hidepauseset();
  world().loadScene("Menu");
}

void Trackhud::onFrame() {
  if (Bike && Speedtext) Speedtext->setText(std::to_string(static_cast<int>(std::lround(Bike->speed))));
}
