#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// For the pickups' distance checks: records where the pickup (`self`, with the
// currentpos_x/y/z and Playerpos_x/y/z fields) and the player stand. False, with only the
// pickup's own position recorded, while the player is unknown.
template <typename Pickup>
bool recordPlayerDistance(Pickup& self, const engine::Ref<engine::GameObject>& player) {
  const engine::Vec3 here = self.transform().position();
  self.currentpos_x = here.x;
  self.currentpos_y = here.y;
  self.currentpos_z = here.z;
  if (!player) return false;
  const engine::Vec3 there = player->transform().position();
  self.Playerpos_x = there.x;
  self.Playerpos_y = there.y;
  self.Playerpos_z = there.z;
  return true;
}
