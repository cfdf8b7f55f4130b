/*
 * Eases a camera toward a point behind and above its target after each frame, starting from the
 * exact pose that snap sets.
 */
#include "ride/Trackcam.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

engine::Vec3 Trackcam::wanted() const {
  const engine::Vec3 at = Target->transform().position();
  return at - heading_ * Distance + engine::Vec3(0.0f, Height, 0.0f);
}

void Trackcam::snap() {
  if (!Target) return;
  engine::Vec3 f = Target->transform().forward();
  f.y = 0.0f;
  // A target pointing straight up has no flat direction, so the last heading stays.
  if (glm::dot(f, f) > 1e-6f) heading_ = glm::normalize(f);
  transform().setPosition(wanted());
  transform().lookAt(Target->transform().position() + engine::Vec3(0.0f, Lookheight, 0.0f));
}

void Trackcam::onAfterFrame() {
  if (!Target) return;
  const float dt = world().clock().deltaTime();
  // Frame-rate independent: Stiffness 4 and dt 0.1 close about 33% of the gap.
  const float follow = 1.0f - std::exp(-Stiffness * dt);
  engine::Vec3 f = Target->transform().forward();
  f.y = 0.0f;
  // Heading follows a little faster than position, so a turn swings the view round.
  if (glm::dot(f, f) > 1e-6f) heading_ = glm::normalize(glm::mix(heading_, glm::normalize(f), std::min(1.0f, 1.5f * follow)));
  transform().setPosition(glm::mix(transform().position(), wanted(), follow));
  transform().lookAt(Target->transform().position() + engine::Vec3(0.0f, Lookheight, 0.0f));
}
