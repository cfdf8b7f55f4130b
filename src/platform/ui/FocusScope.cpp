/*
 * Stores and runs a page's back action, and tells whether an object lies in a shut scope. That
 * search starts at the object itself and climbs its parents, so one shut ancestor is enough even
 * when a nearer scope is open.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/GameObject.h"

namespace engine {

void FocusScope::bindBack(Component& target, std::string operation, std::optional<int> argument) {
  target_ = &target;
  operation_ = std::move(operation);
  argument_ = argument;
}

void FocusScope::back() {
  const Ref<FocusScope> self(this);
  if (Component* t = target_.get(); t && !operation_.empty()) t->callOperation(operation_, argument_);
  for (std::size_t i = 0; i < listeners_.size() && self; ++i) {
    // Calls a copy, since a listener that adds another can make the vector reallocate.
    auto listener = listeners_[i];
    listener();
  }
}

bool FocusScope::shut(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* scope = t->gameObject().getComponent<FocusScope>(); scope && !scope->takesInput_) return true;
  return false;
}

}  // namespace engine
