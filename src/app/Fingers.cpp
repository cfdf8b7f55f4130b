#include "app/Fingers.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// What keeps a finger off a button that shows: a blocking canvas above its own (a pop-up, an
// ad), or, on the screen, whatever is drawn over it and takes touches (a dim layer, a card, a
// page). Empty when the button can be touched.
std::string coverOf(engine::World& world, const engine::Button& button) {
  auto* ui = world.subsystem<engine::UiSystem>();
  if (!ui) return {};
  if (const engine::Canvas* canvas = ui->coveredBy(button.gameObject())) {
    std::string shown;
    for (const engine::Transform* child : canvas->transform().children())
      if (child->gameObject().activeInHierarchy())
        shown += (shown.empty() ? "\"" : ", \"") + child->gameObject().name() + "\"";
    return shown + " on \"" + canvas->gameObject().name() + "\"";
  }
  const auto* element = button.gameObject().getComponent<engine::UiElement>();
  if (!element || !element->canvas()) return {};  // not on a screen: nothing is drawn over it
  if (ui->reaches(button)) return {};
  const engine::GameObject* top = ui->touchedAt(engine::applyMatrix(element->lastMatrix(), element->lastRect().centre()));
  return top ? "\"" + top->name() + "\"" : "nothing: it is off the screen";
}

// As !coverOf(...).empty(), without writing out what covers it.
bool covered(engine::World& world, const engine::Button& button) {
  auto* ui = world.subsystem<engine::UiSystem>();
  if (!ui) return false;
  if (ui->coveredBy(button.gameObject())) return true;
  const auto* element = button.gameObject().getComponent<engine::UiElement>();
  return element && element->canvas() && !ui->reaches(button);
}

engine::Button* findButton(engine::World& world, const Target& target, bool underCover) {
  engine::Button* found = nullptr;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if (found) return;
    const bool match = target.isObject() ? b.gameObject().name() == target.object
                                         : b.isBoundTo(target.operation, target.argument);
    if (match && covered(world, b) == underCover) found = &b;
  });
  return found;
}

}  // namespace

bool touchable(engine::World& world, const engine::Button& button) {
  return button.gameObject().activeInHierarchy() && !covered(world, button);
}

engine::Button* findVisibleButton(engine::World& world, const Target& target) {
  return findButton(world, target, false);
}

std::string coveringPopUp(engine::World& world, const Target& target) {
  const engine::Button* button = findButton(world, target, true);
  return button ? coverOf(world, *button) : std::string();
}

namespace {

// One line per button that shows, as visibleTargets() words them: those a pop-up covers, or
// the touchable ones.
std::vector<std::string> targetLines(engine::World& world, bool underCover) {
  std::vector<std::string> lines;
  world.forEachComponent<engine::Button>([&](engine::Button& b) {
    if (covered(world, b) != underCover) return;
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

std::vector<std::string> visibleTargets(engine::World& world) { return targetLines(world, false); }

std::vector<std::string> coveredTargets(engine::World& world) { return targetLines(world, true); }

void tiltDevice(engine::World& world, double x) {
  engine::Vec3 g = world.input().acceleration();
  g.x = static_cast<float>(x);
  world.input().setAcceleration(g);
}

}  // namespace app
