#include "world/CreateAIplayer.h"

#include <string>

#include "menus/Menupage.h"
#include "platform/core/World.h"
#include "ride/Gamecontrol.h"
#include "world/AIcontrol.h"

void CreateAIplayer::onCreate() {
  if (!Menupage::IsMultiplayer) return;
  const int n = world().random().randInt(1, kBikeTemplates);
  engine::GameObject* bike = world().instantiate("SportCar" + std::to_string(n), transform().position());
  if (!bike) return;
  bike->setName("AIPlayer");
  if (auto* player = bike->getComponent<Gamecontrol>()) bike->removeComponent(*player);
  AIcontrol::Obj = bike->getComponent<AIcontrol>();
  // A new race: nothing of the last race's rider may show, least of all its distance.
  AIcontrol::Clearsharedstate();
}
