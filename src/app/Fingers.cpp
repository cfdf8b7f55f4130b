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

std::vector<std::string> visibleTargets(const engine::World& world) {
  std::vector<std::string> lines;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if (!b.gameObject().activeInHierarchy()) return;
    std::string line;
    for (auto event : {engine::Button::Event::Click, engine::Button::Event::Press}) {
      const auto& binding = b.binding(event);
      if (!binding || !line.empty()) continue;
      line = binding->operation;
      if (binding->argument) line += "(" + std::to_string(*binding->argument) + ")";
    }
    lines.push_back(line + (line.empty() ? "" : "  ") + "#" + b.gameObject().name());
  });
  return lines;
}

void tiltDevice(engine::World& world, double x) {
  engine::Vec3 g = world.input().acceleration();
  g.x = static_cast<float>(x);
  world.input().setAcceleration(g);
}

}  // namespace app
