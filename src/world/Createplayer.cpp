/*
 * Creates the bike for the chosen index, strips its AIcontrol and publishes its Gamecontrol as
 * Gamecontrol::Obj, through which other components find the player.
 */
#include "world/Createplayer.h"

#include <string>

#include "menus/Upgradepage.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"
#include "world/AIcontrol.h"

void Createplayer::onCreate() {
  // Template names count from 1, so index 0 gives "SportCar1".
  const int n = Upgradepage::Bikeindexvalue + 1;
  engine::GameObject* bike = world().instantiate("SportCar" + std::to_string(n), transform().position());
  if (!bike) return;
  bike->setName("Player");
  if (auto* rider = bike->getComponent<AIcontrol>()) bike->removeComponent(*rider);
  Gamecontrol::Obj = bike->getComponent<Gamecontrol>();
}
