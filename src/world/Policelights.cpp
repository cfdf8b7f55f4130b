/*
 * Derives the lit half from the clock, storing no phase.
 */
#include "world/Policelights.h"

#include <cmath>

#include "platform/core/World.h"

void Policelights::onFrame() {
  // A zero period would make fmod return NaN.
  if (Flashtime <= 0.0f) return;
  const bool red = std::fmod(world().clock().time(), 2.0 * Flashtime) < Flashtime;
  if (Redlight && Redlight->activeSelf() != red) Redlight->setActive(red);
  if (Bluelight && Bluelight->activeSelf() == red) Bluelight->setActive(!red);
}
