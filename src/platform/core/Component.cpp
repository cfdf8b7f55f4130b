/*
 * Forwards a component's requests to the world of its object: enabling, delayed calls and routines
 * are carried out there, with this component passed along as their owner. Operations called by
 * name are instead looked up here, in the table the class returns. Apart from setEnabled and
 * callOperation, these methods go through object_ and so need the component to be attached first.
 */
#include "platform/core/Component.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment object_ is null, so only the flag changes.
  if (object_) world().refreshComponent(*this);
}

void Component::invoke(std::string_view operation, float delay) {
  world().invoke(*this, operation, delay, 0.0);
}

void Component::invokeRepeating(std::string_view operation, float firstDelay, float period) {
  // A period of zero would repeat without end inside one frame; once a frame is the limit.
  world().invoke(*this, operation, firstDelay, period > 0.0f ? period : 1e-6);
}

void Component::cancelInvoke(std::string_view operation) { world().cancelInvoke(*this, operation); }

void Component::cancelAllInvokes() { world().scheduler().cancel(*this, nullptr); }

RoutineHandle Component::startRoutine(Routine routine) {
  return world().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() { world().stopRoutines(*this); }

bool Component::callOperation(std::string_view name, std::optional<int> argument) {
  const Operation* op = operations().find(name);
  if (!op) {
    Log::error(std::string(typeName()) + " has no operation \"" + std::string(name) + "\"");
    return false;
  }
  // A missing argument arrives as 0, which operations made from a parameterless function ignore.
  op->call(*this, argument.value_or(0));
  return true;
}

}  // namespace engine
