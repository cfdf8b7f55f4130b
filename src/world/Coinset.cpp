#include "world/Coinset.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Animator.h"
#include "ride/Gamecontrol.h"
#include "world/PlayerDistance.h"
#include "world/Coinpool.h"

const engine::Operations& Coinset::operations() const {
  static const engine::Operations ops{
      engine::op("Resetelements", &Coinset::Resetelements),
      engine::op("Disableanimators", &Coinset::Disableanimators),
      engine::op("CheckPlayerDistance", &Coinset::CheckPlayerDistance),
  };
  return ops;
}

// Creation always comes with an enabling here, so this one hook lays the set out both times
// (and only once at instantiation).
void Coinset::onEnable() { Resetelements(); }

void Coinset::onStart() {
  if (Gamecontrol::Obj) {
    Playerobj = &Gamecontrol::Obj->gameObject();
    gamecontrolref = Gamecontrol::Obj;
  }
  if (Coinpool::Obj) Coinpoolref = Coinpool::Obj;
}

void Coinset::Resetelements() {
  for (const auto& coin : Allcoins) {
    if (!coin) continue;
    coin->transform().setLocalScale(engine::Vec3(0.0f));
    coin->setActive(false);
  }
  const int count = static_cast<int>(Allcoins.size());
  // A set of two has no room between 2 and count - 1: the draw stays at 2, so both show.
  const int top = std::max(2, count - 1);
  for (int i = 0; i < count; ++i) {
    if (i >= world().random().randInt(2, top)) break;
    showCoin(static_cast<std::size_t>(i));
  }
  Movenow = false;
  if (Coinsetrigidbody) Coinsetrigidbody->setKinematic(false);
  // One series of checks per layout, however often the set is laid out.
  cancelInvoke("CheckPlayerDistance");
  invokeRepeating("CheckPlayerDistance", 1.0f, 2.0f);
}

void Coinset::showCoin(std::size_t index) {
  engine::GameObject* coin = Allcoins[index].get();
  if (!coin) return;
  coin->transform().setLocalScale(engine::Vec3(Scalefactor));
  if (index < Allanimators.size() && Allanimators[index]) {
    engine::Animator& animator = *Allanimators[index];
    animator.setEnabled(true);
    animator.restart();
  }
  coin->setActive(true);
}

void Coinset::Disableanimators() {
  for (const auto& animator : Allanimators)
    if (animator) animator->setEnabled(false);
  if (Coinsetrigidbody) Coinsetrigidbody->setKinematic(true);
  Movenow = false;
}

void Coinset::CheckPlayerDistance() {
  if (!recordPlayerDistance(*this, Playerobj)) return;
  if (currentpos_z < Playerpos_z - kParkBehind) {
    cancelInvoke("CheckPlayerDistance");
    Disableanimators();
  }
  if (currentpos_z > Playerpos_z + kDriveAhead) Movenow = true;
}

void Coinset::onAfterFrame() {
  if (Gamecontrol::Gamestopnow) {
    if (Coinsetrigidbody) Coinsetrigidbody->setKinematic(true);
    return;
  }
  if (Coinsetrigidbody) Coinsetrigidbody->setKinematic(false);
  if (!Movenow) return;
  if (Coinsetrigidbody) Coinsetrigidbody->setVelocity({0.0f, 0.0f, kDriveSpeed});
  if (Gamecontrol::Magnetpower) magnetise();
}

void Coinset::magnetise() {
  if (!Playerobj) return;
  const float playerZ = Playerobj->transform().position().z;
  for (const auto& coin : Allcoins) {
    if (!coin || !coin->activeSelf()) continue;
    // A coin already taken by contact is only shrunk; it must not count twice.
    if (coin->transform().localScale() == engine::Vec3(0.0f)) continue;
    const engine::Vec3 at = coin->transform().position();
    pos_x = at.x;
    pos_y = at.y;
    pos_z = at.z;
    if (pos_z <= playerZ + kMagnetNear || pos_z >= playerZ + kMagnetFar) continue;
    if (Coinpoolref) Coinpoolref->Enablecoinnow(at);
    coin->setActive(false);
    if (gamecontrolref) gamecontrolref->CheckCoincollectfunc();
  }
}
