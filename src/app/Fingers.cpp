#include "app/Fingers.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

const engine::Canvas* popUpOver(const engine::World& world, const engine::Button& button) {
  const auto* ui = world.subsystem<engine::UiSystem>();
  return ui ? ui->coveredBy(button.gameObject()) : nullptr;
}

engine::Button* findButton(const engine::World& world, const Target& target, bool covered) {
  engine::Button* found = nullptr;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if (found) return;
    const bool match = target.isObject() ? b.gameObject().name() == target.object
                                         : b.isBoundTo(target.operation, target.argument);
    if (match && (popUpOver(world, b) != nullptr) == covered) found = &b;
  });
  return found;
}

}  // namespace

bool touchable(const engine::World& world, const engine::Button& button) {
  return button.gameObject().activeInHierarchy() && !popUpOver(world, button);
}

engine::Button* findVisibleButton(const engine::World& world, const Target& target) {
  return findButton(world, target, false);
}

std::string coveringPopUp(const engine::World& world, const Target& target) {
  const engine::Button* button = findButton(world, target, true);
  if (!button) return {};
  const engine::Canvas* canvas = popUpOver(world, *button);
  std::string shown;
  for (const engine::Transform* child : canvas->transform().children())
    if (child->gameObject().activeInHierarchy())
      shown += (shown.empty() ? "\"" : ", \"") + child->gameObject().name() + "\"";
  return shown + " on \"" + canvas->gameObject().name() + "\"";
}

namespace {

// One line per button that shows, as visibleTargets() words them: those a pop-up covers, or
// the touchable ones.
std::vector<std::string> targetLines(const engine::World& world, bool covered) {
  std::vector<std::string> lines;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if ((popUpOver(world, b) != nullptr) != covered) return;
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

}  // namespace

std::vector<std::string> visibleTargets(const engine::World& world) { return targetLines(world, false); }

std::vector<std::string> coveredTargets(const engine::World& world) { return targetLines(world, true); }

void tiltDevice(engine::World& world, double x) {
  engine::Vec3 g = world.input().acceleration();
  g.x = static_cast<float>(x);
  world.input().setAcceleration(g);
}

}  // namespace app
