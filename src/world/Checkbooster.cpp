/*
 * Draws one of two looks for the object at each enabling and starts a repeating distance check.
 * That check either switches the object off behind the player or sets Movenow, which the per-frame
 * hook turns into forward speed. Until onStart has found the player there is nothing to measure
 * against.
 */
#include "world/Checkbooster.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Gamecontrol.h"
#include "world/PlayerDistance.h"

const engine::Operations& Checkbooster::operations() const {
  static const engine::Operations ops{
      engine::op("CheckPlayerDistance", &Checkbooster::CheckPlayerDistance),
  };
  return ops;
}

void Checkbooster::onEnable() {
  Movenow = false;
  // A box taken by the bike keeps its old checks running while it is off; a reuse starts one
  // fresh series instead of adding another.
  cancelInvoke("CheckPlayerDistance");
  invokeRepeating("CheckPlayerDistance", 1.0f, 2.0f);
  // One flag sets both children and the tag, so they agree: a draw of 4 gives the booster, 5 the
  // magnet.
  const bool magnet = world().random().randInt(1, 9) > 4;
  if (Magnetobj) Magnetobj->setActive(magnet);
  if (Boosterobj) Boosterobj->setActive(!magnet);
  gameObject().setTag(magnet ? "Magnet" : "Booster");
}

void Checkbooster::onStart() {
  if (Gamecontrol::Obj) Playerobj = &Gamecontrol::Obj->gameObject();
}

void Checkbooster::CheckPlayerDistance() {
  if (!recordPlayerDistance(*this, Playerobj)) return;
  if (currentpos_z < Playerpos_z - kParkBehind) {
    cancelInvoke("CheckPlayerDistance");
    gameObject().setActive(false);
  }
  // With the player at 100, a box at 151 starts driving. Movenow then stays set until the next
  // enabling, even if the gap shrinks.
  if (currentpos_z > Playerpos_z + kDriveAhead) Movenow = true;
}

void Checkbooster::onAfterFrame() {
  if (!Currentboosterrigidbody) return;
  if (Gamecontrol::Gamestopnow) {
    Currentboosterrigidbody->setKinematic(true);
    return;
  }
  Currentboosterrigidbody->setKinematic(false);
  if (Movenow) Currentboosterrigidbody->setVelocity({0.0f, 0.0f, kDriveSpeed});
}
