#include "content/RiderPose.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"
#include "world/AIcontrol.h"

namespace content {

void RiderPose::onStart() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void RiderPose::onFrame() {
  // The bike this rider sits on: the player's follows the player's steering, the computer
  // rider's its own.
  engine::Transform* t = &transform();
  while (t->parent()) t = t->parent();
  const Gamecontrol* player = t->gameObject().getComponent<Gamecontrol>();
  const bool rival = !player && t->gameObject().getComponent<AIcontrol>();
  const float steer = rival ? AIcontrol::Steerinput : Gamecontrol::Steerinput;
  const bool inAir = player && player->IsInAir;
  const float k = std::clamp(kRate * world().clock().deltaTime(), 0.0f, 1.0f);
  lean_ += (kHangOff * std::clamp(steer, -1.0f, 1.0f) - lean_) * k;
  air_ += ((inAir ? 1.0f : 0.0f) - air_) * k;
  if (!world().drawn()) return;  // the pose is only seen; a drawn frame takes it from here
  transform().setLocalPosition(restPosition_ + engine::Vec3(0.0f, kStandUp * air_, 0.0f));
  transform().setLocalRotation(restRotation_ * engine::quatFromEuler({0.0f, 0.0f, lean_}));
}

}  // namespace content
