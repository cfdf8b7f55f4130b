#include "app/Fingers.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace app {

engine::Button* findVisibleButton(const engine::World& world, const Target& target) {
  engine::Button* found = nullptr;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if (found) return;
    const bool match = target.isObject() ? b.gameObject().name() == target.object
                                         : b.isBoundTo(target.operation, target.argument);
    if (match) found = &b;
  });
  return found;
}

void tiltDevice(engine::World& world, double x) {
  engine::Vec3 g = world.input().acceleration();
  g.x = static_cast<float>(x);
  world.input().setAcceleration(g);
}

}  // namespace app
