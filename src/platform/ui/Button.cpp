/*
 * Passes pointer presses and releases on to the button and runs what is attached to an event. An
 * event has at most one binding, an operation called by name on a component, and any number of
 * listeners. The binding runs first, then the listeners in the order they were added.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"

namespace engine {

void Button::bind(Event event, Component& target, std::string operation, std::optional<int> argument) {
  // Replaces an earlier binding of the same event.
  bindings_[slot(event)] = Binding{Ref<Component>(&target), std::move(operation), argument};
}

void Button::addListener(Event event, std::function<void()> listener) {
  listeners_[slot(event)].push_back(std::move(listener));
}

void Button::removeAllListeners(Event event) { listeners_[slot(event)].clear(); }

bool Button::isBoundTo(std::string_view operation, std::optional<int> argument) const {
  for (const auto& b : bindings_)
    if (b && b->operation == operation && b->argument == argument) return true;
  return false;
}

Button* Button::findBound(const World& world, std::string_view operation) {
  Button* found = nullptr;
  world.forEachComponent<Button>(
      [&](Button& b) {
        // Keeps the first match visited. Bindings that pass an argument are not found, because
        // isBoundTo() compares the argument exactly.
        if (!found && b.isBoundTo(operation, std::nullopt)) found = &b;
      },
      true);
  return found;
}

void Button::pointerPressed(int, const Vec2&) { press(); }

void Button::pointerReleased(int, const Vec2&, bool inside) {
  // Watches for release() destroying the button, in which case no click may follow.
  const Ref<Button> self(this);
  release();
  if (inside && self) click();
}

void Button::fire(Event event) {
  if (!usable()) return;
  const Ref<Button> self(this);
  if (const auto& b = bindings_[slot(event)]) {
    // A target that is gone is skipped, and the listeners still run.
    if (Component* target = b->target.get()) {
      target->callOperation(b->operation, b->argument);
    }
  }
  // A handler may hide or destroy the button; listeners then no longer hear it.
  if (!self) return;
  auto& list = listeners_[slot(event)];
  for (std::size_t i = 0; i < list.size() && self; ++i) {
    auto listener = list[i];  // the list may grow while it runs
    listener();
  }
}

}  // namespace engine
