/*
 * Keeps each object's cached active-in-scene flag in step with its own flag, its destroyed flag
 * and its parent. When that result flips, the world is told first, then this object's components,
 * then its children, which work out their own flags in turn. Components flagged as destroyed stay
 * in the list until sweepDestroyedComponents erases them.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  refreshActive();
}

// The view points into the parent's own string, so it must not be kept past a rename or the
// parent's destruction.
std::string_view GameObject::parentName() const {
  const GameObject* p = parentObject();
  return p ? std::string_view(p->name()) : std::string_view();
}

bool GameObject::underLayoutRoot() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject().layoutRoot_) return true;
  return false;
}

GameObject* GameObject::parentObject() const {
  Transform* p = transform_.parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::removeComponent(Component& component) {
  if (component.object_ == this) world_.destroy(component);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before the world is told, because Component::world() and transform() go through this
  // pointer.
  c.object_ = this;
  components_.push_back(std::move(component));
  world_.componentAttached(c);
}

void GameObject::hierarchyChanged() { refreshActive(); }

void GameObject::refreshActive() {
  const GameObject* parent = parentObject();
  const bool now = activeSelf_ && !destroyed_ && (!parent || parent->activeInHierarchy());
  const bool changed = now != activeInHierarchy_;
  // Stored before the callbacks and the recursion, since each child reads its parent's flag to
  // compute its own.
  activeInHierarchy_ = now;
  if (!changed) return;  // then no child changes either
  world_.structureChanged(*this);
  // By index: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) world_.refreshComponent(*components_[i]);
  for (std::size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().refreshActive();
}

void GameObject::sweepDestroyedComponents() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
}

}  // namespace engine
