/*
 * Keeps a fixed set of coin objects, hands out an inactive one on request and moves the active
 * ones towards the player each frame. The active flag alone tells a coin in flight from a free
 * one.
 */
#include "world/Coinpool.h"

#include <algorithm>

#include "platform/core/World.h"
#include "ride/Gamecontrol.h"

void Coinpool::onStart() {
  if (Gamecontrol::Obj) Playerobj = &Gamecontrol::Obj->gameObject();
  Allcoins.assign(kPoolSize, {});
  for (auto& slot : Allcoins) {
    engine::GameObject* coin = world().instantiate("Coinobj", transform().position());
    // A failed creation leaves an empty slot, which the other loops skip.
    if (!coin) continue;
    coin->setActive(false);
    slot = coin;
  }
}

void Coinpool::Enablecoinnow(const engine::Vec3& pos) {
  for (const auto& coin : Allcoins) {
    if (!coin || coin->activeSelf()) continue;
    coin->setActive(true);
    coin->transform().setPosition(pos);
    coin->transform().setLocalScale(engine::Vec3(kFlyingScale));
    return;
  }
}

void Coinpool::onAfterFrame() {
  if (!Playerobj) return;
  const engine::Vec3 target = Playerobj->transform().position();
  // A 0.02 s frame covers 0.2 of the remaining way, so 30 units become 24; the cap keeps frames
  // over 0.1 s from overshooting.
  const float t = std::min(1.0f, kHoming * world().clock().deltaTime());
  for (const auto& coin : Allcoins) {
    if (!coin || !coin->activeSelf()) continue;
    engine::Transform& flying = coin->transform();
    flying.setPosition(glm::mix(flying.position(), target, t));
  }
}
